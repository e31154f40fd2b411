#include "picturepainter.h"

#include "glow.h"
#include "speechbubble.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

PicturePainter::PicturePainter(const PictureTable &table, const QDir &artFolder)
    : m_table(table)
    , m_artFolder(artFolder)
{
}

PicturePainter::~PicturePainter() = default;

namespace {

// A bubble further than this from its speaker's head reads as someone else's words.
constexpr int longestTail = 48;

// What makes a bubble misread, if anything: a word left alone on a line, a bubble cut
// off by the picture's edge, a long tail, or a bubble that lies over or nearer someone
// else's head, so that the words seem to be theirs.
QString bubbleFault(const Bubble &bubble, const QStringList &lines,
                    const QMap<QString, Speaker> &speakers, QSize size)
{
    if (!speakers.contains(bubble.speaker))
        return QString("nobody called \"%1\" speaks here").arg(bubble.speaker);
    if (bubble.text.trimmed().isEmpty())
        return "the bubble has no words";
    if (lines.size() > 1) {
        for (const QString &line : lines) {
            if (!line.contains(' '))
                return QString("\"%1\" stands alone on a line").arg(line);
        }
    }
    const Speaker &speaker = speakers.value(bubble.speaker);
    const qreal tail = tailLength(lines, bubble.center, speaker);
    if (tail > longestTail)
        return QString("its tail runs %1 pixels to the speaker's head; at most %2 reads as theirs")
            .arg(qRound(tail))
            .arg(longestTail);
    const QPainterPath outline = bubbleOutline(lines, bubble.center, speaker);
    if (!QRectF(QPointF(), size).contains(outline.boundingRect().adjusted(-2, -2, 2, 2)))
        return "the bubble runs off the picture";
    const qreal ownDistance = QLineF(bubble.center, speaker.headCenter).length();
    for (auto it = speakers.begin(); it != speakers.end(); ++it) {
        if (it.key() == bubble.speaker)
            continue;
        QPainterPath head;
        head.addEllipse(it->headCenter, it->headRadius, it->headRadius);
        if (outline.intersects(head))
            return QString("the bubble lies over %1's head").arg(it.key());
        if (QLineF(bubble.center, it->headCenter).length() < ownDistance)
            return QString("the bubble stands nearer %1 than its speaker").arg(it.key());
    }
    return {};
}

} // namespace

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
            const Speaker own = m_table.speakers.value(layer.who);
            const QTransform placement = layer.placement();
            speakers.insert(layer.who,
                            Speaker {placement.map(own.mouth), placement.map(own.headCenter),
                                     own.headRadius * layer.scale});
        }
    }
    for (const Bubble &bubble : row.bubbles) {
        const QStringList lines = bubbleLines(bubble.text, bubble.textWidth);
        const QString fault = bubbleFault(bubble, lines, speakers, row.size);
        if (!fault.isEmpty()) {
            *error = QString("\"%1\": %2").arg(bubble.text, fault);
            return {};
        }
        drawSpeechBubble(&painter, lines, bubble.center, speakers.value(bubble.speaker));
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

// Every part of the kit is drawn around its own anchor at the origin, so placing it is the
// layer's own move, scaling and tilt. A glowing layer is drawn apart first, so that its
// halo can follow its outline.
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
    target->save();
    target->setTransform(layer.placement(), true);
    for (const QString &part : layer.parts) {
        if (!kit->elementExists(part)) {
            *error = QString("the drawing has no part \"%1\"").arg(part);
            target->restore();
            return false;
        }
        kit->render(target, part, kit->boundsOnElement(part));
    }
    target->restore();
    if (target != painter) {
        layerPainter.end();
        painter->drawImage(0, 0, glowBehind(apart, layer.glow.color, layer.glow.width));
        painter->drawImage(0, 0, apart);
    }
    return true;
}
