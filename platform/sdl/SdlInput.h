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
// button, the pointer in the game column's drawable pixels with y up, Space and U; F11 toggles full screen;
// Escape and the window's close button ask to quit.
class SdlInput
{
public:
    // Handles every pending event; false once the player asked to quit.
    bool Pump(engine::Input& _Input, SdlWindow& _Window);

    // Where the game is drawn in a window of _Width × _Height pixels: all of it up to a 3 : 4 shape,
    // else a 9 : 16 column the window's height, in the middle (the page does the same).
    static void GameColumn(int _Width, int _Height, int& _X, int& _ColumnWidth);

private:
    // A window point (from the top left) in the column's pixels, y up.
    engine::Vec2 ToColumn(float _X, float _Y, int _Width, int _Height) const;
    void Press(engine::Input& _Input, engine::Vec2 _Point, int _Width, int _Height);

    long long m_Finger = -1;
    bool m_MouseDown = false;
    // A press beside the column starts on its edge; the moves of that press keep their offset.
    engine::Vec2 m_Shift{0.f, 0.f};
};

} // namespace platform
