/*
 * Checks how PNJManager creates a day's passengers, hands them luggage, brings them to the front
 * of their line and settles the verdict on each. PnjWorld supplies the lines, managers and
 * counter; Build comes first, then either single generation calls or BuildDay, which leaves
 * passengers already holding luggage. Verdicts reach the manager either through the static
 * LuggageManager::onLuggageSend event or by calling LuggageSended directly. Where a result depends
 * on chance, the tests script the scene's random source, so the order in which the code draws
 * numbers is part of what they pin down.
 */
#include "PnjTestWorld.h"

#include "game/economy/AirportManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/PlayerGold.h"
#include "game/passengers/Desk.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using bagcheck_test::PnjWorld;
using Result = LuggageManager::LuggageResult;
using State = PNJManager::State;

class PNJManagerTest : public testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so every test starts with its own
    // world and must call Build itself.
    PnjWorld m_World;
};

TEST_F(PNJManagerTest, MakesOnePassengerPerBoughtPlaceLineByLine)
{
    m_World.Build({1, 3});

    EXPECT_EQ(m_World.m_Manager->GeneratePNJ(), 4);

    ASSERT_EQ(m_World.m_Manager->GetPNJCount(), 4u);
    const std::vector<int> lines = {0, 1, 1, 1};
    for (int id = 0; id < 4; ++id)
    {
        const PNJ* pnj = m_World.Pnj(id);
        ASSERT_NE(pnj, nullptr) << id;
        EXPECT_EQ(pnj->GetId(), id);
        EXPECT_EQ(pnj->GetLine(), lines[id]) << id;
        EXPECT_EQ(pnj->GetEntity().GetParent(), &m_World.Line(lines[id])->GetEntity()) << id;
        // Rank is compared with the line's own value, not with the passenger's place in the queue,
        // so ids 1, 2 and 3 must all carry the same rank.
        EXPECT_EQ(pnj->GetRank(), m_World.Line(lines[id])->m_NodeBeforeArrival);
        EXPECT_EQ(pnj->GetState(), State::ARRIVING);
        EXPECT_EQ(pnj->GetNodeAgent()->m_NodePath.m_Path, m_World.Line(lines[id])->m_Path->m_WaitingLinePath);
    }
    EXPECT_EQ(m_World.Counter(), "4");
}

// One draw in [0, 1] per passenger decides; exactly 0.9 is still ordinary.
struct VipCase
{
    float m_Draw;
    bool m_IsVIP;
};

class PNJManagerVipDrawTest : public testing::TestWithParam<VipCase>
{
protected:
    PnjWorld m_World;
};

TEST_P(PNJManagerVipDrawTest, OnlyADrawAboveNineTenthsBringsAVIP)
{
    m_World.Build({1, 1});
    // The first value is the case under test. The second, 0, keeps passenger 1 ordinary and shows
    // that one passenger's draw does not affect the next.
    m_World.m_Scene.GetRandom().ScriptValue({GetParam().m_Draw, 0.f});

    m_World.m_Manager->GeneratePNJ();

    EXPECT_EQ(m_World.Pnj(0)->GetEntity().GetName(), GetParam().m_IsVIP ? "PassengerVIP" : "Passenger");
    EXPECT_EQ(m_World.Pnj(1)->GetEntity().GetName(), "Passenger");
}

INSTANTIATE_TEST_SUITE_P(Draws, PNJManagerVipDrawTest,
                         testing::Values(VipCase{0.f, false}, VipCase{0.9f, false}, VipCase{0.95f, true},
                                         VipCase{1.f, true}));

