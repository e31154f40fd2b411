#pragma once

#include "drawsource.h"

#include <QRandomGenerator>

// Uniform draws from a fixed seed, so that every run of a test sees the same games.
class SeededDraws final : public DrawSource
{
public:
    explicit SeededDraws(quint32 seed)
        : m_generator(seed)
    {
    }

    QRandomGenerator &generator() { return m_generator; }
    int taken() const { return m_taken; }

    double next() override
    {
        ++m_taken;
        return m_generator.generateDouble();
    }

private:
    QRandomGenerator m_generator;
    int m_taken = 0;
};
