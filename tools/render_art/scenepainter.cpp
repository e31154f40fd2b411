/*
 * Renders one scene into a fresh white image of the table's size: backdrop parts first at the
 * origin, then each figure's parts at its anchor, then speech bubbles on top. While figures are
 * drawn, the table's speaker offsets are moved to each figure's anchor so that later bubbles can
 * aim their tails at that figure. A missing part or an unplaced speaker abandons the whole image.
 */
#include "scenepainter.h"

#include "speechbubble.h"

#include <QPainter>
#include <QSvgRenderer>

ScenePainter::ScenePainter(const SceneTable &table, QSvgRenderer *kit)
    : m_table(table)
    , m_kit(kit)
{
}

QImage ScenePainter::paint(const SceneEntry &scene, QString *error) const
{
    QImage image(m_table.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    for (const QString &part : m_table.backdrop) {
        if (!drawPart(&painter, part, QPointF(), error))
            return {};
    }
    // Example: a figure at (100, 200) whose table mouth is (5, -80) speaks from (105, 120); a
    // later figure with the same who replaces the earlier one.
    QMap<QString, Speaker> speakers;
    for (const Figure &figure : scene.figures) {
        for (const QString &part : figure.parts) {
            if (!drawPart(&painter, part, figure.at, error))
                return {};
        }
        if (!figure.who.isEmpty()) {
            const Speaker placed = m_table.speakers.value(figure.who);
            speakers.insert(figure.who,
                            Speaker {figure.at + placed.mouth, figure.at + placed.headCenter,
                                     placed.headRadius});
        }
    }
    for (const Bubble &bubble : scene.bubbles) {
        // A bubble may only name a speaker placed by a figure in this scene, not merely one listed
        // in the table.
        if (!speakers.contains(bubble.speaker)) {
            *error =
                QString("%1: nobody called \"%2\" speaks here").arg(scene.file, bubble.speaker);
            return {};
        }
        drawSpeechBubble(&painter, bubble.text, bubble.center, bubble.textWidth,
                         speakers.value(bubble.speaker));
    }
    return image;
}

// Every part of the kit is drawn around its own anchor at the origin, so placing it is
// a plain translation: the element's own bounds, moved by the figure's position.
bool ScenePainter::drawPart(QPainter *painter, const QString &id, QPointF at, QString *error) const
{
    if (!m_kit->elementExists(id)) {
        *error = QString("the kit has no part \"%1\"").arg(id);
        return false;
    }
    m_kit->render(painter, id, m_kit->boundsOnElement(id).translated(at));
    return true;
}
