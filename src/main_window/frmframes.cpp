#include "frmframes.h"

#include <QAtomicInt>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr int pictureWidth = 506;
constexpr int pictureHeight = 318;
// The pictures are kept in 16-bit colour: half the memory of 32-bit, which they
// take most of the game's share of, and no difference that shows in a cartoon.
constexpr QImage::Format pictureFormat = QImage::Format_RGB16;
constexpr qsizetype bytesPerLine = pictureWidth * 2;
constexpr qsizetype bytesPerPicture = bytesPerLine * pictureHeight;
constexpr size_t hugePage = 2 * 1024 * 1024;

// Touching fresh memory page by page costs more here than decoding the JPEGs,
// so all sixteen pictures live in one block that the kernel is asked to back
// with huge pages, which it faults in a few large steps. Once they are in, the
// part of the last huge page that no picture uses is given back. The block is
// shared by the pictures made on it and freed when the last of them goes,
// wherever its pixmaps have been handed on to.
class PictureBlock
{
public:
    static PictureBlock *create(int pictures)
    {
        const size_t used = size_t(pictures * bytesPerPicture);
        const size_t size = (used + hugePage - 1) / hugePage * hugePage;
        auto *data = static_cast<uchar *>(std::aligned_alloc(hugePage, size));
        if (!data)
            return nullptr;
        madvise(data, size, MADV_HUGEPAGE);
        return new PictureBlock(data, size, used);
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

    void giveBackUnused()
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        const size_t kept = (m_used + page - 1) / page * page;
        madvise(m_data + kept, m_size - kept, MADV_DONTNEED);
    }

private:
    PictureBlock(uchar *data, size_t size, size_t used)
        : m_data(data)
        , m_size(size)
        , m_used(used)
    {
    }
    ~PictureBlock() { std::free(m_data); }

    uchar *const m_data;
    const size_t m_size;
    const size_t m_used;
    QAtomicInt m_users;
};

// 32-bit colour to 16-bit, as Qt converts it but straight into the picture's place.
void pack(const QImage &wide, QImage *narrow)
{
    for (int y = 0; y < wide.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(wide.constScanLine(y));
        auto *to = reinterpret_cast<quint16 *>(narrow->scanLine(y));
        for (int x = 0; x < wide.width(); ++x) {
            const QRgb pixel = from[x];
            to[x] = quint16(((pixel >> 8) & 0xf800) | ((pixel >> 5) & 0x07e0) |
                            ((pixel >> 3) & 0x001f));
        }
    }
}

// Decoded through QImageReader rather than QPixmap::load(), which would share
// the picture through the process-wide pixmap cache: the store owns its
// pictures, and each load of it decodes them afresh. The decoder writes 32-bit
// colour into one scratch image that every picture reuses; a picture that cannot
// be read gives a null pixmap, never undefined pixels, and one of another size or
// kind gets memory of its own.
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
        if (m_block) {
            m_block->giveBackUnused();
            PictureBlock::release(m_block);
        }
    }
    Q_DISABLE_COPY_MOVE(PictureDecoder)

    QPixmap decode(const QString &fileName, int index)
    {
        if (!QImageReader(fileName).read(&m_scratch))
            return QPixmap();
        // Without NoFormatConversion a pixmap would go back to 32-bit colour.
        if (!m_block || m_scratch.format() != QImage::Format_RGB32 ||
            m_scratch.size() != QSize(pictureWidth, pictureHeight))
            return QPixmap::fromImage(m_scratch.convertToFormat(pictureFormat),
                                      Qt::NoFormatConversion);
        QImage picture = m_block->picture(index);
        pack(m_scratch, &picture);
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
    decodePictures();
    // The decoder's working memory was the last thing taken from the heap: hand it
    // back now instead of keeping it for the rest of the run.
    malloc_trim(0);
}

void frmFrames::decodePictures()
{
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
