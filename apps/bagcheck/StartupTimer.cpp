/*
 * Measures startup as consecutive laps on the steady clock. The constructor works out how long ago
 * the process began and places the start that far before the present, so it should run early in
 * main. Each Lap then closes one step and opens the next, and Format derives the time before the
 * constructor from the total and the laps.
 */
#include "StartupTimer.h"

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
using Nanoseconds = std::chrono::nanoseconds;

Nanoseconds Now(clockid_t _Clock)
{
    timespec now{};
    clock_gettime(_Clock, &now);
    return std::chrono::seconds(now.tv_sec) + Nanoseconds(now.tv_nsec);
}

// How long ago the launcher took its reading, if it passed one.
bool SinceLauncher(Nanoseconds& _Ago)
{
    const char* text = std::getenv("BAGCHECK_LAUNCHED_NS");
    if (!text || !*text)
        return false;
    char* end = nullptr;
    const unsigned long long launched = std::strtoull(text, &end, 10);
    // Trailing characters reject the whole value, so "12x" falls back to the kernel's record.
    if (*end != '\0')
        return false;
    // The launcher's reading is on CLOCK_MONOTONIC, so the age must be taken on that same clock.
    _Ago = Now(CLOCK_MONOTONIC) - Nanoseconds(launched);
    return true;
}

// How long ago the kernel started this process: field 22 of /proc/self/stat, in clock ticks since boot.
Nanoseconds SinceProcessStart()
{
    std::ifstream file("/proc/self/stat");
    std::string line;
    std::getline(file, line);
    // The command's name, in brackets, may hold spaces: the fields are counted after its end.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return Nanoseconds(0);
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // The text after the bracket begins at field 3, the process state, hence the count from 3.
    for (int index = 3; index <= 22 && fields >> field; ++index)
        if (index == 22)
        {
            const double ticks = std::strtod(field.c_str(), nullptr);
            const auto started =
                std::chrono::duration<double>(ticks / static_cast<double>(sysconf(_SC_CLK_TCK)));
            // Field 22 counts time suspended too, as CLOCK_BOOTTIME does. At 100 ticks a second,
            // 12345 ticks is 123.45 s after boot.
            return Now(CLOCK_BOOTTIME) - std::chrono::duration_cast<Nanoseconds>(started);
        }
    return Nanoseconds(0);
}
} // namespace

StartupTimer::StartupTimer()
{
    Nanoseconds ago{};
    m_FromLauncher = SinceLauncher(ago);
    if (!m_FromLauncher)
        ago = SinceProcessStart();
    m_Last = Clock::now();
    // Only an age crosses between clocks, so their epochs need not agree.
    m_Start = m_Last - std::chrono::duration_cast<Clock::duration>(ago);
}

void StartupTimer::Lap(const char* _Step)
{
    const Clock::time_point now = Clock::now();
    m_Steps.emplace_back(_Step, std::chrono::duration<double, std::milli>(now - m_Last).count());
    m_Last = now;
}

void StartupTimer::Note(const char* _Step, double _Ms)
{
    m_Notes.emplace_back(_Step, _Ms);
}

double StartupTimer::GetTotalMs() const
{
    // Ends at the last Lap, not at the time of the call.
    return std::chrono::duration<double, std::milli>(m_Last - m_Start).count();
}

std::string StartupTimer::Format() const
{
    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(1);
    line << "startup:";
    // The first step runs from the process's start to the timer's making.
    double before = GetTotalMs();
    // With a total of 150 ms and laps of 40 and 107, 3 ms remain. Notes overlap the laps, so they
    // are not subtracted.
    for (const auto& [step, ms] : m_Steps)
        before -= ms;
    line << " exec_to_main=" << before;
    for (const auto& [step, ms] : m_Steps)
        line << ' ' << step << '=' << ms;
    line << " total=" << GetTotalMs() << " ms";
    if (!m_Notes.empty())
        line << ", alongside:";
    for (const auto& [step, ms] : m_Notes)
        line << ' ' << step << '=' << ms;
    line << (m_Notes.empty() ? "" : " ms") << " (start from "
         << (m_FromLauncher ? "the launcher" : "/proc/self/stat, to the clock tick") << ")";
    return line.str();
}
