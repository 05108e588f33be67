#include "SimDayRig.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/luggage/LuggageManager.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJLine.h"
#include "game/player/Player.h"
#include "game/stations/DisplaySize.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoData.h"
#include "game/tutorial/TutoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using bagcheck_sim_test::SimDayRig;
using Result = LuggageManager::LuggageResult;

bool IsRight(Result _Result)
{
    return _Result == Result::LUGGAGE_OK_SEND || _Result == Result::LUGGAGE_NOTOK_NOTSEND;
}

class BotDayTest : public testing::Test
{
protected:
    BotDayTest()
    {
        m_Subscription = LuggageManager::onLuggageSend.Subscribe(
            [this](int _Id, int, Result _Result) {
                m_Verdicts.push_back({_Id, _Result});
            });
    }
    ~BotDayTest() override { LuggageManager::onLuggageSend.Unsubscribe(m_Subscription); }

    struct Verdict
    {
        int m_Luggage;
        Result m_Result;
    };

    // An ordinary day of four passengers at the airport level that brings the size gauge, just reached:
    // the size is the day's first rule, so every piece must go through the gauge before its belt.
    void SetUpOrdinaryDay()
    {
        m_Rig.Store().SetInt("Tuto_Chara_Shape", 1);
        m_Rig.Store().SetInt("NbRankInLine_0", 4);
        m_Rig.Store().SetInt("AirportLvl", 2);
        m_Rig.Store().SetString("UnlockedCheck", "Chara_Size");
    }

    // A desk has a piece waiting to be taken.
    static bool AnotherDeskOffers()
    {
        for (const auto& [index, line] : LineManager::Instance()->GetLines())
            if (const DropZone* zone = line ? line->m_DropZone.Get() : nullptr; zone && zone->HasLuggage())
                return true;
        return false;
    }

    SimDayRig m_Rig;
    std::vector<Verdict> m_Verdicts;

private:
    engine::SubscriptionId m_Subscription = 0;
};

struct AccuracyCase
{
    double m_Accuracy;
    std::uint64_t m_Seed;
};

class BotAccuracyTest : public BotDayTest, public testing::WithParamInterface<AccuracyCase>
{
};

// The bot's chance of the right verdict decides every piece: always right at 1, never at 0 (a wrong
// verdict opens the mistake screen, which the bot closes to play on). Each piece is measured at the
// gauge the day's size rule needs, and the day ends once every passenger is judged.
TEST_P(BotAccuracyTest, JudgesEveryPieceThroughTheMachinesWithTheGivenAccuracy)
{
    SetUpOrdinaryDay();
    engine::LogCapture log;
    ASSERT_TRUE(m_Rig.Load(GetParam().m_Accuracy, GetParam().m_Seed));
    int measured = 0;
    bool wasMeasuring = false;
    const bool ended = m_Rig.PlayUntil([] { return SimDayRig::InPhase(GamePhase::UPGRADE); }, 300.0,
                                       [&]
                                       {
                                           const DisplaySize* gauge =
                                               m_Rig.Scene().FindObjectOfType<DisplaySize>();
                                           const bool measuring = gauge && gauge->IsAnalyzing();
                                           measured += measuring && !wasMeasuring ? 1 : 0;
                                           wasMeasuring = measuring;
                                       });
    ASSERT_TRUE(ended) << "the bot was " << m_Rig.GetBot().GetActivity();

    const GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->MustUseTuto());
    EXPECT_TRUE(game->GetRules().Contains("Chara_Size"));
    const int passengers = game->GetNbPNJForTheDay();
    EXPECT_EQ(passengers, 4);
    ASSERT_EQ(static_cast<int>(m_Verdicts.size()), passengers);
    EXPECT_EQ(measured, passengers);
    for (const Verdict& verdict : m_Verdicts)
        EXPECT_EQ(IsRight(verdict.m_Result), GetParam().m_Accuracy >= 1.0) << "luggage " << verdict.m_Luggage;
    EXPECT_TRUE(log.Texts(engine::LogLevel::ERROR).empty());
}

INSTANTIATE_TEST_SUITE_P(Accuracy, BotAccuracyTest,
                         testing::Values(AccuracyCase{1.0, 1}, AccuracyCase{1.0, 29}, AccuracyCase{0.0, 5},
                                         AccuracyCase{0.0, 41}));

