#include "PnjTestWorld.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/LuggageManager.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJ.h"
#include "game/passengers/PNJLine.h"
#include "game/passengers/PNJManager.h"
#include "game/passengers/Policeman.h"
#include "game/stations/DropZone.h"
#include "game/ui/TopView.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace
{

using Result = LuggageManager::LuggageResult;
using State = PNJManager::State;

constexpr float c_Frame = 1.f / 30.f;
constexpr int c_MaxFrames = 60 * 30 * 10;

// Plays the verdicts of a day without the avatar: whenever a line offers a piece, it is taken off the
// zone, judged on the belt chosen, and removed as the belt would. Every verdict is right except the
// first good piece, which is wrongly refused. It also writes down, in one log, every node each passenger
// and each policeman reaches.
class Referee
{
public:
    void Watch(PNJ& _PNJ)
    {
        const int id = _PNJ.GetId();
        _PNJ.GetNodeAgent()->onReached.Subscribe(
            [this, id](const std::string& _Node)
            { m_Log.push_back("pnj " + std::to_string(id) + " " + _Node); });
    }
    void Watch(Policeman& _Policeman)
    {
        const int id = _Policeman.GetRelatedPNJId();
        _Policeman.GetNodeAgent()->onReached.Subscribe(
            [this, id](const std::string& _Node)
            { m_Log.push_back("police " + std::to_string(id) + " " + _Node); });
    }

    void JudgeOfferedLuggage(LineManager& _Lines, LuggageManager& _Luggages, const GameManager& _Game,
                             PNJManager& _Passengers)
    {
        for (const auto& [index, handle] : _Lines.m_Lines)
        {
            DropZone* zone = handle && handle->m_DropZone ? handle->m_DropZone.Get() : nullptr;
            if (!zone || !zone->m_HasLuggage)
                continue;
            const int id = zone->TakeLuggage();
            Luggage* luggage = _Luggages.GetLuggage(id);
            ASSERT_NE(luggage, nullptr);
            const int pnj = luggage->GetPNJId();
            const bool good = IsGood(*luggage, _Game);
            const bool wrong = good && !m_WrongGiven;
            m_WrongGiven = m_WrongGiven || wrong;
            m_Offered.push_back(pnj);
            // The belt that sends luggage on is the right one for good luggage.
            _Luggages.CheckBagage(id, good != wrong);
            luggage->GetEntity().Destroy();
            if (Policeman* policeman = _Passengers.GetPoliceman(pnj))
            {
                Watch(*policeman);
                m_Arrested.insert(pnj);
            }
        }
    }

    static bool IsGood(const Luggage& _Luggage, const GameManager& _Game)
    {
        bool good = true;
        for (const auto& [key, rule] : _Game.GetRules())
        {
            const LuggageChara* chara = _Luggage.GetChara().Find(key);
            good = good && chara && rule->Evaluate(*chara);
        }
        return good;
    }

    // Position in the log of the first entry that starts with _Who and holds _Node; -1 when none.
    int Find(const std::string& _Who, const std::string& _Node, int _From = 0) const
    {
        for (std::size_t i = static_cast<std::size_t>(_From); i < m_Log.size(); ++i)
            if (m_Log[i].rfind(_Who + " ", 0) == 0 && m_Log[i].find(_Node, _Who.size()) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }
    // The next entry of _Who after position _After; -1 when none.
    int Next(const std::string& _Who, int _After) const
    {
        for (std::size_t i = static_cast<std::size_t>(_After) + 1; i < m_Log.size(); ++i)
            if (m_Log[i].rfind(_Who + " ", 0) == 0)
                return static_cast<int>(i);
        return -1;
    }

    // Every passenger queued up to the front, and an arrested one left its scolding point only after
    // its policeman had reached its waiting point; the others never went that way.
    void ExpectEveryPassengerWentItsWay(int _Count) const
    {
        for (int id = 0; id < _Count; ++id)
        {
            const std::string who = "pnj " + std::to_string(id);
            EXPECT_GE(Find(who, "EndLine"), 0) << who;
            const int scolded = Find(who, "Arrested");
            if (m_Arrested.count(id) == 0)
            {
                EXPECT_LT(scolded, 0) << who;
                continue;
            }
            ASSERT_GE(scolded, 0) << who;
            const int waited = Find("police " + std::to_string(id), "Node_Arresting");
            ASSERT_GE(waited, 0) << who;
            const int left = Next(who, scolded);
            EXPECT_GT(left, waited) << who;
        }
    }

    std::vector<std::string> m_Log;
    std::vector<int> m_Offered;
    std::set<int> m_Arrested;
    bool m_WrongGiven = false;
};

// A whole day in the small airport, started by the phase machine: four passengers on two lines.
TEST(PnjDayFlowTest, EveryPassengerIsJudgedAndTheDayMovesToUpgrade)
{
    bagcheck_test::PnjWorld world(5);
    world.Build({1, 3}, true);
    world.Tick(c_Frame);
    ASSERT_EQ(world.m_Game->GetNbPNJForTheDay(), 4);
    world.m_Phases->ChangePhase(GamePhase::GAME);
    Referee referee;
    for (int id = 0; id < 4; ++id)
        referee.Watch(*world.Pnj(id));

    for (int frame = 0; frame < c_MaxFrames && world.m_Scene.CountEntities() > 0; ++frame)
    {
        referee.JudgeOfferedLuggage(*world.m_Lines, *world.m_Luggages, *world.m_Game, *world.m_Manager);
        if (world.m_Phases->CurrentPhase() == GamePhase::UPGRADE &&
            world.m_Scene.FindObjectsOfType<PNJ>().empty() &&
            world.m_Scene.FindObjectsOfType<Policeman>().empty())
            break;
        world.Tick(c_Frame);
    }

    EXPECT_EQ(world.m_Phases->CurrentPhase(), GamePhase::UPGRADE);
    EXPECT_EQ(world.m_Game->GetNbPNJDoneForTheDay(), 4);
    EXPECT_EQ(world.Counter(), "0");
    EXPECT_EQ(world.m_Manager->GetNbPNJOk(), 3);
    EXPECT_EQ(world.m_Manager->GetNbPNJNotOk(), 1);
    EXPECT_FALSE(referee.m_Arrested.empty());
    EXPECT_EQ(world.m_Manager->GetPolicemanCount(), referee.m_Arrested.size());
    // Line 1's queue hands its luggage over in order.
    std::vector<int> lineOne;
    for (int id : referee.m_Offered)
        if (id > 0)
            lineOne.push_back(id);
    EXPECT_EQ(lineOne, (std::vector<int>{1, 2, 3}));
    // Everyone walked off the end of a path: exit or jail for the passengers, the office for the police.
    EXPECT_TRUE(world.m_Scene.FindObjectsOfType<PNJ>().empty());
    EXPECT_TRUE(world.m_Scene.FindObjectsOfType<Policeman>().empty());
    for (int id = 0; id < 4; ++id)
    {
        const std::string who = "pnj " + std::to_string(id);
        EXPECT_GE(referee.Find(who, referee.m_Arrested.count(id) ? "Jail" : "Out"), 0) << who;
    }
    for (int id : referee.m_Arrested)
        EXPECT_GE(referee.Find("police " + std::to_string(id), "Office"), 0) << id;
    referee.ExpectEveryPassengerWentItsWay(4);
}

// The game scene from the content folder, with the passengers' and lines' types; the two managers are
// added after the scene's own objects when the scene does not hold them yet.
class GameScene
{
public:
    GameScene() : m_Library(BAGCHECK_CONTENT_DIR, m_Types)
    {
        RegisterGameTypes(m_Types);
        m_Scene.SetStore(&m_Store);
        m_Scene.SetBuilder(
            [this, build = m_Library.MakeSceneBuilder()](engine::Scene& _Scene, const std::string& _Name)
            {
                const bool built = build(_Scene, _Name);
                if (built)
                    AddMissingManagers(_Scene);
                return built;
            });
    }

    engine::Prefab Load(const std::string& _Path)
    {
        engine::ContentError error;
        engine::Prefab prefab = m_Library.LoadTemplate(_Path, error);
        EXPECT_TRUE(prefab) << error.ToString();
        return prefab;
    }

    void AddMissingManagers(engine::Scene& _Scene)
    {
        if (!_Scene.FindObjectOfType<LineManager>())
        {
            auto& lines = _Scene.CreateEntity("Lines").AddComponent<LineManager>();
            for (const char* desk : {"DeskSet_1", "DeskSet_2", "DeskSet_3", "DeskSet_4"})
                lines.m_Desks.push_back(Load(std::string("prefabs/lines/") + desk));
        }
        if (!_Scene.FindObjectOfType<PNJManager>())
        {
            auto& passengers = _Scene.CreateEntity("Passengers").AddComponent<PNJManager>();
            for (const char* pnj : {"Passenger_Casual", "Passenger_Business", "Passenger_Student"})
                passengers.m_PnjPrefabs.push_back(Load(std::string("prefabs/passengers/") + pnj));
            passengers.m_VIPPnj = {Load("prefabs/passengers/Passenger_VIP")};
            passengers.m_PolicemenPrefab = {Load("prefabs/passengers/Policeman")};
        }
    }

    engine::TypeRegistry m_Types;
    engine::ContentLibrary m_Library;
    engine::MemoryKeyValueStore m_Store;
    engine::Scene m_Scene;
};

// The stored progress a day starts from.
struct StoredDay
{
    const char* m_Name;
    bool m_TutorialDone;
    int m_LinesBought;
    std::vector<int> m_Places;
};

std::ostream& operator<<(std::ostream& _Out, const StoredDay& _Day)
{
    return _Out << _Day.m_Name;
}

class PnjGameSceneFlowTest : public testing::TestWithParam<StoredDay>
{
};

TEST_P(PnjGameSceneFlowTest, TheDaysPassengersAreAllSettledOnTheRealScene)
{
    const StoredDay& day = GetParam();
    GameScene game;
    if (day.m_TutorialDone)
        game.m_Store.SetInt("Tuto_Chara_Shape", 1);
    game.m_Store.SetInt("NEW_LINE", day.m_LinesBought);
    for (std::size_t k = 0; k < day.m_Places.size(); ++k)
        game.m_Store.SetInt("NbRankInLine_" + std::to_string(k), day.m_Places[k]);
    ASSERT_TRUE(game.m_Scene.LoadSceneNow("Game"));
    game.m_Scene.Tick(c_Frame);

    FSMManager& phases = *FSMManager::Instance();
    GameManager& manager = *GameManager::Instance();
    PNJManager& passengers = *PNJManager::Instance();
    LineManager& lines = *LineManager::Instance();
    LuggageManager& luggages = *LuggageManager::Instance();
    const int count = manager.GetNbPNJForTheDay();
    ASSERT_GT(count, 1);
    ASSERT_EQ(static_cast<int>(passengers.GetPNJCount()), count);
    ASSERT_EQ(lines.m_Lines.size(), static_cast<std::size_t>(day.m_LinesBought + 1));
    phases.ChangePhase(GamePhase::GAME);
    Referee referee;
    for (int id = 0; id < count; ++id)
    {
        referee.Watch(*passengers.GetPNJ(id));
        // Every passenger holds its own piece, hidden until its line offers it.
        const Luggage* luggage = luggages.GetLuggage(passengers.GetPNJ(id)->GetLuggageId());
        ASSERT_NE(luggage, nullptr);
        EXPECT_EQ(luggage->GetPNJId(), id);
        EXPECT_FALSE(luggage->GetEntity().IsActiveSelf());
    }

    int frame = 0;
    for (; frame < c_MaxFrames; ++frame)
    {
        referee.JudgeOfferedLuggage(lines, luggages, manager, passengers);
        if (phases.CurrentPhase() == GamePhase::UPGRADE && game.m_Scene.FindObjectsOfType<PNJ>().empty() &&
            game.m_Scene.FindObjectsOfType<Policeman>().empty())
            break;
        game.m_Scene.Tick(c_Frame);
    }

    EXPECT_LT(frame, c_MaxFrames) << "the day did not end";
    EXPECT_EQ(phases.CurrentPhase(), GamePhase::UPGRADE);
    EXPECT_EQ(manager.GetNbPNJDoneForTheDay(), count);
    EXPECT_EQ(static_cast<int>(referee.m_Offered.size()), count);
    EXPECT_EQ(passengers.GetNbPNJOk() + passengers.GetNbPNJNotOk(), count);
    EXPECT_EQ(passengers.GetNbPNJNotOk(), 1);
    EXPECT_FALSE(referee.m_Arrested.empty());
    if (const TopView* top = TopView::Instance(); top && top->m_PNJCount)
    {
        EXPECT_EQ(top->m_PNJCount->m_Text, "0");
    }
    referee.ExpectEveryPassengerWentItsWay(count);
}

INSTANTIATE_TEST_SUITE_P(Days, PnjGameSceneFlowTest,
                         testing::Values(StoredDay{"FirstDayTutorial", false, 0, {}},
                                         StoredDay{"TwoLines", true, 1, {2, 3}},
                                         StoredDay{"FourLines", true, 3, {1, 2, 1, 3}}));

} // namespace
