/*
 * Turns a run's day rows into one SVG string, built by appending text, and can save it to a file.
 * Render first scans the rows for the largest values, then stacks three panels that share the same
 * horizontal scale; Frame draws each panel's border and scale, and Line draws a curve inside it.
 * Panel does the mapping from a row index and a value to picture coordinates, so a panel's border,
 * curve and day labels line up.
 */
#include "ProgressPlot.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

namespace
{
// SVG lengths, with y growing downwards. c_Left leaves room for the scale numbers written to the
// left of a panel, and c_Gap for the title above the next one.
constexpr double c_Width = 900.0;
constexpr double c_PanelHeight = 200.0;
constexpr double c_Left = 70.0;
constexpr double c_Right = 20.0;
constexpr double c_Top = 40.0;
constexpr double c_Gap = 40.0;

std::string Number(double _Value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", _Value);
    return text;
}

struct Panel
{
    double m_Top;
    double m_Max;
    std::size_t m_Count;

    // Spreads the rows evenly from the left border to the right one. The span is 900 - 70 - 20 =
    // 810, so with 4 rows index 1 lands at 70 + 270 = 340. A single row goes to the middle, 475,
    // which also avoids dividing by m_Count - 1 = 0.
    double X(std::size_t _Index) const
    {
        const double span = c_Width - c_Left - c_Right;
        return c_Left + (m_Count <= 1 ? span / 2.0 : span * static_cast<double>(_Index) / (m_Count - 1));
    }
    // Subtracts from the panel's bottom because y grows downwards: 0 lies on the bottom border and
    // m_Max on the top one.
    double Y(double _Value) const
    {
        return m_Top + c_PanelHeight - c_PanelHeight * (m_Max > 0.0 ? _Value / m_Max : 0.0);
    }
};

void Frame(std::string& _Svg, const Panel& _Panel, const std::string& _Title, double _Max)
{
    _Svg += "<rect x=\"" + Number(c_Left) + "\" y=\"" + Number(_Panel.m_Top) + "\" width=\"" +
            Number(c_Width - c_Left - c_Right) + "\" height=\"" + Number(c_PanelHeight) +
            "\" fill=\"none\" stroke=\"#999\"/>\n";
    // The title goes into the markup as it is, so it must not hold characters such as < or &.
    _Svg +=
        "<text x=\"" + Number(c_Left) + "\" y=\"" + Number(_Panel.m_Top - 8) + "\">" + _Title + "</text>\n";
    _Svg += "<text x=\"" + Number(c_Left - 6) + "\" y=\"" + Number(_Panel.m_Top + 12) +
            "\" text-anchor=\"end\">" + Number(_Max) + "</text>\n";
    _Svg += "<text x=\"" + Number(c_Left - 6) + "\" y=\"" + Number(_Panel.m_Top + c_PanelHeight) +
            "\" text-anchor=\"end\">0</text>\n";
}

void Line(std::string& _Svg, const Panel& _Panel, const std::vector<DayTable::Row>& _Rows,
          const std::function<double(const DayTable::Row&)>& _Value, const char* _Colour)
{
    std::string points;
    for (std::size_t i = 0; i < _Rows.size(); ++i)
        points += Number(_Panel.X(i)) + "," + Number(_Panel.Y(_Value(_Rows[i]))) + " ";
    _Svg += "<polyline fill=\"none\" stroke=\"" + std::string(_Colour) + "\" stroke-width=\"2\" points=\"" +
            points + "\"/>\n";
    // The dots mark the single days, and they keep a run of one day visible, as a polyline with
    // one point has no segment to draw.
    for (std::size_t i = 0; i < _Rows.size(); ++i)
        _Svg += "<circle cx=\"" + Number(_Panel.X(i)) + "\" cy=\"" + Number(_Panel.Y(_Value(_Rows[i]))) +
                "\" r=\"3\" fill=\"" + _Colour + "\"/>\n";
}
} // namespace

std::string ProgressPlot::Render(const std::vector<DayTable::Row>& _Rows)
{
    // Starting at 1 keeps the scales above zero when there are no rows or all values are 0.
    double maxGold = 1.0;
    double maxLevel = 1.0;
    double maxVerdicts = 1.0;
    for (const DayTable::Row& row : _Rows)
    {
        maxGold = std::max(maxGold, static_cast<double>(row.m_Gold));
        // The level is drawn one higher than the row stores it; the curve below adds the same 1,
        // so both must change together.
        maxLevel = std::max(maxLevel, row.m_Airport + 1.0);
        // Both verdict curves share one panel, so its scale follows the larger of the two counts.
        maxVerdicts = std::max(maxVerdicts, static_cast<double>(std::max(row.m_Right, row.m_Wrong)));
    }
    const std::size_t count = _Rows.size();
    const Panel gold{c_Top, maxGold, count};
    const Panel level{c_Top + c_PanelHeight + c_Gap, maxLevel, count};
    const Panel verdicts{c_Top + 2 * (c_PanelHeight + c_Gap), maxVerdicts, count};
    const double height = verdicts.m_Top + c_PanelHeight + 40.0;

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(c_Width) +
                      "\" height=\"" + Number(height) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    Frame(svg, gold, "gold at the end of each day", maxGold);
    Line(
        svg, gold, _Rows, [](const DayTable::Row& _Row) { return static_cast<double>(_Row.m_Gold); },
        "#d4a017");
    Frame(svg, level, "airport level", maxLevel);
    Line(
        svg, level, _Rows, [](const DayTable::Row& _Row) { return _Row.m_Airport + 1.0; }, "#2a6fdb");
    Frame(svg, verdicts, "right verdicts (green) and wrong ones (red)", maxVerdicts);
    Line(
        svg, verdicts, _Rows, [](const DayTable::Row& _Row) { return static_cast<double>(_Row.m_Right); },
        "#2e9e44");
    Line(
        svg, verdicts, _Rows, [](const DayTable::Row& _Row) { return static_cast<double>(_Row.m_Wrong); },
        "#d03030");
    // Labels show the row's own m_Day, placed by index under the lowest panel.
    for (std::size_t i = 0; i < count; ++i)
        svg += "<text x=\"" + Number(verdicts.X(i)) + "\" y=\"" +
               Number(verdicts.m_Top + c_PanelHeight + 16) + "\" text-anchor=\"middle\">" +
               std::to_string(_Rows[i].m_Day) + "</text>\n";
    svg += "<text x=\"" + Number(c_Width / 2) + "\" y=\"" + Number(height - 6) +
           "\" text-anchor=\"middle\">day</text>\n</svg>\n";
    return svg;
}

bool ProgressPlot::Write(const std::string& _Path, const std::vector<DayTable::Row>& _Rows,
                         std::string& _Error)
{
    std::ofstream file(_Path, std::ios::out | std::ios::trunc);
    if (!file)
    {
        _Error = "the plot cannot be written to " + _Path;
        return false;
    }
    file << Render(_Rows);
    return static_cast<bool>(file);
}
