#pragma once

#include "engine/math/MathTypes.h"

namespace engine
{
class Input;
}

namespace platform
{

class SdlWindow;

// Feeds SDL's events into the engine's input: the left mouse button or the first finger as the primary
// button, the pointer in drawable pixels with y up, Space and U; F11 toggles full screen; Escape and the
// window's close button ask to quit.
class SdlInput
{
public:
    // Handles every pending event; false once the player asked to quit.
    bool Pump(engine::Input& _Input, SdlWindow& _Window);

private:
    engine::Vec2 ToPixels(float _X, float _Y, const SdlWindow& _Window) const;

    long long m_Finger = -1;
    bool m_MouseDown = false;
};

} // namespace platform
