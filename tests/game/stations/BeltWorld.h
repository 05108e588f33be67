#pragma once

#include "../luggage/LuggageWorld.h"

#include "engine/core/Event.h"
#include "engine/graphics/Animator.h"
#include "engine/math/Math.h"
#include "game/GameTypes.h"
#include "game/core/FSMManager.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoDropZone.h"
#include "game/tutorial/TutoManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bagcheck_test
{

// One verdict as the passenger manager hears it.
struct Verdict
{
    int m_Id;
    LuggageManager::LuggageResult m_Result;
};

// The stations' world: the luggage managers of LuggageWorld, the phase machine and the tutorial
// manager, every game type and the belts' and scanners' types. The day's rules are the three kinds a
// scanner or belt test needs: a shape rule that only forbids the fourth shape (so the first three
// pass), no weapon, nobody hiding.
class BeltWorld : public testing::Test
{
public:
    static constexpr int c_FreeShapes = 3; // Suitcase, Backpack, Duffel pass the shape rule
    static constexpr int c_ForbiddenShape = 3;

protected:
    BeltWorld()
    {
        RegisterGameTypes(m_World.m_Types);
        engine::Scene& scene = m_World.m_Scene;
        scene.BeginBuild();
        engine::Entity& managers = scene.CreateEntity("StationManagers");
        m_Phases = &managers.AddComponent<FSMManager>();
        m_Tuto = &managers.AddComponent<TutoManager>();
        scene.EndBuild();

        m_Shape = kinds::Shape(
            {m_World.Load("prefabs/luggage/Model_Suitcase"), m_World.Load("prefabs/luggage/Model_Backpack"),
             m_World.Load("prefabs/luggage/Model_Duffel"), m_World.Load("prefabs/luggage/Model_Suitcase")});
        m_Weapon = kinds::YesNo<LuggageWeapon>();
        m_Heat = kinds::YesNo<LuggageHeat>();
        m_World.SetDay({m_Shape, m_Weapon, m_Heat},
                       {{m_Shape, c_ForbiddenShape}, {m_Weapon, 1}, {m_Heat, 1}});
        m_VerdictId = LuggageManager::onLuggageSend.Subscribe(
            [this](int _Id, int, LuggageManager::LuggageResult _Result) {
                m_Verdicts.push_back({_Id, _Result});
            });
    }
    ~BeltWorld() override { LuggageManager::onLuggageSend.Unsubscribe(m_VerdictId); }

    // A piece with exactly these values; its id comes back.
    int MakePiece(int _ShapeIndex, bool _HasWeapon, bool _HasSomeone)
    {
        return m_World.MakePiece(
            {{m_Shape, _ShapeIndex}, {m_Weapon, _HasWeapon ? 1 : 0}, {m_Heat, _HasSomeone ? 1 : 0}});
    }

    template <class T> T& Make(const std::string& _Template) { return m_World.Make<T>(_Template); }

    // A tutorial of these steps, running from its first step on.
    void StartTuto(std::vector<TutoData::TutoStep> _Steps)
    {
        auto tuto = std::make_shared<TutoData>();
        tuto->m_CharaKey = "Tuto_Stations";
        tuto->m_TutoSteps = std::move(_Steps);
        m_Tuto->m_TutoList = {tuto};
        ASSERT_TRUE(m_Tuto->MustUseTuto({}));
        m_Tuto->HideZone();
    }

    // The avatar lets go of a piece at a zone: it flies to the owner, who gets it when it lands.
    void Drop(DropZone& _Zone, int _Id)
    {
        ASSERT_TRUE(_Zone.CanDropLuggage(_Id));
        _Zone.DropLuggage(_Id);
        for (int frame = 0; frame < 100 && _Zone.m_IsDropping; ++frame)
            Tick();
        ASSERT_FALSE(_Zone.m_IsDropping);
    }

    void Tick(float _Frame = 0.1f) { m_World.m_Scene.Tick(_Frame); }

    Luggage* Piece(int _Id) { return m_World.m_Manager->GetLuggage(_Id); }

    int VerdictsFor(int _Id) const
    {
        int count = 0;
        for (const Verdict& verdict : m_Verdicts)
            count += verdict.m_Id == _Id ? 1 : 0;
        return count;
    }

    LuggageWorld m_World;
    FSMManager* m_Phases = nullptr;
    TutoManager* m_Tuto = nullptr;
    std::shared_ptr<LuggageShape> m_Shape;
    std::shared_ptr<LuggageWeapon> m_Weapon;
    std::shared_ptr<LuggageHeat> m_Heat;
    std::vector<Verdict> m_Verdicts;

private:
    engine::SubscriptionId m_VerdictId;
};

inline void ExpectNear3(engine::Vec3 _Actual, engine::Vec3 _Expected, const std::string& _What,
                        float _Tolerance = 1e-4f)
{
    EXPECT_NEAR(_Actual.x, _Expected.x, _Tolerance) << _What;
    EXPECT_NEAR(_Actual.y, _Expected.y, _Tolerance) << _What;
    EXPECT_NEAR(_Actual.z, _Expected.z, _Tolerance) << _What;
}

inline TutoData::TutoStep StepOf(TutoData::Step _Step, std::shared_ptr<LuggageChara> _Link = nullptr)
{
    TutoData::TutoStep step;
    step.m_Step = _Step;
    step.m_LinkMachine = std::move(_Link);
    return step;
}

} // namespace bagcheck_test
