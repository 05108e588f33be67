// The cost of a pointer raycast on the real game scene: the game and the simulator's bot ask it several
// times a frame.

#include "Bot.h"
#include "SimWorld.h"

#include "engine/core/Log.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRaycaster.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

// The game scene on an ordinary day: either at its main menu, which covers the screen with a backdrop
// and buttons, or played by the bot for ten seconds, when only the rule band and the bars show.
struct GameScreen
{
    explicit GameScreen(bool _Playing)
        : m_World(BAGCHECK_CONTENT_DIR, m_Store), m_Bot(m_World.m_Scene, 0.9, 1)
    {
        m_Store.SetInt("Tuto_Chara_Shape", 1);
        m_Store.SetInt("NbRankInLine_0", 5);
        m_Store.SetInt("AirportLvl", 2);
        m_World.m_Scene.LoadSceneNow("Game");
        for (int frame = 0; frame < 600; ++frame)
        {
            if (_Playing)
                m_Bot.BeforeFrame();
            m_World.m_Scene.Tick(1.f / 60.f);
        }
    }

    engine::LogCapture m_Quiet;
    engine::MemoryKeyValueStore m_Store;
    SimWorld m_World;
    Bot m_Bot;
};

// Points spread over the whole screen, so that some land on buttons and panels and most on nothing.
std::vector<engine::Vec2> ScreenGrid(engine::Vec2 _Screen)
{
    std::vector<engine::Vec2> points;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 13; ++x)
            points.emplace_back((static_cast<float>(x) + 0.5f) * _Screen.x / 13.f,
                                (static_cast<float>(y) + 0.5f) * _Screen.y / 24.f);
    return points;
}

// Argument: 0 at the main menu, 1 while playing.
void BM_UIRaycastGameScene(benchmark::State& _State)
{
    GameScreen day(_State.range(0) != 0);
    const engine::Scene& scene = day.m_World.m_Scene;
    const std::vector<engine::Vec2> points = ScreenGrid(day.m_World.m_Scene.GetInput().GetScreenSize());
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : _State)
    {
        const engine::Graphic* hit = engine::UIRaycaster::Raycast(scene, points[next]);
        benchmark::DoNotOptimize(hit);
        hits += hit ? 1 : 0;
        next = (next + 1) % points.size();
    }
    _State.counters["hit_share"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UIRaycastGameScene)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_UIRaycastAllGameScene(benchmark::State& _State)
{
    GameScreen day(_State.range(0) != 0);
    const engine::Scene& scene = day.m_World.m_Scene;
    const std::vector<engine::Vec2> points = ScreenGrid(day.m_World.m_Scene.GetInput().GetScreenSize());
    std::size_t next = 0;
    for (auto _ : _State)
    {
        benchmark::DoNotOptimize(engine::UIRaycaster::RaycastAll(scene, points[next]));
        next = (next + 1) % points.size();
    }
}
BENCHMARK(BM_UIRaycastAllGameScene)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// A raycast right after the tree changed, as after a coin is made: the worst case of a kept walk.
void BM_UIRaycastAfterTreeChange(benchmark::State& _State)
{
    GameScreen day(_State.range(0) != 0);
    engine::Scene& scene = day.m_World.m_Scene;
    const std::vector<engine::Vec2> points = ScreenGrid(scene.GetInput().GetScreenSize());
    std::size_t next = 0;
    for (auto _ : _State)
    {
        scene.MarkTreeChanged();
        benchmark::DoNotOptimize(engine::UIRaycaster::Raycast(scene, points[next]));
        next = (next + 1) % points.size();
    }
}
BENCHMARK(BM_UIRaycastAfterTreeChange)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

} // namespace
