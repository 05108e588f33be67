// The end of the day in words: the banner counts the day's verdicts and the gold they brought, and
// says what to do next, from the last verdict until the next day.

#include "UITestFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "game/economy/GoldManager.h"
#include "game/luggage/LuggageManager.h"
#include "game/ui/DayCompleteView.h"
#include "game/ui/MistakeView.h"
#include "game/ui/RuleWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using bagcheck_test::UITestFixture;
using Result = LuggageManager::LuggageResult;

class DayCompleteViewTest : public UITestFixture
{
protected:
    void SetUp() override
    {
        BuildScreens(true);
        m_Scene.CreateEntity("Gold").AddComponent<GoldManager>();
        Frames(2);
        m_View = DayCompleteView::Instance();
        m_Fsm = FSMManager::Instance();
        ASSERT_TRUE(m_View && m_Fsm && GoldManager::Instance());
    }

    std::vector<std::string> Shown() const
    {
        return {m_View->m_ScoreText->m_Text, m_View->m_GoldText->m_Text, m_View->m_NextStepText->m_Text};
    }

    DayCompleteView* m_View = nullptr;
    FSMManager* m_Fsm = nullptr;
};

TEST_F(DayCompleteViewTest, TheLastVerdictBringsTheDaysCountAndTheGoldItEarned)
{
    m_Fsm->ChangePhase(GamePhase::GAME);
    Frames(2);
    EXPECT_FALSE(m_View->IsVisible()) << "nothing is said while the day is played";
    for (const Result result :
         {Result::LUGGAGE_OK_SEND, Result::LUGGAGE_NOTOK_NOTSEND, Result::LUGGAGE_OK_NOTSEND,
          Result::LUGGAGE_NOTOK_SEND, Result::LUGGAGE_OK_SEND})
        LuggageManager::onLuggageSend.Raise(0, 0, result);
    GoldManager::Instance()->ChangeGoldAmount(25);
    m_Fsm->ChangePhase(GamePhase::UPGRADE);
    Frames(20);
    EXPECT_TRUE(m_View->IsVisible());
    EXPECT_FALSE(m_View->IsInTransition());
    // Without an airport to pay, only the upgrades are left to do.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"3 RIGHT \u00b7 2 WRONG", "+25 GOLD",
                                                 "Buy upgrades at the desk, then tap NEXT DAY."}));
    // The last coins land after the day ended; paying later does not take them back.
    GoldManager::Instance()->ChangeGoldAmount(5);
    Frames(1);
    EXPECT_EQ(Shown()[1], "+30 GOLD");
    GoldManager::Instance()->ChangeGoldAmount(-20);
    Frames(1);
    EXPECT_EQ(Shown()[1], "+30 GOLD");
    // A few seconds on, only the next step is left, in a slimmer card at the same place.
    EXPECT_FALSE(m_View->IsCompact());
    EXPECT_EQ(m_View->m_Details->m_Alpha, 1.f);
    const engine::Rect full = m_View->m_Card->GetCanvasRect();
    Frames(200);
    EXPECT_TRUE(m_View->IsCompact());
    EXPECT_EQ(m_View->m_Details->m_Alpha, 0.f);
    const engine::Rect compact = m_View->m_Card->GetCanvasRect();
    EXPECT_FLOAT_EQ(compact.m_Max.y, full.m_Max.y);
    EXPECT_LT(compact.GetSize().y, full.GetSize().y * 0.6f);
    const engine::Rect next =
        m_View->m_NextStepText->GetEntity().GetComponent<engine::RectTransform>()->GetCanvasRect();
    EXPECT_GE(next.m_Min.y, compact.m_Min.y);
    EXPECT_LE(next.m_Max.y, compact.m_Max.y);
    m_Fsm->ChangePhase(GamePhase::NEXT_DAY);
    Frames(20);
    EXPECT_FALSE(m_View->IsVisible());
}

TEST_F(DayCompleteViewTest, ADayStartsItsCountFromNothing)
{
    // Gold brought in from earlier days is not this day's.
    GoldManager::Instance()->ChangeGoldAmount(100);
    LuggageManager::onLuggageSend.Raise(0, 0, Result::LUGGAGE_OK_SEND);
    m_Fsm->ChangePhase(GamePhase::GAME);
    LuggageManager::onLuggageSend.Raise(1, 1, Result::LUGGAGE_OK_NOTSEND);
    m_Fsm->ChangePhase(GamePhase::UPGRADE);
    Frames(20);
    EXPECT_EQ(Shown()[0], "0 RIGHT \u00b7 1 WRONG");
    EXPECT_EQ(Shown()[1], "+0 GOLD");
}

