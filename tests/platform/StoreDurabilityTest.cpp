#include "platform/sqlite/SqliteKeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/store/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{

using bagcheck_test::TempFolder;
using platform::SqliteKeyValueStore;

constexpr int c_Kills = 200;
// Long enough for a slow start under sanitizers; only a writer that hangs reaches it.
constexpr int c_ReadTimeoutMs = 10000;

// The writer program, running with its standard output on a pipe whose lines the test reads.
class WriterProcess
{
public:
    WriterProcess(const std::filesystem::path& _File, int _FirstStep)
    {
        int ends[2] = {-1, -1};
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return;
        m_Read = ends[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        const std::string file = _File.string();
        const std::string first = std::to_string(_FirstStep);
        char* argv[] = {const_cast<char*>(BAGCHECK_STORE_WRITER), const_cast<char*>(file.c_str()),
                        const_cast<char*>(first.c_str()), nullptr};
        if (posix_spawn(&m_Pid, BAGCHECK_STORE_WRITER, &actions, nullptr, argv, environ) != 0)
            m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
    }
    ~WriterProcess()
    {
        Kill();
        if (m_Read >= 0)
            ::close(m_Read);
    }
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    bool Started() const { return m_Pid > 0 && m_Read >= 0; }

    // Reads reported steps until _Count more have come; false when the writer ends or hangs first.
    bool WaitForReports(std::size_t _Count)
    {
        const std::size_t target = m_Steps.size() + _Count;
        while (m_Steps.size() < target)
            if (!ReadSome(c_ReadTimeoutMs))
                return false;
        return true;
    }

    // SIGKILL, then every line the writer wrote before it died. The status tells how it ended.
    int Kill()
    {
        if (m_Pid <= 0)
            return m_Status;
        ::kill(m_Pid, SIGKILL);
        ::waitpid(m_Pid, &m_Status, 0);
        m_Pid = -1;
        while (ReadSome(c_ReadTimeoutMs))
        {
        }
        return m_Status;
    }

    const std::vector<int>& Steps() const { return m_Steps; }

private:
    // False at the end of the pipe or after the timeout.
    bool ReadSome(int _TimeoutMs)
    {
        pollfd wait{m_Read, POLLIN, 0};
        if (::poll(&wait, 1, _TimeoutMs) <= 0)
            return false;
        char buffer[4096];
        const ssize_t read = ::read(m_Read, buffer, sizeof buffer);
        if (read <= 0)
            return false;
        for (ssize_t i = 0; i < read; ++i)
        {
            if (buffer[i] != '\n')
            {
                m_Line += buffer[i];
                continue;
            }
            m_Steps.push_back(std::stoi(m_Line));
            m_Line.clear();
        }
        return true;
    }

    pid_t m_Pid = -1;
    int m_Read = -1;
    int m_Status = 0;
    std::string m_Line;
    std::vector<int> m_Steps;
};

// What a step writes, as the writer program does it.
void ExpectStep(const SqliteKeyValueStore& _Store, int _Step)
{
    const std::string key = "Step" + std::to_string(_Step);
    if (_Step % 2)
        EXPECT_EQ(_Store.GetInt(key, -1), _Step) << key;
    else
        EXPECT_EQ(_Store.GetString(key, "missing"), "progress " + std::to_string(_Step)) << key;
}

TEST(StoreDurability, EveryReportedWriteSurvivesAKillAtAnyMoment)
{
    TempFolder temp;
    const std::filesystem::path file = temp / "progress.db";
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Some kills land during start-up and the opening of the store, most among the writes.
    std::uniform_int_distribution<int> reportsBeforeKill(0, 4);
    std::uniform_int_distribution<int> delayUs(0, 3000);

    int confirmed = -1;
    int killedWithReports = 0;
    for (int kill = 0; kill < c_Kills; ++kill)
    {
        SCOPED_TRACE("kill " + std::to_string(kill));
        WriterProcess writer(file, confirmed + 1);
        ASSERT_TRUE(writer.Started());
        ASSERT_TRUE(writer.WaitForReports(static_cast<std::size_t>(reportsBeforeKill(random))))
            << "the writer stopped or hung before it was killed";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        const int status = writer.Kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself (status " << status << ")";

        const std::vector<int>& steps = writer.Steps();
        for (std::size_t i = 0; i < steps.size(); ++i)
            ASSERT_EQ(steps[i], confirmed + 1 + static_cast<int>(i)) << "reports are in order";
        if (!steps.empty())
        {
            confirmed = steps.back();
            ++killedWithReports;
        }

        engine::LogCapture log;
        std::string error;
        std::unique_ptr<SqliteKeyValueStore> store = SqliteKeyValueStore::Open(file, &error);
        ASSERT_NE(store, nullptr) << error;
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().m_Text;
        if (confirmed < 0)
            continue;
        for (int step = 0; step <= confirmed; ++step)
            ExpectStep(*store, step);
        // "Last" follows its step's own write; one step may have finished unreported.
        const int last = store->GetInt("Last", -1);
        EXPECT_THAT(last, testing::AnyOf(confirmed, confirmed + 1));
        if (last == confirmed + 1)
            ExpectStep(*store, last);
        if (testing::Test::HasFailure())
            return;
    }
    // Kills that all came before the first write would prove nothing.
    EXPECT_GT(killedWithReports, c_Kills / 2);
    RecordProperty("confirmed_steps", confirmed + 1);
}

} // namespace
