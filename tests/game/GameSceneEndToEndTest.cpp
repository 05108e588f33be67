#include "core/GameSceneRig.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/LuggageManager.h"
#include "game/tutorial/TutoData.h"
#include "game/tutorial/TutoManager.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/MistakeView.h"
#include "game/ui/ProgressionView.h"
#include "game/ui/StartDayView.h"
#include "game/ui/TopView.h"
#include "game/ui/UIRule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using bagcheck_test::GameSceneRig;
using testing::ElementsAre;
using testing::IsEmpty;
using Result = LuggageManager::LuggageResult;
using Names = std::vector<std::string>;

constexpr float c_Frame = 1.f / 60.f;
// A tall phone, narrower than the design, so that canvas units and pixels differ.
const engine::Vec2 c_Screen{720.f, 1600.f};

// A child described by its widget class or, for the rest, its name.
Names Describe(const engine::Entity& _Parent)
{
    Names names;
    for (std::size_t i = 0; i < _Parent.GetChildCount(); ++i)
    {
        const engine::Entity& child = *_Parent.GetChild(i);
        names.push_back(child.GetComponent<UIRule>() ? "Rule" : child.GetName());
    }
    return names;
}

// The player's first day, played on the real scene through the same input path as a person, from a store
// that holds nothing yet.
class GameSceneEndToEndTest : public testing::Test
{
protected:
    GameSceneEndToEndTest()
    {
        m_Rig.Scene().GetInput().SetScreenSize(c_Screen);
        m_Results = LuggageManager::onLuggageSend.Subscribe([this](int _Id, int, Result _Result)
                                                            { m_Verdicts.emplace_back(_Id, _Result); });
        m_MistakeShows = MistakeView::OnShow.Subscribe([this] { ++m_MistakeShown; });
    }
    ~GameSceneEndToEndTest() override
    {
        LuggageManager::onLuggageSend.Unsubscribe(m_Results);
        MistakeView::OnShow.Unsubscribe(m_MistakeShows);
    }

    // Frames until the screen's fade is over (a few more than it takes, never endlessly).
    template <class T> void WaitForFade()
    {
        for (int i = 0; i < 120 && T::Instance()->IsInTransition(); ++i)
            m_Rig.Tick(c_Frame);
        ASSERT_FALSE(T::Instance()->IsInTransition()) << engine::TypeNameOf<T>();
    }

    // Whether the screen is on display and takes presses.
    template <class T> static bool IsUp()
    {
        const T* view = T::Instance();
        return view->IsVisible() && !view->IsInTransition() && view->m_Group->m_Alpha == 1.f &&
               view->m_Group->m_Interactable && view->m_Group->m_BlocksInput;
    }
    template <class T> static bool IsDown()
    {
        const T* view = T::Instance();
        return !view->IsVisible() && view->m_Group->m_Alpha == 0.f && !view->m_Group->m_Interactable;
    }

    // A press and a release, one frame each, at the centre of the screen's button in screen pixels.
    template <class T> void TapButtonOf()
    {
        const engine::Button* button =
            T::Instance()->GetEntity().template GetComponentInChildren<engine::Button>();
        ASSERT_NE(button, nullptr) << engine::TypeNameOf<T>();
        const auto* rect = button->GetEntity().template GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        ASSERT_NE(rect->GetCanvas(), nullptr);
        const engine::Vec2 point = rect->GetCanvas()->CanvasToScreen(rect->GetCanvasRect().GetCenter());
        ASSERT_TRUE(point.x > 0.f && point.x < c_Screen.x && point.y > 0.f && point.y < c_Screen.y)
            << "the button lies off the screen at " << point.x << ", " << point.y;
        engine::Input& input = m_Rig.Scene().GetInput();
        input.PressPrimary(point);
        m_Rig.Tick(c_Frame);
        input.ReleasePrimary(point);
        m_Rig.Tick(c_Frame);
    }

    GameSceneRig m_Rig;
    std::vector<std::pair<int, Result>> m_Verdicts;
    int m_MistakeShown = 0;

private:
    engine::SubscriptionId m_Results = 0;
    engine::SubscriptionId m_MistakeShows = 0;
};

