#pragma once

#include "drawsource.h"
#include "newgame.h"

// The draw that selects the given wordList slot: its product with lastDrawnSlot is
// within a rounding error of the slot number, far from any halfway point.
inline double drawForSlot(int slot)
{
    return double(slot) / lastDrawnSlot;
}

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
