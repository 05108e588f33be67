/*
 * Builds the authored screens into a scene and drives them as a player would, through Show calls,
 * generated rules and taps. Screens are reached through their Instance, while the fixture supplies
 * frames, taps and rules whose widgets show plain numbers. ScreensTest builds the screens without
 * managers, so a test that needs the phase machine adds it. MistakeTest adds a fixed set of day
 * rules, and two parameterized suites run the same checks on a pair of screens. State set by a
 * call is mostly checked at once, whereas taps, fades and the removal of old children need frames
 * to run.
 */
#include "UITestFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRaycaster.h"
#include "game/economy/UpgradeView.h"
#include "game/ui/FailureView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/MistakeView.h"
#include "game/ui/ProgressionView.h"
#include "game/ui/StartDayView.h"
#include "game/ui/SuccessView.h"
#include "game/ui/TopView.h"
#include "game/ui/TransitionView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using bagcheck_test::UITestFixture;
using bagcheck_test::ViewEvents;
using engine::Entity;
using Names = std::vector<std::string>;

namespace
{

class ScreensTest : public UITestFixture
{
protected:
    // The base fixture is constructed first, so its content library and scene are ready when
    // BuildScreens runs.
    ScreensTest() : m_UI(BuildScreens()) {}

    // The button among the screen's descendants.
    template <class T> Entity& ButtonOf()
    {
        // The extra "template" keyword is needed because the type of the entity depends on T;
        // without it the "<" would parse as a comparison.
        engine::Button* button =
            T::Instance()->GetEntity().template GetComponentInChildren<engine::Button>(true);
        EXPECT_NE(button, nullptr);
        return button->GetEntity();
    }

    template <class T> void ShowFully()
    {
        // Show only starts the screen's appearance. The 20 frames of 0.02 s give it 0.4 s, so that
        // a tap meets a screen that takes input.
        T::Instance()->Show();
        Frames(20);
    }

