#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

class PictureBlock;

// Decodes pictures of one size into 16-bit colour, kept side by side in one block
// of memory that lives as long as the last picture made on it. Decoding through
// QImageReader, not QPixmap::load(), keeps the pictures out of the process-wide
// pixmap cache: whoever decodes them owns them, and each decoder decodes afresh.
//
// A picture that cannot be read gives a null pixmap, never undefined pixels; one of
// another size or kind, or any picture when the block cannot be had, is made in
// memory of its own.
class PictureDecoder
{
public:
    PictureDecoder(QSize pictureSize, int pictureCount);
    ~PictureDecoder();
    Q_DISABLE_COPY_MOVE(PictureDecoder)

    // Decodes the picture into place `slot` of the block.
    QPixmap decode(const QString &fileName, int slot);
    // Gives back the memory that only decoding needs; what is decoded after this gets
    // memory of its own.
    void finish();

private:
    QSize m_size;
    PictureBlock *m_block;
    QImage m_scratch;
};
