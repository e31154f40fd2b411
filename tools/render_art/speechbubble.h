#pragma once

#include <QPointF>
#include <QString>

class QPainter;

// Draws a comic speech bubble centred on center, its text wrapped to textWidth,
// with a tail that points at (but stops short of) the speaker's mouth.
void drawSpeechBubble(QPainter *painter, const QString &text, QPointF center, qreal textWidth,
                      QPointF mouth);
