/*
 * Drives the phase machine through a day and checks which authored screens are shown, hidden or
 * left alone at each step. Each test starts in MAIN_MENU, moves on with ChangePhase or PlayTheDay,
 * then reads the screens through Instance() and their events through the ViewEvents members.
 * Visibility gives the end state; the event logs also reveal a screen that was hidden and shown
 * again on the way. The two bars come up when the start-of-day card closes, not when GAME begins,
 * so a test that needs them has to close that card first.
 */
#include "UITestFixture.h"

#include "game/core/UIBinding.h"
#include "game/economy/UpgradeView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/ProgressionView.h"
#include "game/ui/StartDayView.h"
#include "game/ui/TopView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bagcheck_test::UITestFixture;
using bagcheck_test::ViewEvents;

namespace
{

// The authored screens and their binding, with the phase machine and the save store; the first frame
// starts the day in MAIN_MENU.
class UIBindingTest : public UITestFixture
{
protected:
    UIBindingTest()
    {
        // The level has to be in the store before the first frame starts the day, since the main
        // menu shows it as "DAY 7".
        m_Store.SetInt("Level", 7);
        BuildScreens(true);
        Frames(1);
    }

    // Twenty frames of 0.02 s run 0.4 s of game time, so callers see settled screens and not a
    // fade half done.
    void ChangePhase(GamePhase _Phase)
    {
        FSMManager::Instance()->ChangePhase(_Phase);
        Frames(20); // every fade is over
    }

    // From MAIN_MENU into GAME with the start-of-day card closed.
    void PlayTheDay()
    {
        ChangePhase(GamePhase::GAME);
        StartDayView::Instance()->OnClose();
        Frames(20);
    }

    // As members, the recorders subscribe before the constructor body builds the screens, so
    // events from the build and the first frame are logged too.
    ViewEvents<MainMenuView> m_Menu;
    ViewEvents<StartDayView> m_StartDay;
    ViewEvents<ProgressionView> m_RuleBar;
    ViewEvents<TopView> m_TopBar;
};

TEST_F(UIBindingTest, TheDayStartsOnTheMainMenuWithTheStoredDay)
{
    EXPECT_TRUE(MainMenuView::Instance()->IsVisible());
    EXPECT_EQ(MainMenuView::Instance()->m_LevelText->m_Text, "DAY 7");
    EXPECT_FALSE(StartDayView::Instance()->IsVisible());
    EXPECT_FALSE(ProgressionView::Instance()->IsVisible());
    EXPECT_FALSE(TopView::Instance()->IsVisible());
}

TEST_F(UIBindingTest, GameSwapsTheMainMenuForTheStartOfDayCard)
{
    ChangePhase(GamePhase::GAME);
    EXPECT_FALSE(MainMenuView::Instance()->IsVisible());
    EXPECT_TRUE(StartDayView::Instance()->IsVisible());
    EXPECT_FALSE(ProgressionView::Instance()->IsVisible());
    EXPECT_FALSE(TopView::Instance()->IsVisible());
}

TEST_F(UIBindingTest, ClosingTheStartOfDayCardShowsTheRuleBarAndTopBarOnce)
{
    PlayTheDay();
    EXPECT_FALSE(StartDayView::Instance()->IsVisible());
    EXPECT_TRUE(ProgressionView::Instance()->IsVisible());
    EXPECT_TRUE(TopView::Instance()->IsVisible());
    EXPECT_EQ(m_RuleBar.Count("OnShow"), 1);
    EXPECT_EQ(m_TopBar.Count("OnShow"), 1);

    // Shown and closed again later in the day: nothing more.
    StartDayView::Instance()->Show();
    Frames(20);
    StartDayView::Instance()->OnClose();
    Frames(20);
    EXPECT_EQ(m_RuleBar.Count("OnShow"), 1);
    EXPECT_EQ(m_TopBar.Count("OnShow"), 1);
}

// OnHide comes as the card starts to fade out: the bars fade in meanwhile.
TEST_F(UIBindingTest, TheBarsFadeInWhileTheCardFadesOut)
{
    ChangePhase(GamePhase::GAME);
    StartDayView::Instance()->OnClose();
    // No frame has run since OnClose, so the bar's OnShow has to be raised inside that call.
    EXPECT_EQ(m_RuleBar.m_Log, (std::vector<std::string>{"OnShow"}));
    EXPECT_TRUE(ProgressionView::Instance()->IsInTransition());
    EXPECT_TRUE(StartDayView::Instance()->IsInTransition());
}

TEST_F(UIBindingTest, UpgradeHidesTheRuleBarButKeepsTheTopBar)
{
    PlayTheDay();
    ChangePhase(GamePhase::UPGRADE);
    EXPECT_FALSE(ProgressionView::Instance()->IsVisible());
    EXPECT_TRUE(TopView::Instance()->IsVisible());
    // Visibility alone would also pass if the bar had been hidden and shown again; a count of zero
    // rules that out.
    EXPECT_EQ(m_TopBar.Count("OnHide"), 0);
    EXPECT_TRUE(UpgradeView::Instance()->IsVisible());
}

TEST_F(UIBindingTest, UnlockHidesTheTopBar)
{
    PlayTheDay();
    ChangePhase(GamePhase::UPGRADE);
    ChangePhase(GamePhase::UNLOCK);
    EXPECT_FALSE(UpgradeView::Instance()->IsVisible());
    EXPECT_FALSE(TopView::Instance()->IsVisible());
    EXPECT_FALSE(ProgressionView::Instance()->IsVisible());
    EXPECT_FLOAT_EQ(TopView::Instance()->m_Group->m_Alpha, 0.f);
}

TEST_F(UIBindingTest, NextDayChangesNoScreen)
{
    PlayTheDay();
    ChangePhase(GamePhase::UPGRADE);
    // The logs only grow, so an equal total means that none of these three screens raised an
    // event.
    const std::size_t before = m_TopBar.m_Log.size() + m_RuleBar.m_Log.size() + m_Menu.m_Log.size();
    ChangePhase(GamePhase::NEXT_DAY);
    EXPECT_EQ(m_TopBar.m_Log.size() + m_RuleBar.m_Log.size() + m_Menu.m_Log.size(), before);
    EXPECT_TRUE(TopView::Instance()->IsVisible());
}

TEST_F(UIBindingTest, AGoneBindingNoLongerDrivesTheScreens)
{
    ChangePhase(GamePhase::GAME);
    m_Scene.FindObjectOfType<UIBinding>()->Destroy();
    Frames(1);
    StartDayView::Instance()->OnClose();
    ChangePhase(GamePhase::MAIN_MENU);
    // The card still closes and the phase still changes, but with the binding gone neither brings
    // up a bar or the main menu.
    EXPECT_FALSE(ProgressionView::Instance()->IsVisible());
    EXPECT_FALSE(TopView::Instance()->IsVisible());
    EXPECT_FALSE(MainMenuView::Instance()->IsVisible());
}

} // namespace
