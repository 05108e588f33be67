// The simulator's speed: simulated seconds per wall second over a campaign played by the bot, and the
// cost of one frame (bot and game) at the heaviest content.

#include "Bot.h"
#include "HeaviestProgress.h"
#include "NavGrid.h"
#include "SimRunner.h"
#include "SimWorld.h"

#include "engine/core/Log.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/core/FSMManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace
{

// A campaign of 100 days from a fresh store, as `bagcheck-sim --days 100 --store :memory:` plays it.
void BM_SimCampaign100Days(benchmark::State& _State)
{
    engine::LogCapture quiet;
    SimOptions options;
    options.m_Days = 100;
    options.m_Store = ":memory:";
    options.m_Content = BAGCHECK_CONTENT_DIR;
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : _State)
    {
        SimRunner runner(options, nullptr, nullptr);
        const auto start = std::chrono::steady_clock::now();
        const int code = runner.Run();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += runner.GetGameSeconds();
        if (code != SimRunner::c_Success)
        {
            _State.SkipWithError(runner.GetError().c_str());
            break;
        }
        _State.counters["days"] = runner.GetTable().GetFinishedDays();
    }
    _State.counters["sim_s_per_s"] = wall > 0.0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_SimCampaign100Days)->Unit(benchmark::kMillisecond)->Iterations(1);

// One ordinary day's play, from the play button to the last verdict, for a figure that needs no
// upgrade phase.
void BM_SimOrdinaryDay(benchmark::State& _State)
{
    engine::LogCapture quiet;
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : _State)
    {
        engine::MemoryKeyValueStore store;
        store.SetInt("Tuto_Chara_Shape", 1);
        store.SetInt("NbRankInLine_0", 5);
        store.SetInt("AirportLvl", 2);
        SimWorld world(BAGCHECK_CONTENT_DIR, store);
        Bot bot(world.m_Scene, 0.9, 1);
        world.m_Scene.LoadSceneNow("Game");
        const auto start = std::chrono::steady_clock::now();
        const double from = world.m_Scene.GetTime().GetTimeExact();
        for (int frame = 0; frame < 60 * 600; ++frame)
        {
            const FSMManager* fsm = FSMManager::Instance();
            if (fsm && fsm->CurrentPhase() == GamePhase::UPGRADE)
                break;
            bot.BeforeFrame();
            world.m_Scene.Tick(1.f / 60.f);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        _State.SetIterationTime(seconds);
        wall += seconds;
        simulated += world.m_Scene.GetTime().GetTimeExact() - from;
    }
    _State.counters["sim_s_per_s"] = wall > 0.0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_SimOrdinaryDay)->Unit(benchmark::kMillisecond)->UseManualTime();

// One frame of the bot and the game with the largest desk set, every queue place bought, every machine
// of the top airport level, while the bot plays (so coins fly after each verdict).
void BM_SimFrameHeaviest(benchmark::State& _State)
{
    engine::LogCapture quiet;
    engine::MemoryKeyValueStore store;
    StoreHeaviestProgress(store);
    SimWorld world(BAGCHECK_CONTENT_DIR, store);
    Bot bot(world.m_Scene, 0.9, 1);
    world.m_Scene.LoadSceneNow("Game");
    for (auto _ : _State)
    {
        const FSMManager* fsm = FSMManager::Instance();
        if (fsm && fsm->CurrentPhase() == GamePhase::UPGRADE)
        {
            // The day is played out: the same heavy day again.
            _State.PauseTiming();
            world.m_Scene.LoadSceneNow("Game");
            _State.ResumeTiming();
        }
        bot.BeforeFrame();
        world.m_Scene.Tick(1.f / 60.f);
    }
}
BENCHMARK(BM_SimFrameHeaviest)->Unit(benchmark::kMicrosecond);

// One search of the bot's walking planner across a hall of 24 × 14 m in cells of 0.2 m, round rows of
// desks, as the bot plans on its way from the queue to a machine at the far end.
void BM_NavGridFindPath(benchmark::State& _State)
{
    NavGrid grid;
    grid.Reset({{-12.f, -7.f}, {12.f, 7.f}}, 0.2f);
    for (int row = 0; row < 4; ++row)
    {
        const float z = -5.f + 3.f * static_cast<float>(row);
        // Each row of desks is open at alternate ends, so that the way winds.
        const float from = row % 2 == 0 ? -12.f : -9.f;
        grid.Block({{from, z}, {from + 21.f, z + 0.8f}});
    }
    std::vector<engine::Vec2> path;
    for (auto _ : _State)
    {
        const bool found = grid.FindPath({-11.f, -6.5f}, {{10.f, 5.5f}, {11.f, 6.5f}}, path);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(path.data());
    }
}
BENCHMARK(BM_NavGridFindPath)->Unit(benchmark::kMicrosecond);

} // namespace
