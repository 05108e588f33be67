#pragma once

#include "DayTable.h"

#include <string>
#include <vector>

// Draws a run's days as an SVG picture: the gold balance at each day's end, the airport level and the
// right (and wrong) verdicts of each day, in three panels over one axis of days.
class ProgressPlot
{
public:
    static std::string Render(const std::vector<DayTable::Row>& _Rows);
    // False (with the reason) when the file cannot be written.
    static bool Write(const std::string& _Path, const std::vector<DayTable::Row>& _Rows, std::string& _Error);
};
