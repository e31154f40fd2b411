#pragma once

class QColor;

// The contrast ratio of two colours as the web's accessibility rules define it,
// from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// A disabled text box still shows text a player must read (the missed characters,
// for one), but the styles draw it in a grey barely darker than its ground. This
// darkens the application's disabled text, toward its enabled text colour, until it
// stands at least 4.5 to 1 against the disabled ground; every window follows it.
void makeDisabledTextReadable();
