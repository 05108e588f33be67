/*
 * Plays days in the real game scene and checks what the end of a day, the reported moments and the
 * Space key change in the store and in the scene. A test first writes progress to the rig's store,
 * then StartGame loads the scene and plays the frame in which the day is built, so progress
 * written later would miss that day. Phase changes take effect at once, while a reload waits for
 * the end of the frame: one Tick swaps the scene and the next builds the new day. Manager
 * instances are replaced by a reload, so the helpers look them up on every call.
 */
#include "GameSceneRig.h"

#include "engine/analytics/MemoryAnalytics.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/tutorial/TutoManager.h"
#include "game/ui/MainMenuView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using bagcheck_test::GameSceneRig;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr float c_Frame = 0.02f;

// Every entry of the store, whichever its type.
std::map<std::string, std::pair<int, std::string>> Snapshot(const engine::MemoryKeyValueStore& _Store)
{
    // Each key is read both as a number and as text because Keys does not tell the type. The
    // unusual defaults keep a fallback from looking like a stored 0 or an empty text when two
    // snapshots are compared.
    std::map<std::string, std::pair<int, std::string>> entries;
    for (const std::string& key : _Store.Keys())
        entries[key] = {_Store.GetInt(key, INT_MIN), _Store.GetString(key, "\x01")};
    return entries;
}

// The real game scene, its first frame played: the day is built and the main menu is up.
class DayFlowTest : public testing::Test
{
protected:
    void StartGame()
    {
        // A failed ASSERT leaves StartGame but not the test that called it.
        ASSERT_TRUE(m_Rig.LoadGameNow());
        // The phase is first announced in this frame, not during the load; without it the menu
        // text and the day's rules would not be there yet.
        m_Rig.Tick(c_Frame);
        ASSERT_NE(GameManager::Instance(), nullptr);
    }

    // The listeners run inside ChangePhase, so their effects can be checked on the line after the
    // call, without a Tick.
    void Phase(GamePhase _Phase) { FSMManager::Instance()->ChangePhase(_Phase); }

    const std::vector<std::string>& Reports()
    {
        // The reference cast throws if the scene uses another kind of analytics. The list keeps
        // growing across reloads, so tests compare it whole or from a remembered size.
        return dynamic_cast<const engine::MemoryAnalytics&>(*m_Rig.Scene().GetAnalytics()).Reports();
    }

    std::optional<int> StoredInt(const std::string& _Key)
    {
        // Tells a key that was never written from one that holds a number, which GetInt alone
        // would hide behind its default.
        if (!m_Rig.Store().HasKey(_Key))
            return std::nullopt;
        return m_Rig.Store().GetInt(_Key);
    }

    std::string MenuText() const { return MainMenuView::Instance()->m_LevelText->m_Text; }

    GameSceneRig m_Rig;
};

// Where the stored progress stands when the day begins, and what the day's end leaves.
struct EndCase
{
    const char* m_Name;
    // Empty writes no level at all, which is how a first launch looks.
    std::optional<int> m_Level;
    bool m_TutoDone;
    bool m_TutorialDay;
    int m_NextLevel;
};

class EndOfDayTest : public DayFlowTest, public testing::WithParamInterface<EndCase>
{
};

