/*
 * Drains SDL's event queue and turns it into key presses, pointer moves and primary presses on the
 * engine's input. One pointer is in charge at a time: m_Finger holds the id of the pressing
 * finger, or -1, and m_MouseDown tells whether the mouse is pressing, and each blocks a new press
 * from the other. Both outlast the call, so a press may be released in a later Pump.
 */
#include "platform/sdl/SdlInput.h"

#include "engine/input/Input.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

namespace platform
{

// Mouse events count window points from the top, the engine counts pixels from the bottom. In a
// window 400 high with a drawable of 800 the scale is 2, so y = 100 becomes 800 - 200 = 600.
engine::Vec2 SdlInput::ToPixels(float _X, float _Y, const SdlWindow& _Window) const
{
    int width = 0, height = 0;
    _Window.GetDrawableSize(width, height);
    const float scale = _Window.GetPixelScale();
    return engine::Vec2(_X * scale, static_cast<float>(height) - _Y * scale);
}

bool SdlInput::Pump(engine::Input& _Input, SdlWindow& _Window)
{
    bool running = true;
    int width = 0, height = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        // Read again for each event, because F11 or a resize can change the size while the queue
        // is being drained.
        _Window.GetDrawableSize(width, height);
        switch (event.type)
        {
        case SDL_QUIT:
            // Only noted: the rest of the queue is still handled and the screen size still set
            // before false is returned.
            running = false;
            break;
        case SDL_KEYDOWN:
            // A held key repeats its event; dropping the repeats gives one press and keeps F11
            // from toggling back and forth.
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
            // SDL gives this id to mouse events it makes from touches, which also arrive as finger
            // events and would press twice.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
                m_Finger < 0)
            {
                m_MouseDown = true;
                _Input.PressPrimary(ToPixels(static_cast<float>(event.button.x),
                                             static_cast<float>(event.button.y), _Window));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // Releases only a press that was accepted above, so the input gets no release without
            // its press.
            if (event.button.button == SDL_BUTTON_LEFT && m_MouseDown)
            {
                m_MouseDown = false;
                _Input.ReleasePrimary(ToPixels(static_cast<float>(event.button.x),
                                               static_cast<float>(event.button.y), _Window));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && m_Finger < 0)
                _Input.MovePointer(ToPixels(static_cast<float>(event.motion.x),
                                            static_cast<float>(event.motion.y), _Window));
            break;
        case SDL_FINGERDOWN:
            // Further fingers are ignored until the first one lifts.
            if (m_Finger < 0 && !m_MouseDown)
            {
                m_Finger = static_cast<long long>(event.tfinger.fingerId);
                // Finger positions are fractions of the window from its top, so they need no pixel
                // scale: y = 0.25 at a height of 800 gives 0.75 * 800 = 600.
                _Input.PressPrimary(engine::Vec2(event.tfinger.x * static_cast<float>(width),
                                                 (1.f - event.tfinger.y) * static_cast<float>(height)));
            }
            break;
        case SDL_FINGERMOTION:
            if (static_cast<long long>(event.tfinger.fingerId) == m_Finger)
                _Input.MovePointer(engine::Vec2(event.tfinger.x * static_cast<float>(width),
                                                (1.f - event.tfinger.y) * static_cast<float>(height)));
            break;
        case SDL_FINGERUP:
            if (static_cast<long long>(event.tfinger.fingerId) == m_Finger)
            {
                m_Finger = -1;
                _Input.ReleasePrimary(engine::Vec2(event.tfinger.x * static_cast<float>(width),
                                                   (1.f - event.tfinger.y) * static_cast<float>(height)));
            }
            break;
        default:
            break;
        }
    }
    // Needed even after the loop's own reads: with no events the size would still be 0 by 0, and
    // the last event may have changed it.
    _Window.GetDrawableSize(width, height);
    _Input.SetScreenSize(engine::Vec2(static_cast<float>(width), static_cast<float>(height)));
    return running;
}

} // namespace platform
