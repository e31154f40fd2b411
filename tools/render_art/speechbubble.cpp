#include "speechbubble.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int textFlags = Qt::AlignCenter | Qt::TextWordWrap;
const QColor inkColor(0x1e, 0x1a, 0x22);

QFont letteringFont()
{
    QFont font("Comic Sans MS");
    font.setPixelSize(15);
    font.setBold(true);
    return font;
}

// Where the line from the bubble to the mouth first touches the speaker's head, so the
// tail ends at the head's edge and never covers the face.
QPointF tailTip(QPointF center, const Speaker &speaker)
{
    const QPointF direction = speaker.mouth - center;
    const QPointF fromHead = center - speaker.headCenter;
    // Solve |center + t * direction - headCenter| = headRadius for the smaller t.
    const qreal a = QPointF::dotProduct(direction, direction);
    const qreal b = 2 * QPointF::dotProduct(direction, fromHead);
    const qreal c =
        QPointF::dotProduct(fromHead, fromHead) - speaker.headRadius * speaker.headRadius;
    const qreal discriminant = b * b - 4 * a * c;
    if (a == 0 || discriminant < 0)
        return speaker.mouth;
    const qreal t = (-b - std::sqrt(discriminant)) / (2 * a);
    return center + direction * std::clamp(t, 0.0, 1.0);
}

// A curved wedge from inside the bubble to the tip.
QPainterPath tailPath(QPointF center, QPointF tip)
{
    const QLineF across = QLineF(center, tip).normalVector().unitVector();
    const QPointF half = (across.p2() - across.p1()) * 10;
    const QPointF bend = (tip - center) * 0.55 + center;
    QPainterPath tail;
    tail.moveTo(center + half);
    tail.quadTo(bend + half * 0.35, tip);
    tail.quadTo(bend - half * 0.35, center - half);
    tail.closeSubpath();
    return tail;
}

} // namespace

void drawSpeechBubble(QPainter *painter, const QString &text, QPointF center, qreal textWidth,
                      const Speaker &speaker)
{
    painter->save();
    const QFont font = letteringFont();
    const QFontMetricsF metrics(font);
    QRectF textRect = metrics.boundingRect(QRectF(0, 0, textWidth, 1000), textFlags, text);
    textRect.moveCenter(center);

    // An ellipse wraps a rectangle when its radii are the rectangle's half sides times sqrt(2);
    // a little less keeps the bubbles snug while the corners of the text stay inside.
    const qreal rx = textRect.width() / 2 * 1.3 + 10;
    const qreal ry = textRect.height() / 2 * 1.3 + 9;
    QPainterPath outline;
    outline.addEllipse(center, rx, ry);
    outline = outline.united(tailPath(center, tailTip(center, speaker)));

    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(inkColor, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::white);
    painter->drawPath(outline);
    painter->setFont(font);
    // A hair wider than measured, so rounding never wraps a line the measuring did not.
    painter->drawText(textRect.adjusted(-2, 0, 2, 0), textFlags, text);
    painter->restore();
}