TEST_P(EndOfDayTest, NextDayStoresTheDayAndLoadsTheGameAgainAtTheEndOfTheFrame)
{
    const EndCase& c = GetParam();
    if (c.m_Level)
        m_Rig.Store().SetInt("Level", *c.m_Level);
    if (c.m_TutoDone)
        m_Rig.Store().SetInt("Tuto_Chara_Shape", 1);
    engine::LogCapture log;
    StartGame();
    ASSERT_EQ(GameManager::Instance()->MustUseTuto(), c.m_TutorialDay);
    Phase(GamePhase::GAME);
    // Kept to compare addresses; it must not be dereferenced once the scene has been reloaded.
    const GameManager* day = GameManager::Instance();

    Phase(GamePhase::NEXT_DAY);

    // The number is stored during the phase change, before any Tick: a day that began with Level 4
    // already has 5 here.
    EXPECT_EQ(StoredInt("Level"), c.m_NextLevel);
    EXPECT_EQ(StoredInt("Tuto_Chara_Shape"), 1) << "the opening tutorial is done, however the day went";
    EXPECT_EQ(m_Rig.Scene().GetLoadCount(), 1) << "the scene stays until the frame ends";
    EXPECT_EQ(GameManager::Instance(), day);

    m_Rig.Tick(c_Frame);
    EXPECT_EQ(m_Rig.Scene().GetLoadCount(), 2);
    EXPECT_EQ(m_Rig.Scene().GetName(), "Game");
    // The reload has created new managers, but their day is built in the new scene's first frame,
    // so the menu text is read after this one.
    m_Rig.Tick(c_Frame);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(GameManager::Instance(), day);
    EXPECT_FALSE(GameManager::Instance()->MustUseTuto()) << "the next day is an ordinary day";
    EXPECT_EQ(MenuText(), "DAY " + std::to_string(c.m_NextLevel));
    EXPECT_EQ(StoredInt("Level"), c.m_NextLevel) << "building the next day stores no day";
    EXPECT_THAT(log.Texts(engine::LogLevel::ERROR), IsEmpty());
}

