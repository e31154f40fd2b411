/*
 * One generator, seeded with the clock's milliseconds cut to 32 bits.
 */
#include "drawsource.h"

#include <QDateTime>

ClockSeededDraws::ClockSeededDraws()
    : m_generator(quint32(QDateTime::currentMSecsSinceEpoch()))
{
}

double ClockSeededDraws::next()
{
    return m_generator.generateDouble();
}
