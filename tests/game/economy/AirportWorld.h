/*
 * Builds a small airport scene from inline JSON and gives tests ways to make levels, kinds and
 * models and to read back the result. The constructor registers the game types and attaches the
 * store; Build then instantiates the scene and runs one frame. Values a manager should find at
 * creation must be in m_Store before Build, while levels are set afterwards, because they go into
 * the AirportManager that Build finds. Time moves only through Tick, and the accessors search the
 * scene again at each call.
 */
#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/TemplateData.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/core/FSMManager.h"
#include "game/economy/Airport.h"
#include "game/economy/AirportManager.h"
#include "game/economy/NeedCurrency.h"
#include "game/economy/UnlockManager.h"
#include "game/economy/UnlockView.h"
#include "game/economy/Unlockable.h"
#include "game/fx/MainCamera.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/LuggageSize.h"
#include "game/luggage/LuggageWeight.h"
#include "game/tutorial/TutoManager.h"
#include "game/ui/TransitionView.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace bagcheck_test
{

// The airport's pieces without the rest of the game: the managers it talks to, its paid zone with the
// zone's displays, the main camera, the transition cover and the unlock pop-up with its own camera.
// Levels are set by each test; Init is called by the test, as the day set-up would.
class AirportWorld : public testing::Test
{
protected:
    // A quarter second is exact in binary, so four frames add up to one second without rounding.
    static constexpr float c_Frame = 0.25f;
    // Must stay equal to the m_SaveKey of the zone's NeedCurrency in c_World, or tests would look
    // up a key that the zone doesn't use.
    static constexpr const char* c_ZoneKey = "Airport";

    AirportWorld() : m_Library(BAGCHECK_CONTENT_DIR, m_Types)
    {
        // Templates name their components by type, so the types have to be registered before the
        // first one is instantiated.
        RegisterGameTypes(m_Types);
        // Attached before Build, so that the managers find the store as soon as they are created.
        m_Scene.SetStore(&m_Store);
    }

    // The ASSERT macros return from the function on failure, which is why this returns void and
    // isn't part of the constructor.
    void Build()
    {
        engine::Entity* world = Inline("test/AirportWorld", c_World).Instantiate(m_Scene);
        ASSERT_NE(world, nullptr);
        m_World = world;
        // The manager is a component of the template, so there is no instance to fetch until the
        // world has been instantiated.
        m_Airport = AirportManager::Instance();
        ASSERT_NE(m_Airport, nullptr);
        // The phase machine's first phase, on the first frame.
        Tick();
        ASSERT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::MAIN_MENU);
    }

    // A template written in the test, built through the same library.
    engine::Prefab Inline(const std::string& _Path, const std::string& _Json)
    {
        auto data = std::make_shared<engine::TemplateData>();
        data->m_Path = _Path;
        // With its default settings parse throws on malformed JSON, so a typing slip stops here
        // and not later as a missing entity.
        data->m_Root = nlohmann::json::parse(_Json);
        // The data refers to the fixture's own library, so a prefab made here must not be used
        // once the fixture is gone.
        data->m_Library = &m_Library;
        return engine::Prefab(data);
    }

    // An airport model whose spot stands at _Spot, tagged by its name.
    engine::Prefab AirportModel(int _Index, engine::Vec3 _Spot)
    {
        // Models() reports these names, so index 2 is recognised as "Model_2".
        const std::string name = "Model_" + std::to_string(_Index);
        // In this brace syntax a list of pairs that each start with a string becomes an object,
        // and other lists become arrays. The extra braces around a component therefore make an
        // array of one object, and dropping them would change the shape of the template. A ref is
        // a path of ids, so "airport/spot" goes through the ids and not through the names.
        const nlohmann::json root = {{"id", "airport"},
                                     {"name", name},
                                     {"components",
                                      {{{"type", "Airport"},
                                        {"m_NewMachineSpot", {{"ref", "airport/spot"}}},
                                        {"m_UnlockEffect", {{"ref", "airport/spot"}}}}}},
                                     {"children",
                                      {{{"id", "spot"},
                                        {"name", "Spot"},
                                        {"transform", {{"position", {_Spot.x, _Spot.y, _Spot.z}}}},
                                        {"components", {{{"type", "ParticleSystem"}}}}}}}};
        return Inline("test/" + name, root.dump());
    }

    // A kind that is not unlocked from the start, with a showcase model that describes it.
    template <class T> std::shared_ptr<T> Kind(const std::string& _SaveKey, float _FieldOfView)
    {
        // T needs the unlock flag, save key and showcase prefab fields that are filled here. The
        // kind starts locked, so that reaching its level has something to unlock.
        auto kind = std::make_shared<T>();
        kind->m_IsUnlockAtStart = false;
        kind->m_SaveKey = _SaveKey;
        const nlohmann::json root = {
            {"id", "showcase"},
            {"name", "Showcase_" + _SaveKey},
            // Authored away from the origin: the pop-up puts it at its own origin anyway.
            {"transform", {{"position", {3, 2, 1}}, {"rotation", {0, 90, 0}}}},
            {"components",
             {{{"type", "Unlockable"},
               {"m_Desc", "About " + _SaveKey},
               {"m_FieldOfView", _FieldOfView},
               {"m_PivotTr", {{"ref", "showcase/pivot"}}},
               {"m_RotSpeed", 90}}}},
            {"children", {{{"id", "pivot"}, {"name", "Pivot"}}}}};
        // The save key is part of the path and of the description, so two kinds with different
        // keys can be told apart: "Chara_Size" reads "About Chara_Size".
        kind->m_UnlockablePrefab = Inline("test/Showcase_" + _SaveKey, root.dump());
        return kind;
    }

    // _Chara may be null for a level that brings no new kind. The index moves the spot 2 units
    // along x for each level, so level 2 has its spot at (4, 0, 12) and a test can tell from a
    // position which model was used.
    AirportLvl Level(float _Multiplier, int _Price, std::shared_ptr<const LuggageChara> _Chara, int _Index)
    {
        AirportLvl level;
        level.m_Mulitplier = _Multiplier;
        level.m_UpgradePrice = _Price;
        level.m_UnlockedCurrChara = std::move(_Chara);
        level.m_Airport = AirportModel(_Index, engine::Vec3(2.f * static_cast<float>(_Index), 0.f, 12.f));
        return level;
    }

    // Three levels: the start, then size, then weight (the top).
    void UseThreeLevels()
    {
        // The levels share these objects as const, while the fixture keeps pointers through which
        // a test can still change them.
        m_Size = Kind<LuggageSize>("Chara_Size", 28.f);
        m_Weight = Kind<LuggageWeight>("Chara_Weight", 34.f);
        // The assignment replaces the whole list. The starting level has no kind, and the top one
        // has price 0.
        m_Airport->m_AirportLvls = {Level(1.f, 100, nullptr, 0), Level(1.5f, 250, m_Size, 1),
                                    Level(2.f, 0, m_Weight, 2)};
    }

    // Each frame is a full c_Frame, so Tick(4) is one second of game time.
    void Tick(int _Frames = 1)
    {
        for (int i = 0; i < _Frames; ++i)
            m_Scene.Tick(c_Frame);
    }

    GamePhase Phase() const { return FSMManager::Instance()->CurrentPhase(); }
    // The path is made of entity names below World, such as "Zone/Display", unlike the refs in
    // c_World, which use ids.
    engine::Entity& Find(const std::string& _Path) const
    {
        // Hidden ones too.
        engine::Entity* found = m_World ? m_World->FindChild(_Path) : nullptr;
        EXPECT_NE(found, nullptr) << _Path;
        return *found;
    }
    engine::Entity& Zone() const { return Find("Zone"); }
    engine::Entity& Display() const { return Find("Zone/Display"); }
    engine::Entity& Counter() const { return Find("Zone/Display/Counter"); }
    NeedCurrency& Account() const { return *Zone().GetComponent<NeedCurrency>(); }
    engine::Animator& ZoneAnimator() const { return *Zone().GetComponent<engine::Animator>(); }
    std::string LevelText() const { return Find("Zone/Display/Level").GetComponent<engine::Text>()->m_Text; }
    MainCamera& Camera() const { return *MainCamera::Instance(); }
    engine::Camera& ShowcaseCamera() const { return *Find("Showcase/Camera").GetComponent<engine::Camera>(); }
    UnlockView& Popup() const { return *UnlockView::Instance(); }
    // The airport models in the world, by name, destroyed ones left out.
    std::vector<std::string> Models() const
    {
        // A model queued for destruction can still turn up in the search. Without the check below,
        // a replaced model would be listed next to its successor.
        std::vector<std::string> names;
        for (Airport* airport : m_Scene.FindObjectsOfType<Airport>())
            if (!airport->GetEntity().IsDestroyQueued())
                names.push_back(airport->GetEntity().GetName());
        return names;
    }
    // The default of -1 tells a key that was never written from one stored as 0.
    int Stored(const std::string& _Key, int _Absent = -1) const
    {
        return m_Store.HasKey(_Key) ? m_Store.GetInt(_Key) : _Absent;
    }

    // The order of these members matters. The types must exist before the library that is
    // constructed with them, and since members are destroyed in reverse, the scene goes while its
    // store, library and types are still there.
    engine::TypeRegistry m_Types;
    engine::ContentLibrary m_Library;
    engine::MemoryKeyValueStore m_Store;
    engine::Scene m_Scene;
    engine::Handle<engine::Entity> m_World;
    // Null until Build has run; the entity in the scene owns the component.
    AirportManager* m_Airport = nullptr;
    // Filled by UseThreeLevels only, so both kinds are null in tests that set their own levels.
    std::shared_ptr<LuggageChara> m_Size;
    std::shared_ptr<LuggageChara> m_Weight;

private:
    // The ids serve the refs and the names serve Find, so renaming either means changing its users
    // too. The zone is at once the upgrade collider, the paid account and the tutorial animator,
    // so three refs of AirportManager lead to the same entity. The showcase stands at z -100, far
    // from the rest of the airport.
    static constexpr const char* c_World = R"({
      "id": "world",
      "name": "World",
      "children": [
        {
          "name": "Managers",
          "components": [
            {"type": "SaveManager"},
            {"type": "FSMManager"},
            {
              "type": "AirportManager",
              "m_LuggageBasePrice": 12,
              "m_UpgradeCollider": {"ref": "world/zone"},
              "m_UpgradeUI": {"ref": "world/zone/display"},
              "m_NeedCurrency": {"ref": "world/zone"},
              "m_UpgradeText": {"ref": "world/zone/display/level"},
              "m_UpgradeCounter": {"ref": "world/zone/display/counter"},
              "m_TutoUpgradeAnimator": {"ref": "world/zone"}
            }
          ]
        },
        {
          "id": "zone",
          "name": "Zone",
          "tag": "NeedCurrency",
          "components": [
            {"type": "BoxCollider", "m_IsTrigger": true},
            {"type": "NeedCurrency", "m_SaveKey": "Airport", "m_UpgradeGoldNb": {"ref": "world/zone/display/counter"}},
            {"type": "Animator", "m_Controller": "Station"}
          ],
          "children": [
            {
              "id": "display",
              "name": "Display",
              "components": [{"type": "RectTransform"}],
              "children": [
                {"id": "level", "name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text", "m_Text": "?"}]},
                {"id": "counter", "name": "Counter", "components": [{"type": "RectTransform"}, {"type": "Text"}]}
              ]
            }
          ]
        },
        {
          "id": "camera",
          "name": "MainCamera",
          "tag": "MainCamera",
          "transform": {"position": [0, 10, -5]},
          "components": [
            {"type": "Camera"},
            {"type": "MainCamera", "m_LerpFactor": 2, "m_UpgradeAirportPos": [6, 26, -8], "m_UpgradeAirportRot": [60, 0, 0]}
          ]
        },
        {
          "id": "showcase",
          "name": "Showcase",
          "transform": {"position": [0, 0, -100]},
          "components": [{"type": "UnlockManager", "m_Camera": {"ref": "world/showcase/camera"}}],
          "children": [{"id": "camera", "name": "Camera", "components": [{"type": "Camera", "m_FieldOfView": 60}]}]
        },
        {
          "id": "ui",
          "name": "UI",
          "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
          "children": [
            {
              "id": "transition",
              "name": "Transition",
              "components": [
                {"type": "RectTransform"}, {"type": "UIGroup"},
                {"type": "TransitionView", "m_Group": {"ref": "world/ui/transition"}}
              ]
            },
            {
              "id": "unlock",
              "name": "Unlock",
              "components": [
                {"type": "RectTransform"}, {"type": "UIGroup"},
                {"type": "UnlockView", "m_Group": {"ref": "world/ui/unlock"}, "m_DescText": {"ref": "world/ui/unlock/desc"}}
              ],
              "children": [{"id": "desc", "name": "Desc", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]
            }
          ]
        }
      ]
    })";
};

} // namespace bagcheck_test