    Entity& m_UI;
};

// Must return void, because ASSERT_* leaves the function by a plain return. A failed assert ends
// the check of this one screen only; the calling test goes on to the next, and the type name in
// the message tells which one failed.
template <class T> void ExpectHidden()
{
    T* view = T::Instance();
    ASSERT_NE(view, nullptr) << engine::TypeNameOf<T>();
    ASSERT_TRUE(view->m_Group) << engine::TypeNameOf<T>();
    // The flag alone would not do: a group left with some alpha would still be drawn, and one that
    // still blocks input would swallow presses meant for what lies below.
    EXPECT_FALSE(view->IsVisible());
    EXPECT_FLOAT_EQ(view->m_Group->m_Alpha, 0.f) << engine::TypeNameOf<T>();
    EXPECT_FALSE(view->m_Group->m_BlocksInput) << engine::TypeNameOf<T>();
    EXPECT_FALSE(view->m_Group->m_Interactable) << engine::TypeNameOf<T>();
}

TEST_F(ScreensTest, EveryScreenIsThereOnceWithItsGroupAndStartsHidden)
{
    ExpectHidden<MainMenuView>();
    ExpectHidden<StartDayView>();
    ExpectHidden<ProgressionView>();
    ExpectHidden<MistakeView>();
    ExpectHidden<TopView>();
    ExpectHidden<TransitionView>();
    ExpectHidden<SuccessView>();
    ExpectHidden<FailureView>();
    // Nothing of a hidden screen stops a press.
    EXPECT_TRUE(engine::UIRaycaster::RaycastAll(m_Scene, {540.f, 960.f}).empty());
}

TEST_F(ScreensTest, OnDaySevenTheMainMenuReadsDay7)
{
    // No frame runs after Show, so the text and the visible state must both be set within the
    // call.
    MainMenuView::Instance()->Show(7);
    ASSERT_TRUE(MainMenuView::Instance()->m_LevelText);
    EXPECT_EQ(MainMenuView::Instance()->m_LevelText->m_Text, "DAY 7");
    EXPECT_TRUE(MainMenuView::Instance()->IsVisible());
}

TEST_F(ScreensTest, ThePlayButtonStartsTheGame)
{
    // The fixture built the screens without managers. The phase machine gets one frame to start
    // before the menu is shown, so that the tap is what moves it to GAME.
    FSMManager& fsm = m_Scene.CreateEntity("Managers").AddComponent<FSMManager>();
    Frames(1);
    ShowFully<MainMenuView>();
    TapOn(ButtonOf<MainMenuView>());
    EXPECT_EQ(fsm.CurrentPhase(), GamePhase::GAME);
}

// The start-of-day card and the rule bar list the day's rules in the same way.
class RuleListTest : public ScreensTest, public testing::WithParamInterface<const char*>
{
protected:
    // Both screens take the same RuleMap, so each test below is written once and the parameter
    // picks the screen.
    void Generate(const RuleMap& _Rules)
    {
        if (IsStartDay())
            StartDayView::Instance()->GenerateRulesUI(_Rules);
        else
            ProgressionView::Instance()->GenerateRulesUI(_Rules);
    }
    Entity& List() const
    {
        return IsStartDay() ? *StartDayView::Instance()->m_RulesParent
                            : *ProgressionView::Instance()->m_RulesParent;
    }
    // The parameter is a C string; making a std::string of it compares the text and not the
    // pointers.
    bool IsStartDay() const { return std::string(GetParam()) == "StartDayView"; }
};

TEST_P(RuleListTest, ThreeRulesGiveWidgetsWithSeparatorsBetween)
{
    Generate(MakeRules({10, 20, 30}));
    // Separators stand only between widgets, so n rules give 2n - 1 children: 3 rules give 5. The
    // parentheses around Names keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(DescribeChildren(List()), (Names{"10", "Separator", "20", "Separator", "30"}));
}

TEST_P(RuleListTest, OneRuleGivesOneWidget)
{
    Generate(MakeRules({42}));
    EXPECT_EQ(DescribeChildren(List()), (Names{"42"}));
}

TEST_P(RuleListTest, NoRulesGiveNothing)
{
    Generate(MakeRules({}));
    // The empty list is its own case, as 2n - 1 does not hold for 0: no widget and no stray
    // separator may appear.
    EXPECT_EQ(List().GetChildCount(), 0u);
}

// The list's layout keeps the widgets apart, in order, inside the screen.
TEST_P(RuleListTest, TheWidgetsDoNotOverlapAndStayOnScreen)
{
    // No frame runs between filling the list and measuring it, so the canvas rects must already
    // follow the new children.
    Generate(MakeRules({10, 20, 30}));
    const engine::Rect screen{{0.f, 0.f}, {1080.f, 1920.f}};
    std::vector<engine::Rect> rects;
    for (std::size_t i = 0; i < List().GetChildCount(); ++i)
        rects.push_back(List().GetChild(i)->GetComponent<engine::RectTransform>()->GetCanvasRect());
    for (std::size_t i = 0; i < rects.size(); ++i)
    {
        // The far corner is drawn in by a thousandth, so a widget that ends exactly on the
        // screen's edge still counts as inside.
        EXPECT_TRUE(screen.Contains(rects[i].m_Min) && screen.Contains(rects[i].m_Max - engine::Vec2(1e-3f)))
            << i;
        if (i == 0)
            continue;
        // Canvas y grows upwards, so in a list running down each item's top must be at or below
        // the bottom of the one before. The rule bar runs along x instead. Separators are among
        // the rects and must keep clear as well.
        if (IsStartDay())
            EXPECT_LE(rects[i].m_Max.y, rects[i - 1].m_Min.y) << "top to bottom, " << i;
        else
            EXPECT_GE(rects[i].m_Min.x, rects[i - 1].m_Max.x) << "left to right, " << i;
    }
}

// The lambda puts the screen's name into the test's name in place of an index. GoogleTest accepts
// only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Screens, RuleListTest, testing::Values("StartDayView", "ProgressionView"),
                         [](const testing::TestParamInfo<const char*>& _Info)
                         { return std::string(_Info.param); });

TEST_F(ScreensTest, TutorialMarksAreMadeInOrderAndErasedTogether)
{
    ProgressionView& bar = *ProgressionView::Instance();
    // Erasing first makes the counts below start from an empty list.
    bar.ErasePicto();
    bar.InstantiatePicto({true, false, true});
    EXPECT_EQ(DescribeChildren(*bar.m_PictoContainer), (Names{"GoodMark", "BadMark", "GoodMark"}));
    EXPECT_EQ(bar.m_PictoList.size(), 3u);
    // A second call adds to the marks already there and does not replace them: 3 + 1 = 4.
    bar.InstantiatePicto({false});
    EXPECT_EQ(bar.m_PictoList.size(), 4u);
    bar.ErasePicto();
    EXPECT_TRUE(bar.m_PictoList.empty());
    // The list is empty as soon as ErasePicto returns, but the mark entities are only expected to
    // be gone from the container after a frame.
    Frames(1);
    EXPECT_EQ(bar.m_PictoContainer->GetChildCount(), 0u);
}

