#pragma once

class QString;

// The program's message box: modal, an OK button and no icon, titled with the
// application's display name. Returns when OK is pressed.
void messageBox(const QString &text);
