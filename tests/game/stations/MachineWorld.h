#pragma once

#include "../luggage/LuggageWorld.h"

#include "engine/core/Entity.h"
#include "engine/graphics/Animator.h"
#include "engine/math/AnimationCurve.h"
#include "game/GameTypes.h"
#include "game/core/FSMManager.h"
#include "game/stations/DisplayLuggageInfo.h"
#include "game/stations/DropZone.h"
#include "game/stations/IDropTarget.h"
#include "game/tutorial/TutoDropZone.h"
#include "game/tutorial/TutoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bagcheck_test
{

// The machines' world: the luggage managers of LuggageWorld, the phase machine, the tutorial manager,
// every game type and the machines' types. The day has a rule of each kind a machine reads, so that a
// piece can carry any value of them.
class MachineWorld : public testing::Test
{
public:
    // A power of two: the game clock adds it without rounding, so waits end on exact frames.
    static constexpr float c_Frame = 0.125f;
    static constexpr int c_SizeMin = 5;
    static constexpr int c_WeightMin = 5; // both counters start from the same bound

protected:
    MachineWorld()
    {
        RegisterGameTypes(m_World.m_Types);
        engine::Scene& scene = m_World.m_Scene;
        scene.BeginBuild();
        engine::Entity& managers = scene.CreateEntity("MachineManagers");
        m_Phases = &managers.AddComponent<FSMManager>();
        m_Tuto = &managers.AddComponent<TutoManager>();
        scene.EndBuild();
        // The phase machine's first frame asks for MAIN_MENU, whose day set-up draws rules of its own.
        Tick();

        m_Size = kinds::Ranged<LuggageSize>(c_SizeMin, 80);
        m_Weight = kinds::Ranged<LuggageWeight>(c_WeightMin, 40);
        m_Drugs = kinds::YesNo<LuggageDrugs>();
        m_Destination = kinds::Destination(3);
        m_World.SetDay({m_Size, m_Weight, m_Drugs, m_Destination},
                       {{m_Size, 60}, {m_Weight, 30}, {m_Drugs, 1}, {m_Destination, 0}});
    }

    // A piece with these values (the others as the kinds' defaults); its id comes back.
    int MakePiece(int _Size, int _Weight, bool _HasDrug, int _Destination)
    {
        return m_World.MakePiece({{m_Size, _Size},
                                  {m_Weight, _Weight},
                                  {m_Drugs, _HasDrug ? 1 : 0},
                                  {m_Destination, _Destination}});
    }

    // A machine from its template in content/prefabs/stations/, its zone shown as in GAME.
    template <class T> T& Make(const std::string& _Template)
    {
        return m_World.Make<T>("prefabs/stations/" + _Template);
    }

    // The end of the put-down flight: the zone holds the piece, then hands it to its owner.
    static void Arrive(DropZone& _Zone, int _Id)
    {
        _Zone.SetLuggageHolded(_Id);
        if (IDropTarget* owner = _Zone.GetDropTarget())
            owner->GiveLuggage(_Id);
    }

    // A tutorial of these steps, running from its first step on.
    void StartTuto(std::vector<TutoData::TutoStep> _Steps)
    {
        auto tuto = std::make_shared<TutoData>();
        tuto->m_CharaKey = "Tuto_Machines";
        tuto->m_TutoSteps = std::move(_Steps);
        m_Tuto->m_TutoList = {tuto};
        ASSERT_TRUE(m_Tuto->MustUseTuto({}));
        m_Tuto->HideZone();
    }

    void Tick(int _Frames = 1)
    {
        for (int i = 0; i < _Frames; ++i)
            m_World.m_Scene.Tick(c_Frame);
    }

    // Frames of c_Frame in _Seconds (which the tests keep to multiples of it).
    static int Frames(float _Seconds) { return static_cast<int>(_Seconds / c_Frame + 0.5f); }

    LuggageWorld m_World;
    FSMManager* m_Phases = nullptr;
    TutoManager* m_Tuto = nullptr;
    std::shared_ptr<LuggageSize> m_Size;
    std::shared_ptr<LuggageWeight> m_Weight;
    std::shared_ptr<LuggageDrugs> m_Drugs;
    std::shared_ptr<LuggageDestination> m_Destination;
};

inline TutoData::TutoStep MachineStep(TutoData::Step _Step, std::shared_ptr<LuggageChara> _Link = nullptr)
{
    TutoData::TutoStep step;
    step.m_Step = _Step;
    step.m_LinkMachine = std::move(_Link);
    return step;
}

} // namespace bagcheck_test
