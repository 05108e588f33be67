/*
 * Sets up a small luggage game for tests and reads back what came of it. The factories in kinds
 * make characteristics in code, SetDay hands them to the GameManager as general rules and then as
 * the day's rules, and MakePiece has the LuggageManager build a piece with chosen values.
 * ShownDetails and PassesAll then look at the result from outside, one through the visible parts
 * of a piece and the other through its rule map. The managers share one scene, one in-memory store
 * and one seeded random source, so a test starts from a known state.
 */
#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/TemplateData.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/EconomyTypes.h"
#include "game/luggage/DrugDetail.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageColor.h"
#include "game/luggage/LuggageDestination.h"
#include "game/luggage/LuggageDrugs.h"
#include "game/luggage/LuggageHeat.h"
#include "game/luggage/LuggageManager.h"
#include "game/luggage/LuggageShape.h"
#include "game/luggage/LuggageSize.h"
#include "game/luggage/LuggageTypes.h"
#include "game/luggage/LuggageWeapon.h"
#include "game/luggage/LuggageWeight.h"
#include "game/luggage/SizeDetail.h"
#include "game/luggage/WeightDetail.h"
#include "game/tutorial/TutoData.h"
#include "game/ui/UITypes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Kinds of characteristic made in code, each unlocked from the start, with small authored lists.
namespace kinds
{
// Names repeat after six entries, so entry 6 is "Red" again. The colours still differ by index:
// entry 0 has a red part of 0.1 in its first colour and entry 3 has 0.4, while the blue part of
// the second colour runs from 0 upwards.
inline std::shared_ptr<LuggageColor> Color(int _Count)
{
    auto kind = std::make_shared<LuggageColor>();
    kind->m_IsUnlockAtStart = true;
    kind->m_SaveKey = "Chara_Color";
    const char* names[] = {"Red", "Blue", "Green", "Yellow", "Purple", "Orange"};
    for (int i = 0; i < _Count; ++i)
        kind->m_Colors.push_back({names[i % 6],
                                  engine::Color(0.1f * static_cast<float>(i + 1), 0.2f, 0.3f, 1.f),
                                  engine::Color(0.9f, 0.8f, 0.1f * static_cast<float>(i), 1.f)});
    return kind;
}

// The five names wrap around, so a count of 6 lists "Paris" twice. A test that needs distinct
// destinations must stay at five or fewer.
inline std::shared_ptr<LuggageDestination> Destination(int _Count)
{
    auto kind = std::make_shared<LuggageDestination>();
    kind->m_IsUnlockAtStart = true;
    kind->m_SaveKey = LuggageDestination::c_SaveKey;
    const char* names[] = {"Paris", "Tokyo", "Rio", "Oslo", "Lima"};
    for (int i = 0; i < _Count; ++i)
        kind->m_DestinationList.push_back(names[i % 5]);
    return kind;
}

// Makes one shape for each model and keeps their order, so a shape's index is that of its model in
// _Models.
inline std::shared_ptr<LuggageShape> Shape(std::vector<engine::Prefab> _Models)
{
    auto kind = std::make_shared<LuggageShape>();
    kind->m_IsUnlockAtStart = true;
    kind->m_SaveKey = LuggageShape::c_SaveKey;
    const char* names[] = {"Suitcase", "Backpack", "Duffel", "Crate"};
    for (std::size_t i = 0; i < _Models.size(); ++i)
    {
        ::Shape shape;
        shape.m_ShapeName = names[i % 4];
        shape.m_Model = _Models[i];
        shape.m_Picto = std::string("picto_") + names[i % 4];
        // The hold pose depends on the index so that a mix-up of shapes shows: shape 0 has y =
        // -0.1 and no turn, shape 2 has y = -0.3 and a turn of 180 degrees.
        shape.m_HoldPosOffset = engine::Vec3(0.f, -0.1f * static_cast<float>(i + 1), 0.3f);
        shape.m_HoldRot = engine::Vec3(0.f, 90.f * static_cast<float>(i), 0.f);
        kind->m_Shapes.push_back(shape);
    }
    return kind;
}

template <class T> std::shared_ptr<T> Ranged(int _Min, int _Max)
{
    auto kind = std::make_shared<T>();
    kind->m_IsUnlockAtStart = true;
    kind->m_SaveKey = T::c_SaveKey;
    // The branch not taken is discarded at compile time, so a kind needs only its own range
    // member. Any T other than LuggageSize must have m_WeightRange.
    if constexpr (std::is_same_v<T, LuggageSize>)
        kind->m_SizeRange = {_Min, _Max};
    else
        kind->m_WeightRange = {_Min, _Max};
    return kind;
}

// Works for a kind with a c_SaveKey and no list or range to fill in.
template <class T> std::shared_ptr<T> YesNo()
{
    auto kind = std::make_shared<T>();
    kind->m_IsUnlockAtStart = true;
    kind->m_SaveKey = T::c_SaveKey;
    return kind;
}
} // namespace kinds

