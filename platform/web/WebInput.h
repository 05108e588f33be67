#pragma once

#include "engine/math/MathTypes.h"

struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenFocusEvent;

namespace engine
{
class Input;
}

namespace platform
{

class WebCanvas;

// Feeds the page's events into the engine's input as they arrive: the first finger anywhere on the page or
// the left mouse button as the primary button, the pointer in drawing pixels with y up, Space and U.
// Handled mouse and key events are kept from the browser; the page's style keeps touches from
// scrolling, zooming or selecting text.
class WebInput
{
public:
    WebInput(engine::Input& _Input, const WebCanvas& _Canvas);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The screen size the game sees; call once a frame after the canvas was fitted.
    void Update();

private:
    static int OnMouse(int _Type, const EmscriptenMouseEvent* _Event, void* _Self);
    static int OnTouch(int _Type, const EmscriptenTouchEvent* _Event, void* _Self);
    static int OnKey(int _Type, const EmscriptenKeyboardEvent* _Event, void* _Self);
    static int OnBlur(int _Type, const EmscriptenFocusEvent* _Event, void* _Self);

    engine::Vec2 ToPixels(long _CssX, long _CssY) const;
    engine::Vec2 PagePointToPixels(long _ClientX, long _ClientY) const;
    engine::Vec2 ClampToCanvas(engine::Vec2 _Point) const;
    void Release();

    engine::Input& m_Input;
    const WebCanvas& m_Canvas;
    long m_Finger = -1;
    // Moves a press made beside the canvas onto its edge, for as long as that finger is down.
    engine::Vec2 m_FingerShift{0.f, 0.f};
    bool m_MouseDown = false;
    bool m_SawTouch = false;
};

} // namespace platform
