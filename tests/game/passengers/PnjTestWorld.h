#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/TemplateData.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/CustomPackages/Node.h"
#include "game/CustomPackages/NodeAgent.h"
#include "game/GameTypes.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/LuggageManager.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJ.h"
#include "game/passengers/PNJLine.h"
#include "game/passengers/PNJManager.h"
#include "game/passengers/PathData.h"
#include "game/passengers/Policeman.h"
#include "game/stations/DropZone.h"
#include "game/ui/TopView.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bagcheck_test
{

// A small airport for the passengers: the managers made in code, a desk set of two short lines (test
// data beside this file: passengers wait at "Start", queue up to "EndLine", leave by "Out" or are led
// from "Arrested" to "Jail"; the policeman waits at "Node_Arresting"), the game's own passenger,
// policeman and luggage templates, and a top bar whose counter text can be read.
class PnjWorld
{
public:
    explicit PnjWorld(std::uint64_t _Seed = 11)
        : m_Content(BAGCHECK_CONTENT_DIR, m_Types),
          m_TestContent(std::filesystem::path(__FILE__).parent_path() / "data", m_Types)
    {
        RegisterGameTypes(m_Types);
        m_Scene.SetStore(&m_Store);
        m_Scene.GetRandom().SetSeed(_Seed);
    }
    PnjWorld(const PnjWorld&) = delete;
    PnjWorld& operator=(const PnjWorld&) = delete;

    // Builds the world with the given bought places per line (two lines). With _WithPhases the phase
    // machine is there too, and the first frame starts the day as the game does. _ShippedDeskSet names
    // a desk set of the game's content to use instead of the test one.
    void Build(std::vector<int> _Places = {1, 1}, bool _WithPhases = false,
               const std::string& _ShippedDeskSet = std::string())
    {
        for (std::size_t k = 0; k < _Places.size(); ++k)
            m_Store.SetInt("NbRankInLine_" + std::to_string(k), _Places[k]);
        engine::Entity& managers = m_Scene.CreateEntity("Managers");
        engine::Entity& top = m_Scene.CreateEntity("TopView");
        m_Scene.BeginBuild();
        if (_WithPhases)
            m_Phases = &managers.AddComponent<FSMManager>();
        m_Save = &managers.AddComponent<SaveManager>();
        m_Game = &managers.AddComponent<GameManager>();
        m_Game->m_RulesGeneral = {Asset("data/chara/Shape"), Asset("data/chara/Color")};
        m_Luggages = &managers.AddComponent<LuggageManager>();
        m_Luggages->m_LuggagePrefab = Load(m_Content, "prefabs/luggage/Luggage");
        m_Lines = &managers.AddComponent<LineManager>();
        m_Lines->m_Desks = {_ShippedDeskSet.empty() ? Load(m_TestContent, "prefabs/DeskSet")
                                                    : Load(m_Content, _ShippedDeskSet)};
        m_Manager = &managers.AddComponent<PNJManager>();
        m_Manager->m_PnjPrefabs = {Load(m_Content, "prefabs/passengers/Passenger_Casual"),
                                   Load(m_Content, "prefabs/passengers/Passenger_Business"),
                                   Load(m_Content, "prefabs/passengers/Passenger_Student")};
        m_Manager->m_VIPPnj = {Load(m_Content, "prefabs/passengers/Passenger_VIP")};
        m_Manager->m_PolicemenPrefab = {Load(m_Content, "prefabs/passengers/Policeman")};
        m_Count = &top.AddComponent<engine::Text>();
        top.AddComponent<TopView>().m_PNJCount = m_Count;
        m_Scene.EndBuild();
    }

    // The day set-up of an ordinary day, as the phase machine's MAIN_MENU asks for it.
    void BuildDay() { m_Game->OnGamePhaseChanged(GamePhase::MAIN_MENU, GamePhase::MAIN_MENU); }

    engine::Prefab Load(engine::ContentLibrary& _Library, const std::string& _Path)
    {
        engine::ContentError error;
        engine::Prefab prefab = _Library.LoadTemplate(_Path, error);
        EXPECT_TRUE(prefab) << error.ToString();
        return prefab;
    }
    engine::AssetRef<LuggageChara> Asset(const std::string& _Path)
    {
        engine::ContentError error;
        engine::AssetRef<LuggageChara> asset = m_Content.LoadAsset<LuggageChara>(_Path, error);
        EXPECT_TRUE(asset) << error.ToString();
        return asset;
    }
    // A template written in the test (the description of its root entity), built through the game's
    // content.
    engine::Prefab Inline(const std::string& _Path, const nlohmann::json& _Root)
    {
        auto data = std::make_shared<engine::TemplateData>();
        data->m_Path = _Path;
        data->m_Root = _Root;
        data->m_Library = &m_Content;
        return engine::Prefab(data);
    }
    // A passenger template with its own trigger names, named after them.
    engine::Prefab Passenger(const std::string& _Name, const std::vector<std::string>& _Walk,
                             const std::vector<std::string>& _Idle)
    {
        nlohmann::json passenger = nlohmann::json::parse(R"({
            "id": "p",
            "components": [
                {"type": "NodeAgent", "m_Speed": 2, "m_RotLerpFactor": 10},
                {"type": "Animator"},
                {"type": "PNJ", "m_Animator": {"ref": "p"}, "m_NodeAgent": {"ref": "p"}}]})");
        passenger["name"] = _Name;
        passenger["components"][2]["m_WalkKey"] = _Walk;
        passenger["components"][2]["m_IdleKey"] = _Idle;
        return Inline("test/" + _Name, passenger);
    }

    void Tick(float _Dt, int _Frames = 1)
    {
        for (int i = 0; i < _Frames; ++i)
            m_Scene.Tick(_Dt);
    }
    // Frames until _Done holds; false when it does not within _MaxFrames.
    bool RunUntil(const std::function<bool()>& _Done, float _Dt = 0.05f, int _MaxFrames = 2000)
    {
        for (int i = 0; i < _MaxFrames; ++i)
        {
            if (_Done())
                return true;
            m_Scene.Tick(_Dt);
        }
        return _Done();
    }

    PNJ* Pnj(int _Id) const { return m_Manager->GetPNJ(_Id); }
    PNJLine* Line(int _Index) const { return m_Lines->GetLine(_Index); }
    const std::string& Counter() const { return m_Count->m_Text; }
    // The passenger's walker stands at the front place of its queue.
    bool IsAtFront(int _Id) const
    {
        const PNJ* pnj = Pnj(_Id);
        return pnj && pnj->GetState() == PNJManager::State::WAITING;
    }
    static std::string NodeName(const engine::Handle<Node>& _Node)
    {
        return _Node ? _Node->GetEntity().GetName() : std::string("none");
    }

    engine::TypeRegistry m_Types;
    engine::ContentLibrary m_Content;
    engine::ContentLibrary m_TestContent;
    engine::MemoryKeyValueStore m_Store;
    engine::Scene m_Scene;
    FSMManager* m_Phases = nullptr;
    SaveManager* m_Save = nullptr;
    GameManager* m_Game = nullptr;
    LuggageManager* m_Luggages = nullptr;
    LineManager* m_Lines = nullptr;
    PNJManager* m_Manager = nullptr;
    engine::Text* m_Count = nullptr;
};

} // namespace bagcheck_test
