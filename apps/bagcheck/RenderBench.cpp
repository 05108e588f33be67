// Frames per second of the whole frame (game tick, drawing, presenting) at 540 × 960 in a day with the
// largest desk set and every queue place bought. Run it under a display: `xvfb-run -a` for Mesa's
// software renderer.

#include "GameApp.h"

#include "engine/store/MemoryKeyValueStore.h"
#include "render/Gl.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
std::unique_ptr<engine::IKeyValueStore> LargestDeskSet()
{
    auto store = std::make_unique<engine::MemoryKeyValueStore>();
    store->SetInt("Level", 6);
    store->SetInt("NEW_LINE", 3);
    for (int line = 0; line < 4; ++line)
    {
        store->SetInt("LineStep_" + std::to_string(line), 3);
        store->SetInt("NbRankInLine_" + std::to_string(line), 5);
    }
    for (const char* key : {"Chara_Shape", "Chara_Weapon", "Chara_Drugs", "Chara_Weight"})
        store->SetInt(std::string("Tuto_") + key, 1);
    return store;
}

void BM_FullDeskSetFrame(benchmark::State& _State)
{
    AppOptions options;
    options.m_Width = 540;
    options.m_Height = 960;
    options.m_Seed = 1;
    options.m_SeedGiven = true;
    GameApp app(options, LargestDeskSet());
    if (!app.Start())
    {
        _State.SkipWithError("the window cannot be opened (run under xvfb-run -a)");
        return;
    }
    constexpr float c_Dt = 1.f / 60.f;
    // Into the day: past the menu and the rules card, with the passengers walking up their queues.
    engine::Input& input = app.GetScene().GetInput();
    for (int frame = 0; frame < 240; ++frame)
    {
        if (frame == 60 || frame == 150)
            input.PressPrimary(engine::Vec2(270.f, frame == 60 ? 230.f : 250.f));
        if (frame == 66 || frame == 156)
            input.ReleasePrimary(engine::Vec2(270.f, frame == 66 ? 230.f : 250.f));
        app.Frame(c_Dt);
        app.Present();
    }
    for (auto _ : _State)
    {
        app.Frame(c_Dt);
        app.Present();
        glFinish();
    }
    _State.counters["fps"] =
        benchmark::Counter(static_cast<double>(_State.iterations()), benchmark::Counter::kIsRate);
    _State.counters["draws"] = app.GetRenderer().GetDrawCount();
}
BENCHMARK(BM_FullDeskSetFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
} // namespace
