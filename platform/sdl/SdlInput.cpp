/*
 * Drains SDL's event queue and turns mouse, finger and key events into calls on the engine's
 * input. Window positions pass through one conversion into the game column, and its offset is
 * shared by the press, the moves and the release of a gesture. Mouse and finger exclude each
 * other: whichever presses first holds the primary button until it is let go. The column's size is
 * handed over after the queue is empty, even when no event came.
 */
#include "platform/sdl/SdlInput.h"

#include "engine/input/Input.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform
{

// At 1920 × 1080, 7680 is more than 3240, so the column is 607.5 rounded to 608 wide and starts at
// 656.
void SdlInput::GameColumn(int _Width, int _Height, int& _X, int& _ColumnWidth)
{
    _X = 0;
    _ColumnWidth = _Width;
    if (_Width * 4 <= _Height * 3)
        return;
    // At least one pixel, so that a window of height 0 still gives a column with a width.
    _ColumnWidth = std::max(1, static_cast<int>(std::lround(static_cast<double>(_Height) * 9.0 / 16.0)));
    _X = (_Width - _ColumnWidth) / 2;
}

// The result is not clamped: a pointer beside the column gives x below 0 or above its width.
engine::Vec2 SdlInput::ToColumn(float _X, float _Y, int _Width, int _Height) const
{
    int x = 0, column = 0;
    GameColumn(_Width, _Height, x, column);
    return engine::Vec2(_X - static_cast<float>(x), static_cast<float>(_Height) - _Y) + m_Shift;
}

void SdlInput::Press(engine::Input& _Input, engine::Vec2 _Point, int _Width, int _Height)
{
    int x = 0, column = 0;
    GameColumn(_Width, _Height, x, column);
    // The point comes from ToColumn with the current shift already in it; taking it off gives the
    // true position, from which the new shift is measured.
    const engine::Vec2 raw = _Point - m_Shift;
    const engine::Vec2 inside(std::clamp(raw.x, 0.f, static_cast<float>(column)),
                              std::clamp(raw.y, 0.f, static_cast<float>(_Height)));
    // With the column at 656, a press at 600 has raw x -56, lands on 0 and leaves a shift of 56; a
    // move to 700 then reads 44 + 56 = 100.
    m_Shift = inside - raw;
    _Input.PressPrimary(inside);
}

bool SdlInput::Pump(engine::Input& _Input, SdlWindow& _Window)
{
    bool running = true;
    int width = 0, height = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        // Read again for each event, since F11 earlier in the same queue can change the size.
        _Window.GetDrawableSize(width, height);
        const float scale = _Window.GetPixelScale();
        switch (event.type)
        {
        case SDL_QUIT:
            // The loop goes on, so events queued behind the quit are still handled.
            running = false;
            break;
        case SDL_KEYDOWN:
            // A held key counts as one press.
            if (event.key.repeat)
                break;
            if (event.key.keysym.sym == SDLK_ESCAPE)
                running = false;
            else if (event.key.keysym.sym == SDLK_F11)
                _Window.ToggleFullscreen();
            else if (event.key.keysym.sym == SDLK_SPACE)
                _Input.PressKey(engine::Key::SPACE);
            else if (event.key.keysym.sym == SDLK_u)
                _Input.PressKey(engine::Key::U);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id; taking them would press
            // twice for one finger.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
                m_Finger < 0)
            {
                m_MouseDown = true;
                Press(_Input,
                      ToColumn(static_cast<float>(event.button.x) * scale,
                               static_cast<float>(event.button.y) * scale, width, height),
                      width, height);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_MouseDown)
            {
                m_MouseDown = false;
                _Input.ReleasePrimary(ToColumn(static_cast<float>(event.button.x) * scale,
                                               static_cast<float>(event.button.y) * scale, width, height));
                // Cleared only after the release is converted, so the release keeps the offset of
                // its press.
                m_Shift = engine::Vec2(0.f);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && m_Finger < 0)
                _Input.MovePointer(ToColumn(static_cast<float>(event.motion.x) * scale,
                                            static_cast<float>(event.motion.y) * scale, width, height));
            break;
        case SDL_FINGERDOWN:
            if (m_Finger < 0 && !m_MouseDown)
            {
                // Later fingers are ignored until this one lifts.
                m_Finger = static_cast<long long>(event.tfinger.fingerId);
                Press(_Input,
                      ToColumn(event.tfinger.x * static_cast<float>(width),
                               event.tfinger.y * static_cast<float>(height), width, height),
                      width, height);
            }
            break;
        case SDL_FINGERMOTION:
            if (static_cast<long long>(event.tfinger.fingerId) == m_Finger)
                _Input.MovePointer(ToColumn(event.tfinger.x * static_cast<float>(width),
                                            event.tfinger.y * static_cast<float>(height), width, height));
            break;
        case SDL_FINGERUP:
            if (static_cast<long long>(event.tfinger.fingerId) == m_Finger)
            {
                m_Finger = -1;
                _Input.ReleasePrimary(ToColumn(event.tfinger.x * static_cast<float>(width),
                                               event.tfinger.y * static_cast<float>(height), width, height));
                m_Shift = engine::Vec2(0.f);
            }
            break;
        default:
            break;
        }
    }
    _Window.GetDrawableSize(width, height);
    int x = 0, column = 0;
    GameColumn(width, height, x, column);
    _Input.SetScreenSize(engine::Vec2(static_cast<float>(column), static_cast<float>(height)));
    return running;
}

} // namespace platform
