/*
 * Gives the line tests a small running scene with real templates, an in-memory store and the
 * managers a line works with. The constructor builds the managers afresh for a test, which then
 * stores values if it needs them, makes lines or passengers, and moves time on with Tick.
 * StoreLine must come before MakeLine, because InitLine reads the stored step and places. Markers
 * and ExpectAt serve the checks afterwards.
 */
#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/MathTypes.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/CustomPackages/Link_Straight.h"
#include "game/CustomPackages/Node.h"
#include "game/CustomPackages/NodeAction_Stop.h"
#include "game/CustomPackages/NodeAction_WaitingLineBehaviour.h"
#include "game/CustomPackages/NodeAgent.h"
#include "game/GameTypes.h"
#include "game/core/FSMManager.h"
#include "game/core/SaveManager.h"
#include "game/fx/SpotMarker.h"
#include "game/luggage/LuggageManager.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJ.h"
#include "game/passengers/PNJLine.h"
#include "game/passengers/PathData.h"
#include "game/tutorial/TutoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bagcheck_test
{

// The lines' world: every game type registered, the repository's content, the store in memory, and the
// managers a line talks to (phases, save store, luggage, tutorial).
class LineWorld : public testing::Test
{
public:
    // Time step of one tick: 300 ticks add up to 30, and a walker at the default speed of 2 covers
    // 0.2 per frame. Public because constants outside the class use it.
    static constexpr float c_Frame = 0.1f;

protected:
    LineWorld() : m_Library(BAGCHECK_CONTENT_DIR, m_Types)
    {
        // Types are registered before the first Load below, as the library works from this
        // registry.
        RegisterGameTypes(m_Types);
        m_Scene.SetStore(&m_Store);
        m_Scene.BeginBuild();
        engine::Entity& managers = m_Scene.CreateEntity("Managers");
        m_Phases = &managers.AddComponent<FSMManager>();
        m_Save = &managers.AddComponent<SaveManager>();
        m_Luggages = &managers.AddComponent<LuggageManager>();
        m_Luggages->m_LuggagePrefab = Load("prefabs/luggage/Luggage");
        managers.AddComponent<TutoManager>();
        m_Scene.EndBuild();
    }

    engine::Prefab Load(const std::string& _Path)
    {
        engine::ContentError error;
        engine::Prefab prefab = m_Library.LoadTemplate(_Path, error);
        // This check does not stop the test: a failed load is reported with the library's error
        // and the empty prefab is still returned.
        EXPECT_TRUE(prefab) << error.ToString();
        return prefab;
    }

    // A line from the real template, initialised as line _Index of a desk set.
    PNJLine& MakeLine(int _Index)
    {
        engine::Entity* entity = Load("prefabs/lines/Line").Instantiate(m_Scene);
        EXPECT_NE(entity, nullptr);
        PNJLine* line = entity->GetComponent<PNJLine>();
        line->InitLine(_Index);
        return *line;
    }

    // A walker standing in for a passenger, with the passenger component the line asks for.
    PNJ& MakePassenger(engine::Entity* _Parent = nullptr, float _Speed = 2.f)
    {
        m_Scene.BeginBuild();
        engine::Entity& entity = m_Scene.CreateEntity("Passenger", _Parent);
        NodeAgent& agent = entity.AddComponent<NodeAgent>();
        agent.m_Speed = _Speed;
        agent.m_RotLerpFactor = 10.f;
        PNJ& passenger = entity.AddComponent<PNJ>();
        // The agent is linked before EndBuild closes the build, so the passenger is complete by
        // then.
        passenger.m_NodeAgent = &agent;
        m_Scene.EndBuild();
        return passenger;
    }

    void Tick(int _Frames = 1)
    {
        for (int i = 0; i < _Frames; ++i)
            m_Scene.Tick(c_Frame);
    }

    void StoreLine(int _Index, int _Step, int _Places)
    {
        m_Save->SetLineStep(_Index, _Step);
        m_Save->SetLineSpotNb(_Index, _Places);
    }

    static std::vector<SpotMarker*> Markers(const PathData& _Path)
    {
        return _Path.GetEntity().GetComponentsInChildren<SpotMarker>(true);
    }

    // Declaration order matters: m_Library is constructed with m_Types, and m_Scene is given a
    // pointer to m_Store, so the scene is declared after the store and destroyed before it.
    engine::TypeRegistry m_Types;
    engine::ContentLibrary m_Library;
    engine::MemoryKeyValueStore m_Store;
    engine::Scene m_Scene;
    FSMManager* m_Phases = nullptr;
    SaveManager* m_Save = nullptr;
    LuggageManager* m_Luggages = nullptr;
};

// Compares axis by axis, so the tolerance bounds a box and not a distance. Checks on walkers pass
// a wider one, because a walker can stop up to a frame short.
inline void ExpectAt(engine::Vec3 _Actual, engine::Vec3 _Expected, const std::string& _What,
                     float _Tolerance = 1e-4f)
{
    EXPECT_NEAR(_Actual.x, _Expected.x, _Tolerance) << _What;
    EXPECT_NEAR(_Actual.y, _Expected.y, _Tolerance) << _What;
    EXPECT_NEAR(_Actual.z, _Expected.z, _Tolerance) << _What;
}

} // namespace bagcheck_test
