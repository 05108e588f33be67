// Frame and instantiation costs of the engine's scene.

#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"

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

std::filesystem::path WriteTemplate50()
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
    return root;
}

void BM_InstantiateTemplate50Entities(benchmark::State& _State)
{
    engine::TypeRegistry types;
    types.RegisterComponent<Mover>("Mover");
    types.RegisterComponent<Spinner>("Spinner");
    types.RegisterComponent<Marker>("Marker");
    engine::ContentLibrary content(WriteTemplate50(), types);
    engine::ContentError error;
    engine::Prefab prefab = content.LoadTemplate("prefabs/Fifty", error);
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
    _State.SetItemsProcessed(_State.iterations() * 50);
}
BENCHMARK(BM_InstantiateTemplate50Entities);
} // namespace
