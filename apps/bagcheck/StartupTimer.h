#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

// Times the steps from the process's start to its first presented frame, for --startup-report.
// The start is the launcher's CLOCK_MONOTONIC reading in nanoseconds when it passes one in
// BAGCHECK_LAUNCHED_NS just before exec (exact); else the kernel's record of the process's start in
// /proc/self/stat, which is only as fine as the kernel's clock tick (10 ms on most systems).
class StartupTimer
{
public:
    StartupTimer();
    // Ends _Step here: its time is from the end of the step before (the first from the process's start).
    void Lap(const char* _Step);
    // A step that ran alongside the others on another thread, _Ms long: reported, not summed.
    void Note(const char* _Step, double _Ms);
    // One line: "startup: exec_to_main=3.1 window=40.2 ... total=150.3 ms, alongside: loading=20.1 ms (start
    // from the launcher)".
    std::string Format() const;
    double GetTotalMs() const;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_Start;
    Clock::time_point m_Last;
    bool m_FromLauncher = false;
    std::vector<std::pair<std::string, double>> m_Steps;
    std::vector<std::pair<std::string, double>> m_Notes;
};