// A scene with the managers the luggage needs (save store in memory, GameManager, LuggageManager), the
// luggage and UI types registered and the repository's content folder at hand.
class LuggageWorld
{
public:
    // The library is given m_Types while it is still empty. The registrations below must all come
    // before the first Load, which happens near the end of this constructor.
    explicit LuggageWorld(std::uint64_t _Seed = 7) : m_Library(BAGCHECK_CONTENT_DIR, m_Types)
    {
        RegisterEngineTypes(m_Types);
        RegisterLuggageTypes(m_Types);
        // The kinds' content names their rule widgets and their showcase models.
        RegisterUITypes(m_Types);
        RegisterEconomyTypes(m_Types);
        // The store and the seed are set before any manager is added, so a manager can't meet the
        // scene without them.
        m_Scene.SetStore(&m_Store);
        m_Scene.GetRandom().SetSeed(_Seed);
        engine::Entity& managers = m_Scene.CreateEntity("Managers");
        m_Scene.BeginBuild();
        m_Save = &managers.AddComponent<SaveManager>();
        m_Game = &managers.AddComponent<GameManager>();
        m_Manager = &managers.AddComponent<LuggageManager>();
        // Assigned before EndBuild, so the build doesn't close with a LuggageManager that lacks
        // its prefab.
        m_Manager->m_LuggagePrefab = Load("prefabs/luggage/Luggage");
        m_Scene.EndBuild();
    }

    // A failed load is recorded with the library's error text but doesn't stop the test, and the
    // empty prefab is still returned to the caller.
    engine::Prefab Load(const std::string& _Path)
    {
        engine::ContentError error;
        engine::Prefab prefab = m_Library.LoadTemplate(_Path, error);
        EXPECT_TRUE(prefab) << error.ToString();
        return prefab;
    }

    // A template written in the test, built through the same library.
    engine::Prefab Inline(const std::string& _Path, const std::string& _Json)
    {
        // No file is read here: _Path is only recorded in the data. Malformed JSON makes parse
        // throw. The data points at this world's library, so the prefab shouldn't be used after
        // the world is gone.
        auto data = std::make_shared<engine::TemplateData>();
        data->m_Path = _Path;
        data->m_Root = nlohmann::json::parse(_Json);
        data->m_Library = &m_Library;
        return engine::Prefab(data);
    }

    // The unlocked kinds (m_AllRules, in this order) and the day's rules with their values.
    void SetDay(const std::vector<std::shared_ptr<LuggageChara>>& _Unlocked,
                const std::vector<std::pair<std::shared_ptr<LuggageChara>, int>>& _Rules)
    {
        // Clearing first lets a test call SetDay again for another day. The order matters: the
        // general rules are filled, GetUnlockedChara is called for its effect (its result is
        // dropped), and only then are the day's own rules generated.
        m_Game->m_RulesGeneral.clear();
        for (const auto& kind : _Unlocked)
            m_Game->m_RulesGeneral.push_back(kind);
        m_Game->GetUnlockedChara();
        TutoData day;
        for (const auto& [kind, value] : _Rules)
            day.m_DayRules.push_back({kind, value});
        m_Game->GenerateSpecificsRules(day);
    }

