#pragma once

#include "DayTable.h"
#include "SimOptions.h"

#include <cstdio>
#include <string>

// One run of the simulator: opens the progress store, loads the game scene, plays it with the bot,
// an input script or the passenger flow until the days are done, logs and checks as it goes, and
// writes the report and the plot.
class SimRunner
{
public:
    // Exit codes.
    static constexpr int c_Success = 0;
    static constexpr int c_GameError = 1;
    static constexpr int c_BadOptions = 2;

    // _Out: the report and the summary (none to print nothing); _Err: messages and the progress bar.
    SimRunner(const SimOptions& _Options, std::FILE* _Out, std::FILE* _Err)
        : m_Options(_Options), m_Out(_Out), m_Err(_Err)
    {
    }

    int Run();

    // After Run: the days as the event log summed them up, and the reason of a failed run.
    const DayTable& GetTable() const { return m_Table; }
    const std::string& GetError() const { return m_Error; }
    long GetFrames() const { return m_Frames; }
    double GetGameSeconds() const { return m_GameSeconds; }

private:
    int Fail(int _Code, const std::string& _Message);

    SimOptions m_Options;
    std::FILE* m_Out;
    std::FILE* m_Err;
    DayTable m_Table{nullptr, 0};
    std::string m_Error;
    long m_Frames = 0;
    double m_GameSeconds = 0.0;
};
