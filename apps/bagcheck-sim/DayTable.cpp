/*
 * Folds the event stream into one row per day. A "day" event opens a row, the events after it add
 * to the last row, and the phase change to NEXT_DAY closes and prints it. Finish belongs after the
 * last event, to print a day that never closed.
 */
#include "DayTable.h"

#include <cinttypes>

// The column widths must match those in Format, or the titles drift from their numbers.
std::string DayTable::Header()
{
    return "  day  airport  tutorial          rules  pass  right  wrong   earned  airport$  upgrade$  buys"
           "     gold";
}

std::string DayTable::Format(const Row& _Row)
{
    char line[256];
    // Airport levels count from 0 in the events and from 1 in the table, so level 0 prints as 1.
    // snprintf cuts a line that would outgrow the buffer and still ends it.
    std::snprintf(line, sizeof line,
                  "%5d  %7lld  %-16s  %5d  %4d  %5d  %5d  %7lld  %8lld  %8lld  %4d  %7lld%s", _Row.m_Day,
                  static_cast<long long>(_Row.m_Airport) + 1,
                  _Row.m_Tutorial.empty() ? "-" : _Row.m_Tutorial.c_str(), _Row.m_Rules, _Row.m_Passengers,
                  _Row.m_Right, _Row.m_Wrong, _Row.m_Earned, _Row.m_PaidAirport, _Row.m_Upgrades,
                  _Row.m_Purchases, _Row.m_Gold, _Row.m_Finished ? "" : "  (unfinished)");
    return line;
}

void DayTable::OnEvent(const nlohmann::json& _Event)
{
    const std::string kind = _Event.value("event", std::string());
    if (kind == "day")
    {
        // A day built again without ending (a reload) replaces its unfinished row.
        if (!m_Rows.empty() && !m_Rows.back().m_Finished)
            m_Rows.pop_back();
        // The new row starts from the balance carried over, so a day without gold events still
        // shows the right sum.
        Row row;
        row.m_Day = _Event.value("day", 0);
        row.m_Airport = _Event.value("airport", 0);
        const auto tutorial = _Event.find("tutorial");
        if (tutorial != _Event.end() && tutorial->is_string())
            row.m_Tutorial = tutorial->get<std::string>();
        row.m_Rules = static_cast<int>(_Event.value("rules", nlohmann::json::array()).size());
        row.m_Gold = m_Gold;
        m_Rows.push_back(row);
        return;
    }
    // Events before the first day have no row to go to and are dropped.
    if (m_Rows.empty())
        return;
    Row& row = m_Rows.back();
    if (kind == "passenger")
        ++row.m_Passengers;
    else if (kind == "verdict")
    {
        const bool right = _Event.value("right", false);
        ++(right ? row.m_Right : row.m_Wrong);
        // The run's totals are kept apart from the rows: verdicts of a day that is later replaced
        // still count here.
        ++(right ? m_TotalRight : m_TotalWrong);
    }
    else if (kind == "gold")
    {
        // Payments come as negative changes and are subtracted, so the columns show positive sums:
        // a change of -50 for the airport adds 50 to m_PaidAirport.
        const long long change = _Event.value("change", 0ll);
        const std::string cause = _Event.value("cause", std::string());
        m_Gold = _Event.value("balance", m_Gold);
        row.m_Gold = m_Gold;
        if (cause == "earning")
            row.m_Earned += change;
        else if (cause == "airport")
            row.m_PaidAirport -= change;
        else
            row.m_Upgrades -= change;
    }
    else if (kind == "purchase")
        ++row.m_Purchases;
    else if (kind == "airport")
        row.m_Airport = _Event.value("level", row.m_Airport);
    else if (kind == "phase" && _Event.value("new", std::string()) == "NEXT_DAY" && !row.m_Finished)
    {
        // The flag keeps a second NEXT_DAY from counting and printing the day again. Later events
        // still reach the kept row until the next day opens, but not the printed line.
        row.m_Finished = true;
        ++m_FinishedDays;
        Print(row);
    }
}

void DayTable::Finish()
{
    if (!m_Rows.empty() && !m_Rows.back().m_Finished)
        Print(m_Rows.back());
}

void DayTable::Print(const Row& _Row)
{
    if (!m_Out)
        return;
    if (!m_HeaderPrinted)
    {
        std::fprintf(m_Out, "%s\n", Header().c_str());
        m_HeaderPrinted = true;
    }
    std::fprintf(m_Out, "%s\n", Format(_Row).c_str());
    // Flushed so that each row shows as soon as its day ends, even when the stream is buffered.
    std::fflush(m_Out);
}
