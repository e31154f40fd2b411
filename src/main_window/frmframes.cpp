#include "frmframes.h"

#include <QAtomicInt>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include <cstring>
#include <sys/mman.h>

namespace {

constexpr int pictureWidth = 506;
constexpr int pictureHeight = 318;
// The pictures are kept in 16-bit colour: half the memory of 32-bit, which they
// take most of the game's share of, and no difference that shows in a cartoon.
constexpr QImage::Format pictureFormat = QImage::Format_RGB16;
constexpr qsizetype bytesPerLine = pictureWidth * 2;
constexpr qsizetype bytesPerPicture = bytesPerLine * pictureHeight;

// Faulting in fresh memory page by page costs more here than decoding the JPEGs,
// so all sixteen pictures live in one block that is mapped with its pages already
// in place. The block is shared by the pictures made on it and unmapped when the
// last of them goes, wherever its pixmaps have been handed on to.
class PictureBlock
{
public:
    static PictureBlock *create(int pictures)
    {
        const size_t size = size_t(pictures * bytesPerPicture);
        void *data = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (data == MAP_FAILED)
            return nullptr;
        return new PictureBlock(static_cast<uchar *>(data), size);
    }

    void hold() { m_users.ref(); }
    static void release(void *block)
    {
        auto *self = static_cast<PictureBlock *>(block);
        if (!self->m_users.deref())
            delete self;
    }

    QImage picture(int index)
    {
        hold();
        return QImage(m_data + index * bytesPerPicture, pictureWidth, pictureHeight, bytesPerLine,
                      pictureFormat, &PictureBlock::release, this);
    }

private:
    PictureBlock(uchar *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    ~PictureBlock() { munmap(m_data, m_size); }

    uchar *const m_data;
    const size_t m_size;
    QAtomicInt m_users;
};

// Decoded through QImageReader rather than QPixmap::load(), which would share
// the picture through the process-wide pixmap cache: the store owns its
// pictures, and each load of it decodes them afresh. The decoder writes 32-bit
// colour into one scratch image that every picture reuses; a picture that cannot
// be read gives a null pixmap, never undefined pixels.
class PictureDecoder
{
public:
    PictureDecoder()
        : m_block(PictureBlock::create(Scene::count))
    {
        // Held while decoding, so that a picture let go early cannot free the rest.
        if (m_block)
            m_block->hold();
    }
    ~PictureDecoder()
    {
        if (m_block)
            PictureBlock::release(m_block);
    }
    Q_DISABLE_COPY_MOVE(PictureDecoder)

    QPixmap decode(const QString &fileName, int index)
    {
        if (!QImageReader(fileName).read(&m_scratch))
            return QPixmap();
        // Qt's own conversion is several times faster than painting one image on the other.
        const QImage converted = m_scratch.convertToFormat(pictureFormat);
        // Without NoFormatConversion a pixmap would go back to 32-bit colour.
        if (!m_block || converted.size() != QSize(pictureWidth, pictureHeight))
            return QPixmap::fromImage(converted, Qt::NoFormatConversion);
        QImage picture = m_block->picture(index);
        std::memcpy(picture.bits(), converted.constBits(), size_t(bytesPerPicture));
        return QPixmap::fromImage(std::move(picture), Qt::NoFormatConversion);
    }

private:
    PictureBlock *m_block;
    QImage m_scratch;
};

QString frameFile(int index)
{
    return QStringLiteral(":/scenes/frame%1.jpg").arg(index, 2, 10, QLatin1Char('0'));
}

} // namespace

frmFrames::frmFrames(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form1"));
    PictureDecoder decoder;
    for (int index = 0; index < Scene::frameCount; ++index) {
        m_frame.at(index) = addImageBox(QStringLiteral("frame(%1)").arg(index),
                                        decoder.decode(frameFile(index), index));
    }
    m_gamelose =
        addImageBox(QStringLiteral("gamelose"),
                    decoder.decode(QStringLiteral(":/scenes/gamelose.jpg"), Scene::lose().index()));
    m_GameWin =
        addImageBox(QStringLiteral("GameWin"),
                    decoder.decode(QStringLiteral(":/scenes/GameWin.jpg"), Scene::win().index()));
}

QLabel *frmFrames::addImageBox(const QString &name, const QPixmap &picture)
{
    auto *box = new QLabel(this);
    box->setObjectName(name);
    box->setPixmap(picture);
    box->resize(picture.size());
    return box;
}
