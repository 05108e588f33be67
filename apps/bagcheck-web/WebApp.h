#pragma once

#include "GameState.h"
#include "engine/analytics/MemoryAnalytics.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "game/audio/GameAudio.h"
#include "game/ui/ColorNames.h"
#include "platform/openal/OpenALAudio.h"
#include "platform/web/LocalStorageSettings.h"
#include "platform/web/LocalStorageStore.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebInput.h"
#include "render/Renderer.h"

#include <memory>
#include <string>

struct EmscriptenVisibilityChangeEvent;
struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenKeyboardEvent;

// The game on a web page: the game scene with its content (packed into the module's file system),
// its progress in localStorage, drawn on the page's canvas, heard through the browser's audio and felt
// through its vibration. The browser calls Frame once per display frame; the loop pauses while the
// page is hidden, and so does the sound. Browsers refuse sound before the player's first gesture, so the
// audio device opens on the first click, touch or key; the sounds made before are handed to it then.
class WebApp
{
public:
    static constexpr const char* c_ContentFolder = "/content";

    WebApp() = default;
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Opens the canvas and loads the scene; false with the reason shown on the page when it cannot.
    // _DevelopmentKeys: Space and U play their development roles (the page's "?dev=1").
    bool Start(bool _DevelopmentKeys);
    // Input, the game's tick and the drawing for the time passed since the last frame.
    void Frame();
    // The state query's answer; valid until the next call.
    const char* DescribeState();

private:
    static int OnVisibility(int _Type, const EmscriptenVisibilityChangeEvent* _Event, void* _Self);
    static int OnFirstMouse(int _Type, const EmscriptenMouseEvent* _Event, void* _Self);
    static int OnFirstTouch(int _Type, const EmscriptenTouchEvent* _Event, void* _Self);
    static int OnFirstKey(int _Type, const EmscriptenKeyboardEvent* _Event, void* _Self);
    void WaitForGesture();
    void StopWaitingForGesture();
    void OpenAudio();
    void PauseAudio(bool _Paused);
    bool Fail(const std::string& _Message);

    platform::LocalStorageStore m_Store;
    engine::MemoryAnalytics m_Analytics;
    engine::TypeRegistry m_Types;
    std::unique_ptr<engine::ContentLibrary> m_Content;
    engine::Scene m_Scene;
    platform::WebCanvas m_Canvas;
    std::unique_ptr<platform::WebInput> m_Input;
    render::Renderer m_Renderer;
    platform::OpenALAudio m_Audio;
    platform::LocalStorageSettings m_Settings;
    platform::WebHaptics m_Haptics;
    // Made once the scene is loaded; it listens to the game until the app ends.
    std::unique_ptr<GameAudio> m_GameAudio;
    std::unique_ptr<ColorNames> m_ColorNames;
    bool m_WaitingForGesture = false;
    double m_LastFrameMs = 0.0;
    bool m_Started = false;
    bool m_FirstFrameDrawn = false;
    GameState m_GameState;
    std::string m_State;
};
