/*
 * Checks the arithmetic of upgrade records and then the path of a purchase through manager, view,
 * gold and store. The first suites test single records: price, formatted value, validation and
 * step limit. The IncrementalTest fixture serves records made in code to an EconomyWorld, listens
 * to the manager's announcements and reads the buttons back. A successful tap raises the stored
 * step, takes the gold, announces the new step and refreshes the prices. The tutorial tests raise
 * a static event, which outlives the world of a single test.
 */
#include "EconomyWorld.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/economy/IncrementalButton.h"
#include "game/economy/IncrementalData_BuyLine.h"
#include "game/tutorial/TutoManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using bagcheck_test::EconomyWorld;
using bagcheck_test::Record;

// The price is the base times the factor raised to the step, rounded up: 100 x 1.5^3 is 337.5 and
// gives 338, and 20 x 1.5^3 is 67.5 and gives 68.
struct PriceCase
{
    int m_BasePrice;
    float m_Factor;
    int m_Step;
    int m_Price;
};

class PriceTest : public testing::TestWithParam<PriceCase>
{
};

TEST_P(PriceTest, GrowsGeometricallyAndRoundsUp)
{
    const auto record = Record(0, "K", GetParam().m_BasePrice, GetParam().m_Factor);
    EXPECT_EQ(record->GetPrice(GetParam().m_Step), GetParam().m_Price);
}

// The last case computes 100 x 10^40, which even a float cannot hold. Converting such a value to
// int is undefined in C++, so the price has to be limited before the conversion.
INSTANTIATE_TEST_SUITE_P(Cases, PriceTest,
                         testing::Values(PriceCase{100, 1.5f, 0, 100}, PriceCase{100, 1.5f, 1, 150},
                                         PriceCase{100, 1.5f, 2, 225}, PriceCase{100, 1.5f, 3, 338},
                                         PriceCase{20, 1.5f, 3, 68}, PriceCase{7, 1.f, 9, 7},
                                         PriceCase{60, 2.f, 2, 240},
                                         // Far beyond 32 bits the price stays out of reach.
                                         PriceCase{100, 10.f, 40, std::numeric_limits<int>::max()}));

// The value is the base plus the offset times the step, put in place of each @. Base 1 and offset
// 0.5 give 2.5 at step 3, so "x@" reads "x2.5"; step 4 gives 3 and reads "x3", without a decimal
// point.
struct ValueCase
{
    int m_BaseValue;
    float m_Offset;
    std::string m_Format;
    int m_Step;
    std::string m_Text;
};

class ValueTest : public testing::TestWithParam<ValueCase>
{
};

TEST_P(ValueTest, PutsTheValueForEveryPlaceholderWithoutTrailingZeros)
{
    auto record = Record(0, "K", 10, 1.f);
    record->m_BaseValue = GetParam().m_BaseValue;
    record->m_ValueOffset = GetParam().m_Offset;
    record->m_ValueFormat = GetParam().m_Format;
    EXPECT_EQ(record->GetFormatedValue(GetParam().m_Step), GetParam().m_Text);
}

// 1000000 guards against a switch to exponent notation, "@/@" against replacing only the first
// placeholder, and "MORE" shows that a format without a placeholder comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueTest,
    testing::Values(ValueCase{1, 0.5f, "x@", 3, "x2.5"}, ValueCase{1, 0.5f, "x@", 4, "x3"},
                    ValueCase{1, 0.5f, "x@", 0, "x1"}, ValueCase{1, 0.1f, "@", 1, "1.1"},
                    ValueCase{2, 1.f, "@ LINES", 3, "5 LINES"}, ValueCase{0, 0.25f, "@/@", 1, "0.25/0.25"},
                    ValueCase{1000000, 0.f, "@", 0, "1000000"}, ValueCase{0, -1.25f, "@", 1, "-1.25"},
                    ValueCase{5, 1.f, "MORE", 2, "MORE"}));

