#include "GameApp.h"

#include "engine/analytics/JsonLinesAnalytics.h"
#include "engine/analytics/MemoryAnalytics.h"
#include "engine/audio/FileSettings.h"
#include "engine/audio/MemorySettings.h"
#include "engine/audio/SilentAudio.h"
#include "engine/store/DataFolder.h"
#include "game/GameTypes.h"
#ifdef BAGCHECK_HAS_OPENAL
#include "platform/openal/OpenALAudio.h"
#endif
#include "platform/sdl/PngWriter.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{
// Script positions are authored on the canvas's reference screen and scaled to the window.
constexpr float c_ScriptWidth = 1080.f;
constexpr float c_ScriptHeight = 1920.f;
// A long stall (a dragged window) must not turn into a leap of game time.
constexpr float c_MaxFrameTime = 0.1f;
} // namespace

// Takes ownership of the store. With one given, Start opens no progress file, and the sound
// settings stay in memory instead of going to a file.
GameApp::GameApp(const AppOptions& _Options, std::unique_ptr<engine::IKeyValueStore> _Store)
    : m_Options(_Options), m_Store(std::move(_Store))
{
}

GameApp::~GameApp()
{
    // Start sets this flag last, so a start that failed halfway does not quit a scene that never
    // ran.
    if (m_Started)
    {
        m_Scene.Quit();
        m_Scene.Unload();
    }
}

// The command line wins over the environment variable, which wins over the folder fixed at build
// time.
std::string GameApp::ContentFolder(const AppOptions& _Options)
{
    if (!_Options.m_Content.empty())
        return _Options.m_Content;
    if (const char* env = std::getenv("BAGCHECK_CONTENT"))
        return env;
    return BAGCHECK_CONTENT_DIR;
}

bool GameApp::LoadScript()
{
    if (m_Options.m_Script.empty())
        return true;
    std::ifstream file(m_Options.m_Script);
    std::stringstream text;
    text << file.rdbuf();
    engine::InputScript authored;
    std::string error;
    if (!file || !authored.Parse(text.str(), error))
    {
        std::fprintf(stderr, "bagcheck: the input script %s cannot be read: %s\n", m_Options.m_Script.c_str(),
                     file ? error.c_str() : "no such file");
        return false;
    }
    // Onto the game's column, which is the whole window unless the window is wide.
    int x = 0, column = 0;
    platform::SdlInput::GameColumn(m_Options.m_Width, m_Options.m_Height, x, column);
    const engine::Vec2 scale(static_cast<float>(column) / c_ScriptWidth,
                             static_cast<float>(m_Options.m_Height) / c_ScriptHeight);
    for (const engine::InputScript::Event& event : authored.GetEvents())
    {
        if (event.m_Kind == engine::InputScript::Kind::KEY)
            m_Script.AddKey(event.m_Time, event.m_Key);
        else
            m_Script.AddPointer(event.m_Time, event.m_Kind, event.m_Position * scale);
    }
    return true;
}

bool GameApp::Start()
{
    std::string error;
    // Said of the folder itself, before the font, the first of its files to be read, is blamed.
    if (std::error_code ignored; !std::filesystem::is_directory(ContentFolder(m_Options), ignored))
    {
        std::fprintf(stderr, "bagcheck: the content folder %s does not exist or is not a folder\n",
                     ContentFolder(m_Options).c_str());
        return false;
    }
    // The device's settings beside the progress; a store handed over with its file's name (the bot's
    // plays) keeps them there too.
    if (!m_Store || !m_Options.m_Store.empty())
        m_SettingsFile = m_Options.StoreFile().parent_path() / "settings.txt";
    if (!m_Store)
    {
        const std::filesystem::path file = m_Options.StoreFile();
        if (m_Options.m_Store.empty())
            engine::DataFolder::EnsureExists(file.parent_path(), &error);
        m_Store = platform::SqliteKeyValueStore::Open(file, &error);
        if (!m_Store)
        {
            std::fprintf(stderr, "bagcheck: the progress store cannot be opened: %s\n", error.c_str());
            return false;
        }
    }
    if (!LoadScript())
        return false;
    m_Startup.Lap("store");
    // The scene and its sounds load while the window opens and the GL driver starts, which is most of
    // the wait: the two share nothing until the first frame (the window's real size comes with it).
    const auto loadStart = std::chrono::steady_clock::now();
    double loadMs = 0.0;
    std::thread loader(
        [&]
        {
            m_Started = LoadGame();
            loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart)
                         .count();
        });
    const bool shown = OpenWindow();
    loader.join();
    m_Startup.Lap("scene_wait");
    m_Startup.Note("scene_and_audio", loadMs);
    return shown && m_Started;
}

bool GameApp::OpenWindow()
{
    std::string error;
    if (!m_Window.Open("Bagcheck", m_Options.m_Width, m_Options.m_Height, error))
    {
        std::fprintf(stderr, "bagcheck: no window: %s\n", error.c_str());
        return false;
    }
    m_Startup.Lap("window");
    if (!m_Renderer.Init(ContentFolder(m_Options), error))
    {
        std::fprintf(stderr, "bagcheck: the renderer cannot start: %s\n", error.c_str());
        return false;
    }
    m_Startup.Lap("renderer");
    return true;
}

