#pragma once

#include <chrono>
#include <cstdio>

// A progress bar on a terminal's standard error, drawn only once a run has lasted a few seconds and at
// most ten times a second; erased at the end.
class ProgressBar
{
public:
    // _Enabled false (the stream is not a terminal): it draws nothing.
    ProgressBar(std::FILE* _Out, bool _Enabled);
    void Update(int _Done, int _Total, double _GameSeconds);
    void Clear();

private:
    using Clock = std::chrono::steady_clock;

    std::FILE* m_Out;
    bool m_Enabled;
    bool m_Drawn = false;
    Clock::time_point m_Start;
    Clock::time_point m_Last;
};
