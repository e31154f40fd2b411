#pragma once

#include "drawsource.h"

// Hands startGame the draw a test chooses, and counts how many it took.
class ScriptedDraws final : public DrawSource
{
public:
    explicit ScriptedDraws(double draw = 0.0)
        : m_draw(draw)
    {
    }

    void setDraw(double draw) { m_draw = draw; }
    int taken() const { return m_taken; }

    double next() override
    {
        ++m_taken;
        return m_draw;
    }

private:
    double m_draw;
    int m_taken = 0;
};