bool GameApp::LoadGame()
{
    // A store handed over without a file (benchmarks) has no folder to report into.
    if (m_SettingsFile.empty() && m_Options.m_Store.empty())
        m_Analytics = std::make_unique<engine::MemoryAnalytics>();
    else
        m_Analytics = std::make_unique<engine::JsonLinesAnalytics>(m_Options.AnalyticsFile());
    RegisterGameTypes(m_Types);
    m_Content = std::make_unique<engine::ContentLibrary>(ContentFolder(m_Options), m_Types);
    const unsigned long long seed =
        m_Options.m_SeedGiven
            ? m_Options.m_Seed
            : static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    m_Scene.GetRandom().SetSeed(seed);
    m_Scene.SetStore(m_Store.get());
    m_Scene.SetAnalytics(m_Analytics.get());
    m_Scene.SetResources(m_Content.get());
    m_Scene.SetBuilder(m_Content->MakeSceneBuilder());
    // The size asked for: each frame's input takes the window's drawable size again.
    int x = 0, column = 0;
    platform::SdlInput::GameColumn(m_Options.m_Width, m_Options.m_Height, x, column);
    m_Scene.GetInput().SetScreenSize(
        engine::Vec2(static_cast<float>(column), static_cast<float>(m_Options.m_Height)));
    m_Scene.GetInput().SetDevelopmentKeys(m_Options.m_Dev);
    if (!m_Scene.LoadSceneNow("Game"))
    {
        // The content's own error, naming the file and the JSON path, is in the log already.
        if (!m_Content->GetLastError())
            std::fprintf(stderr, "bagcheck: the scene 'Game' cannot be loaded\n");
        return false;
    }
    StartAudio();
    return true;
}

void GameApp::StartAudio()
{
#ifdef BAGCHECK_HAS_OPENAL
    // Fixed-time runs (tests, screenshots) stay silent and open no device.
    if (m_Options.m_Frames == 0)
    {
        auto device = std::make_unique<platform::OpenALAudio>();
        std::string error;
        if (!device->Open(&error))
            std::fprintf(stderr, "bagcheck: no sound: %s\n", error.c_str());
        m_Audio = std::move(device);
    }
#endif
    if (!m_Audio)
        m_Audio = std::make_unique<engine::SilentAudio>();
    if (m_SettingsFile.empty())
        m_Settings = std::make_unique<engine::MemorySettings>();
    else
        m_Settings = std::make_unique<engine::FileSettings>(m_SettingsFile);
    m_GameAudio = std::make_unique<GameAudio>(m_Scene, *m_Audio, m_Settings.get());
    m_ColorNames = std::make_unique<ColorNames>(m_Settings.get());
}

bool GameApp::Frame(float _Dt, bool _Draw)
{
    const bool running = m_Input.Pump(m_Scene.GetInput(), m_Window);
    m_Script.Apply(m_Scene.GetInput(), m_Clock);
    m_Scene.Tick(_Dt);
    if (m_GameAudio)
        m_GameAudio->Observe();
    m_Clock += static_cast<double>(_Dt);
    if (!_Draw)
        return running;
    int width = 0, height = 0;
    m_Window.GetDrawableSize(width, height);
    // A wide window shows the game as a portrait column, as a phone held upright would.
    int x = 0, column = 0;
    platform::SdlInput::GameColumn(width, height, x, column);
    m_Renderer.Draw(m_Scene, column, height, _Dt, x);
    return running;
}

// Reads the back buffer, so call it after a drawn Frame and before the swap.
bool GameApp::WriteScreenshot(const std::string& _Path)
{
    int width = 0, height = 0;
    m_Window.GetDrawableSize(width, height);
    if (!platform::WritePng(_Path, width, height, render::Renderer::ReadPixels(width, height)))
    {
        std::fprintf(stderr, "bagcheck: the screenshot %s cannot be written\n", _Path.c_str());
        return false;
    }
    return true;
}

int GameApp::Run()
{
    if (!Start())
        return 1;
    if (m_Options.m_Frames > 0)
    {
        const auto dt = static_cast<float>(m_Options.m_Dt);
        for (long frame = 0; frame < m_Options.m_Frames; ++frame)
        {
            const bool running = Frame(dt);
            if (frame == 0)
                m_Startup.Lap("first_frame");
            // The picture is read before the swap, while the back buffer still holds it.
            if (frame + 1 == m_Options.m_Frames && !m_Options.m_Screenshot.empty() &&
                !WriteScreenshot(m_Options.m_Screenshot))
                return 1;
            m_Window.Swap();
            if (frame == 0)
                ReportStartup();
            if (!running)
                break;
        }
        return 0;
    }
    auto last = std::chrono::steady_clock::now();
    bool running = true;
    bool first = true;
    while (running)
    {
        const auto now = std::chrono::steady_clock::now();
        const float dt = std::min(c_MaxFrameTime, std::chrono::duration<float>(now - last).count());
        last = now;
        running = Frame(dt);
        if (first)
            m_Startup.Lap("first_frame");
        m_Window.Swap();
        if (first)
            ReportStartup();
        first = false;
    }
    return 0;
}

void GameApp::ReportStartup()
{
    if (!m_Options.m_StartupReport)
        return;
    // The swap only queues the picture; it is shown once the GL has finished with it.
    render::Renderer::Finish();
    m_Startup.Lap("present");
    std::printf("%s\n", m_Startup.Format().c_str());
    std::fflush(stdout);
}