class MistakeTest : public ScreensTest
{
protected:
    // The day's rules are A = 1, B = 2 and C = 3. Luggage uses the same keys in the same order, so
    // {1, 5, 3} passes A and C and breaks B.
    MistakeTest() : m_DayRules(MakeRules({1, 2, 3})) {}

    // A piece's characteristics under the day's keys.
    RuleMap Luggage(const std::vector<int>& _Values) { return MakeRules(_Values); }

    MistakeView& View() const { return *MistakeView::Instance(); }

    RuleMap m_DayRules;
};

TEST_F(MistakeTest, EachRuleIsFollowedByItsMarkWithOneBandPerRule)
{
    // Each rule gives two children, its widget and then its mark. The widget shows the day's
    // number, 2, and not the piece's 5.
    View().GenerateRulesUI(m_DayRules, Luggage({1, 5, 3}));
    EXPECT_EQ(DescribeChildren(*View().m_RulesParent),
              (Names{"1", "RightMark", "2", "WrongMark", "3", "RightMark"}));
    EXPECT_EQ(DescribeChildren(*View().m_GradientParent), (Names{"Band", "Band", "Band"}));
}

TEST_F(MistakeTest, TwoMistakesInARowShowOnlyTheSecondPiecesMarks)
{
    View().GenerateRulesUI(m_DayRules, Luggage({1, 5, 3}));
    // The verdicts are the reverse of the first piece's, so any mark left over from the first call
    // would show in the list.
    View().GenerateRulesUI(m_DayRules, Luggage({9, 2, 9}));
    // At once, within the call: no frame has ended in between.
    EXPECT_EQ(DescribeChildren(*View().m_RulesParent),
              (Names{"1", "WrongMark", "2", "RightMark", "3", "WrongMark"}));
    EXPECT_EQ(DescribeChildren(*View().m_GradientParent), (Names{"Band", "Band", "Band"}));
    // Ending a frame must not take away the new children along with the old: 3 rules still give 6
    // entries.
    Frames(1);
    EXPECT_EQ(View().m_RulesParent->GetChildCount(), 6u);
}

TEST_F(MistakeTest, TheCardSaysInWordsWhatThePieceShouldHaveBeen)
{
    ASSERT_TRUE(View().m_ReasonText);
    // A piece that passes every rule was refused; one that breaks rules was sent on. Each card says
    // only its own piece's words.
    View().GenerateRulesUI(m_DayRules, Luggage({1, 2, 3}));
    EXPECT_EQ(View().m_ReasonText->m_Text, "This bag breaks no rule: it should have been sent on.");
    View().GenerateRulesUI(m_DayRules, Luggage({1, 5, 9}));
    // The text names the numbers that the rules ask for, 2 and 3, not the 5 and 9 that the piece
    // has.
    EXPECT_EQ(View().m_ReasonText->m_Text,
              "This bag breaks the rules NO 2 and NO 3: it should have been refused.");
}

TEST_F(MistakeTest, APieceWithoutTheRulesKindGetsAWrongMark)
{
    // The piece has only key A. B and C find nothing to compare with, and a missing characteristic
    // counts as a broken rule.
    RuleMap luggage;
    luggage.Add("A", MakeRule("A", 1));
    View().GenerateRulesUI(m_DayRules, luggage);
    EXPECT_EQ(DescribeChildren(*View().m_RulesParent),
              (Names{"1", "RightMark", "2", "WrongMark", "3", "WrongMark"}));
}

TEST_F(MistakeTest, NoDayRulesEmptyTheCard)
{
    // Fills the card first, so that the empty call has something to clear; both parents must be
    // empty before any frame runs.
    View().GenerateRulesUI(m_DayRules, Luggage({1, 2, 3}));
    View().GenerateRulesUI(RuleMap(), RuleMap());
    EXPECT_EQ(View().m_RulesParent->GetChildCount(), 0u);
    EXPECT_EQ(View().m_GradientParent->GetChildCount(), 0u);
}

TEST_F(MistakeTest, EachBandSitsBehindItsRulesWidgetAndMark)
{
    View().GenerateRulesUI(m_DayRules, Luggage({1, 5, 3}));
    Entity& rules = *View().m_RulesParent;
    Entity& bands = *View().m_GradientParent;
    for (std::size_t i = 0; i < bands.GetChildCount(); ++i)
    {
        const engine::Rect band = bands.GetChild(i)->GetComponent<engine::RectTransform>()->GetCanvasRect();
        // Band i belongs to children 2i and 2i + 1: band 1 must span children 2 and 3, the widget
        // "2" and its mark. Only x is compared, with a small allowance for rounding.
        for (std::size_t j : {2 * i, 2 * i + 1})
        {
            const engine::Rect item =
                rules.GetChild(j)->GetComponent<engine::RectTransform>()->GetCanvasRect();
            EXPECT_GE(item.m_Min.x, band.m_Min.x - 1e-3f) << i;
            EXPECT_LE(item.m_Max.x, band.m_Max.x + 1e-3f) << i;
        }
    }
}

