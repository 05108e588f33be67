#pragma once

#include "engine/math/MathTypes.h"

namespace engine
{

enum class Key
{
    SPACE,
    U
};

// What the player did this frame: the primary button (first touch or left mouse button), the pointer
// in screen pixels with y up, the screen size, and the development keys. Backends feed it between
// frames; the scene samples it at the start of each frame.
class Input
{
public:
    bool GetPrimaryDown() const { return m_Down; }
    bool GetPrimary() const { return m_Held; }
    bool GetPrimaryUp() const { return m_Up; }
    Vec2 GetPointerPosition() const { return m_Pointer; }
    Vec2 GetScreenSize() const { return m_ScreenSize; }
    bool GetKeyDown(Key _Key) const { return (m_KeysDown & Bit(_Key)) != 0u; }

    // Backend side: events since the last frame.
    void PressPrimary(Vec2 _Position);
    void MovePointer(Vec2 _Position);
    void ReleasePrimary(Vec2 _Position);
    // Dropped while the development keys are off.
    void PressKey(Key _Key)
    {
        if (m_DevelopmentKeys)
            m_PendingKeys |= Bit(_Key);
    }
    // Every key there is (Space replays the day, U gives the next airport level) is a development key:
    // on for the simulator and the tests, off for players unless the app is asked for them.
    void SetDevelopmentKeys(bool _On) { m_DevelopmentKeys = _On; }
    bool HasDevelopmentKeys() const { return m_DevelopmentKeys; }
    void SetScreenSize(Vec2 _Size) { m_ScreenSize = _Size; }

    // Makes the events fed since the last call this frame's state.
    void Sample();

private:
    static unsigned Bit(Key _Key) { return 1u << static_cast<unsigned>(_Key); }

    Vec2 m_Pointer{0.f, 0.f};
    Vec2 m_ScreenSize{1080.f, 1920.f};
    bool m_Down = false;
    bool m_Held = false;
    bool m_Up = false;
    unsigned m_KeysDown = 0;

    bool m_PendingDown = false;
    bool m_PendingUp = false;
    bool m_PendingHeld = false;
    unsigned m_PendingKeys = 0;
    bool m_DevelopmentKeys = true;
};

} // namespace engine
