#pragma once

#include "AppOptions.h"
#include "StartupTimer.h"

#include "engine/analytics/IAnalytics.h"
#include "engine/audio/Audio.h"
#include "engine/audio/ISettings.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/input/InputScript.h"
#include "engine/store/IKeyValueStore.h"
#include "game/audio/GameAudio.h"
#include "game/ui/ColorNames.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "render/Renderer.h"

#include <filesystem>
#include <memory>
#include <string>

// The desktop game: the game scene with its store and content, drawn in an SDL window. One Frame()
// does input, the game's tick and the drawing, for the window's loop and for tests alike.
class GameApp
{
public:
    // _Store may be a preset memory store (benchmarks); none opens the SQLite file of the options.
    explicit GameApp(const AppOptions& _Options, std::unique_ptr<engine::IKeyValueStore> _Store = nullptr);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Opens the window, the store and the scene; false with the reason printed when it cannot.
    bool Start();
    // One frame of _Dt seconds, drawn unless _Draw is false; false once the player asked to quit.
    bool Frame(float _Dt, bool _Draw = true);
    // The window's loop with the real frame time, or the fixed-time run of --frames.
    int Run();

    // Shows the frame drawn (waits for vsync where the display has one).
    void Present() { m_Window.Swap(); }
    engine::Scene& GetScene() { return m_Scene; }
    const platform::SdlWindow& GetWindow() const { return m_Window; }
    render::Renderer& GetRenderer() { return m_Renderer; }
    bool WriteScreenshot(const std::string& _Path);

    static std::string ContentFolder(const AppOptions& _Options);

private:
    bool LoadScript();
    // The window and the renderer; false with the reason printed.
    bool OpenWindow();
    // The content, the scene and its sounds, on the loading thread; false with the reason printed.
    bool LoadGame();
    void StartAudio();
    // After the first frame's swap: prints the steps of the start with --startup-report.
    void ReportStartup();

    // First, so that it starts with the app.
    StartupTimer m_Startup;
    AppOptions m_Options;
    std::unique_ptr<engine::IKeyValueStore> m_Store;
    std::unique_ptr<engine::IAnalytics> m_Analytics;
    engine::TypeRegistry m_Types;
    std::unique_ptr<engine::ContentLibrary> m_Content;
    engine::Scene m_Scene;
    engine::InputScript m_Script;
    double m_Clock = 0.0;
    platform::SdlWindow m_Window;
    platform::SdlInput m_Input;
    render::Renderer m_Renderer;
    // Sound on or off is a setting of this machine, kept beside the progress file, not progress.
    std::filesystem::path m_SettingsFile;
    std::unique_ptr<engine::Audio> m_Audio;
    std::unique_ptr<engine::ISettings> m_Settings;
    std::unique_ptr<GameAudio> m_GameAudio;
    std::unique_ptr<ColorNames> m_ColorNames;
    bool m_Started = false;
};