// How far apart two drawn colours are, the first laid over the second: the largest channel's step.
float Step(const engine::Color& _Over, const engine::Color& _Under)
{
    float step = 0.f;
    // Laying a colour over another moves each channel by the difference times the upper alpha: a
    // difference of 0.5 at alpha 0.4 is a step of 0.2. The lower colour's alpha plays no part.
    for (int c = 0; c < 3; ++c)
        step = std::max(step, std::abs(_Over[c] - _Under[c]) * _Over.a);
    return step;
}

// The bands are seen on the white card, and the broken rule's band stands apart from the others.
TEST_F(MistakeTest, EachBandShowsItsRulesVerdictOnTheCard)
{
    View().GenerateRulesUI(m_DayRules, Luggage({1, 5, 3}));
    // The card's background is the Image on the parent of the rules list.
    const engine::Color card = View().m_RulesParent->GetParent()->GetComponent<engine::Image>()->m_Color;
    std::vector<engine::Color> tints;
    for (std::size_t i = 0; i < View().m_GradientParent->GetChildCount(); ++i)
    {
        const auto* image = View().m_GradientParent->GetChild(i)->GetComponentInChildren<engine::Image>(true);
        ASSERT_NE(image, nullptr);
        EXPECT_NE(image->m_Sprite, "ui/Gradient") << "a gradient fades into the card";
        EXPECT_GT(Step(image->m_Color, card), 0.1f) << i;
        tints.push_back(image->m_Color);
    }
    // An assert and not an expect, since the lines below index the tints.
    ASSERT_EQ(tints.size(), 3u);
    // Rules 1 and 3 both pass and must look alike; rule 2 is broken and must differ visibly from
    // them.
    EXPECT_EQ(tints[0], tints[2]);
    EXPECT_GT(Step(tints[1], tints[0]), 0.1f);
    // The same rule passed on the next piece gets the passing tint back.
    View().GenerateRulesUI(m_DayRules, Luggage({1, 2, 3}));
    EXPECT_EQ(View().m_GradientParent->GetChild(1)->GetComponentInChildren<engine::Image>(true)->m_Color,
              tints[0]);
}

// The day goes on while the card shows: it takes presses where it lies and nowhere else, and its
// close button hides it.
TEST_F(MistakeTest, TheCardBlocksPressesOnlyWhereItLies)
{
    View().GenerateRulesUI(m_DayRules, Luggage({1, 5, 3}));
    ShowFully<MistakeView>();
    // The card is the parent of the rules list, a smaller area than the whole screen. Its rect
    // serves directly for screen points, as it does in the fixture's TapOn.
    const engine::Rect card =
        View().m_RulesParent->GetParent()->GetComponent<engine::RectTransform>()->GetCanvasRect();
    EXPECT_NE(engine::UIRaycaster::Raycast(m_Scene, card.GetCenter()), nullptr);
    EXPECT_EQ(engine::UIRaycaster::Raycast(m_Scene, {540.f, card.m_Min.y - 50.f}), nullptr);
    EXPECT_EQ(engine::UIRaycaster::Raycast(m_Scene, {540.f, card.m_Max.y + 50.f}), nullptr);

    // Subscribed after the screen is fully shown, so the log holds only what the tap causes. The
    // exact match also means that no OnTransitionFinished comes within the tap's two frames.
    ViewEvents<MistakeView> events;
    TapOn(ButtonOf<MistakeView>());
    EXPECT_EQ(events.m_Log, (Names{"OnHide"}));
    EXPECT_FALSE(View().IsVisible());
}