TEST(IncrementalData, TheValueGrowsLinearlyPerStep)
{
    auto record = Record(0, "K", 10, 1.f);
    record->m_BaseValue = 2;
    record->m_ValueOffset = 0.75f;
    EXPECT_FLOAT_EQ(record->GetValue(0), 2.f);
    // 2 + 4 x 0.75 = 5.
    EXPECT_FLOAT_EQ(record->GetValue(4), 5.f);
}

TEST(IncrementalData, ARecordWithoutKeyIsRefused)
{
    auto record = Record(0, "", 10, 1.f);
    std::string error;
    EXPECT_FALSE(record->Validate(error));
    EXPECT_NE(error.find("m_Key"), std::string::npos);
    record->m_Key = "K";
    // -1 is the lowest value accepted and stands for no limit, so -2 is the first one refused.
    record->m_MaxStep = -2;
    // Emptied between the calls so that a message left by an earlier one cannot be taken for the
    // next result.
    error.clear();
    EXPECT_FALSE(record->Validate(error));
    record->m_MaxStep = -1;
    error.clear();
    EXPECT_TRUE(record->Validate(error)) << error;
}

// A step at or beyond the limit counts as max, so 4 of 3 is max too. A limit of 0 is reached
// before the first purchase, while -1 is not reached even at step 100000.
struct LimitCase
{
    int m_MaxStep;
    int m_Step;
    bool m_IsMax;
};

// The bool selects the kind of record. Combined with the six limits it gives twelve tests, which
// hold both kinds to the same rule.
class LimitTest : public testing::TestWithParam<std::tuple<bool, LimitCase>>
{
};

TEST_P(LimitTest, TheBaseKindAndTheLineKindStopAtTheirOwnMaxStep)
{
    const auto [isBuyLine, c] = GetParam();
    const std::shared_ptr<IncrementalData> record =
        isBuyLine
            ? std::shared_ptr<IncrementalData>(Record<IncrementalData_BuyLine>(0, "K", 10, 1.f, c.m_MaxStep))
            : Record(0, "K", 10, 1.f, c.m_MaxStep);
    EXPECT_EQ(record->IsMax(c.m_Step), c.m_IsMax);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LimitTest,
    testing::Combine(testing::Bool(), testing::Values(LimitCase{-1, 0, false}, LimitCase{-1, 100000, false},
                                                      LimitCase{3, 2, false}, LimitCase{3, 3, true},
                                                      LimitCase{3, 4, true}, LimitCase{0, 0, true})));

// The manager and its screen with records served in code.
class IncrementalTest : public testing::Test
{
protected:
    void Build(std::vector<std::shared_ptr<const engine::Asset>> _Records, int _Gold)
    {
        // The records have to be in place before Init asks for them.
        m_World.SetRecords(std::move(_Records));
        m_World.Build(_Gold);
        // Subscribes after the world has made its manager but before Init, because Init already
        // announces every upgrade and those calls would otherwise be missed.
        m_World.m_Incremental->onRefreshIncremental.Subscribe(
            [this](const std::string& _Key, int _Step, float _Value, bool _Unlocked) {
                m_Heard.push_back({_Key, _Step, _Value, _Unlocked});
            });
        m_World.m_Incremental->Init();
    }

    IncrementalButton& Button(std::size_t _Index) { return *m_World.m_View->m_Buttons.at(_Index).Get(); }
    std::string Name(std::size_t _Index) { return Button(_Index).m_NameText->m_Text; }
    std::string Price(std::size_t _Index) { return Button(_Index).m_PriceText->m_Text; }
    bool CanTap(std::size_t _Index) { return Button(_Index).m_Button->m_Interactable; }
    engine::Color Colour(std::size_t _Index) { return Button(_Index).m_ButtonBg->m_Color; }
    int Gold() const { return m_World.m_Gold->GetGoldAmount(); }

    // One announcement as it was received; m_Unlocked is true for a purchase and false for the
    // announcement at creation.
    struct Heard
    {
        std::string m_Key;
        int m_Step;
        float m_Value;
        bool m_Unlocked;
    };