// A wrong last verdict: its mistake card comes up, the day ends, and only then is the verdict heard.
TEST_F(DayCompleteViewTest, AWrongLastVerdictIsCountedAndItsCardReadFirst)
{
    MistakeView* mistake = MistakeView::Instance();
    ASSERT_NE(mistake, nullptr);
    m_Fsm->ChangePhase(GamePhase::GAME);
    LuggageManager::onLuggageSend.Raise(0, 0, Result::LUGGAGE_OK_SEND);
    mistake->Show();
    m_Fsm->ChangePhase(GamePhase::UPGRADE);
    LuggageManager::onLuggageSend.Raise(1, 1, Result::LUGGAGE_NOTOK_SEND);
    Frames(300);
    EXPECT_FALSE(m_View->IsVisible()) << "the banner would lie under the mistake card";
    mistake->Hide();
    Frames(20);
    EXPECT_TRUE(m_View->IsVisible());
    EXPECT_EQ(Shown()[0], "1 RIGHT \u00b7 1 WRONG");
    // Its few seconds of details count from when it shows.
    EXPECT_FALSE(m_View->IsCompact());
}

TEST(DayCompleteViewLines, TheNextStepNamesTheAirportOnlyWhileThereIsOneToPay)
{
    EXPECT_EQ(DayCompleteView::NextStepLine(true),
              "Pay the airport for the next check, or buy upgrades at the desk, then tap NEXT DAY.");
    EXPECT_EQ(DayCompleteView::NextStepLine(false), "Buy upgrades at the desk, then tap NEXT DAY.");
    // While the tutorial keeps the upgrades locked for the airport's first coin.
    EXPECT_EQ(DayCompleteView::NextStepLine(true, true),
              "Pay the airport first: walk into its glowing zone. Then buy upgrades and tap NEXT DAY.");
}

TEST(RuleWordsSentence, SaysWhatTheBagShouldHaveBeenFromTheRulesItBroke)
{
    const struct
    {
        std::vector<std::string> m_Broken;
        const char* m_Sentence;
    } cases[] = {
        {{}, "This bag breaks no rule: it should have been sent on."},
        {{"NO RED"}, "This bag breaks the rule NO RED: it should have been refused."},
        {{"NO RED", "MAX SIZE 40"},
         "This bag breaks the rules NO RED and MAX SIZE 40: it should have been refused."},
        {{"NO RED", "ONLY TOKYO", "NO WEAPON"},
         "This bag breaks the rules NO RED, ONLY TOKYO and NO WEAPON: it should have been refused."},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(RuleWords::MistakeSentence(entry.m_Broken), entry.m_Sentence);
}

class RuleWordsTest : public UITestFixture
{
};

TEST_F(RuleWordsTest, EachKindIsDescribedAsItsTilesReadIt)
{
    const struct
    {
        const char* m_Asset;
        int m_Value;
        const char* m_Words;
    } cases[] = {
        {"data/chara/Color", 3, "NO YELLOW"},           {"data/chara/Shape", 2, "NO DUFFEL"},
        {"data/chara/Destination", 2, "ONLY NEW YORK"}, {"data/chara/Size", 40, "MAX SIZE 40"},
        {"data/chara/Weight", 7, "MAX WEIGHT 7"},       {"data/chara/Drugs", 1, "NO DRUGS"},
        {"data/chara/Heat", 0, "NO HIDDEN PERSON"},     {"data/chara/Weapon", 1, "NO WEAPON"},
    };
    for (const auto& entry : cases)
    {
        engine::ContentError error;
        const engine::AssetRef<LuggageChara> authored =
            m_Library->LoadAsset<LuggageChara>(entry.m_Asset, error);
        ASSERT_TRUE(authored) << error.ToString();
        const std::shared_ptr<LuggageChara> rule = authored->Clone();
        rule->SetValue(entry.m_Value);
        EXPECT_EQ(RuleWords::Describe(*rule), entry.m_Words) << entry.m_Asset;
    }
}

} // namespace
