#include "SimRunner.h"

#include "engine/store/IKeyValueStore.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// A folder of its own for each test's store, log and script, removed afterwards.
class SimRunnerTest : public testing::Test
{
protected:
    // The process id and the test name together keep tests that run in parallel processes out of
    // one another's files.
    SimRunnerTest()
        : m_Folder(std::filesystem::temp_directory_path() /
                   ("bagcheck-sim-test-" + std::to_string(::getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // A process that crashed may have left a folder behind and its id can be reused. A
        // leftover store would start the test in the middle of a campaign, so old content goes
        // first.
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
    }
    ~SimRunnerTest() override
    {
        // The overload with an error code reports a failed removal without throwing; an exception
        // escaping a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }

    std::string File(const std::string& _Name) const { return (m_Folder / _Name).string(); }

    SimOptions Options(const std::string& _Store) const
    {
        SimOptions options;
        options.m_Content = BAGCHECK_CONTENT_DIR;
        options.m_Store = File(_Store);
        options.m_Events = File("events.jsonl");
        return options;
    }

    // Gives the logged events of one kind in log order. A log that cannot be opened gives an empty
    // list, a line without the "event" field matches no named kind, and a line that is not JSON
    // throws, which fails the test.
    std::vector<nlohmann::json> Events(const std::string& _Kind) const
    {
        std::vector<nlohmann::json> events;
        std::ifstream file(File("events.jsonl"));
        for (std::string line; std::getline(file, line);)
        {
            const nlohmann::json event = nlohmann::json::parse(line);
            if (event.value("event", std::string()) == _Kind)
                events.push_back(event);
        }
        return events;
    }

    struct Progress
    {
        int m_Level;
        int m_Gold;
        int m_Airport;
        int m_PaidAirport;
    };
    Progress Stored(const std::string& _Store) const
    {
        // The fallbacks describe a campaign not yet begun, day 1 with no gold, so an absent key
        // reads as that start and not as an error.
        auto store = platform::SqliteKeyValueStore::Open(File(_Store));
        return {store->GetInt("Level", 1), store->GetInt("Gold", 0), store->GetInt("AirportLvl", 0),
                store->GetInt("GoldSpent_Airport", 0)};
    }

    std::filesystem::path m_Folder;
};

// A campaign continued with the same store starts its first day from what the first run stored.
TEST_F(SimRunnerTest, AContinuedCampaignPicksUpTheStoredDayGoldAndLevel)
{
    SimOptions first = Options("progress.db");
    first.m_Days = 1;
    first.m_Seconds = 40.0;
    ASSERT_EQ(SimRunner(first, nullptr, nullptr).Run(), SimRunner::c_Success);
    const Progress stored = Stored("progress.db");
    // Part of the earnings may already have gone into the airport, so both amounts count. With
    // zero here, the comparison of gold further down would prove little.
    ASSERT_GT(stored.m_Gold + stored.m_PaidAirport, 0) << "the first run earned gold";

    SimOptions second = Options("progress.db");
    // One second leaves no time to earn or pay, so the gold in the first table row can be compared
    // directly with the stored gold.
    second.m_Seconds = 1.0;
    SimRunner runner(second, nullptr, nullptr);
    ASSERT_EQ(runner.Run(), SimRunner::c_Success) << runner.GetError();
    const std::vector<nlohmann::json> days = Events("day");
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(days.front().value("day", 0), stored.m_Level);
    // The fallback -1 differs from the 0 that Stored gives for an unstarted airport, so a missing
    // field cannot pass as a match.
    EXPECT_EQ(days.front().value("airport", -1), stored.m_Airport);
    ASSERT_FALSE(runner.GetTable().GetRows().empty());
    EXPECT_EQ(runner.GetTable().GetRows().front().m_Gold, stored.m_Gold);
    EXPECT_EQ(Stored("progress.db").m_PaidAirport, stored.m_PaidAirport) << "nothing was paid in one second";
}

// A script plays instead of the bot: Space reloads the same day, which the log shows built twice and
// the checks accept (no NEXT_DAY, so the day number stays).
// Another program writing to the store would make every save wait and fail: the run stops at once.
TEST_F(SimRunnerTest, AStoreAnotherProgramHoldsStopsTheRunNamingTheFile)
{
    ASSERT_NE(platform::SqliteKeyValueStore::Open(File("progress.db")), nullptr);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(File("progress.db").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    SimOptions options = Options("progress.db");
    options.m_Days = 1;
    SimRunner runner(options, nullptr, nullptr);
    EXPECT_EQ(runner.Run(), SimRunner::c_GameError);
    EXPECT_NE(runner.GetError().find(File("progress.db") + ": it is locked by another program"),
              std::string::npos)
        << runner.GetError();
    sqlite3_close(holder);
}

// A script plays instead of the bot: Space reloads the same day, which the log shows built twice and
// the checks accept (no NEXT_DAY, so the day number stays).
TEST_F(SimRunnerTest, AScriptPlaysInsteadOfTheBot)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the runner reads it.
    std::ofstream(File("input.jsonl")) << "{\"t\": 0.5, \"key\": \"Space\"}\n"
                                          "{\"t\": 0.75, \"pointer\": \"down\", \"x\": 540, \"y\": 400}\n"
                                          "{\"t\": 0.8, \"pointer\": \"up\", \"x\": 540, \"y\": 400}\n";
    SimOptions options = Options("progress.db");
    options.m_Script = File("input.jsonl");
    SimRunner runner(options, nullptr, nullptr);
    ASSERT_EQ(runner.Run(), SimRunner::c_Success) << runner.GetError();
    const std::vector<nlohmann::json> days = Events("day");
    // One event comes from the first build of the day and one from the reload at 0.5 s; the tap
    // that follows must not add a third.
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].value("day", 0), 1);
    EXPECT_EQ(days[1].value("day", 0), 1);
    EXPECT_TRUE(Events("verdict").empty()) << "nobody walked the avatar";
}

// The folder is named, not the first of its files that cannot be read, and no store is made.
TEST_F(SimRunnerTest, AMissingContentFolderIsNamedAsSuch)
{
    SimOptions options = Options("progress.db");
    options.m_Content = File("no-content");
    SimRunner runner(options, nullptr, nullptr);
    EXPECT_EQ(runner.Run(), SimRunner::c_BadOptions);
    EXPECT_EQ(runner.GetError(),
              "the content folder " + File("no-content") + " does not exist or is not a folder");
    EXPECT_FALSE(std::filesystem::exists(File("progress.db")));
}

TEST_F(SimRunnerTest, InputThatCannotBeUsedStopsTheRunWithItsCode)
{
    std::ofstream(File("broken.jsonl")) << "{\"t\": 1, \"pointer\": \"sideways\"}\n";
    struct Case
    {
        const char* m_Name;
        SimOptions m_Options;
        int m_Code;
    };
    SimOptions badScript = Options("a.db");
    badScript.m_Script = File("broken.jsonl");
    SimOptions missingScript = Options("b.db");
    missingScript.m_Script = File("missing.jsonl");
    SimOptions badEvents = Options("c.db");
    // The fixture creates only the test's own folder, so the parents of this path do not exist and
    // the log cannot be opened.
    badEvents.m_Events = File("no/such/folder/events.jsonl");
    const std::vector<Case> cases = {
        {"a script with a bad line", badScript, SimRunner::c_BadOptions},
        {"a script that is missing", missingScript, SimRunner::c_BadOptions},
        {"an event log that cannot be written", badEvents, SimRunner::c_BadOptions}};
    for (const Case& each : cases)
    {
        SimRunner runner(each.m_Options, nullptr, nullptr);
        EXPECT_EQ(runner.Run(), each.m_Code) << each.m_Name;
        EXPECT_FALSE(runner.GetError().empty()) << each.m_Name;
    }
}

} // namespace

