#include "speechbubble.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

const QColor inkColor(0x1e, 0x1a, 0x22);

QFont letteringFont()
{
    QFont font("Comic Sans MS");
    font.setPixelSize(15);
    font.setBold(true);
    return font;
}

QStringList wrapped(const QString &text, qreal width)
{
    QTextLayout layout(text, letteringFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

qreal widestLine(const QStringList &lines)
{
    const QFontMetricsF metrics(letteringFont());
    qreal widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

QRectF textBox(const QStringList &lines, QPointF center)
{
    const QFontMetricsF metrics(letteringFont());
    QRectF box(0, 0, widestLine(lines), metrics.lineSpacing() * lines.size());
    box.moveCenter(center);
    return box;
}

// An ellipse wraps a rectangle when its radii are the rectangle's half sides times sqrt(2);
// a little less keeps the bubbles snug while the corners of the text stay inside.
QPointF radii(const QRectF &text)
{
    return {text.width() / 2 * 1.3 + 10, text.height() / 2 * 1.3 + 9};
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

} // namespace

QStringList bubbleLines(const QString &text, qreal maxWidth)
{
    // Fewer lines never come from a narrower box, so the narrowest width that keeps the
    // count is found by halving; at that width the lines are as even as they can be.
    const qsizetype count = wrapped(text, maxWidth).size();
    qreal fits = maxWidth;
    qreal tooNarrow = 0;
    while (fits - tooNarrow > 0.5) {
        const qreal middle = (fits + tooNarrow) / 2;
        if (wrapped(text, middle).size() == count)
            fits = middle;
        else
            tooNarrow = middle;
    }
    return wrapped(text, fits);
}

QPainterPath bubbleOutline(const QStringList &lines, QPointF center, const Speaker &speaker)
{
    const QPointF r = radii(textBox(lines, center));
    QPainterPath outline;
    outline.addEllipse(center, r.x(), r.y());
    return outline.united(tailPath(center, tailTip(center, speaker)));
}

qreal tailLength(const QStringList &lines, QPointF center, const Speaker &speaker)
{
    const QPointF r = radii(textBox(lines, center));
    const QPointF toTip = tailTip(center, speaker) - center;
    if (toTip.isNull())
        return 0;
    // The ellipse's edge lies where (x / rx)^2 + (y / ry)^2 reaches 1 along the way.
    const qreal edge = 1 / std::hypot(toTip.x() / r.x(), toTip.y() / r.y());
    return std::max(0.0, (1 - edge) * std::hypot(toTip.x(), toTip.y()));
}

void drawSpeechBubble(QPainter *painter, const QStringList &lines, QPointF center,
                      const Speaker &speaker)
{
    painter->save();
    const QRectF text = textBox(lines, center);
    const QPainterPath outline = bubbleOutline(lines, center, speaker);

    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(inkColor, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::white);
    painter->drawPath(outline);
    painter->setFont(letteringFont());
    const qreal lineHeight = text.height() / lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRectF line(text.left() - 4, text.top() + i * lineHeight, text.width() + 8,
                          lineHeight);
        painter->drawText(line, Qt::AlignCenter, lines.at(i));
    }
    painter->restore();
}
