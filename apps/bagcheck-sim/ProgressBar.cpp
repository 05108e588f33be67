/*
 * Redraws one terminal line in place by returning to its start with "\r". Update measures real
 * time to decide whether to draw, and Clear wipes the line if something was drawn.
 */
#include "ProgressBar.h"

#include <algorithm>

namespace
{
constexpr double c_QuietSeconds = 2.0;
constexpr double c_RedrawSeconds = 0.1;
constexpr int c_Width = 30;
} // namespace

ProgressBar::ProgressBar(std::FILE* _Out, bool _Enabled)
    : m_Out(_Out), m_Enabled(_Enabled), m_Start(Clock::now()), m_Last(m_Start)
{
}

void ProgressBar::Update(int _Done, int _Total, double _GameSeconds)
{
    if (!m_Enabled)
        return;
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - m_Start).count();
    if (elapsed < c_QuietSeconds || std::chrono::duration<double>(now - m_Last).count() < c_RedrawSeconds)
        return;
    m_Last = now;
    // Integer division rounds down: 7 of 20 days fill 7 * 30 / 20 = 10 places. A total of zero
    // leaves the bar empty.
    const int filled = _Total > 0 ? std::clamp(_Done * c_Width / _Total, 0, c_Width) : 0;
    char bar[c_Width + 1];
    for (int i = 0; i < c_Width; ++i)
        bar[i] = i < filled ? '#' : '.';
    bar[c_Width] = '\0';
    std::fprintf(m_Out, "\r[%s] day %d/%d  %.0f game s in %.1f s ", bar, std::min(_Done + 1, _Total), _Total,
                 _GameSeconds, elapsed);
    std::fflush(m_Out);
    m_Drawn = true;
}

void ProgressBar::Clear()
{
    if (!m_Drawn)
        return;
    // Overwrites the line with 78 spaces, then returns the cursor to its start for whatever is
    // printed next.
    std::fprintf(m_Out, "\r%*s\r", c_Width + 48, "");
    std::fflush(m_Out);
    m_Drawn = false;
}