// A missing level counts as day one: FirstEver and DayOneStored both end with 2. The tutorial day
// follows from the missing tutorial flag, not from the day number, as day nine shows.
INSTANTIATE_TEST_SUITE_P(Days, EndOfDayTest,
                         testing::Values(EndCase{"FirstEver", std::nullopt, false, true, 2},
                                         EndCase{"DayOneStored", 1, false, true, 2},
                                         EndCase{"OrdinaryDayFour", 4, true, false, 5},
                                         // A later day whose opening tutorial was never stored as done.
                                         EndCase{"UnfinishedOpeningOnDayNine", 9, false, true, 10}),
                         [](const testing::TestParamInfo<EndCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

TEST_F(DayFlowTest, AnOrdinaryDayStoresNoTutorialAtItsEnd)
{
    m_Rig.Store().SetInt("Level", 3);
    m_Rig.Store().SetInt("Tuto_Chara_Shape", 1);
    StartGame();
    // Taken after the day is built, so whatever the start of the day writes is in both snapshots
    // and cannot blur the comparison.
    auto before = Snapshot(m_Rig.Store());

    Phase(GamePhase::NEXT_DAY);

    auto after = Snapshot(m_Rig.Store());
    // If the key were missing, the index would create an entry with 0 and this check would fail.
    // Level is then erased from both sides, as it is the one entry meant to differ.
    EXPECT_EQ(after["Level"].first, 4);
    after.erase("Level");
    before.erase("Level");
    EXPECT_EQ(after, before) << "only the day number changes";
}

TEST_F(DayFlowTest, TheAnalyticsHearTheFourMomentsOfEachDayInOrder)
{
    StartGame();
    EXPECT_THAT(Reports(), ElementsAre("main_menu_loaded"));

    Phase(GamePhase::GAME);
    EXPECT_THAT(Reports(), ElementsAre("main_menu_loaded", "level_started:1", "gameplay_started"));

    // The opening day has two passengers; the last one brings the upgrades, which report nothing.
    GameManager::Instance()->DoneWithAPnj();
    // The count reaches the day's two passengers inside this call, so the phase is already UPGRADE
    // on the next line.
    GameManager::Instance()->DoneWithAPnj();
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::UPGRADE);
    EXPECT_EQ(Reports().size(), 3u);

    Phase(GamePhase::NEXT_DAY);
    // The first frame ends with the reload and the second announces the main menu of day two; GAME
    // must come after both to keep the reports in order.
    m_Rig.Tick(c_Frame, 2);
    Phase(GamePhase::GAME);

    EXPECT_THAT(Reports(),
                ElementsAre("main_menu_loaded", "level_started:1", "gameplay_started", "level_completed",
                            "main_menu_loaded", "level_started:2", "gameplay_started"));
}

TEST_F(DayFlowTest, UnlockReportsNothing)
{
    StartGame();
    Phase(GamePhase::GAME);
    // The size is enough here, since the list is only expected not to grow.
    const std::size_t reports = Reports().size();

    Phase(GamePhase::UPGRADE);
    Phase(GamePhase::UNLOCK);

    EXPECT_EQ(Reports().size(), reports);
    EXPECT_EQ(m_Rig.Scene().GetLoadCount(), 1);
}

// Space builds the same day again, from any phase.
struct SpaceCase
{
    const char* m_Name;
    std::optional<int> m_Level;
    bool m_TutoDone;
    GamePhase m_Phase;
};

class SpaceKeyTest : public DayFlowTest, public testing::WithParamInterface<SpaceCase>
{
};

TEST_P(SpaceKeyTest, ReloadsTheSameDayAndStoresNothing)
{
    const SpaceCase& c = GetParam();
    if (c.m_Level)
        m_Rig.Store().SetInt("Level", *c.m_Level);
    if (c.m_TutoDone)
        m_Rig.Store().SetInt("Tuto_Chara_Shape", 1);
    StartGame();
    // Asking for MAIN_MENU again would announce it a second time, so that case stays in the phase
    // the load left it in.
    if (c.m_Phase != GamePhase::MAIN_MENU)
        Phase(c.m_Phase);
    const bool tutorialDay = GameManager::Instance()->MustUseTuto();
    const std::string menu = MenuText();
    m_Rig.Tick(c_Frame, 5);
    ASSERT_EQ(m_Rig.Scene().GetLoadCount(), 1) << "nothing reloads without the key";
    // Taken after the phase changes and the idle frames, so a difference found later can come only
    // from the key and the reload.
    const auto stored = Snapshot(m_Rig.Store());
    const std::size_t reports = Reports().size();

    m_Rig.Scene().GetInput().PressKey(engine::Key::SPACE);
    // This one frame both reads the key and carries out the reload at its end; the new day is
    // built in the next.
    m_Rig.Tick(c_Frame);

    EXPECT_EQ(m_Rig.Scene().GetLoadCount(), 2);
    m_Rig.Tick(c_Frame);
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::MAIN_MENU);
    EXPECT_EQ(GameManager::Instance()->MustUseTuto(), tutorialDay);
    EXPECT_EQ(MenuText(), menu);
    EXPECT_EQ(Snapshot(m_Rig.Store()), stored);
    // Skips the reports made before the key was pressed. In TutorialDayInGame these are three, and
    // the single new one must be the menu, with no level_completed before it.
    EXPECT_THAT(std::vector<std::string>(Reports().begin() + static_cast<long>(reports), Reports().end()),
                ElementsAre("main_menu_loaded"))
        << "the day was not completed";
    m_Rig.Tick(c_Frame, 5);
    EXPECT_EQ(m_Rig.Scene().GetLoadCount(), 2) << "the key counts for one frame only";
}

INSTANTIATE_TEST_SUITE_P(Phases, SpaceKeyTest,
                         testing::Values(SpaceCase{"TutorialDayInMainMenu", std::nullopt, false,
                                                   GamePhase::MAIN_MENU},
                                         SpaceCase{"TutorialDayInGame", std::nullopt, false, GamePhase::GAME},
                                         SpaceCase{"OrdinaryDayInGame", 3, true, GamePhase::GAME},
                                         SpaceCase{"OrdinaryDayInUpgrade", 6, true, GamePhase::UPGRADE}),
                         [](const testing::TestParamInfo<SpaceCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

} // namespace