TEST_F(PNJManagerTest, DrawsTheVIPTestThenTheTemplateThenTheIdleAndWalkKeys)
{
    m_World.Build({1, 1});
    // B has two idle and two walk keys so that the index drawn shows in the result. V has one of
    // each, so a passenger made from the VIP list can only take index 0.
    m_World.m_Manager->m_PnjPrefabs = {m_World.Passenger("A", {"WalkA"}, {"IdleA"}),
                                       m_World.Passenger("B", {"WalkB0", "WalkB1"}, {"IdleB0", "IdleB1"})};
    m_World.m_Manager->m_VIPPnj = {m_World.Passenger("V", {"WalkV"}, {"IdleV"})};
    // One value per passenger: 0.5 keeps passenger 0 on the ordinary list, 0.99 is above 0.9 and
    // sends passenger 1 to the VIP list.
    m_World.m_Scene.GetRandom().ScriptValue({0.5f, 0.99f});
    // Passenger 0: template 1, idle 1, walk 0. Passenger 1 (a VIP): template 0, idle 0, walk 0.
    m_World.m_Scene.GetRandom().ScriptRange({1, 1, 0, 0, 0, 0});

    m_World.m_Manager->GeneratePNJ();

    EXPECT_EQ(m_World.Pnj(0)->GetEntity().GetName(), "B");
    // Passenger 0 uses range draws 1, 1, 0: template B, then IdleB1, then WalkB0. If walk were
    // drawn before idle, the same script would give IdleB0 and WalkB1.
    EXPECT_EQ(m_World.Pnj(0)->GetUsedIdle(), "IdleB1");
    EXPECT_EQ(m_World.Pnj(0)->GetUsedWalk(), "WalkB0");
    EXPECT_EQ(m_World.Pnj(1)->GetEntity().GetName(), "V");
    // Nothing scripted may be left over: two passengers use up both values and all six range
    // draws, three each.
    EXPECT_FALSE(m_World.m_Scene.GetRandom().HasScript());
}

TEST_F(PNJManagerTest, ADayWithoutVIPTemplatesStillGetsItsPassengers)
{
    m_World.Build({1, 1});
    m_World.m_Manager->m_VIPPnj.clear();
    // Both draws are above 0.9 and would pick a VIP. With that list empty the passenger must come
    // from the ordinary templates instead of being skipped, so the count stays 2.
    m_World.m_Scene.GetRandom().ScriptValue({0.99f, 0.99f});

    EXPECT_EQ(m_World.m_Manager->GeneratePNJ(), 2);
    EXPECT_EQ(m_World.Pnj(0)->GetEntity().GetName(), "Passenger");
}

TEST_F(PNJManagerTest, ATutorialDayPutsItsOrdinaryPassengersOnLineZero)
{
    m_World.Build({1, 1});
    // Draws that would bring VIPs: none is asked for.
    m_World.m_Scene.GetRandom().ScriptValue({0.99f, 0.99f, 0.99f});

    m_World.m_Manager->GenerateSpecificPnjCount(3);

    ASSERT_EQ(m_World.m_Manager->GetPNJCount(), 3u);
    for (int id = 0; id < 3; ++id)
    {
        const PNJ* pnj = m_World.Pnj(id);
        ASSERT_NE(pnj, nullptr);
        EXPECT_EQ(pnj->GetId(), id);
        EXPECT_EQ(pnj->GetLine(), 0);
        EXPECT_EQ(pnj->GetEntity().GetParent(), &m_World.Line(0)->GetEntity());
        EXPECT_EQ(pnj->GetEntity().GetName(), "Passenger");
    }
    // The scripted values must still be waiting, because this way of generating passengers makes
    // no VIP test.
    EXPECT_TRUE(m_World.m_Scene.GetRandom().HasScript());
    // The counter shows the tutorial's passengers from the start, as on any other day.
    EXPECT_EQ(m_World.Counter(), "3");
}

// Which piece each passenger gets, in order of passenger id.
struct PairingCase
{
    bool m_Randomly;
    std::vector<int> m_Script;
    // For the drawn case, script 3, 0, 1, 0 picks positions in a shrinking list: from 0 1 2 3 take
    // 3, from 0 1 2 take 0, from 1 2 take 2, and last take 1. For the ordered case, a script full
    // of 3s would hand out piece 3 first if it were used by mistake.
    std::vector<int> m_Luggage;
};

class PNJManagerPairingTest : public testing::TestWithParam<PairingCase>
{
protected:
    PnjWorld m_World;
};

