#include "StartupTimer.h"

#include <gtest/gtest.h>

#include <time.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

namespace
{
// What the report says of _Step, in milliseconds; -1 when it does not name it.
double StepMs(const std::string& _Report, const std::string& _Step)
{
    const std::size_t at = _Report.find(" " + _Step + "=");
    return at == std::string::npos ? -1.0 : std::strtod(_Report.c_str() + at + _Step.size() + 2, nullptr);
}

void SetLaunchedAgo(std::chrono::milliseconds _Ago)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000ll + now.tv_nsec -
                         std::chrono::duration_cast<std::chrono::nanoseconds>(_Ago).count();
    setenv("BAGCHECK_LAUNCHED_NS", std::to_string(ns).c_str(), 1);
}

// The launcher's reading starts the clock: the time before the timer is exec_to_main, the steps follow
// in their order, and the total is their sum.
TEST(StartupTimerTest, CountsFromTheLaunchersReading)
{
    SetLaunchedAgo(std::chrono::milliseconds(40));
    StartupTimer timer;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    timer.Lap("window");
    timer.Lap("renderer");
    timer.Note("loading", 12.5);
    const std::string report = timer.Format();
    unsetenv("BAGCHECK_LAUNCHED_NS");
    EXPECT_NE(report.find("the launcher"), std::string::npos) << report;
    EXPECT_LT(report.find("exec_to_main="), report.find("window="));
    EXPECT_LT(report.find("window="), report.find("renderer="));
    EXPECT_LT(report.find("renderer="), report.find("total="));
    const double before = StepMs(report, "exec_to_main");
    EXPECT_GE(before, 39.9);
    EXPECT_LT(before, 1000.0);
    EXPECT_GE(StepMs(report, "window"), 4.9);
    EXPECT_NEAR(StepMs(report, "total"), before + StepMs(report, "window") + StepMs(report, "renderer"), 0.2);
    EXPECT_NEAR(timer.GetTotalMs(), StepMs(report, "total"), 0.1);
    // Alongside, not in the sum.
    EXPECT_GT(report.find("loading=12.5"), report.find("total="));
}

// Without a launcher (or with a reading that is not a number) the kernel's start of this process is the
// start: this test's own process began well under a minute ago, not at boot.
TEST(StartupTimerTest, FallsBackToTheProcesssStartRecordedByTheKernel)
{
    for (const char* launched : {static_cast<const char*>(nullptr), "soon"})
    {
        if (launched)
            setenv("BAGCHECK_LAUNCHED_NS", launched, 1);
        else
            unsetenv("BAGCHECK_LAUNCHED_NS");
        const StartupTimer timer;
        const std::string report = timer.Format();
        EXPECT_NE(report.find("/proc/self/stat"), std::string::npos) << report;
        EXPECT_GE(timer.GetTotalMs(), -20.0) << report; // the kernel's start is rounded to its clock tick
        EXPECT_LT(timer.GetTotalMs(), 60000.0) << report;
    }
    unsetenv("BAGCHECK_LAUNCHED_NS");
}
} // namespace