    // Tests that need stored steps write them into its store before calling Build.
    EconomyWorld m_World;
    std::vector<Heard> m_Heard;
};

TEST_F(IncrementalTest, ButtonsFollowTheOrderAndTappingOneBuysItsOwnRecord)
{
    // Handed over as C, A, B; the first argument of Record sets the order of the buttons.
    Build({Record(2, "C", 10, 2.f), Record(0, "A", 30, 2.f), Record(1, "B", 20, 2.f)}, 1000);

    ASSERT_EQ(m_World.m_View->m_Buttons.size(), 3u);
    EXPECT_EQ(m_World.m_Records.m_Asked, std::vector<std::string>{"UpgradeLine"});
    EXPECT_EQ(Name(0), "Name A");
    EXPECT_EQ(Name(1), "Name B");
    EXPECT_EQ(Name(2), "Name C");
    EXPECT_EQ(Button(2).GetEntity().GetParent(), m_World.m_Container);
    EXPECT_EQ(Price(0), "30");
    EXPECT_EQ(Price(1), "20");
    // At creation every upgrade is announced, in order, as no purchase.
    ASSERT_EQ(m_Heard.size(), 3u);
    EXPECT_EQ(m_Heard[0].m_Key, "A");
    EXPECT_EQ(m_Heard[2].m_Key, "C");
    EXPECT_FALSE(m_Heard[1].m_Unlocked);
    // Drops the three announcements from creation so that the count below covers the tap alone.
    m_Heard.clear();

    Button(1).OnButtonTap();

    EXPECT_EQ(m_World.m_Store.GetInt("B", 0), 1);
    // HasKey tells a key that was never written from one stored as 0.
    EXPECT_FALSE(m_World.m_Store.HasKey("A"));
    EXPECT_FALSE(m_World.m_Store.HasKey("C"));
    // B costs 20, so 1000 becomes 980, and its next price is 20 x 2 = 40.
    EXPECT_EQ(Gold(), 980);
    ASSERT_EQ(m_Heard.size(), 1u);
    EXPECT_EQ(m_Heard[0].m_Key, "B");
    EXPECT_EQ(m_Heard[0].m_Step, 1);
    EXPECT_FLOAT_EQ(m_Heard[0].m_Value, 1.5f);
    EXPECT_TRUE(m_Heard[0].m_Unlocked);
    EXPECT_EQ(m_World.m_Incremental->m_StepUpData->m_Key, "B");
    // The buttons show the next prices.
    EXPECT_EQ(Price(1), "40");
    EXPECT_EQ(m_World.m_GoldText->m_Text, "980");
}

TEST_F(IncrementalTest, TheAnnouncementsAtCreationCarryTheStoredSteps)
{
    // Two stored steps make the price 30 x 2^2 = 120 and the value 1 + 2 x 0.5 = 2.
    m_World.m_Store.SetInt("A", 2);
    Build({Record(0, "A", 30, 2.f), Record(1, "B", 20, 2.f)}, 0);

    ASSERT_EQ(m_Heard.size(), 2u);
    EXPECT_EQ(m_Heard[0].m_Step, 2);
    EXPECT_FLOAT_EQ(m_Heard[0].m_Value, 2.f);
    EXPECT_EQ(m_Heard[1].m_Step, 0);
    EXPECT_FLOAT_EQ(m_World.m_Incremental->GetIncrementalValue("A"), 2.f);
    EXPECT_EQ(Price(0), "120");
}

TEST_F(IncrementalTest, ABalanceOfExactlyThePriceBuysAndLeavesNothing)
{
    Build({Record(0, "A", 150, 1.5f)}, 150);
    EXPECT_TRUE(CanTap(0));
    EXPECT_EQ(Colour(0), Button(0).m_ActiveColor);

    Button(0).OnButtonTap();
    EXPECT_EQ(Gold(), 0);
    // The default of -1 keeps a missing entry from passing as a stored balance of 0.
    EXPECT_EQ(m_World.m_Store.GetInt("Gold", -1), 0);
    EXPECT_EQ(Price(0), "225");
    EXPECT_FALSE(CanTap(0));
    EXPECT_EQ(Colour(0), Button(0).m_InactiveColor);
}