TEST_P(PNJManagerPairingTest, GivesEachPassengerAPieceAndHidesItUnderThePassenger)
{
    m_World.Build({1, 3});
    m_World.m_Game->GetUnlockedChara();
    m_World.m_Game->GenerateRules();
    m_World.m_Manager->GeneratePNJ();
    m_World.m_Luggages->GenerateLuggage(4);
    // Scripted only now, since GeneratePNJ also makes range draws for templates and animation keys
    // and would have used these numbers up.
    m_World.m_Scene.GetRandom().ScriptRange(GetParam().m_Script);

    m_World.m_Manager->AssociateLuggage(GetParam().m_Randomly);

    std::vector<int> given;
    for (int id = 0; id < 4; ++id)
    {
        const PNJ& pnj = *m_World.Pnj(id);
        given.push_back(pnj.GetLuggageId());
        const Luggage& luggage = *m_World.m_Luggages->GetLuggage(pnj.GetLuggageId());
        // The link must hold in both directions: the passenger knows its piece, and the piece
        // knows its passenger.
        EXPECT_EQ(luggage.GetPNJId(), id);
        EXPECT_EQ(luggage.GetEntity().GetParent(), &pnj.GetEntity());
        EXPECT_EQ(luggage.GetEntity().GetPosition(), pnj.GetEntity().GetPosition());
        EXPECT_FALSE(luggage.GetEntity().IsActiveSelf());
    }
    EXPECT_EQ(given, GetParam().m_Luggage);
    // An empty list at the end shows that each of the four pieces was handed out and none was left
    // behind.
    EXPECT_EQ(m_World.m_Luggages->GetLuggagesToGiveCount(), 0u);
}

// True takes the list in order; false draws a position each time (the flag reads the other way round).
INSTANTIATE_TEST_SUITE_P(Flags, PNJManagerPairingTest,
                         testing::Values(PairingCase{true, {3, 3, 3, 3}, {0, 1, 2, 3}},
                                         PairingCase{false, {3, 0, 1, 0}, {3, 0, 2, 1}}));

TEST_F(PNJManagerTest, TheFrontPassengerOffersItsLuggageOnItsLine)
{
    m_World.Build({1, 1});
    m_World.BuildDay();
    const int luggageId = m_World.Pnj(1)->GetLuggageId();

    m_World.m_Manager->ArrivedAtRankZero(1);

    EXPECT_EQ(m_World.Pnj(1)->GetState(), State::WAITING);
    EXPECT_EQ(m_World.Pnj(0)->GetState(), State::ARRIVING);
    const DropZone& zone = *m_World.Line(1)->m_DropZone;
    EXPECT_TRUE(zone.m_HasLuggage);
    EXPECT_EQ(zone.m_LuggageId, luggageId);
    const Luggage& luggage = *m_World.m_Luggages->GetLuggage(luggageId);
    EXPECT_TRUE(luggage.GetEntity().IsActiveSelf());
    EXPECT_EQ(luggage.GetLineId(), 1);
    EXPECT_FALSE(m_World.Line(0)->m_DropZone->m_HasLuggage);
}

TEST_F(PNJManagerTest, AnUnknownPassengerAtTheFrontChangesNothing)
{
    m_World.Build({1, 1});
    m_World.BuildDay();

    // Ids here are 0 and 1, so 2 is one past the end and -1 is below the start.
    m_World.m_Manager->ArrivedAtRankZero(2);
    m_World.m_Manager->ArrivedAtRankZero(-1);

    for (int id = 0; id < 2; ++id)
        EXPECT_EQ(m_World.Pnj(id)->GetState(), State::ARRIVING);
    for (int line = 0; line < 2; ++line)
        EXPECT_FALSE(m_World.Line(line)->m_DropZone->m_HasLuggage);
}

