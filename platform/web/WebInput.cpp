#include "platform/web/WebInput.h"

#include "engine/input/Input.h"
#include "platform/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

namespace
{
constexpr unsigned short c_LeftButton = 0;
} // namespace

namespace platform
{

WebInput::WebInput(engine::Input& _Input, const WebCanvas& _Canvas) : m_Input(_Input), m_Canvas(_Canvas)
{
    const char* canvas = WebCanvas::c_Selector;
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, &WebInput::OnMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, &WebInput::OnMouse);
    // A button let go outside the canvas still ends the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebInput::OnMouse);
    // Touches anywhere on the page steer: the bands beside a column-shaped canvas take the thumb too.
    // On the window, since the page's audio start listens on the document (one handler per target).
    const char* page = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_touchstart_callback(page, this, EM_TRUE, &WebInput::OnTouch);
    emscripten_set_touchmove_callback(page, this, EM_TRUE, &WebInput::OnTouch);
    emscripten_set_touchend_callback(page, this, EM_TRUE, &WebInput::OnTouch);
    emscripten_set_touchcancel_callback(page, this, EM_TRUE, &WebInput::OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebInput::OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebInput::OnBlur);
    Update();
}

WebInput::~WebInput()
{
    const char* canvas = WebCanvas::c_Selector;
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    const char* page = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_touchstart_callback(page, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(page, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(page, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(page, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

void WebInput::Update()
{
    m_Input.SetScreenSize(
        engine::Vec2(static_cast<float>(m_Canvas.GetWidth()), static_cast<float>(m_Canvas.GetHeight())));
}

engine::Vec2 WebInput::ToPixels(long _CssX, long _CssY) const
{
    // Scales CSS pixels to drawing pixels and flips y: with a scale of 2 and a height of 1200, the
    // CSS point (50, 100) becomes (100, 1000).
    const auto scale = static_cast<float>(m_Canvas.GetPixelScale());
    return engine::Vec2(static_cast<float>(_CssX) * scale,
                        static_cast<float>(m_Canvas.GetHeight()) - static_cast<float>(_CssY) * scale);
}

engine::Vec2 WebInput::PagePointToPixels(long _ClientX, long _ClientY) const
{
    return ToPixels(static_cast<long>(static_cast<double>(_ClientX) - m_Canvas.GetCssLeft()),
                    static_cast<long>(static_cast<double>(_ClientY) - m_Canvas.GetCssTop()));
}

engine::Vec2 WebInput::ClampToCanvas(engine::Vec2 _Point) const
{
    return engine::Vec2(std::clamp(_Point.x, 0.f, static_cast<float>(m_Canvas.GetWidth())),
                        std::clamp(_Point.y, 0.f, static_cast<float>(m_Canvas.GetHeight())));
}

void WebInput::Release()
{
    // Losing the focus with nothing held must not send a release the engine had no press for.
    if (!m_MouseDown && m_Finger < 0)
        return;
    m_MouseDown = false;
    m_Finger = -1;
    m_Input.ReleasePrimary(m_Input.GetPointerPosition());
}

int WebInput::OnMouse(int _Type, const EmscriptenMouseEvent* _Event, void* _Self)
{
    auto& self = *static_cast<WebInput*>(_Self);
    // Touches drive the pointer themselves; the browser's copies of them as mouse events are ignored.
    // The page's touch listeners are passive, so those copies follow every tap: once a screen has been
    // touched, the mouse is left out.
    if (self.m_Finger >= 0 || self.m_SawTouch)
        return EM_TRUE;
    const engine::Vec2 point = self.ToPixels(_Event->targetX, _Event->targetY);
    switch (_Type)
    {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (_Event->button != c_LeftButton || self.m_MouseDown)
            return EM_FALSE;
        self.m_MouseDown = true;
        self.m_Input.PressPrimary(point);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        self.m_Input.MovePointer(point);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (_Event->button != c_LeftButton || !self.m_MouseDown)
            return EM_FALSE;
        self.m_MouseDown = false;
        // Registered on the window, so its position is the page's; the last one on the canvas is kept.
        self.m_Input.ReleasePrimary(self.m_Input.GetPointerPosition());
        return EM_TRUE;
    default:
        return EM_FALSE;
    }
}

int WebInput::OnTouch(int _Type, const EmscriptenTouchEvent* _Event, void* _Self)
{
    auto& self = *static_cast<WebInput*>(_Self);
    self.m_SawTouch = true;
    for (int i = 0; i < _Event->numTouches; ++i)
    {
        const EmscriptenTouchPoint& touch = _Event->touches[i];
        if (!touch.isChanged)
            continue;
        const engine::Vec2 point = self.PagePointToPixels(touch.clientX, touch.clientY) + self.m_FingerShift;
        if (_Type == EMSCRIPTEN_EVENT_TOUCHSTART && self.m_Finger < 0 && !self.m_MouseDown)
        {
            // A press in a side band starts at the canvas's edge; the finger's moves keep their length
            // and direction from there, so the joystick steers as if the band were the canvas.
            const engine::Vec2 raw = point - self.m_FingerShift;
            self.m_FingerShift = self.ClampToCanvas(raw) - raw;
            self.m_Finger = touch.identifier;
            self.m_Input.PressPrimary(raw + self.m_FingerShift);
        }
        else if (touch.identifier != self.m_Finger)
            continue;
        else if (_Type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            self.m_Input.MovePointer(point);
        else if (_Type == EMSCRIPTEN_EVENT_TOUCHEND || _Type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
        {
            self.m_Finger = -1;
            self.m_Input.ReleasePrimary(point);
        }
    }
    // The browser makes the window's touch listeners passive and may not let a touch end be cancelled:
    // the page's touch-action already keeps it from scrolling or zooming, so nothing is cancelled here.
    return EM_FALSE;
}

int WebInput::OnKey(int /*_Type*/, const EmscriptenKeyboardEvent* _Event, void* _Self)
{
    auto& self = *static_cast<WebInput*>(_Self);
    // Without the development keys the page keeps its own use of them.
    if (_Event->repeat || !self.m_Input.HasDevelopmentKeys())
        return EM_FALSE;
    if (std::strcmp(_Event->code, "Space") == 0)
        self.m_Input.PressKey(engine::Key::SPACE);
    else if (std::strcmp(_Event->code, "KeyU") == 0)
        self.m_Input.PressKey(engine::Key::U);
    else
        return EM_FALSE;
    return EM_TRUE;
}

int WebInput::OnBlur(int /*_Type*/, const EmscriptenFocusEvent* /*_Event*/, void* _Self)
{
    // A press whose release the page will never hear (another window took the focus) ends here.
    static_cast<WebInput*>(_Self)->Release();
    return EM_FALSE;
}

} // namespace platform
