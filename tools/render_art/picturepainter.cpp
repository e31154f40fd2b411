#include "picturepainter.h"

#include "glow.h"
#include "speechbubble.h"

#include <QPainter>
#include <QSvgRenderer>

PicturePainter::PicturePainter(const PictureTable &table, const QDir &artFolder)
    : m_table(table)
    , m_artFolder(artFolder)
{
}

PicturePainter::~PicturePainter() = default;

QImage PicturePainter::paint(const PictureRow &row, QString *error)
{
    QSvgRenderer *source = drawing(row.source, error);
    if (!source)
        return {};
    QImage image(row.size, QImage::Format_RGB32);
    image.fill(row.ground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    if (row.layers.isEmpty())
        source->render(&painter, QRectF(QPointF(), row.size));
    QMap<QString, Speaker> speakers;
    for (const Layer &layer : row.layers) {
        if (!paintLayer(&painter, source, layer, row.size, error))
            return {};
        if (!layer.who.isEmpty()) {
            const Speaker placed = m_table.speakers.value(layer.who);
            speakers.insert(layer.who,
                            Speaker {layer.at + placed.mouth * layer.scale,
                                     layer.at + placed.headCenter * layer.scale,
                                     placed.headRadius * layer.scale});
        }
    }
    for (const Bubble &bubble : row.bubbles) {
        if (!speakers.contains(bubble.speaker)) {
            *error = QString("%1: nobody called \"%2\" speaks here").arg(row.name, bubble.speaker);
            return {};
        }
        drawSpeechBubble(&painter, bubble.text, bubble.center, bubble.textWidth,
                         speakers.value(bubble.speaker));
    }
    return image;
}

QSvgRenderer *PicturePainter::drawing(const QString &source, QString *error)
{
    auto &renderer = m_drawings[source];
    if (!renderer)
        renderer = std::make_unique<QSvgRenderer>(m_artFolder.filePath(source));
    if (!renderer->isValid()) {
        *error = m_artFolder.filePath(source) + ": not a drawing Qt can read";
        return nullptr;
    }
    return renderer.get();
}

// Every part of the kit is drawn around its own anchor at the origin, so placing it is a
// plain scaling and translation of the element's own bounds. A glowing
// layer is drawn apart first, so that its halo can follow its outline.
bool PicturePainter::paintLayer(QPainter *painter, QSvgRenderer *kit, const Layer &layer,
                                QSize size, QString *error)
{
    QImage apart;
    QPainter layerPainter;
    QPainter *target = painter;
    if (layer.glow.width > 0) {
        apart = QImage(size, QImage::Format_ARGB32_Premultiplied);
        apart.fill(Qt::transparent);
        layerPainter.begin(&apart);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        target = &layerPainter;
    }
    for (const QString &part : layer.parts) {
        if (!kit->elementExists(part)) {
            *error = QString("the drawing has no part \"%1\"").arg(part);
            return false;
        }
        const QRectF bounds = kit->boundsOnElement(part);
        const QRectF placed(bounds.topLeft() * layer.scale, bounds.size() * layer.scale);
        kit->render(target, part, placed.translated(layer.at));
    }
    if (target != painter) {
        layerPainter.end();
        painter->drawImage(0, 0, glowBehind(apart, layer.glow.color, layer.glow.width));
        painter->drawImage(0, 0, apart);
    }
    return true;
}