TEST_F(PNJManagerTest, TheCounterShowsThePassengersStillToJudge)
{
    m_World.Build({1, 3});
    m_World.BuildDay();
    ASSERT_EQ(m_World.Counter(), "4");

    LuggageManager::onLuggageSend.Raise(m_World.Pnj(0)->GetLuggageId(), 0, Result::LUGGAGE_OK_SEND);
    EXPECT_EQ(m_World.Counter(), "3");
    // Passenger 2 is settled while 1 is still waiting, so verdicts need not follow id order.
    // Refusing good luggage is a mistake: it counts as not ok, yet still lowers the counter and
    // adds to the passengers done.
    LuggageManager::onLuggageSend.Raise(m_World.Pnj(2)->GetLuggageId(), 2, Result::LUGGAGE_OK_NOTSEND);

    EXPECT_EQ(m_World.Counter(), "2");
    EXPECT_EQ(m_World.m_Manager->GetNbPNJOk(), 1);
    EXPECT_EQ(m_World.m_Manager->GetNbPNJNotOk(), 1);
    EXPECT_EQ(m_World.m_Game->GetNbPNJDoneForTheDay(), 2);
    EXPECT_EQ(m_World.m_Manager->GetPolicemanCount(), 0u);
}

TEST_F(PNJManagerTest, ATutorialDayCountsDownFromItsOwnPassengers)
{
    m_World.Build({1, 1});
    m_World.m_Manager->GenerateSpecificPnjCount(2);
    EXPECT_EQ(m_World.Counter(), "2");

    // The luggage id is not read by the settling.
    LuggageManager::onLuggageSend.Raise(0, 0, Result::LUGGAGE_OK_SEND);
    EXPECT_EQ(m_World.Counter(), "1");
    LuggageManager::onLuggageSend.Raise(1, 1, Result::LUGGAGE_NOTOK_NOTSEND);
    EXPECT_EQ(m_World.Counter(), "0");
}

// What each verdict does to its passenger.
struct VerdictCase
{
    Result m_Result;
    State m_State;
    int m_Ok;
    int m_NotOk;
    bool m_Arrest;
};

class PNJManagerVerdictTest : public testing::TestWithParam<VerdictCase>
{
protected:
    PnjWorld m_World;
};

TEST_P(PNJManagerVerdictTest, SettlesThePassengerOnce)
{
    const VerdictCase& verdict = GetParam();
    m_World.Build({1, 1});
    m_World.BuildDay();
    PNJ& pnj = *m_World.Pnj(0);
    m_World.m_Manager->ArrivedAtRankZero(0);
    // Paused on purpose, so that the later check on IsPaused proves that settling the verdict
    // starts the walker again.
    pnj.GetNodeAgent()->PausePath();

    m_World.m_Manager->LuggageSended(pnj.GetLuggageId(), 0, verdict.m_Result);

    // -1 means the passenger no longer holds any piece.
    EXPECT_EQ(pnj.GetLuggageId(), -1);
    EXPECT_EQ(pnj.GetState(), verdict.m_State);
    EXPECT_EQ(m_World.m_Manager->GetNbPNJOk(), verdict.m_Ok);
    EXPECT_EQ(m_World.m_Manager->GetNbPNJNotOk(), verdict.m_NotOk);
    const PathData& path = *m_World.Line(0)->m_Path;
    const NodeAgent& walker = *pnj.GetNodeAgent();
    EXPECT_EQ(walker.m_NodePath.m_Path, verdict.m_Arrest ? path.m_ArrestPath : path.m_ValidatePath);
    EXPECT_FALSE(walker.IsPaused());
    EXPECT_EQ(m_World.m_Manager->GetPolicemanCount(), verdict.m_Arrest ? 1u : 0u);
    EXPECT_EQ(m_World.Counter(), "1");
    EXPECT_EQ(m_World.m_Game->GetNbPNJDoneForTheDay(), 1);
    // Only the passenger judged moves on.
    EXPECT_EQ(m_World.Pnj(1)->GetState(), State::ARRIVING);
}

