#pragma once

#include "../luggage/LuggageWorld.h"

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameTypes.h"
#include "game/core/FSMManager.h"
#include "game/player/Player.h"
#include "game/stations/DropZone.h"
#include "game/stations/IDropTarget.h"
#include "game/tutorial/TutoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bagcheck_test
{

// A drop target written for the tests: it accepts or refuses on demand and records each hand-over
// together with what its zone showed at that moment.
class RecordingOwner : public engine::Component, public IDropTarget
{
public:
    engine::Entity* GetLuggageDest() override { return m_Dest.Get(); }
    bool CanGiveLuggage(int) override { return m_Accepts; }
    void GiveLuggage(int _LuggageId) override
    {
        m_Given.push_back(_LuggageId);
        const DropZone* zone = m_Zone.Get();
        m_ZoneHeldAtGive.push_back(zone && zone->HasLuggage() && zone->m_LuggageId == _LuggageId);
        if (m_HidesZoneOnGive && m_Zone)
            m_Zone->GetEntity().SetActive(false);
    }
    void AdvanceInTuto(TutoData::Step, const LuggageChara*) override {}

    engine::Handle<engine::Entity> m_Dest;
    engine::Handle<DropZone> m_Zone;
    bool m_Accepts = true;
    // Like a belt whose verdict ends the day, which hides its zone.
    bool m_HidesZoneOnGive = false;
    std::vector<int> m_Given;
    std::vector<bool> m_ZoneHeldAtGive;
};

// The luggage managers of LuggageWorld with the phase machine and the tutorial manager, pieces made to
// order, zones built in code and the avatar from its own template.
class PlayerWorld
{
public:
    // A power of two, so that flight times add up without rounding.
    static constexpr float c_Frame = 0.125f;

    PlayerWorld()
    {
        RegisterGameTypes(m_World.m_Types);
        engine::Scene& scene = m_World.m_Scene;
        scene.BeginBuild();
        engine::Entity& managers = scene.CreateEntity("PlayerManagers");
        m_Phases = &managers.AddComponent<FSMManager>();
        m_Tuto = &managers.AddComponent<TutoManager>();
        scene.EndBuild();
        // The phase machine's first frame asks for MAIN_MENU, whose day set-up draws rules of its own.
        Tick();
        m_Drugs = kinds::YesNo<LuggageDrugs>();
        m_World.SetDay({m_Drugs}, {{m_Drugs, 1}});
    }

    engine::Scene& Scene() { return m_World.m_Scene; }

    int MakePiece() { return m_World.MakePiece({{m_Drugs, 0}}); }
    engine::Entity& PieceEntity(int _Id) { return m_World.m_Manager->GetLuggage(_Id)->GetEntity(); }

    // A zone at _Position with a trigger volume tagged "DropZone" and a give spot above it; with an owner
    // unless _WithOwner is false, the owner's destination 5 units along +x from the zone.
    DropZone& MakeZone(engine::Vec3 _Position, bool _WithOwner = true)
    {
        engine::Scene& scene = Scene();
        scene.BeginBuild();
        engine::Entity& zoneEntity = scene.CreateEntity("Zone");
        zoneEntity.SetTag("DropZone");
        zoneEntity.SetPosition(_Position);
        engine::Entity& give = scene.CreateEntity("Give", &zoneEntity);
        give.SetLocalPosition(engine::Vec3(0.f, 1.f, -1.f));
        give.SetLocalEulerAngles(engine::Vec3(0.f, 90.f, 0.f));
        auto& volume = zoneEntity.AddComponent<engine::BoxCollider>();
        volume.SetIsTrigger(true);
        volume.SetSize(engine::Vec3(1.f, 2.f, 1.f));
        volume.SetCenter(engine::Vec3(0.f, 1.f, 0.f));
        DropZone& zone = zoneEntity.AddComponent<DropZone>();
        zone.m_GiveSpot = &give;
        zone.m_AnimDuration = 0.5f;
        zone.m_AnimYOffset = 2.f;
        zone.m_AnimYCurve = engine::AnimationCurve::Constant(0.f);
        if (_WithOwner)
        {
            engine::Entity& ownerEntity = scene.CreateEntity("Owner");
            engine::Entity& dest = scene.CreateEntity("Dest", &ownerEntity);
            dest.SetPosition(_Position + engine::Vec3(5.f, 1.f, 0.f));
            dest.SetEulerAngles(engine::Vec3(0.f, -90.f, 0.f));
            RecordingOwner& owner = ownerEntity.AddComponent<RecordingOwner>();
            owner.m_Dest = &dest;
            owner.m_Zone = &zone;
            zone.m_DropTarget = &ownerEntity;
        }
        scene.EndBuild();
        return zone;
    }
    static RecordingOwner* OwnerOf(const DropZone& _Zone)
    {
        return dynamic_cast<RecordingOwner*>(_Zone.GetDropTarget());
    }

    // The avatar from content/prefabs/player/Player, moved to _Position.
    Player& MakePlayer(engine::Vec3 _Position)
    {
        engine::Entity* entity = m_World.Load("prefabs/player/Player").Instantiate(Scene());
        EXPECT_NE(entity, nullptr);
        Player* player = entity ? entity->GetComponent<Player>() : nullptr;
        EXPECT_NE(player, nullptr);
        entity->SetPosition(_Position);
        return *player;
    }

    void Tick(int _Frames = 1, float _Dt = c_Frame)
    {
        for (int i = 0; i < _Frames; ++i)
            m_World.m_Scene.Tick(_Dt);
    }

    LuggageWorld m_World;
    FSMManager* m_Phases = nullptr;
    TutoManager* m_Tuto = nullptr;
    std::shared_ptr<LuggageDrugs> m_Drugs;
};

} // namespace bagcheck_test
