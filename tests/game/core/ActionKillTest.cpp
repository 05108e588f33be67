#include "CrashPointStore.h"
#include "GameSceneRig.h"
#include "engine/store/TempFolder.h"
#include "platform/RawConnection.h"

#include "game/core/FSMManager.h"
#include "game/core/GamePhase.h"
#include "game/economy/AirportManager.h"
#include "game/economy/NeedCurrency.h"
#include "game/economy/PlayerGold.h"
#include "game/economy/UpgradeView.h"
#include "game/player/Player.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using bagcheck_test::CrashPointStore;
using bagcheck_test::GameSceneRig;
using bagcheck_test::RawConnection;
using bagcheck_test::TempFolder;

constexpr float c_Frame = 1.f / 60.f;

struct Entry
{
    const char* m_Key;
    int m_Value;
};

// One player action, played from a stored state. m_Act runs once the day is built; every write from
// its start to its end (m_Seconds of frames after it) is a place where the process may be killed.
struct KillCase
{
    const char* m_Name;
    std::vector<Entry> m_Before;
    std::function<void()> m_Act;
    float m_Seconds;
};

void PrintTo(const KillCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

void Phase(GamePhase _Phase)
{
    FSMManager::Instance()->ChangePhase(_Phase);
}

void Buy(int _Index)
{
    Phase(GamePhase::UPGRADE);
    UpgradeView::Instance()->OnButtonTap(_Index);
}

void PayTheAirport()
{
    Phase(GamePhase::UPGRADE);
    Player::Instance()->m_Gold->SendCurrency(*AirportManager::Instance()->m_NeedCurrency);
}

// The opening tutorial is done, so that the day is an ordinary one.
std::vector<Entry> Ordinary(std::vector<Entry> _More)
{
    _More.push_back({"Tuto_Chara_Shape", 1});
    return _More;
}

class ActionKill : public testing::TestWithParam<KillCase>
{
protected:
    void SetUp() override
    {
        auto store = platform::SqliteKeyValueStore::Open(Before());
        ASSERT_NE(store, nullptr);
        for (const Entry& entry : GetParam().m_Before)
            store->SetInt(entry.m_Key, entry.m_Value);
    }

    std::filesystem::path Before() const { return m_Folder / "before.db"; }

    // Plays the action on a copy of the stored state, killed at the _DieAt-th write of the action
    // (never at -1); the file it leaves, and how many writes the action made.
    std::pair<std::filesystem::path, int> Play(int _DieAt)
    {
        const std::filesystem::path file = m_Folder / ("run-" + std::to_string(++m_Runs) + ".db");
        std::filesystem::copy_file(Before(), file);
        auto inner = platform::SqliteKeyValueStore::Open(file);
        CrashPointStore store(*inner);
        int writes = 0;
        {
            GameSceneRig rig;
            rig.Scene().SetStore(&store);
            EXPECT_TRUE(rig.LoadGameNow());
            rig.Tick(c_Frame, 2);
            store.Arm(_DieAt);
            GetParam().m_Act();
            rig.Tick(c_Frame, static_cast<int>(GetParam().m_Seconds / c_Frame));
            writes = store.Writes();
            // The process ends here: nothing more reaches the file.
            store.Die();
        }
        // Closing rolls back what was not committed, as a restart finds it.
        inner.reset();
        return {file, writes};
    }

    // What the game makes of a file: the stored rows once a restart has loaded the day from it.
    std::string Loaded(const std::filesystem::path& _File)
    {
        {
            auto store = platform::SqliteKeyValueStore::Open(_File);
            GameSceneRig rig;
            rig.Scene().SetStore(store.get());
            EXPECT_TRUE(rig.LoadGameNow());
            rig.Tick(c_Frame, 2);
        }
        RawConnection raw(_File);
        return raw.QueryText("SELECT group_concat(row, ' ') FROM (SELECT key || '=' || "
                             "coalesce(int_value, '\"' || text_value || '\"') AS row FROM kv ORDER BY key)");
    }

    TempFolder m_Folder;
    int m_Runs = 0;
};

// Killed at any write of an action, the game comes back to the state from before it or the one
// after it, never to a mixture.
TEST_P(ActionKill, AKillAtAnyWriteLeavesTheActionWholeOrUndone)
{
    const std::string before = Loaded(Before());
    const auto [afterFile, writes] = Play(-1);
    const std::string after = Loaded(afterFile);
    ASSERT_NE(before, after) << "the action stores something";

    int halves = 0;
    for (int kill = 1; kill <= writes; ++kill)
    {
        const std::string found = Loaded(Play(kill).first);
        if (found != before && found != after)
        {
            ++halves;
            ADD_FAILURE() << "killed at write " << kill << " of " << writes << ":\n  found  " << found
                          << "\n  before " << before << "\n  after  " << after;
        }
    }
    RecordProperty("kills", writes);
    RecordProperty("halves", halves);
    std::cout << GetParam().m_Name << ": " << writes << " kills, " << halves << " halves\n";
}

INSTANTIATE_TEST_SUITE_P(
    EveryAction, ActionKill,
    testing::Values(KillCase{"BuyingTheFirstUpgrade", Ordinary({{"Gold", 1000}}), [] { Buy(0); }, 0.1f},
                    KillCase{"BuyingTheSecondUpgrade", Ordinary({{"Gold", 1000}}), [] { Buy(1); }, 0.1f},
                    KillCase{"BuyingTheThirdUpgrade", Ordinary({{"Gold", 1000}}), [] { Buy(2); }, 0.1f},
                    KillCase{"PayingACoinIntoTheAirport", Ordinary({{"Gold", 1}}), PayTheAirport, 0.5f},
                    // The coin that completes the price, then the level's rise and its kind's unlock.
                    KillCase{"PayingTheLastCoinOfALevel", Ordinary({{"Gold", 1}, {"GoldSpent_Airport", 44}}),
                             PayTheAirport, 5.f},
                    KillCase{"EarningForAVerdict", Ordinary({{"Gold", 3}}),
                             [] { Player::Instance()->EarnMoney(47); }, 3.f},
                    KillCase{"EndingTheOpeningTutorialDay", {}, [] { Phase(GamePhase::NEXT_DAY); }, 0.f}),
    [](const testing::TestParamInfo<KillCase>& _Info) { return std::string(_Info.param.m_Name); });

} // namespace
