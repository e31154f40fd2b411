#pragma once

#include <QtGlobal>

// A picture for the scene box: a frame 0 to 13, the lose scene or the win scene.
class Scene
{
public:
    enum class Kind : quint8 { Frame, Lose, Win };

    static constexpr int frameCount = 14;
    // Frames, then Lose, then Win.
    static constexpr int count = frameCount + 2;

    static constexpr Scene frame(int number) { return Scene(Kind::Frame, number); }
    static constexpr Scene lose() { return Scene(Kind::Lose, 0); }
    static constexpr Scene win() { return Scene(Kind::Win, 0); }

    constexpr Kind kind() const { return m_kind; }
    constexpr int frameNumber() const { return m_frame; }
    // 0 to 13 for the frames, 14 for Lose, 15 for Win.
    constexpr int index() const
    {
        switch (m_kind) {
        case Kind::Frame:
            return m_frame;
        case Kind::Lose:
            return frameCount;
        case Kind::Win:
            return frameCount + 1;
        }
        return 0;
    }
    static constexpr Scene fromIndex(int index)
    {
        if (index == frameCount)
            return lose();
        if (index == frameCount + 1)
            return win();
        return frame(index);
    }

    friend constexpr bool operator==(Scene, Scene) = default;

private:
    constexpr Scene(Kind kind, int number) : m_kind(kind), m_frame(qint8(number)) { }

    Kind m_kind;
    qint8 m_frame;
};
