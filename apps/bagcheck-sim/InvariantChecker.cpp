/*
 * Tests logged events against running counts and keeps the text of the first broken rule. OnEvent
 * sorts events by their "event" field; the handlers update the state that later events are
 * compared with. A day's passengers must be logged after its day event, which resets the counts,
 * and before the verdicts that name them. AfterFrame and AtEnd then hold the logged gold against
 * balances handed in by the caller.
 */
#include "InvariantChecker.h"

#include <algorithm>
#include <limits>

namespace
{
// The checker's own OnDay hides this name inside its methods, so they call it as ::OnDay.
std::string OnDay(int _Day)
{
    return " on day " + std::to_string(_Day);
}
} // namespace

void InvariantChecker::Fail(const std::string& _Message)
{
    // An empty text stands for "no violation", so a message must never be empty.
    if (m_Violation.empty())
        m_Violation = _Message;
}

void InvariantChecker::OnEvent(const nlohmann::json& _Event)
{
    // A missing field reads as the default, here a kind that matches nothing and is ignored. A
    // field of another type makes value throw.
    const std::string kind = _Event.value("event", std::string());
    if (kind == "day")
        OnDay(_Event);
    else if (kind == "passenger")
        ++m_Passengers;
    else if (kind == "verdict")
        OnVerdict(_Event);
    else if (kind == "gold")
        OnGold(_Event);
    else if (kind == "phase" && _Event.value("new", std::string()) == "NEXT_DAY")
    {
        ++m_NextDays;
        // The settled set holds distinct passengers, so one settled twice counts once here. m_Day
        // is still the day that ends, as it changes with the next day event.
        if (static_cast<int>(m_Settled.size()) != m_Passengers)
            Fail("the day ended with " + std::to_string(m_Settled.size()) + " of " +
                 std::to_string(m_Passengers) + " passengers settled" + ::OnDay(m_Day));
    }
}

void InvariantChecker::OnDay(const nlohmann::json& _Event)
{
    const int day = _Event.value("day", 0);
    // A reload without NEXT_DAY (the development key) builds the same day again; the stored day is held
    // at the largest int.
    const long long expected = std::min<long long>(static_cast<long long>(m_Day) + (m_NextDays > 0 ? 1 : 0),
                                                   std::numeric_limits<int>::max());
    // The first day of the run has no predecessor and may carry any number. After day 3, one
    // NEXT_DAY demands day 4 and none demands day 3 again; two also demand 4, and the next test
    // reports them.
    if (m_Day >= 0 && day != expected)
        Fail("day " + std::to_string(day) + " followed day " + std::to_string(m_Day) + " after " +
             std::to_string(m_NextDays) + " NEXT_DAY");
    if (m_NextDays > 1)
        Fail(std::to_string(m_NextDays) + " NEXT_DAY phases" + ::OnDay(m_Day));
    // The state moves on only now, because the tests above need the old day and its NEXT_DAY
    // count.
    m_Day = day;
    m_NextDays = 0;
    m_Passengers = 0;
    m_Judged.clear();
    m_Settled.clear();
}

void InvariantChecker::OnVerdict(const nlohmann::json& _Event)
{
    const int luggage = _Event.value("luggage", -1);
    const int passenger = _Event.value("passenger", -1);
    // The insert both records the piece and tells whether it was there already.
    if (!m_Judged.insert(luggage).second)
        Fail("luggage " + std::to_string(luggage) + " was judged twice" + ::OnDay(m_Day));
    if (!m_Settled.insert(passenger).second)
        Fail("passenger " + std::to_string(passenger) + " was settled twice" + ::OnDay(m_Day));
    // Passengers are numbered from 0, so with 3 logged the valid ones are 0 to 2. A verdict
    // without a passenger reads as -1 and fails here.
    if (passenger < 0 || passenger >= m_Passengers)
        Fail("a verdict named passenger " + std::to_string(passenger) + ", who is not one of the day's " +
             std::to_string(m_Passengers) + ::OnDay(m_Day));
}

void InvariantChecker::OnGold(const nlohmann::json& _Event)
{
    const long long change = _Event.value("change", 0ll);
    const long long balance = _Event.value("balance", 0ll);
    const std::string cause = _Event.value("cause", std::string());
    // The sum runs over the whole run and is not reset by a new day. From a start of 100, changes
    // of +20 and -5 demand a logged balance of 115.
    m_SumOfChanges += change;
    m_StoredGold = balance;
    if (m_StartGold + m_SumOfChanges != balance)
        Fail("the stored gold " + std::to_string(balance) + " is not the start " +
             std::to_string(m_StartGold) + " plus the logged changes " + std::to_string(m_SumOfChanges) +
             ::OnDay(m_Day));
    // A balance held at its largest takes an earning as no change.
    if ((cause == "earning" && change < 0) || (cause != "earning" && change > 0))
        Fail("a gold change of " + std::to_string(change) + " was caused by " + cause + ::OnDay(m_Day));
}

void InvariantChecker::AfterFrame(const long long* _Balance)
{
    if (_Balance && *_Balance != m_StoredGold)
        Fail("the game's gold balance " + std::to_string(*_Balance) + " is not the stored " +
             std::to_string(m_StoredGold) + ::OnDay(m_Day));
}

void InvariantChecker::AtEnd(long long _StoredGold)
{
    // The comparison uses the summed changes and not the last logged balance, so a write to the
    // store that was never logged shows up here.
    if (_StoredGold != m_StartGold + m_SumOfChanges)
        Fail("the store holds " + std::to_string(_StoredGold) + " gold, the log's changes make " +
             std::to_string(m_StartGold + m_SumOfChanges));
}
