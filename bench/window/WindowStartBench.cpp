// From nothing to the window's first presented frame at 540 × 960, step by step as the game starts:
// the window and its GL context, the renderer (shaders, the font's atlas), the content and the game
// scene, and the first frame drawn and presented. Each step is a counter, in milliseconds per start.
// Run it under a display: `xvfb-run -a` for Mesa's software renderer. The process's own start (loading
// its libraries) comes before and is not counted; BM_ProcessFirstFrame counts it.

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/GameTypes.h"
#include "platform/sdl/SdlWindow.h"
#include "render/Gl.h"
#include "render/Renderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int c_Width = 540;
constexpr int c_Height = 960;

// Adds the time since the last lap to _Step's total.
class Laps
{
public:
    void Lap(const char* _Step)
    {
        const Clock::time_point now = Clock::now();
        m_Totals[_Step] += std::chrono::duration<double, std::milli>(now - m_Last).count();
        m_Last = now;
    }
    void Restart() { m_Last = Clock::now(); }
    void Report(benchmark::State& _State) const
    {
        double total = 0.0;
        for (const auto& [step, ms] : m_Totals)
        {
            _State.counters[step + "_ms"] = ms / static_cast<double>(_State.iterations());
            total += ms;
        }
        _State.counters["total_ms"] = total / static_cast<double>(_State.iterations());
    }

private:
    Clock::time_point m_Last = Clock::now();
    std::map<std::string, double> m_Totals;
};

// The steps are timed by hand (a benchmark's own timer would count the teardown between starts).
bool StartOnce(Laps& _Laps, std::string& _Error)
{
    _Laps.Restart();
    platform::SdlWindow window;
    if (!window.Open("Bagcheck", c_Width, c_Height, _Error))
        return false;
    _Laps.Lap("1_window");
    render::Renderer renderer;
    if (!renderer.Init(BAGCHECK_CONTENT_DIR, _Error))
        return false;
    _Laps.Lap("2_renderer");
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    engine::ContentLibrary content(BAGCHECK_CONTENT_DIR, types);
    engine::MemoryKeyValueStore store;
    engine::Scene scene;
    scene.SetStore(&store);
    scene.SetResources(&content);
    scene.SetBuilder(content.MakeSceneBuilder());
    int width = 0, height = 0;
    window.GetDrawableSize(width, height);
    scene.GetInput().SetScreenSize(engine::Vec2(static_cast<float>(width), static_cast<float>(height)));
    if (!scene.LoadSceneNow("Game"))
    {
        _Error = "the scene 'Game' cannot be loaded";
        return false;
    }
    _Laps.Lap("3_scene");
    constexpr float c_Dt = 1.f / 60.f;
    scene.Tick(c_Dt);
    renderer.Draw(scene, width, height, c_Dt);
    _Laps.Lap("4_first_frame");
    window.Swap();
    glFinish();
    _Laps.Lap("5_present");
    scene.Quit();
    scene.Unload();
    return true;
}

void BM_WindowFirstFrame(benchmark::State& _State)
{
    Laps laps;
    for (auto _ : _State)
    {
        std::string error;
        if (!StartOnce(laps, error))
        {
            _State.SkipWithError(("the game cannot start (run under xvfb-run -a): " + error).c_str());
            return;
        }
    }
    laps.Report(_State);
}
BENCHMARK(BM_WindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
} // namespace