TEST_F(GameSceneEndToEndTest, TheOpeningDayFromTheMainMenuToTheNextDay)
{
    engine::LogCapture log;
    ASSERT_TRUE(m_Rig.LoadGameNow()) << (m_Rig.Library().GetLastError()
                                             ? m_Rig.Library().GetLastError()->ToString()
                                             : "");
    m_Rig.Tick(c_Frame);

    // Day 1 is the opening tutorial: its one rule and its two pieces, one passing and one not.
    GameManager& game = *GameManager::Instance();
    ASSERT_TRUE(game.MustUseTuto());
    ASSERT_NE(game.GetCurrentTuto(), nullptr);
    EXPECT_EQ(game.GetCurrentTuto()->GetAssetPath(), "data/tutorials/Opening");
    EXPECT_TRUE(TutoManager::Instance()->IsTutoOnGoing());
    ASSERT_EQ(game.GetRules().Count(), 1u);
    const LuggageChara& rule = *game.GetRules().Find("Chara_Shape");
    EXPECT_EQ(rule.GetValue(), 2);
    LuggageManager& luggage = *LuggageManager::Instance();
    ASSERT_EQ(luggage.GetLuggageCount(), 2u);
    std::vector<int> good;
    std::vector<int> bad;
    for (int id = 0; id < 2; ++id)
    {
        const LuggageChara* shape = luggage.GetLuggage(id)->GetChara().Find("Chara_Shape");
        ASSERT_NE(shape, nullptr) << id;
        (rule.Evaluate(*shape) ? good : bad).push_back(id);
    }
    ASSERT_EQ(good.size(), 1u);
    ASSERT_EQ(bad.size(), 1u);

    // The main menu reads the day and, once faded in, takes the tap on its play button.
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::MAIN_MENU);
    WaitForFade<MainMenuView>();
    EXPECT_EQ(MainMenuView::Instance()->m_LevelText->m_Text, "DAY 1");
    EXPECT_TRUE(IsUp<MainMenuView>());
    TapButtonOf<MainMenuView>();
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::GAME);

    // The start-of-day card lists the rule; its close button brings the rule bar and the top bar.
    WaitForFade<StartDayView>();
    EXPECT_TRUE(IsUp<StartDayView>());
    EXPECT_TRUE(IsDown<MainMenuView>());
    EXPECT_THAT(Describe(*StartDayView::Instance()->m_RulesParent), ElementsAre("Rule"));
    EXPECT_THAT(Describe(*ProgressionView::Instance()->m_RulesParent), ElementsAre("Rule"));
    EXPECT_FALSE(ProgressionView::Instance()->IsVisible());
    EXPECT_FALSE(TopView::Instance()->IsVisible());
    TapButtonOf<StartDayView>();
    WaitForFade<StartDayView>();
    WaitForFade<ProgressionView>();
    WaitForFade<TopView>();
    EXPECT_TRUE(IsDown<StartDayView>());
    EXPECT_TRUE(IsUp<ProgressionView>());
    EXPECT_TRUE(IsUp<TopView>());
    EXPECT_TRUE(IsDown<MistakeView>());

    // The bad piece sent on brings the mistake card with its wrong mark.
    luggage.CheckBagage(bad[0], true);
    EXPECT_EQ(m_MistakeShown, 1);
    WaitForFade<MistakeView>();
    EXPECT_TRUE(IsUp<MistakeView>());
    EXPECT_THAT(Describe(*MistakeView::Instance()->m_RulesParent), ElementsAre("Rule", "WrongMark"));
    EXPECT_EQ(MistakeView::Instance()->m_GradientParent->GetChildCount(), 1u);
    TapButtonOf<MistakeView>();
    WaitForFade<MistakeView>();
    EXPECT_TRUE(IsDown<MistakeView>());

    // The good piece sent on shows nothing.
    luggage.CheckBagage(good[0], true);
    m_Rig.Tick(c_Frame, 30);
    EXPECT_EQ(m_MistakeShown, 1);
    EXPECT_TRUE(IsDown<MistakeView>());
    EXPECT_THAT(m_Verdicts, ElementsAre(std::make_pair(bad[0], Result::LUGGAGE_NOTOK_SEND),
                                        std::make_pair(good[0], Result::LUGGAGE_OK_SEND)));
    // Both passengers are settled: the day moves to its upgrades, the rule bar goes and the top bar stays.
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::UPGRADE);
    EXPECT_TRUE(IsDown<ProgressionView>());
    EXPECT_TRUE(IsUp<TopView>());

    // The next day is stored and built afresh: day 2 is no tutorial day.
    FSMManager::Instance()->ChangePhase(GamePhase::NEXT_DAY);
    EXPECT_EQ(m_Rig.Store().GetInt("Level"), 2);
    EXPECT_EQ(m_Rig.Store().GetInt("Tuto_Chara_Shape"), 1);
    m_Rig.Tick(c_Frame);
    EXPECT_EQ(m_Rig.Scene().GetLoadCount(), 2);
    m_Rig.Tick(c_Frame);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_FALSE(GameManager::Instance()->MustUseTuto());
    EXPECT_EQ(GameManager::Instance()->GetCurrentTuto(), nullptr);
    EXPECT_FALSE(TutoManager::Instance()->IsTutoOnGoing());
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::MAIN_MENU);
    WaitForFade<MainMenuView>();
    EXPECT_EQ(MainMenuView::Instance()->m_LevelText->m_Text, "DAY 2");
    // The two kinds unlocked from the start are both the day's rules, listed with a separator between.
    Names keys;
    for (const auto& [key, each] : GameManager::Instance()->GetRules())
        keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre("Chara_Shape", "Chara_Color"));
    EXPECT_THAT(Describe(*StartDayView::Instance()->m_RulesParent), ElementsAre("Rule", "Separator", "Rule"));
    EXPECT_EQ(LuggageManager::Instance()->GetLuggageCount(),
              static_cast<std::size_t>(GameManager::Instance()->GetNbPNJForTheDay()))
        << "one piece per passenger of the day";

    EXPECT_THAT(log.Texts(engine::LogLevel::ERROR), IsEmpty());
    EXPECT_THAT(log.Texts(engine::LogLevel::WARNING), IsEmpty());
}

} // namespace
