#include "picturememory.h"

#include <QAtomicInt>
#include <QImageReader>

#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace {

// Half the memory of 32-bit colour, and no difference that shows in a cartoon.
constexpr QImage::Format pictureFormat = QImage::Format_RGB16;
constexpr int bytesPerPixel = 2;
constexpr size_t hugePage = 2 * 1024 * 1024;

// 32-bit colour to 16-bit, as Qt converts it but straight into the picture's place.
void pack(const QImage &wide, QImage *narrow)
{
    const int width = wide.width();
    const int height = wide.height();
    for (int y = 0; y < height; ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(wide.constScanLine(y));
        auto *to = reinterpret_cast<quint16 *>(narrow->scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = from[x];
            to[x] = quint16(((pixel >> 8) & 0xf800) | ((pixel >> 5) & 0x07e0) |
                            ((pixel >> 3) & 0x001f));
        }
    }
}

} // namespace

// Touching fresh memory page by page costs more here than decoding the JPEGs, so
// the pictures share one block that the kernel is asked to back with huge pages,
// which it faults in a few large steps. Once they are in, the part of the last huge
// page that no picture uses is given back. The block is freed when the last picture
// made on it goes, wherever its pixmaps have been handed on to.
class PictureBlock
{
public:
    static PictureBlock *create(QSize pictureSize, int pictures)
    {
        const qsizetype bytesPerPicture =
            qsizetype(pictureSize.width()) * bytesPerPixel * pictureSize.height();
        const size_t used = size_t(pictures * bytesPerPicture);
        const size_t size = (used + hugePage - 1) / hugePage * hugePage;
        auto *data = size ? static_cast<uchar *>(std::aligned_alloc(hugePage, size)) : nullptr;
        if (!data)
            return nullptr;
        madvise(data, size, MADV_HUGEPAGE);
        return new PictureBlock(data, size, used, pictureSize, bytesPerPicture);
    }

    void hold() { m_users.ref(); }
    static void release(void *block)
    {
        auto *self = static_cast<PictureBlock *>(block);
        if (!self->m_users.deref())
            delete self;
    }

    QImage picture(int slot)
    {
        hold();
        return QImage(m_data + slot * m_bytesPerPicture, m_pictureSize.width(),
                      m_pictureSize.height(), m_pictureSize.width() * bytesPerPixel, pictureFormat,
                      &PictureBlock::release, this);
    }

    void giveBackUnused()
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        const size_t kept = (m_used + page - 1) / page * page;
        madvise(m_data + kept, m_size - kept, MADV_DONTNEED);
    }

private:
    PictureBlock(uchar *data, size_t size, size_t used, QSize pictureSize,
                 qsizetype bytesPerPicture)
        : m_data(data)
        , m_size(size)
        , m_used(used)
        , m_pictureSize(pictureSize)
        , m_bytesPerPicture(bytesPerPicture)
    {
    }
    ~PictureBlock() { std::free(m_data); }

    uchar *const m_data;
    const size_t m_size;
    const size_t m_used;
    const QSize m_pictureSize;
    const qsizetype m_bytesPerPicture;
    QAtomicInt m_users;
};

PictureDecoder::PictureDecoder(QSize pictureSize, int pictureCount)
    : m_size(pictureSize)
    , m_block(PictureBlock::create(pictureSize, pictureCount))
{
    // Held while decoding, so that a picture let go early cannot free the rest.
    if (m_block)
        m_block->hold();
}

PictureDecoder::~PictureDecoder()
{
    finish();
}

void PictureDecoder::finish()
{
    if (m_block) {
        m_block->giveBackUnused();
        PictureBlock::release(std::exchange(m_block, nullptr));
    }
    // The scratch picture was the last thing taken from the heap: hand it back now
    // instead of keeping it for the rest of the run.
    m_scratch = QImage();
    malloc_trim(0);
}

QPixmap PictureDecoder::decode(const QString &fileName, int slot)
{
    if (!QImageReader(fileName).read(&m_scratch))
        return QPixmap();
    // Without NoFormatConversion a pixmap would go back to 32-bit colour.
    if (!m_block || m_scratch.format() != QImage::Format_RGB32 || m_scratch.size() != m_size)
        return QPixmap::fromImage(m_scratch.convertToFormat(pictureFormat), Qt::NoFormatConversion);
    QImage picture = m_block->picture(slot);
    pack(m_scratch, &picture);
    return QPixmap::fromImage(std::move(picture), Qt::NoFormatConversion);
}