// Past the opening tutorial, a bot that is always right never sends a bad piece nor refuses a good
// one, and one that is always wrong never gets one right, day after day.
TEST_F(SimRunnerTest, AccuracyOneOrZeroGivesOnlyRightOrOnlyWrongVerdicts)
{
    for (const double accuracy : {1.0, 0.0})
    {
        {
            auto store = platform::SqliteKeyValueStore::Open(File("accuracy.db"));
            ASSERT_TRUE(store);
            store->SetInt("Tuto_Chara_Shape", 1);
            store->SetInt("NbRankInLine_0", 2);
        }
        SimOptions options = Options("accuracy.db");
        options.m_Days = 3;
        options.m_Accuracy = accuracy;
        SimRunner runner(options, nullptr, nullptr);
        ASSERT_EQ(runner.Run(), SimRunner::c_Success) << runner.GetError();
        EXPECT_EQ(runner.GetTable().GetFinishedDays(), 3);
        const std::vector<nlohmann::json> verdicts = Events("verdict");
        // Two places over three days give 2 x 3 = 6 verdicts.
        EXPECT_GE(verdicts.size(), 6u) << "two passengers a day at least";
        // The fallback is the opposite of the expected value, so a verdict without "right" fails
        // either way: at 1.0 it reads false where true is expected, at 0.0 true where false is
        // expected.
        for (const nlohmann::json& verdict : verdicts)
            EXPECT_EQ(verdict.value("right", accuracy < 0.5), accuracy >= 1.0) << verdict.dump();
        // The table has to agree with the log: its wrong count is zero at 1.0, its right count is
        // zero at 0.0.
        EXPECT_EQ(accuracy >= 1.0 ? runner.GetTable().GetWrong() : runner.GetTable().GetRight(), 0);
        // The next accuracy needs a newly seeded store, not the fourth day of this campaign.
        std::filesystem::remove(File("accuracy.db"));
    }
}