    // One shown piece with exactly these values, made the way tutorial days make theirs; its id comes back.
    int MakePiece(std::vector<TutoData::CharaValue> _Values)
    {
        TutoData day;
        TutoData::PnjSetup setup;
        setup.m_PnjLuggageChara = std::move(_Values);
        day.m_DayPnjSetup.push_back(setup);
        // The count before generation serves as the new piece's id. With two pieces already made,
        // the new one is looked up as id 2. This relies on the day holding exactly one setup.
        const int id = static_cast<int>(m_Manager->GetLuggageCount());
        m_Manager->GenerateSpecificLuggage(day);
        Luggage* piece = m_Manager->GetLuggage(id);
        EXPECT_NE(piece, nullptr);
        if (piece)
            piece->GetEntity().SetActive(true);
        return id;
    }

    // A copy of a content template and its component of type T.
    template <class T> T& Make(const std::string& _Template)
    {
        // The copy belongs to m_Scene, so the returned reference is good only as long as the
        // entity lives there.
        engine::Entity* entity = Load(_Template).Instantiate(m_Scene);
        EXPECT_NE(entity, nullptr) << _Template;
        T* found = entity ? entity->GetComponent<T>() : nullptr;
        EXPECT_NE(found, nullptr) << _Template;
        return *found;
    }

    engine::Random& Random() { return m_Scene.GetRandom(); }

    // The order of these members matters. m_Types must exist before m_Library is built from it,
    // and since members are destroyed in reverse, the scene goes first while the store, library
    // and types it may use are still there.
    engine::TypeRegistry m_Types;
    engine::ContentLibrary m_Library;
    engine::MemoryKeyValueStore m_Store;
    engine::Scene m_Scene;
    // Not owned: these point at components of the "Managers" entity and end with the scene.
    SaveManager* m_Save = nullptr;
    GameManager* m_Game = nullptr;
    LuggageManager* m_Manager = nullptr;
};

// Which details a piece of luggage shows, by key.
inline std::vector<std::string> ShownDetails(const Luggage& _Luggage)
{
    std::vector<std::string> shown;
    for (const auto& [key, handle] : _Luggage.GetLuggageDetails())
    {
        // Each type of detail has its own sign of being shown: a drug by its material's alpha, a
        // size by at least one blend shape at full weight, a weight by its clothes being active.
        // An empty handle matches none of the casts and counts as not shown.
        const LuggageDetails* detail = handle.Get();
        bool isShown = false;
        if (const auto* drug = dynamic_cast<const DrugDetail*>(detail))
            isShown = drug->m_Renderer &&
                      drug->m_Renderer->GetMaterial(0)->GetFloat("_Alpha") == DrugDetail::c_ShownAlpha;
        else if (const auto* size = dynamic_cast<const SizeDetail*>(detail))
            for (int index : size->m_BlendShapeIndex)
                isShown = isShown || size->m_Renderer->GetBlendShapeWeight(index) == SizeDetail::c_FullWeight;
        else if (const auto* weight = dynamic_cast<const WeightDetail*>(detail))
            isShown = weight->m_Clothes && weight->m_Clothes->IsActiveSelf();
        if (isShown)
            shown.push_back(key);
    }
    return shown;
}

// Whether a piece passes every rule of the day, judged as the verdict does.
inline bool PassesAll(const RuleMap& _Rules, const RuleMap& _Chara)
{
    // With no rules the answer is true. A rule whose kind the piece lacks gives false, and the
    // chain of && keeps Evaluate from being reached with a null characteristic.
    bool passes = true;
    for (const auto& [key, rule] : _Rules)
    {
        const LuggageChara* chara = _Chara.Find(key);
        passes = passes && chara && rule->Evaluate(*chara);
    }
    return passes;
}
