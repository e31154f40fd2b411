#pragma once

#include <QRandomGenerator>

// Where startGame takes its draws from: uniform in [0, 1).
class DrawSource
{
public:
    virtual ~DrawSource() = default;
    virtual double next() = 0;
};

// The one generator of a run, seeded once from the clock when it is made.
class ClockSeededDraws final : public DrawSource
{
public:
    ClockSeededDraws();
    double next() override;

private:
    QRandomGenerator m_generator;
};
