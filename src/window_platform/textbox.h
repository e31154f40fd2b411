#pragma once

#include <QPlainTextEdit>

// A several-line text box. Qt 6.4's plain text editor crashes when it is handed a
// paste with no text in it at all, which is what an X11 clipboard nobody owns gives;
// this box takes only text from a paste or a drop, and nothing from one without.
class TextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