TEST_F(IncrementalTest, ATapOnATooDearUpgradeChangesNothing)
{
    Build({Record(0, "A", 150, 1.5f)}, 149);
    m_Heard.clear();

    // Calls the view directly instead of the button, so the refusal cannot depend on the button
    // being locked.
    m_World.m_View->OnButtonTap(0);
    EXPECT_EQ(Gold(), 149);
    EXPECT_FALSE(m_World.m_Store.HasKey("A"));
    EXPECT_TRUE(m_Heard.empty());
    EXPECT_EQ(Price(0), "150");
}

TEST_F(IncrementalTest, ThreeStepsOfThreeReadMaxAndCannotBeBoughtAgain)
{
    // The fifth argument is the step limit. The three purchases cost 10, 20 and 40, which leaves
    // 930.
    Build({Record(0, "A", 10, 2.f, 3)}, 1000);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NE(Price(0), "MAX");
        Button(0).OnButtonTap();
    }
    EXPECT_EQ(m_World.m_Store.GetInt("A", 0), 3);
    EXPECT_EQ(Gold(), 1000 - 10 - 20 - 40);
    EXPECT_EQ(Price(0), "MAX");
    EXPECT_FALSE(CanTap(0));
    EXPECT_EQ(Colour(0), Button(0).m_InactiveColor);

    // 930 gold would cover a fourth step at 80, so only the limit can refuse this tap.
    Button(0).OnButtonTap();
    EXPECT_EQ(m_World.m_Store.GetInt("A", 0), 3);
    EXPECT_EQ(Gold(), 930);
}

TEST_F(IncrementalTest, WithoutALimitAnUpgradeNeverReadsMax)
{
    // A factor of 1 keeps both prices at 1, so the 40 taps cost 40 gold and the balance never
    // stops them.
    Build({Record(0, "A", 1, 1.f), Record<IncrementalData_BuyLine>(1, "B", 1, 1.f)}, 1000);
    for (int i = 0; i < 20; ++i)
    {
        Button(0).OnButtonTap();
        Button(1).OnButtonTap();
    }
    EXPECT_EQ(m_World.m_Store.GetInt("A", 0), 20);
    EXPECT_EQ(m_World.m_Store.GetInt("B", 0), 20);
    EXPECT_EQ(Price(0), "1");
    EXPECT_EQ(Price(1), "1");
    EXPECT_TRUE(CanTap(1));
}

TEST_F(IncrementalTest, TheButtonsFollowGoldThatCameInSinceTheyWereMade)
{
    Build({Record(0, "A", 50, 1.f)}, 0);
    EXPECT_FALSE(CanTap(0));
    m_World.m_Gold->ChangeGoldAmount(50);
    EXPECT_TRUE(CanTap(0));

    m_World.m_Incremental->Refresh();
    EXPECT_TRUE(CanTap(0));
    // 49 is one short of the price of 50, so the button has to lock without a call to Refresh.
    m_World.m_Gold->ChangeGoldAmount(-1);
    EXPECT_FALSE(CanTap(0));
}

TEST_F(IncrementalTest, ADuplicateKeyIsReportedAndLeftOut)
{
    // The capture must exist before Build, since the duplicate is reported while the upgrades are
    // set up.
    engine::LogCapture log;
    Build({Record(0, "A", 10, 1.f), Record(1, "A", 99, 1.f), Record(2, "B", 20, 1.f)}, 0);

    ASSERT_EQ(m_World.m_View->m_Buttons.size(), 2u);
    // A price of 10 rather than 99 shows that the first record with the key is kept. B then moves
    // up to index 1, leaving no gap.
    EXPECT_EQ(Price(0), "10");
    EXPECT_EQ(Name(1), "Name B");
    EXPECT_EQ(log.Count(engine::LogLevel::ERROR,
                        "The upgrades test/A and test/A share the key 'A'; the second is left out. Give each "
                        "record of resources/UpgradeLine its own m_Key."),
              1);
}

