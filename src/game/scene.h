#pragma once

#include <QtGlobal>

// A picture for the scene box: a frame 0 to 13, the lose scene or the win scene.
class Scene
{
public:
    enum class Kind : quint8 { Frame, Lose, Win };

    static constexpr int frameCount = 14;
    static constexpr Scene frame(int number) { return Scene(Kind::Frame, number); }
    static constexpr Scene lose() { return Scene(Kind::Lose, 0); }
    static constexpr Scene win() { return Scene(Kind::Win, 0); }

    constexpr Kind kind() const { return m_kind; }
    constexpr int frameNumber() const { return m_frame; }

    friend constexpr bool operator==(Scene, Scene) = default;

private:
    constexpr Scene(Kind kind, int number)
        : m_kind(kind)
        , m_frame(qint8(number))
    {
    }

    Kind m_kind;
    qint8 m_frame;
};
