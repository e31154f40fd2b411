#include "frmframes.h"

#include "picturememory.h"
#include "pictures.h"

#include <QLabel>

#include <algorithm>

namespace {

constexpr int sceneCount = int(
    std::count_if(pictures.begin(), pictures.end(), [](const Picture &row) { return row.scene; }));
// Every scene fills the same scene box.
constexpr QSize sceneSize(picture("frame00").width, picture("frame00").height);

} // namespace

frmFrames::frmFrames(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form1"));
    PictureDecoder decoder(sceneSize, sceneCount);
    for (const Picture &row : pictures) {
        if (!row.scene)
            continue;
        auto *box = new QLabel(this);
        box->setObjectName(QString::fromLatin1(row.box));
        box->setPixmap(decoder.decode(QString::fromLatin1(row.resource), int(m_boxes.size())));
        box->resize(box->pixmap().size());
        m_boxes.emplace_back(*row.scene, box);
    }
}

QLabel *frmFrames::imageBox(Scene scene) const
{
    const auto found = std::find_if(m_boxes.begin(), m_boxes.end(),
                                    [scene](const auto &entry) { return entry.first == scene; });
    return found == m_boxes.end() ? nullptr : found->second;
}
