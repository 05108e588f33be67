#include "WebApp.h"

#include "GameState.h"

#include "game/GameTypes.h"

#include <AL/alc.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>

namespace
{
// A long stall (a busy phone, a debugger) must not turn into a leap of game time.
constexpr double c_MaxFrameMs = 100.0;
} // namespace

WebApp::~WebApp()
{
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    StopWaitingForGesture();
    if (m_Started)
    {
        m_Scene.Quit();
        m_Scene.Unload();
    }
}

bool WebApp::Fail(const std::string& _Message)
{
    emscripten_log(EM_LOG_CONSOLE | EM_LOG_ERROR, "bagcheck: %s", _Message.c_str());
    platform::WebCanvas::ShowFatal(_Message);
    return false;
}

bool WebApp::Start(bool _DevelopmentKeys)
{
    std::string error;
    if (!m_Canvas.Open(error))
        return Fail(error);
    if (!m_Renderer.Init(c_ContentFolder, error))
        return Fail("the renderer cannot start: " + error);
    RegisterGameTypes(m_Types);
    m_Content = std::make_unique<engine::ContentLibrary>(c_ContentFolder, m_Types);
    m_Scene.GetRandom().SetSeed(
        static_cast<unsigned long long>(std::chrono::system_clock::now().time_since_epoch().count()));
    m_Scene.SetStore(&m_Store);
    m_Scene.SetAnalytics(&m_Analytics);
    m_Scene.SetResources(m_Content.get());
    m_Scene.SetBuilder(m_Content->MakeSceneBuilder());
    m_Scene.GetInput().SetDevelopmentKeys(_DevelopmentKeys);
    m_Input = std::make_unique<platform::WebInput>(m_Scene.GetInput(), m_Canvas);
    if (!m_Scene.LoadSceneNow("Game"))
        return Fail("the scene 'Game' cannot be loaded");
    m_GameAudio = std::make_unique<GameAudio>(m_Scene, m_Audio, &m_Settings, &m_Haptics);
    m_ColorNames = std::make_unique<ColorNames>(&m_Settings);
    WaitForGesture();
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebApp::OnVisibility);
    m_LastFrameMs = emscripten_get_now();
    m_Started = true;
    return true;
}

int WebApp::OnVisibility(int /*_Type*/, const EmscriptenVisibilityChangeEvent* _Event, void* _Self)
{
    auto& self = *static_cast<WebApp*>(_Self);
    if (_Event->hidden)
    {
        emscripten_pause_main_loop();
        self.PauseAudio(true);
        return EM_FALSE;
    }
    self.PauseAudio(false);
    // The time spent hidden is not game time.
    self.m_LastFrameMs = emscripten_get_now();
    emscripten_resume_main_loop();
    return EM_FALSE;
}

// The document, not the canvas or the window: the game's input owns their handlers, and a gesture
// anywhere on the page unlocks audio. Mouse down, touch end and key down are the events browsers accept as
// one.
void WebApp::WaitForGesture()
{
    const char* page = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    emscripten_set_mousedown_callback(page, this, EM_TRUE, &WebApp::OnFirstMouse);
    emscripten_set_touchend_callback(page, this, EM_TRUE, &WebApp::OnFirstTouch);
    emscripten_set_keydown_callback(page, this, EM_TRUE, &WebApp::OnFirstKey);
    m_WaitingForGesture = true;
}

void WebApp::StopWaitingForGesture()
{
    if (!m_WaitingForGesture)
        return;
    m_WaitingForGesture = false;
    const char* page = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    emscripten_set_mousedown_callback(page, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(page, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(page, nullptr, EM_TRUE, nullptr);
}

// Tried once: a browser without audio stays silent rather than being asked on every tap.
void WebApp::OpenAudio()
{
    StopWaitingForGesture();
    std::string error;
    if (!m_Audio.Open(&error))
        emscripten_log(EM_LOG_CONSOLE | EM_LOG_WARN, "bagcheck: %s", error.c_str());
}

// The game stands still while hidden: its music and loops must not go on alone.
void WebApp::PauseAudio(bool _Paused)
{
    ALCcontext* context = m_Audio.IsOpen() ? alcGetCurrentContext() : nullptr;
    ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
    if (!device || alcIsExtensionPresent(device, "ALC_SOFT_pause_device") != ALC_TRUE)
        return;
    using DeviceCall = void (*)(ALCdevice*);
    const auto call = reinterpret_cast<DeviceCall>(
        alcGetProcAddress(device, _Paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (call)
        call(device);
}

// Each lets the event go on to the game's input.
int WebApp::OnFirstMouse(int, const EmscriptenMouseEvent*, void* _Self)
{
    static_cast<WebApp*>(_Self)->OpenAudio();
    return EM_FALSE;
}

int WebApp::OnFirstTouch(int, const EmscriptenTouchEvent*, void* _Self)
{
    static_cast<WebApp*>(_Self)->OpenAudio();
    return EM_FALSE;
}

int WebApp::OnFirstKey(int, const EmscriptenKeyboardEvent*, void* _Self)
{
    static_cast<WebApp*>(_Self)->OpenAudio();
    return EM_FALSE;
}

void WebApp::Frame()
{
    const double now = emscripten_get_now();
    const auto dt = static_cast<float>(std::clamp(now - m_LastFrameMs, 0.0, c_MaxFrameMs) / 1000.0);
    m_LastFrameMs = now;
    m_Canvas.Fit();
    m_Input->Update();
    m_Scene.Tick(dt);
    m_GameAudio->Observe();
    m_Renderer.Draw(m_Scene, m_Canvas.GetWidth(), m_Canvas.GetHeight(), dt);
    if (!m_FirstFrameDrawn)
    {
        m_FirstFrameDrawn = true;
        platform::WebCanvas::NotifyFirstFrame();
    }
}

const char* WebApp::DescribeState()
{
    m_State = m_GameState.Describe(m_Scene, m_Store, m_Canvas.GetHeight(), m_Canvas.GetPixelScale());
    return m_State.c_str();
}