// The opening tutorial opens one zone at a time: the bot takes each piece at the first line, puts it on
// the belt the step names, then pays into the airport's zone, which passes the step to the next day.
TEST_F(BotDayTest, PlaysTheOpeningTutorialThroughItsSteps)
{
    ASSERT_TRUE(m_Rig.Load(0.0, 3));
    const auto step = []
    {
        const TutoManager* tuto = TutoManager::Instance();
        if (!tuto || !tuto->GetCurrentTuto())
            return -1;
        const auto& steps = tuto->GetCurrentTuto()->m_TutoSteps;
        const int index = tuto->GetCurrentStep();
        return index < static_cast<int>(steps.size()) ? static_cast<int>(steps[index].m_Step) : -1;
    };
    const bool reached =
        m_Rig.PlayUntil([&] { return step() == static_cast<int>(TutoData::Step::NEXT_DAY); }, 120.0);
    ASSERT_TRUE(reached) << "the bot was " << m_Rig.GetBot().GetActivity() << " at step " << step();
    ASSERT_TRUE(GameManager::Instance()->MustUseTuto());
    // The tutorial's belts take only the piece its step names, so even a bot that is always wrong
    // gives the right verdicts here.
    ASSERT_EQ(m_Verdicts.size(), 2u);
    EXPECT_EQ(m_Verdicts[0].m_Result, Result::LUGGAGE_OK_SEND);
    EXPECT_EQ(m_Verdicts[1].m_Result, Result::LUGGAGE_NOTOK_NOTSEND);
    EXPECT_GT(m_Rig.Store().GetInt("GoldSpent_Airport", 0) + m_Rig.Store().GetInt("AirportLvl", 0), 0)
        << "the airport's zone was paid into";
}

// A piece that leaves the hands on the way to a belt, in a machine walked through by accident, is not
// forgotten for the next desk's piece (which that machine would then refuse while it holds the first):
// the bot takes it back once the machine gives it out, and every passenger of both desks is judged.
TEST_F(BotDayTest, TakesBackAPiecePutDownInAMachineOnTheWayToABelt)
{
    SetUpOrdinaryDay();
    m_Rig.Store().SetInt("NEW_LINE", 2);
    m_Rig.Store().SetInt("NbRankInLine_1", 3);
    ASSERT_TRUE(m_Rig.Load(1.0, 3));
    ASSERT_GE(LineManager::Instance()->GetLines().size(), 2u) << "a day of two desks";
    bool detoured = false;
    bool measuredOnTheWay = false;
    const bool ended = m_Rig.PlayUntil(
        [] { return SimDayRig::InPhase(GamePhase::UPGRADE); }, 400.0,
        [&]
        {
            const Player* player = Player::Instance();
            const DisplaySize* gauge = m_Rig.Scene().FindObjectOfType<DisplaySize>();
            measuredOnTheWay = measuredOnTheWay || (detoured && gauge && gauge->IsAnalyzing());
            if (detoured || !player || !player->IsHoldingALuggage() || !gauge || gauge->IsAnalyzing() ||
                m_Rig.GetBot().GetActivity().find("belt") == std::string::npos || !AnotherDeskOffers())
                return;
            // Well out of the gauge's zone, then stepped into it: the piece goes in there instead of
            // onto the belt.
            const DropZone* zone = gauge->m_DropZone.Get();
            const engine::Vec3 in = zone ? zone->GetEntity().GetPosition() : engine::Vec3(0.f);
            if (!zone || glm::length(player->GetEntity().GetPosition() - in) < 3.f)
                return;
            Player::Instance()->GetEntity().SetPosition(in);
            detoured = true;
        });
    ASSERT_TRUE(detoured) << "a piece was on its way to a belt";
    EXPECT_TRUE(measuredOnTheWay) << "the piece went into the gauge";
    ASSERT_TRUE(ended) << "the bot was " << m_Rig.GetBot().GetActivity();
    EXPECT_EQ(static_cast<int>(m_Verdicts.size()), GameManager::Instance()->GetNbPNJForTheDay());
    for (const Verdict& verdict : m_Verdicts)
        EXPECT_TRUE(IsRight(verdict.m_Result)) << "luggage " << verdict.m_Luggage;
}

} // namespace
