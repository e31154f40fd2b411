#pragma once

#include <QPointF>
#include <QString>

class QPainter;

// Where a speaker's mouth and head are in the scene.
struct Speaker
{
    QPointF mouth;
    QPointF headCenter;
    qreal headRadius = 0;
};

// Draws a comic speech bubble centred on center, its text wrapped to textWidth,
// with a tail that points at the speaker's mouth and stops at the edge of the head.
void drawSpeechBubble(QPainter *painter, const QString &text, QPointF center, qreal textWidth,
                      const Speaker &speaker);
