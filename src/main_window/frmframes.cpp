/*
 * Builds the hidden picture store by taking every decoded scene picture and giving each one its
 * own image box, sized to the picture. Lookups then find a box by its scene with a linear search.
 */
#include "frmframes.h"

#include "pictures.h"
#include "scenepictures.h"

#include <QLabel>

#include <algorithm>

frmFrames::frmFrames(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form1"));
    std::vector<QPixmap> decoded = takeScenePictures();
    auto next = decoded.begin();
    // The pictures come in the table's order of scene rows, so `next` moves on once per scene row
    // and stays paired with it. Rows without a scene are skipped and use up no picture.
    for (const Picture &row : pictures) {
        if (!row.scene)
            continue;
        auto *box = new QLabel(this);
        box->setObjectName(QString::fromLatin1(row.box));
        box->setPixmap(*next++);
        box->resize(box->pixmap().size());
        m_boxes.emplace_back(*row.scene, box);
    }
}

QLabel *frmFrames::imageBox(Scene scene) const
{
    const auto found = std::find_if(m_boxes.begin(), m_boxes.end(),
                                    [scene](const auto &entry) { return entry.first == scene; });
    // nullptr when no box holds the scene.
    return found == m_boxes.end() ? nullptr : found->second;
}
