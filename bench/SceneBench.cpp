// Frame, instantiation and scene loading costs of the engine's scene.

#include "engine/analytics/MemoryAnalytics.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// A typical small behaviour: moves its entity and reads its parent's transform each frame.
class Mover : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override { _Visitor.Field("m_Speed", m_Speed); }
    void Update() override
    {
        engine::Entity& entity = GetEntity();
        entity.SetLocalPosition(entity.GetLocalPosition() + engine::Vec3(0.f, 0.f, m_Speed * 0.016f));
    }
    float m_Speed = 1.f;
};

class Spinner : public engine::Component
{
public:
    void LateUpdate() override { m_Angle += 1.f; }
    float m_Angle = 0.f;
};

// A component with no per-frame step: it must cost nothing per frame.
class Marker : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override
    {
        _Visitor.Field("m_Label", m_Label);
        _Visitor.Field("m_Target", m_Target);
    }
    std::string m_Label;
    engine::Handle<engine::Entity> m_Target;
};

void BM_SceneFrame1000Entities(benchmark::State& _State)
{
    engine::Scene scene;
    for (int i = 0; i < 1000; ++i)
    {
        engine::Entity& entity = scene.CreateEntity("Entity" + std::to_string(i));
        entity.AddComponent<Mover>();
        entity.AddComponent<Spinner>();
        entity.AddComponent<Marker>();
    }
    scene.Tick(1.f / 60.f); // starts
    for (auto _ : _State)
        scene.Tick(1.f / 60.f);
    _State.SetItemsProcessed(_State.iterations() * 1000);
}
BENCHMARK(BM_SceneFrame1000Entities);

// A content folder of its own in the temporary folder, with the two templates below.
std::filesystem::path WriteTemplates()
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "bagcheck-bench-content";
    std::filesystem::create_directories(root / "prefabs");
    std::string children;
    for (int i = 0; i < 49; ++i)
        children +=
            std::string(i ? "," : "") + "{\"id\": \"c" + std::to_string(i) + "\", \"name\": \"Child" +
            std::to_string(i) + "\", \"transform\": {\"position\": [" + std::to_string(i) +
            ", 0, 0]}, \"components\": [{\"type\": \"Mover\", \"m_Speed\": 2}, {\"type\": \"Marker\", "
            "\"m_Label\": \"x\", \"m_Target\": {\"ref\": \"root\"}}]}";
    std::ofstream(root / "prefabs" / "Fifty.json") << "{\"entities\": [{\"id\": \"root\", \"name\": "
                                                      "\"Root\", \"components\": [{\"type\": \"Spinner\"}], "
                                                      "\"children\": [" +
                                                          children + "]}]}";
    // What a game drops many times a day: one entity, a few fields, a reference to itself.
    std::ofstream(root / "prefabs" / "Coin.json")
        << "{\"entities\": [{\"id\": \"coin\", \"name\": \"Coin\", \"tag\": \"Pickup\", \"transform\": "
           "{\"position\": [0, 1, 0], \"rotation\": [0, 90, 0], \"scale\": [0.5, 0.5, 0.5]}, \"components\": "
           "[{\"type\": \"Spinner\"}, {\"type\": \"Mover\", \"m_Speed\": 0.5}, {\"type\": \"Marker\", "
           "\"m_Label\": \"coin\", \"m_Target\": {\"ref\": \"coin\"}}]}]}";
    return root;
}

// Instantiates a template of WriteTemplates again and again into one scene, emptied between copies.
void InstantiateTemplate(benchmark::State& _State, const char* _Path, int _Entities)
{
    engine::TypeRegistry types;
    types.RegisterComponent<Mover>("Mover");
    types.RegisterComponent<Spinner>("Spinner");
    types.RegisterComponent<Marker>("Marker");
    engine::ContentLibrary content(WriteTemplates(), types);
    engine::ContentError error;
    engine::Prefab prefab = content.LoadTemplate(_Path, error);
    if (!prefab)
    {
        _State.SkipWithError(error.ToString().c_str());
        return;
    }
    engine::Scene scene;
    for (auto _ : _State)
    {
        engine::Entity* entity = prefab.Instantiate(scene);
        benchmark::DoNotOptimize(entity);
        _State.PauseTiming();
        scene.Unload();
        _State.ResumeTiming();
    }
    _State.SetItemsProcessed(_State.iterations() * _Entities);
}

void BM_InstantiateTemplate50Entities(benchmark::State& _State)
{
    InstantiateTemplate(_State, "prefabs/Fifty", 50);
}
BENCHMARK(BM_InstantiateTemplate50Entities);

void BM_InstantiateTemplate1Entity(benchmark::State& _State)
{
    InstantiateTemplate(_State, "prefabs/Coin", 1);
}
BENCHMARK(BM_InstantiateTemplate1Entity);

// The game's own scene with every game type, loaded again as the game reloads itself: files and assets
// are read by the first load and kept, so this is the building and waking of its objects.
void BM_LoadGameScene(benchmark::State& _State)
{
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    engine::ContentLibrary content(BAGCHECK_CONTENT_DIR, types);
    engine::MemoryKeyValueStore store;
    engine::MemoryAnalytics analytics;
    engine::Scene scene;
    scene.SetStore(&store);
    scene.SetAnalytics(&analytics);
    scene.SetBuilder(content.MakeSceneBuilder());
    if (!scene.LoadSceneNow("Game"))
    {
        _State.SkipWithError(content.GetLastError() ? content.GetLastError()->ToString().c_str()
                                                    : "the game scene was not loaded");
        return;
    }
    for (auto _ : _State)
    {
        const bool loaded = scene.LoadSceneNow("Game");
        benchmark::DoNotOptimize(loaded);
    }
    _State.counters["entities"] = static_cast<double>(scene.CountEntities());
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMicrosecond);
} // namespace
