#include "speechbubble.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>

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

// The tail is a curved wedge from inside the bubble to a point a little short
// of the mouth, so it never covers the speaker's face.
QPainterPath tailPath(QPointF center, QPointF mouth)
{
    QLineF toMouth(center, mouth);
    toMouth.setLength(std::max(0.0, toMouth.length() - 12));
    const QPointF tip = toMouth.p2();
    const QLineF across = toMouth.normalVector().unitVector();
    const QPointF half = (across.p2() - across.p1()) * 11;
    const QPointF bend = (tip - center) * 0.55 + center;
    QPainterPath tail;
    tail.moveTo(center + half);
    tail.quadTo(bend + half * 0.4, tip);
    tail.quadTo(bend - half * 0.4, center - half);
    tail.closeSubpath();
    return tail;
}

} // namespace

void drawSpeechBubble(QPainter *painter, const QString &text, QPointF center, qreal textWidth,
                      QPointF mouth)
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
    outline = outline.united(tailPath(center, mouth));

    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(inkColor, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::white);
    painter->drawPath(outline);
    painter->setFont(font);
    // A hair wider than measured, so rounding never wraps a line the measuring did not.
    painter->drawText(textRect.adjusted(-2, 0, 2, 0), textFlags, text);
    painter->restore();
}