// Sending good luggage and refusing bad luggage are the two right verdicts. Only the second
// arrests the passenger; wrongly refused good luggage still lets its owner leave by the normal
// exit.
INSTANTIATE_TEST_SUITE_P(Results, PNJManagerVerdictTest,
                         testing::Values(VerdictCase{Result::LUGGAGE_OK_SEND, State::LEAVE, 1, 0, false},
                                         VerdictCase{Result::LUGGAGE_NOTOK_SEND, State::LEAVE, 0, 1, false},
                                         VerdictCase{Result::LUGGAGE_OK_NOTSEND, State::LEAVE, 0, 1, false},
                                         VerdictCase{Result::LUGGAGE_NOTOK_NOTSEND, State::ARRESTED, 1, 0,
                                                     true}));

TEST_F(PNJManagerTest, ARightRefusalSendsOnePolicemanOnTheSameSideAsItsPassenger)
{
    m_World.Build({1, 3});
    m_World.BuildDay();
    // A policeman that draws its offset from -1 to 1 (the shipped one keeps to its path's centre).
    m_World.m_Manager->m_PolicemenPrefab = {m_World.Inline("test/Policeman", nlohmann::json::parse(R"({
        "id": "c", "components": [
            {"type": "NodeAgent", "m_Speed": 3, "m_MinMaxPathOffset": [-1, 2]},
            {"type": "Policeman", "m_NodeAgent": {"ref": "c"}}]})"))};
    // Policeman template, then its offset.
    m_World.m_Scene.GetRandom().ScriptRange({0, -1});

    m_World.m_Manager->LuggageSended(0, 2, Result::LUGGAGE_NOTOK_NOTSEND);
    m_World.m_Manager->LuggageSended(0, 3, Result::LUGGAGE_NOTOK_NOTSEND);

    ASSERT_EQ(m_World.m_Manager->GetPolicemanCount(), 2u);
    const Desk& desk = *m_World.m_Lines->m_CurrentDesk->GetComponent<Desk>();
    const Policeman* first = m_World.m_Manager->GetPoliceman(2);
    const Policeman* second = m_World.m_Manager->GetPoliceman(3);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    for (int id : {2, 3})
    {
        const Policeman& policeman = *m_World.m_Manager->GetPoliceman(id);
        EXPECT_EQ(policeman.GetRelatedPNJId(), id);
        EXPECT_EQ(policeman.GetEntity().GetParent(), nullptr);
        EXPECT_EQ(policeman.GetNodeAgent()->m_NodePath.m_Path, desk.m_PolicemanPathToFollowNodes);
        EXPECT_EQ(policeman.GetEntity().GetPosition(),
                  desk.m_PolicemanPathToFollowNodes[0]->GetEntity().GetPosition());
        // The passenger and its policeman must end up with equal offsets, whatever number was
        // drawn, so that they walk on the same side of their paths.
        EXPECT_EQ(m_World.Pnj(id)->GetNodeAgent()->GetPathOffset(),
                  policeman.GetNodeAgent()->GetPathOffset());
    }
    // Only the first policeman's offset is scripted, to -1. The second is drawn freely, which is
    // why the loop compares it with its passenger and not with a fixed number.
    EXPECT_EQ(first->GetNodeAgent()->GetPathOffset(), -1);
    EXPECT_EQ(m_World.m_Manager->GetNbPNJOk(), 2);
}

TEST_F(PNJManagerTest, RemovesThePolicemenButKeepsTheirEntries)
{
    m_World.Build({1, 3});
    m_World.BuildDay();
    m_World.m_Manager->LuggageSended(0, 1, Result::LUGGAGE_NOTOK_NOTSEND);
    m_World.m_Manager->LuggageSended(0, 2, Result::LUGGAGE_NOTOK_NOTSEND);

    // Called twice before a tick, then again once the objects are gone: repeated calls must do no
    // harm in either situation.
    m_World.m_Manager->DestroyPolicemen();
    m_World.m_Manager->DestroyPolicemen();
    m_World.Tick(0.05f);
    m_World.m_Manager->DestroyPolicemen();
    m_World.Tick(0.05f);

    EXPECT_EQ(m_World.m_Manager->GetPoliceman(1), nullptr);
    EXPECT_EQ(m_World.m_Manager->GetPoliceman(2), nullptr);
    // The count covers entries, not living policemen, so it stays at 2 although both lookups now
    // return null.
    EXPECT_EQ(m_World.m_Manager->GetPolicemanCount(), 2u);
    EXPECT_TRUE(m_World.m_Scene.FindObjectsOfType<Policeman>().empty());
    // The arrested passengers are still there, and relaying to a policeman that is gone does nothing.
    m_World.m_Manager->PNJReachScoldingPoint(1);
    EXPECT_NE(m_World.Pnj(1), nullptr);
}

TEST_F(PNJManagerTest, StopsListeningToVerdictsWhenRemoved)
{
    m_World.Build({1, 1});
    m_World.BuildDay();
    PNJ* pnj = m_World.Pnj(0);
    const int luggage = pnj->GetLuggageId();

    m_World.m_Manager->Destroy();
    m_World.Tick(0.05f);
    // The event is static and outlives the manager, so a subscription left behind would still be
    // called here. The passenger keeping its piece and a done count of 0 show that nobody reacted.
    LuggageManager::onLuggageSend.Raise(luggage, 0, Result::LUGGAGE_OK_SEND);

    EXPECT_EQ(pnj->GetLuggageId(), luggage);
    EXPECT_EQ(m_World.m_Game->GetNbPNJDoneForTheDay(), 0);
}

// Which verdicts pay the avatar, and how much: the passenger's own multiplier and its line's desk step.
struct GoldCase
{
    Result m_Result;
    bool m_Earns;
};

class PNJManagerGoldTest : public testing::TestWithParam<GoldCase>
{
protected:
    PnjWorld m_World;
};

TEST_P(PNJManagerGoldTest, ARightVerdictPaysThePassengersAndItsLinesMultipliers)
{
    m_World.Build({1, 1});
    engine::Scene& scene = m_World.m_Scene;
    scene.BeginBuild();
    GoldManager& gold = scene.CreateEntity("Gold").AddComponent<GoldManager>();
    AirportManager& airport = scene.CreateEntity("Airport").AddComponent<AirportManager>();
    airport.m_LuggageBasePrice = 10;
    engine::Entity& avatar = scene.CreateEntity("Avatar");
    PlayerGold& coins = avatar.AddComponent<PlayerGold>();
    coins.m_AnimDelay = 0.f;
    avatar.AddComponent<Player>().m_Gold = &coins;
    scene.EndBuild();
    m_World.BuildDay();
    // Passenger 1 stands in line 1, whose first desk step pays 1.5.
    PNJ& pnj = *m_World.Pnj(1);
    ASSERT_EQ(pnj.GetLine(), 1);
    pnj.m_GoldMultiplier = 3.f;

    m_World.m_Manager->LuggageSended(pnj.GetLuggageId(), 1, GetParam().m_Result);
    // Twenty ticks of 0.05 s leave one second for the payment to arrive before the gold is read.
    m_World.Tick(0.05f, 20);

    // The expected sum comes from GoldManager::Earning itself, fed with base price 10, the
    // passenger's 3 and the line's 1.5. The test therefore checks which inputs count, not the
    // formula.
    const int earning = GoldManager::Earning(airport.GetCurrentMultiplier(), 10, 3.f, 1.5f);
    // Were the earning 0, a paid and an unpaid verdict would look the same and the check below
    // would prove nothing.
    ASSERT_GT(earning, 0);
    EXPECT_EQ(gold.GetGoldAmount(), GetParam().m_Earns ? earning : 0);
}

// The paying verdicts are the same two that count as ok when a passenger is settled; a mistake in
// either direction earns nothing.
INSTANTIATE_TEST_SUITE_P(Results, PNJManagerGoldTest,
                         testing::Values(GoldCase{Result::LUGGAGE_OK_SEND, true},
                                         GoldCase{Result::LUGGAGE_NOTOK_SEND, false},
                                         GoldCase{Result::LUGGAGE_OK_NOTSEND, false},
                                         GoldCase{Result::LUGGAGE_NOTOK_NOTSEND, true}));

} // namespace
