#pragma once

#include "scripteddraws.h"

#include <QList>

// Each game takes the next slot of a script; once the script runs out, slot 0.
class SlotScript final : public DrawSource
{
public:
    explicit SlotScript(QList<int> phraseSlots)
        : m_slots(std::move(phraseSlots))
    {
    }

    double next() override { return m_slots.isEmpty() ? 0.0 : drawForSlot(m_slots.takeFirst()); }

private:
    QList<int> m_slots;
};
