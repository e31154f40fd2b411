/*
 * Filters pastes and drops so only data carrying text reaches the plain text editor.
 */
#include "textbox.h"

#include <QMimeData>

bool TextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void TextBox::insertFromMimeData(const QMimeData *source)
{
    if (canInsertFromMimeData(source))
        QPlainTextEdit::insertFromMimeData(source);
}
