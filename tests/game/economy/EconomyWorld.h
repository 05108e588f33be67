/*
 * Builds the economy's managers, screen and avatar in code, around a memory store and resource
 * folders that tests fill themselves. The constructor connects types, store and folders to the
 * scene; Build then creates the entities, fills their references and runs the first frame. A test
 * puts in its own stored values before Build, adds records with SetRecords and paid zones with
 * MakeZone, and moves time with Tick. The pointers to the managers are null until Build has run.
 */
#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/IResources.h"
#include "engine/content/TemplateData.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Animator.h"
#include "engine/math/AnimationCurve.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/core/FSMManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/IncrementalManager.h"
#include "game/economy/NeedCurrency.h"
#include "game/economy/PlayerGold.h"
#include "game/economy/UpgradeView.h"
#include "game/ui/TopView.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bagcheck_test
{

// Resource folders served from records made in the test.
class RecordFolders : public engine::IResources
{
public:
    // The request is noted before the search, so m_Asked also holds folders that don't exist. An
    // unknown folder gives an empty list, not an error.
    std::vector<std::shared_ptr<const engine::Asset>> LoadAll(std::string_view _Folder) override
    {
        m_Asked.emplace_back(_Folder);
        const auto found = m_Folders.find(std::string(_Folder));
        // The empty list is written with its full type because a conditional expression can't take
        // bare braces.
        return found == m_Folders.end() ? std::vector<std::shared_ptr<const engine::Asset>>{} : found->second;
    }

    std::map<std::string, std::vector<std::shared_ptr<const engine::Asset>>> m_Folders;
    std::vector<std::string> m_Asked;
};

// An upgrade record made in code, of the kind T.
template <class T = IncrementalData>
std::shared_ptr<T> Record(int _Order, const std::string& _Key, int _BasePrice, float _Factor,
                          int _MaxStep = -1)
{
    // Order, key, price, factor and step limit vary by test; the value fields are the same for
    // each record.
    auto record = std::make_shared<T>();
    record->m_Order = _Order;
    record->m_Key = _Key;
    record->m_NameText = "Name " + _Key;
    record->m_BasePrice = _BasePrice;
    record->m_Factor = _Factor;
    record->m_MaxStep = _MaxStep;
    record->m_BaseValue = 1;
    record->m_ValueOffset = 0.5f;
    record->m_ValueFormat = "x@";
    // Gives the record a path of its own, such as "test/NEW_LINE", by which it can be identified.
    record->SetAssetPath("test/" + _Key);
    return record;
}

// The economy's managers made in code around the store: save store, phases, gold with a top bar whose
// text can be read, the upgrade manager and its screen (with the game's own button template), and an
// avatar stand-in carrying PlayerGold with its anchor. Coins are the game's coin template.
class EconomyWorld
{
public:
    // A power of two, so that flight times and waits add up without rounding.
    static constexpr float c_Frame = 0.125f;

    EconomyWorld() : m_Library(BAGCHECK_CONTENT_DIR, m_Types)
    {
        RegisterGameTypes(m_Types);
        m_Scene.SetStore(&m_Store);
        // The scene is given the address of m_Records, so folders filled later are seen as well.
        m_Scene.SetResources(&m_Records);
    }
    // The scene refers to the store and folders inside this object; a copied scene would still use
    // those of the original.
    EconomyWorld(const EconomyWorld&) = delete;
    EconomyWorld& operator=(const EconomyWorld&) = delete;

    void Build(int _StoredGold = 0)
    {
        // Zero leaves the key unwritten, which is how a fresh save looks. A test that needs a
        // stored 0 has to write it itself.
        if (_StoredGold != 0)
            m_Store.SetInt("Gold", _StoredGold);
        // Components are added first and get their references afterwards, so the build stays open
        // until the last field is set.
        m_Scene.BeginBuild();
        engine::Entity& managers = m_Scene.CreateEntity("Managers");
        m_Save = &managers.AddComponent<SaveManager>();
        m_Phases = &managers.AddComponent<FSMManager>();
        m_Gold = &managers.AddComponent<GoldManager>();
        m_Incremental = &managers.AddComponent<IncrementalManager>();

        engine::Entity& top = m_Scene.CreateEntity("Top");
        m_GoldText = &top.AddComponent<engine::Text>();
        top.AddComponent<TopView>().m_Gold = m_GoldText;

        engine::Entity& upgrade = m_Scene.CreateEntity("Upgrade");
        engine::Entity& panel = m_Scene.CreateEntity("Panel", &upgrade);
        // The panel starts hidden, as it does in the game scene.
        panel.SetActive(false);
        m_Container = &m_Scene.CreateEntity("Buttons", &panel);
        m_NextDay = &m_Scene.CreateEntity("NextDay", &upgrade);
        m_View = &upgrade.AddComponent<UpgradeView>();
        m_View->m_UpgradeLinePanel = &panel;
        m_View->m_ButtonContainer = m_Container;
        // Loading needs the types registered by the constructor, since the template names its
        // components by type.
        m_View->m_ButtonPrefab = Load("prefabs/economy/IncrementalButton");
        m_View->m_NextDayButton = m_NextDay;
        m_View->m_NextDayTutoAnimator = &m_NextDay->AddComponent<engine::Animator>();

        m_Avatar = &m_Scene.CreateEntity("Avatar");
        m_Avatar->SetPosition(engine::Vec3(0.f, 0.f, -4.f));
        engine::Entity& anchor = m_Scene.CreateEntity("Anchor", m_Avatar);
        // The anchor is 2 above the avatar, so coins head for (0, 2, -4) in the world.
        anchor.SetLocalPosition(engine::Vec3(0.f, 2.f, 0.f));
        m_Coins = &m_Avatar->AddComponent<PlayerGold>();
        m_Coins->m_Coin = Load("prefabs/economy/Coin");
        m_Coins->m_NbCoinMax = 10;
        m_Coins->m_TargetTr = &anchor;
        // Half a second is four frames of 0.125, so with the linear curve below each frame adds a
        // quarter of the way. The zero height leaves out any arc, which keeps coin positions easy
        // to work out.
        m_Coins->m_AnimDuration = 0.5f;
        m_Coins->m_AnimCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        m_Coins->m_AnimHeight = 0.f;
        m_Coins->m_AnimHeightCurve = engine::AnimationCurve::Constant(0.f);
        m_Coins->m_AnimScaleFactor = 1.f;
        // One frame between coins, so that waits also end exactly on a frame.
        m_Coins->m_AnimDelay = c_Frame;
        m_Scene.EndBuild();
        // The first frame starts every component and announces MAIN_MENU; it also sets the frame time
        // that a routine's first step reads.
        Tick();
    }

    // A paid zone at _Position asking _Price, read from the store under its key.
    NeedCurrency& MakeZone(const std::string& _Key, int _Price,
                           engine::Vec3 _Position = engine::Vec3(6.f, 0.f, 0.f))
    {
        engine::Entity& entity = m_Scene.CreateEntity("Zone_" + _Key);
        entity.SetPosition(_Position);
        engine::Entity& counter = m_Scene.CreateEntity("Counter", &entity);
        NeedCurrency& zone = entity.AddComponent<NeedCurrency>();
        // The key and the counter are set before Init, which reads the amount stored under that
        // key.
        zone.m_SaveKey = _Key;
        zone.m_UpgradeGoldNb = &counter.AddComponent<engine::Text>();
        zone.Init(_Price);
        return zone;
    }

    void SetRecords(std::vector<std::shared_ptr<const engine::Asset>> _Records)
    {
        // Replaces the whole folder and takes effect at the next LoadAll, so call it before the
        // upgrade manager is set up.
        m_Records.m_Folders[IncrementalManager::c_ResourceFolder] = std::move(_Records);
    }

    engine::Prefab Load(const std::string& _Path)
    {
        engine::ContentError error;
        // A template that can't be loaded fails the test with the library's own message.
        engine::Prefab prefab = m_Library.LoadTemplate(_Path, error);
        EXPECT_TRUE(prefab) << error.ToString();
        return prefab;
    }

    std::vector<engine::Entity*> Coins() const
    {
        std::vector<engine::Entity*> coins;
        // Coins are recognised by the name of their entity, so renaming the coin template's root
        // would leave this list empty. Those about to be destroyed are skipped.
        m_Scene.ForEachEntity(
            [&coins](engine::Entity& _Entity)
            {
                if (_Entity.GetName() == "Coin" && !_Entity.IsDestroyQueued())
                    coins.push_back(&_Entity);
            });
        return coins;
    }

    void Tick(int _Frames = 1)
    {
        for (int i = 0; i < _Frames; ++i)
            m_Scene.Tick(c_Frame);
    }

    // The scene is declared after the types, library, store and folders, so it is destroyed before
    // them and can still use them while it goes.
    engine::TypeRegistry m_Types;
    engine::ContentLibrary m_Library;
    engine::MemoryKeyValueStore m_Store;
    RecordFolders m_Records;
    engine::Scene m_Scene;
    SaveManager* m_Save = nullptr;
    FSMManager* m_Phases = nullptr;
    GoldManager* m_Gold = nullptr;
    IncrementalManager* m_Incremental = nullptr;
    engine::Text* m_GoldText = nullptr;
    UpgradeView* m_View = nullptr;
    engine::Entity* m_Container = nullptr;
    engine::Entity* m_NextDay = nullptr;
    engine::Entity* m_Avatar = nullptr;
    PlayerGold* m_Coins = nullptr;
};

} // namespace bagcheck_test
