#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QStringList>

class QPainter;

// Where a speaker's mouth and head are in the scene.
struct Speaker
{
    QPointF mouth;
    QPointF headCenter;
    qreal headRadius = 0;
};

// The text of a bubble broken into lines no wider than maxWidth, as evenly as that
// number of lines allows, so that no line ends up holding a last word on its own.
QStringList bubbleLines(const QString &text, qreal maxWidth);

// The outline of a comic speech bubble of these lines centred on center, with a tail
// that points at the speaker's mouth and stops at the edge of the head.
QPainterPath bubbleOutline(const QStringList &lines, QPointF center, const Speaker &speaker);

// How far the tail reaches out of the bubble's ellipse towards the speaker.
qreal tailLength(const QStringList &lines, QPointF center, const Speaker &speaker);

void drawSpeechBubble(QPainter *painter, const QStringList &lines, QPointF center,
                      const Speaker &speaker);
