#pragma once

class QString;
class QWidget;

// The program's message box: modal, an OK button and no icon, titled with the
// application's display name rather than a title of its own. The owner is the
// window whose handler asks; the box stands over it. Returns when OK is pressed.
void messageBox(QWidget *owner, const QString &text);