// The last verdict of a day can be wrong just as the upgrade panel opens: the card must lie over the
// panel, or it could not be read or closed.
TEST_F(MistakeTest, TheCardLiesOverTheUpgradePanelAndClosesThere)
{
    View().GenerateRulesUI(m_DayRules, Luggage({1, 5, 3}));
    // The panel is shown before the card, as at the end of a day, and stays open under it.
    ShowFully<UpgradeView>();
    ShowFully<MistakeView>();
    const engine::Rect card =
        View().m_RulesParent->GetParent()->GetComponent<engine::RectTransform>()->GetCanvasRect();
    const engine::Graphic* hit = engine::UIRaycaster::Raycast(m_Scene, card.GetCenter());
    ASSERT_NE(hit, nullptr);
    // Both screens cover this point, so the front hit must belong to the card's screen for the
    // card to be on top.
    EXPECT_TRUE(hit->GetEntity().IsChildOf(&View().GetEntity())) << hit->GetEntity().GetName();

    TapOn(ButtonOf<MistakeView>());
    EXPECT_FALSE(View().IsVisible());
    // The tap must close the card alone and not reach the panel below.
    EXPECT_TRUE(UpgradeView::Instance()->IsVisible());
}

TEST_F(ScreensTest, TheCloseButtonOfTheStartOfDayCardHidesIt)
{
    ShowFully<StartDayView>();
    ViewEvents<StartDayView> events;
    TapOn(ButtonOf<StartDayView>());
    EXPECT_EQ(events.m_Log, (Names{"OnHide"}));
    EXPECT_FALSE(StartDayView::Instance()->IsVisible());
}

// The joystick reads the pointer itself; the rule bar must not make a press anywhere on the play field
// count as a press on the interface, or the avatar would never start walking.
TEST_F(ScreensTest, TheRuleBarAndTopBarLeaveTheFieldFreeForTheJoystick)
{
    // The bar is filled first, because its widgets and separators could catch presses too.
    ProgressionView::Instance()->GenerateRulesUI(MakeRules({10, 20, 30}));
    ShowFully<ProgressionView>();
    ShowFully<TopView>();
    // The middle of the field, a point near the bottom and one in the top left corner, where a
    // full-screen or bar-wide graphic would be hit.
    for (const engine::Vec2& point :
         {engine::Vec2(540.f, 960.f), engine::Vec2(540.f, 150.f), engine::Vec2(100.f, 1850.f)})
        EXPECT_EQ(engine::UIRaycaster::Raycast(m_Scene, point), nullptr) << point.x << ", " << point.y;
    ASSERT_TRUE(ProgressionView::Instance()->m_Joystick);
    EXPECT_NE(ProgressionView::Instance()->m_Joystick->GetEntity().GetComponent<engine::RectTransform>(),
              nullptr);
}

TEST_F(ScreensTest, TheTopBarShowsGoldAndPassengers)
{
    TopView& top = *TopView::Instance();
    // Both setters are used while the bar is hidden and must write the text at once. Gold is a
    // number shown as plain digits, the passenger count a ready-made text.
    top.SetGold(1234);
    top.SetPNJCount("7");
    ASSERT_TRUE(top.m_Gold && top.m_PNJCount);
    EXPECT_EQ(top.m_Gold->m_Text, "1234");
    EXPECT_EQ(top.m_PNJCount->m_Text, "7");
}

TEST_F(ScreensTest, TheTransitionCoverHidesEverythingBelowWhileShown)
{
    ShowFully<MainMenuView>();
    ShowFully<TransitionView>();
    const engine::Graphic* hit = engine::UIRaycaster::Raycast(m_Scene, {540.f, 960.f});
    ASSERT_NE(hit, nullptr);
    // The hit must be the cover's own root entity, not a child, and not the menu shown before it.
    EXPECT_EQ(&hit->GetEntity(), &TransitionView::Instance()->GetEntity());
}

class ContinueButtonTest : public ScreensTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(ContinueButtonTest, LoadsTheGameSceneAtTheEndOfTheFrame)
{
    std::vector<std::string> loads;
    // This builder takes the place of real loading: it notes the requested scene's name, builds
    // nothing and returns true.
    m_Scene.SetBuilder(
        [&loads](engine::Scene&, const std::string& _Name)
        {
            loads.push_back(_Name);
            return true;
        });
    const bool success = std::string(GetParam()) == "SuccessView";
    if (success)
        ShowFully<SuccessView>();
    else
        ShowFully<FailureView>();
    // TapOn runs a frame for the press and one for the release, so a load put off to the end of
    // the frame has happened when it returns.
    TapOn(success ? ButtonOf<SuccessView>() : ButtonOf<FailureView>());
    // The exact match also rules out a second load from the same tap.
    EXPECT_EQ(loads, (Names{"Game"}));
}

INSTANTIATE_TEST_SUITE_P(Endings, ContinueButtonTest, testing::Values("SuccessView", "FailureView"),
                         [](const testing::TestParamInfo<const char*>& _Info)
                         { return std::string(_Info.param); });

} // namespace
