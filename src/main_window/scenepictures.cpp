#include "scenepictures.h"

#include "picturememory.h"
#include "pictures.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

constexpr int sceneCount = int(
    std::count_if(pictures.begin(), pictures.end(), [](const Picture &row) { return row.scene; }));
// Every scene fills the same scene box.
constexpr QSize sceneSize(picture("frame00").width, picture("frame00").height);

class SceneDecoding
{
public:
    SceneDecoding()
        : m_decoder(sceneSize, sceneCount)
    {
    }

    // A zero timer fires once a pass of the event loop, after what else is waiting.
    void decodeAhead()
    {
        QObject::connect(&m_pass, &QTimer::timeout, &m_pass, [this] {
            decodeNext();
            if (done()) {
                m_pass.stop();
                m_decoder.finish();
            }
        });
        m_pass.start(0);
    }

    int decoded() const { return int(m_pictures.size()); }
    bool done() const { return decoded() == sceneCount; }

    void decodeNext()
    {
        const auto row = std::find_if(pictures.begin() + m_nextRow, pictures.end(),
                                      [](const Picture &row) { return row.scene; });
        m_nextRow = int(row - pictures.begin()) + 1;
        m_pictures.push_back(
            m_decoder.decode(QString::fromLatin1(row->resource), int(m_pictures.size())));
    }

    std::vector<QPixmap> take()
    {
        m_pass.stop();
        while (!done())
            decodeNext();
        return std::move(m_pictures);
    }

private:
    PictureDecoder m_decoder;
    std::vector<QPixmap> m_pictures;
    int m_nextRow = 0;
    QTimer m_pass;
};

std::unique_ptr<SceneDecoding> underWay;
bool forgetAtExit = false;

// Pictures left untaken must go while the application that made them still stands.
void forgetUntaken()
{
    underWay.reset();
}

} // namespace

void decodeScenePicturesAhead()
{
    if (underWay)
        return;
    if (!forgetAtExit) {
        qAddPostRoutine(&forgetUntaken);
        forgetAtExit = true;
    }
    underWay = std::make_unique<SceneDecoding>();
    underWay->decodeAhead();
}

int scenePicturesReady()
{
    return underWay ? underWay->decoded() : 0;
}

std::vector<QPixmap> takeScenePictures()
{
    // Taken out first, so that the decoder's memory is given back as this returns.
    const std::unique_ptr<SceneDecoding> decoding =
        underWay ? std::move(underWay) : std::make_unique<SceneDecoding>();
    return decoding->take();
}
