// The cost of one frame of the real game scene at its heaviest day.

#include "engine/analytics/MemoryAnalytics.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/GameTypes.h"
#include "game/core/FSMManager.h"
#include "game/passengers/PNJManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// The largest desk set (four lines) with every queue place bought, on an ordinary day.
void FillProgress(engine::MemoryKeyValueStore& _Store)
{
    _Store.SetInt("Level", 12);
    _Store.SetInt("NEW_LINE", 3);
    _Store.SetInt("Tuto_Chara_Shape", 1);
    for (int line = 0; line < 4; ++line)
        _Store.SetInt("NbRankInLine_" + std::to_string(line), 5);
}

void BM_GameFrameLargestDeskSetFull(benchmark::State& _State)
{
    engine::LogCapture quiet;
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    engine::ContentLibrary content(BAGCHECK_CONTENT_DIR, types);
    engine::MemoryKeyValueStore store;
    FillProgress(store);
    engine::MemoryAnalytics analytics;
    engine::Scene scene;
    scene.SetStore(&store);
    scene.SetAnalytics(&analytics);
    scene.SetBuilder(content.MakeSceneBuilder());
    if (!scene.LoadSceneNow("Game"))
    {
        _State.SkipWithError("the game scene did not load");
        return;
    }
    constexpr float frame = 1.f / 60.f;
    scene.Tick(frame);
    FSMManager::Instance()->ChangePhase(GamePhase::GAME);
    // Let the passengers walk up until the queues are full.
    for (int i = 0; i < 60 * 20; ++i)
        scene.Tick(frame);
    for (auto _ : _State)
        scene.Tick(frame);
    _State.counters["passengers"] = static_cast<double>(PNJManager::Instance()->GetPNJCount());
    _State.counters["entities"] = static_cast<double>(scene.CountEntities());
}
BENCHMARK(BM_GameFrameLargestDeskSetFull);
} // namespace
