#pragma once

#include "engine/analytics/MemoryAnalytics.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "platform/web/LocalStorageStore.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebInput.h"
#include "render/Renderer.h"

#include <memory>
#include <string>

struct EmscriptenVisibilityChangeEvent;

// The game on a web page: the game scene with its content (packed into the module's file system),
// its progress in localStorage, drawn on the page's canvas. The browser calls Frame once per display
// frame; the loop pauses while the page is hidden.
class WebApp
{
public:
    static constexpr const char* c_ContentFolder = "/content";

    WebApp() = default;
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Opens the canvas and loads the scene; false with the reason shown on the page when it cannot.
    bool Start();
    // Input, the game's tick and the drawing for the time passed since the last frame.
    void Frame();
    // The state query's answer; valid until the next call.
    const char* DescribeState();

private:
    static int OnVisibility(int _Type, const EmscriptenVisibilityChangeEvent* _Event, void* _Self);
    bool Fail(const std::string& _Message);

    platform::LocalStorageStore m_Store;
    engine::MemoryAnalytics m_Analytics;
    engine::TypeRegistry m_Types;
    std::unique_ptr<engine::ContentLibrary> m_Content;
    engine::Scene m_Scene;
    platform::WebCanvas m_Canvas;
    std::unique_ptr<platform::WebInput> m_Input;
    render::Renderer m_Renderer;
    double m_LastFrameMs = 0.0;
    bool m_Started = false;
    bool m_FirstFrameDrawn = false;
    std::string m_State;
};
