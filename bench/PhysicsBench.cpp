// The physics step and the component lookups it leans on: the real game scene in the middle of a busy
// day, a synthetic world of about a hundred colliders, and lookups by type through deep parents.

#include "Bot.h"
#include "HeaviestProgress.h"
#include "SimWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/MemoryKeyValueStore.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

constexpr float c_Step = 0.02f;

// Steps forth and back so that the bodies stay where the world put them, whatever the count of runs.
void StepForthAndBack(benchmark::State& _State, engine::Scene& _Scene)
{
    engine::Physics& physics = _Scene.GetPhysics();
    for (auto _ : _State)
    {
        physics.Step(c_Step);
        physics.Step(-c_Step);
    }
    _State.SetItemsProcessed(2 * _State.iterations());
    _State.counters["contacts"] = static_cast<double>(physics.GetContactCount());
}

// The heaviest day's scene after twenty seconds of the bot's play: passengers queue, bags ride belts.
void BM_PhysicsStepGameScene(benchmark::State& _State)
{
    engine::LogCapture quiet;
    engine::MemoryKeyValueStore store;
    StoreHeaviestProgress(store);
    SimWorld world(BAGCHECK_CONTENT_DIR, store);
    Bot bot(world.m_Scene, 0.9, 1);
    world.m_Scene.LoadSceneNow("Game");
    for (int frame = 0; frame < 60 * 20; ++frame)
    {
        bot.BeforeFrame();
        world.m_Scene.Tick(1.f / 60.f);
    }
    std::size_t colliders = 0;
    std::size_t bodies = 0;
    world.m_Scene.ForEachEntity(
        [&](engine::Entity& _Entity)
        {
            std::vector<engine::Collider*> found;
            _Entity.GetComponents(found);
            colliders += found.size();
            bodies += _Entity.GetComponent<engine::Rigidbody>() ? 1 : 0;
        });
    StepForthAndBack(_State, world.m_Scene);
    _State.counters["colliders"] = static_cast<double>(colliders);
    _State.counters["bodies"] = static_cast<double>(bodies);
}
BENCHMARK(BM_PhysicsStepGameScene)->Unit(benchmark::kMicrosecond);

// Records nothing: only there so that enter and exit have someone to call.
class Listener : public engine::Component
{
public:
    void OnTriggerEnter(engine::Collider&) override { ++m_Count; }
    void OnTriggerExit(engine::Collider&) override { ++m_Count; }
    int m_Count = 0;
};

// Rows of desks (solid boxes) and zones (trigger boxes) under nested groups, and walkers: bodies with a
// sphere and a trigger box on a child, some carrying a held bag.
void BuildSyntheticWorld(engine::Scene& _Scene)
{
    using engine::Vec3;
    engine::Entity& hall = _Scene.CreateEntity("Hall");
    hall.SetLocalEulerAngles(Vec3(0.f, 90.f, 0.f));
    for (int row = 0; row < 6; ++row)
    {
        engine::Entity& line = _Scene.CreateEntity("Line" + std::to_string(row), &hall);
        line.SetLocalPosition(Vec3(static_cast<float>(row) * 4.f, 0.f, 0.f));
        for (int place = 0; place < 8; ++place)
        {
            engine::Entity& desk = _Scene.CreateEntity("Desk", &line);
            desk.SetLocalPosition(Vec3(0.f, 0.f, static_cast<float>(place) * 3.f));
            desk.AddComponent<engine::BoxCollider>().SetSize(Vec3(1.5f, 1.f, 1.f));
            engine::Entity& zone = _Scene.CreateEntity("Zone", &desk);
            zone.SetLocalPosition(Vec3(1.5f, 0.f, 0.f));
            auto& trigger = zone.AddComponent<engine::BoxCollider>();
            trigger.SetIsTrigger(true);
            trigger.SetSize(Vec3(1.f, 2.f, 1.f));
            zone.AddComponent<Listener>();
        }
    }
    for (int walker = 0; walker < 12; ++walker)
    {
        engine::Entity& body = _Scene.CreateEntity("Walker" + std::to_string(walker));
        body.SetPosition(
            Vec3(static_cast<float>(walker % 4) * 3.f + 1.f, 0.f, static_cast<float>(walker / 4) * 5.f));
        body.AddComponent<engine::Rigidbody>().m_Velocity = Vec3(0.7f, 0.f, 1.1f);
        body.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
        body.AddComponent<Listener>();
        engine::Entity& reach = _Scene.CreateEntity("Reach", &body);
        reach.SetLocalPosition(Vec3(0.f, 0.5f, 0.6f));
        auto& box = reach.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        if (walker % 3 == 0)
        {
            engine::Entity& bag = _Scene.CreateEntity("Bag", &reach);
            bag.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        }
    }
}

void BM_PhysicsStepSynthetic(benchmark::State& _State)
{
    engine::Scene scene(false);
    BuildSyntheticWorld(scene);
    StepForthAndBack(_State, scene);
}
BENCHMARK(BM_PhysicsStepSynthetic)->Unit(benchmark::kMicrosecond);

class Tracker : public engine::Component
{
};
class Shadow : public engine::Component
{
};

// A collider five levels under its body, next to other components: the lookups a step makes for it.
void BM_ComponentLookups(benchmark::State& _State)
{
    engine::Scene scene(false);
    engine::Entity* entity = &scene.CreateEntity("Body");
    entity->AddComponent<Tracker>();
    entity->AddComponent<engine::Rigidbody>();
    for (int depth = 0; depth < 5; ++depth)
    {
        entity = &scene.CreateEntity("Part", entity);
        entity->AddComponent<Tracker>();
        entity->AddComponent<Shadow>();
    }
    entity->AddComponent<engine::SphereCollider>();
    std::vector<engine::Collider*> found;
    for (auto _ : _State)
    {
        benchmark::DoNotOptimize(entity->GetComponentInParent<engine::Rigidbody>());
        benchmark::DoNotOptimize(entity->GetComponent<engine::SphereCollider>());
        benchmark::DoNotOptimize(entity->GetComponent<engine::Rigidbody>());
        found.clear();
        entity->GetComponents(found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_ComponentLookups);

// World positions read through five parents after the root moved.
void BM_WorldPositionDeepChain(benchmark::State& _State)
{
    engine::Scene scene(false);
    engine::Entity* root = &scene.CreateEntity("Root");
    engine::Entity* entity = root;
    for (int depth = 0; depth < 5; ++depth)
    {
        entity = &scene.CreateEntity("Part", entity);
        entity->SetLocalPosition(engine::Vec3(0.f, 0.f, 1.f));
        entity->SetLocalEulerAngles(engine::Vec3(0.f, 15.f, 0.f));
    }
    float x = 0.f;
    for (auto _ : _State)
    {
        x += 0.001f;
        root->SetLocalPosition(engine::Vec3(x, 0.f, 0.f));
        for (int read = 0; read < 8; ++read)
            benchmark::DoNotOptimize(entity->GetPosition());
    }
}
BENCHMARK(BM_WorldPositionDeepChain);

} // namespace