TEST_F(IncrementalTest, BuildingAgainReplacesTheButtons)
{
    Build({Record(0, "A", 10, 1.f), Record(1, "B", 20, 1.f)}, 100);
    m_World.m_Incremental->Init();

    ASSERT_EQ(m_World.m_View->m_Buttons.size(), 2u);
    // Two children rather than four: the old buttons must already have left the container when
    // Init returns, as no tick runs in between.
    EXPECT_EQ(m_World.m_Container->GetChildCount(), 2u);
    m_World.m_View->OnButtonTap(1);
    EXPECT_EQ(m_World.m_Store.GetInt("B", 0), 1);
}

TEST_F(IncrementalTest, AnUnknownKeyHasNoValue)
{
    engine::LogCapture log;
    Build({Record(0, "A", 10, 1.f)}, 0);
    // An unknown key yields 0 and one logged error, so a caller gets a usable number instead of a
    // failure.
    EXPECT_FLOAT_EQ(m_World.m_Incremental->GetIncrementalValue("NOPE"), 0.f);
    EXPECT_EQ(log.Count(engine::LogLevel::ERROR, "No upgrade has the key 'NOPE'."), 1);
}

TEST_F(IncrementalTest, ThePanelOpensAndClosesAndTheNextDayButtonEndsTheDay)
{
    Build({Record(0, "A", 10, 1.f)}, 0);
    const engine::Entity& panel = *m_World.m_View->m_UpgradeLinePanel;
    EXPECT_FALSE(panel.IsActiveInHierarchy());
    m_World.m_View->ChangeUpgradeLinePanelVisibleState(true);
    EXPECT_TRUE(panel.IsActiveInHierarchy());
    m_World.m_View->ChangeUpgradeLinePanelVisibleState(false);
    EXPECT_FALSE(panel.IsActiveInHierarchy());

    m_World.m_View->OnNextDayBtnClick();
    EXPECT_EQ(m_World.m_Phases->CurrentPhase(), GamePhase::NEXT_DAY);
}

TEST_F(IncrementalTest, TheTutorialHidesTheNextDayButtonUntilItsLastStep)
{
    Build({}, 0);
    engine::Animator& animator = *m_World.m_View->m_NextDayTutoAnimator;

    // The event is static, so the test can raise it directly and the view reacts without a
    // tutorial being played.
    TutoManager::onTutoAdvance.Raise(TutoData::Step::UPGRADE_AIRPORT, nullptr);
    EXPECT_FALSE(m_World.m_NextDay->IsActiveInHierarchy());
    // The steps in between must neither bring the button back nor set off its animation.
    for (TutoData::Step other : {TutoData::Step::GET_LUGGAGE, TutoData::Step::CHECK_CHARA,
                                 TutoData::Step::LUGGAGE_OK, TutoData::Step::LUGGAGE_NOT_OK})
        TutoManager::onTutoAdvance.Raise(other, nullptr);
    EXPECT_FALSE(m_World.m_NextDay->IsActiveInHierarchy());
    EXPECT_EQ(animator.GetTriggerCount(), 0);

    TutoManager::onTutoAdvance.Raise(TutoData::Step::NEXT_DAY, nullptr);
    EXPECT_TRUE(m_World.m_NextDay->IsActiveInHierarchy());
    EXPECT_EQ(animator.GetState(), "Pulse");
}

TEST(UpgradeViewLifetime, StopsListeningToTheTutorialWhenDestroyed)
{
    EconomyWorld world;
    world.Build();
    world.m_View->GetEntity().Destroy();
    world.Tick();
    // The event outlives the view, so a subscription left behind would call into a destroyed
    // object. The check covers every subscriber, which means that views from earlier tests in the
    // same process must have let go as well.
    EXPECT_FALSE(TutoManager::onTutoAdvance.HasSubscribers());
}

} // namespace