// The second run of a campaign plays a whole day from the stored day, gold and level, and stores the
// day after it.
TEST_F(SimRunnerTest, AContinuedCampaignPlaysARealSecondDay)
{
    SimOptions first = Options("campaign.db");
    first.m_Days = 1;
    ASSERT_EQ(SimRunner(first, nullptr, nullptr).Run(), SimRunner::c_Success);
    const Progress stored = Stored("campaign.db");
    ASSERT_EQ(stored.m_Level, 2) << "the opening day is over";

    SimOptions second = Options("campaign.db");
    second.m_Days = 1;
    SimRunner runner(second, nullptr, nullptr);
    ASSERT_EQ(runner.Run(), SimRunner::c_Success) << runner.GetError();
    const std::vector<nlohmann::json> days = Events("day");
    ASSERT_FALSE(days.empty());
    // Day 2 in front also shows that the log starts afresh with this run, as the first run logged
    // to the same file name.
    EXPECT_EQ(days.front().value("day", 0), 2);
    EXPECT_EQ(days.front().value("airport", -1), stored.m_Airport);
    ASSERT_EQ(runner.GetTable().GetRows().size(), 1u);
    // Works back from the gold at the end of the day to the gold at its start. Starting with 50,
    // earning 30, paying 20 to the airport and 10 for upgrades leaves 50, and 50 - 30 + 20 + 10 is
    // 50 again.
    EXPECT_EQ(runner.GetTable().GetRows().front().m_Gold - runner.GetTable().GetRows().front().m_Earned +
                  runner.GetTable().GetRows().front().m_PaidAirport +
                  runner.GetTable().GetRows().front().m_Upgrades,
              stored.m_Gold)
        << "the day starts from the stored gold";
    EXPECT_FALSE(Events("verdict").empty());
    EXPECT_EQ(Stored("campaign.db").m_Level, 3);
}

// At the frame rates of slow phones, and slower, the bot still plays day after day: its pulls take
// effect a frame late, and a long frame steps past a waypoint.
TEST_F(SimRunnerTest, WholeDaysArePlayedAtTheFrameRatesOfPhones)
{
    for (const double dt : {1.0 / 30.0, 1.0 / 20.0, 1.0 / 10.0, 0.2})
    {
        SimOptions options = Options("frames.db");
        options.m_Days = 4;
        options.m_Dt = dt;
        SimRunner runner(options, nullptr, nullptr);
        ASSERT_EQ(runner.Run(), SimRunner::c_Success) << runner.GetError();
        EXPECT_EQ(runner.GetTable().GetFinishedDays(), 4) << "frames of " << dt << " s";
        // Right and wrong verdicts count alike, because this test is about the bot keeping up its
        // play, not about its accuracy.
        EXPECT_GE(runner.GetTable().GetRight() + runner.GetTable().GetWrong(), 4)
            << "a verdict a day at least, frames of " << dt << " s";
        // Without this the next frame rate would continue the campaign instead of starting at day
        // 1.
        std::filesystem::remove(File("frames.db"));
    }
}

// A careless player buys whatever it can before it pays the airport and wanders through the zones at
// the start of each phase: a hundred days, tutorial days among them, still end one after the other.
TEST_F(SimRunnerTest, ACarelessCampaignEndsEveryDay)
{
    SimOptions options = Options("careless.db");
    // Kept in memory: a hundred days of writes to a file cost more than their play.
    options.m_Store = ":memory:";
    options.m_Days = 100;
    options.m_Careless = true;
    options.m_Events.clear();
    SimRunner runner(options, nullptr, nullptr);
    ASSERT_EQ(runner.Run(), SimRunner::c_Success) << runner.GetError();
    EXPECT_EQ(runner.GetTable().GetFinishedDays(), 100);
    EXPECT_GT(runner.GetTable().GetRight(), 0);
}
