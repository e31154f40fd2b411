#include "frmframes.h"

#include <QAtomicInt>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include <cstdlib>
#include <sys/mman.h>

namespace {

constexpr int pictureWidth = 506;
constexpr int pictureHeight = 318;
constexpr qsizetype bytesPerLine = pictureWidth * 4;
constexpr qsizetype bytesPerPicture = bytesPerLine * pictureHeight;
constexpr qsizetype hugePage = 2 * 1024 * 1024;

// The sixteen decoded pictures take ten megabytes that the process has never
// touched, and faulting them in page by page costs more than decoding the
// JPEGs. So the pictures are decoded into one block that the kernel is asked
// to back with huge pages, which it faults in a few large steps. The block is
// shared by the pictures made on it and freed when the last of them goes,
// wherever its pixmaps have been handed on to.
class PictureBlock
{
public:
    static PictureBlock *create(int pictures)
    {
        const qsizetype size = (pictures * bytesPerPicture + hugePage - 1) / hugePage * hugePage;
        auto *data = static_cast<uchar *>(std::aligned_alloc(hugePage, size_t(size)));
        if (!data)
            return nullptr;
        madvise(data, size_t(size), MADV_HUGEPAGE);
        return new PictureBlock(data);
    }

    // A canvas of the size and format the JPEG decoder writes, so that it
    // decodes straight into the block.
    QImage canvas(int index)
    {
        m_users.ref();
        return QImage(m_data + index * bytesPerPicture, pictureWidth, pictureHeight, bytesPerLine,
                      QImage::Format_RGB32, &PictureBlock::release, this);
    }

private:
    explicit PictureBlock(uchar *data)
        : m_data(data)
    {
    }
    ~PictureBlock() { std::free(m_data); }

    static void release(void *block)
    {
        auto *self = static_cast<PictureBlock *>(block);
        if (!self->m_users.deref())
            delete self;
    }

    uchar *const m_data;
    QAtomicInt m_users;
};

// Decoded through QImageReader rather than QPixmap::load(), which would share
// the picture through the process-wide pixmap cache: the store owns its
// pictures, and each load of it decodes them afresh. A picture that does not
// fit its canvas is decoded into memory of its own; one that cannot be read
// gives a null pixmap, never the canvas's undefined pixels.
QPixmap decodePicture(const QString &fileName, QImage canvas)
{
    if (!QImageReader(fileName).read(&canvas))
        return QPixmap();
    return QPixmap::fromImage(std::move(canvas));
}

QString frameFile(int index)
{
    return QStringLiteral(":/scenes/frame%1.jpg").arg(index, 2, 10, QLatin1Char('0'));
}

} // namespace

frmFrames::frmFrames(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form1"));
    PictureBlock *block = PictureBlock::create(Scene::count);
    const auto canvas = [block](int index) { return block ? block->canvas(index) : QImage(); };

    for (int index = 0; index < Scene::frameCount; ++index) {
        m_frame.at(index) = addImageBox(QStringLiteral("frame(%1)").arg(index),
                                        decodePicture(frameFile(index), canvas(index)));
    }
    m_gamelose = addImageBox(
        QStringLiteral("gamelose"),
        decodePicture(QStringLiteral(":/scenes/gamelose.jpg"), canvas(Scene::lose().index())));
    m_GameWin = addImageBox(
        QStringLiteral("GameWin"),
        decodePicture(QStringLiteral(":/scenes/GameWin.jpg"), canvas(Scene::win().index())));
}

QLabel *frmFrames::addImageBox(const QString &name, const QPixmap &picture)
{
    auto *box = new QLabel(this);
    box->setObjectName(name);
    box->setPixmap(picture);
    box->resize(picture.size());
    return box;
}
