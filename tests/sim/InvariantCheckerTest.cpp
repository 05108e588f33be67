/*
 * Feeds hand-written events to InvariantChecker and checks whether it reports a violation, and in
 * which words. The small builders below make the events, so that a case reads as the short story
 * of a campaign. The table test uses events alone; the others also call AfterFrame and AtEnd,
 * which compare the logged balance with the one the game shows and the one the store ends with.
 */
#include "InvariantChecker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using nlohmann::json;

json Day(int _Day)
{
    return {{"event", "day"}, {"day", _Day}};
}
json Passenger(int _Id)
{
    return {{"event", "passenger"}, {"id", _Id}};
}
// The piece comes first and the passenger second: Verdict(0, 1) judges piece 0 and settles
// passenger 1.
json Verdict(int _Luggage, int _Passenger)
{
    return {{"event", "verdict"}, {"luggage", _Luggage}, {"passenger", _Passenger}};
}
json Phase(const char* _New)
{
    return {{"event", "phase"}, {"new", _New}};
}
// _Balance is the amount after the change: Gold(-4, 6, "airport") fits only after a balance of 10.
json Gold(long long _Change, long long _Balance, const char* _Cause)
{
    return {{"event", "gold"}, {"change", _Change}, {"balance", _Balance}, {"cause", _Cause}};
}

struct Case
{
    const char* m_Name;
    std::vector<json> m_Events;
    // Empty: no violation; else a word the message holds.
    std::string m_Violation;
};

// A day of two passengers, each judged once, then the next day.
std::vector<json> GoodDays()
{
    // Piece 0 goes to passenger 1 and piece 1 to passenger 0, so the two ids need not match. The
    // gold adds up from a start of 0: 0 + 10 = 10, then 10 - 4 = 6.
    return {
        Day(3),        Passenger(0),     Passenger(1),           Verdict(0, 1),     Gold(10, 10, "earning"),
        Verdict(1, 0), Phase("UPGRADE"), Gold(-4, 6, "airport"), Phase("NEXT_DAY"), Day(4)};
}

TEST(InvariantCheckerTest, FindsTheFirstBrokenRule)
{
    // The last rows sit at the limit of int. Day 2147483647 cannot grow and may repeat after
    // NEXT_DAY, but 2147483646 still has a next day, so going on to 1 is a violation. In the
    // balance row, 5 + 5 makes 10 and not the logged 12.
    std::vector<Case> cases = {
        {"a well-played campaign", GoodDays(), ""},
        {"a reload without NEXT_DAY keeps the day", {Day(2), Day(2)}, ""},
        {"a piece judged twice",
         {Day(1), Passenger(0), Passenger(1), Verdict(0, 0), Verdict(0, 1)},
         "judged twice"},
        {"a passenger settled twice",
         {Day(1), Passenger(0), Passenger(1), Verdict(0, 0), Verdict(1, 0)},
         "settled twice"},
        {"a verdict for nobody of the day", {Day(1), Passenger(0), Verdict(0, 4)}, "not one of"},
        {"a day ended before everyone was settled",
         {Day(1), Passenger(0), Passenger(1), Verdict(0, 0), Phase("NEXT_DAY")},
         "1 of 2"},
        {"a day skipped", {Day(1), Phase("NEXT_DAY"), Day(3)}, "followed"},
        {"a day repeated after NEXT_DAY", {Day(1), Phase("NEXT_DAY"), Day(1)}, "followed"},
        {"a balance that does not add up",
         {Day(1), Gold(5, 5, "earning"), Gold(5, 12, "earning")},
         "logged changes"},
        {"an earning that takes gold", {Day(1), Gold(-5, -5, "earning")}, "caused by"},
        {"a payment that gives gold", {Day(1), Gold(5, 5, "airport")}, "caused by"},
        {"an earning at the largest balance changes nothing",
         {Day(1), Gold(2147483647, 2147483647, "earning"), Gold(0, 2147483647, "earning")},
         ""},
        {"the day is held at the largest int", {Day(2147483647), Phase("NEXT_DAY"), Day(2147483647)}, ""},
        {"a day skipped from the largest but one", {Day(2147483646), Phase("NEXT_DAY"), Day(1)}, "followed"},
    };
    for (const Case& each : cases)
    {
        // A new checker for each case, so no events carry over; the balances in the table count
        // from this 0.
        InvariantChecker checker(0);
        for (const json& event : each.m_Events)
            checker.OnEvent(event);
        // An empty word would be found in any message, so a case without a violation needs a check
        // of its own.
        if (each.m_Violation.empty())
            EXPECT_FALSE(checker.HasViolation()) << each.m_Name << ": " << checker.GetViolation();
        else
            EXPECT_NE(checker.GetViolation().find(each.m_Violation), std::string::npos)
                << each.m_Name << ": " << checker.GetViolation();
    }
}

TEST(InvariantCheckerTest, TheGameBalanceMustMatchTheStoredOne)
{
    InvariantChecker checker(20);
    checker.OnEvent(Day(1));
    const long long balance = 20;
    checker.AfterFrame(&balance);
    // Null means there is no game balance to compare in this frame, which must not count as a
    // mismatch.
    checker.AfterFrame(nullptr);
    EXPECT_FALSE(checker.HasViolation()) << checker.GetViolation();
    checker.OnEvent(Gold(7, 27, "earning"));
    // The log now stands at 20 + 7 = 27 while the game still shows 20, so this frame has to be
    // reported.
    checker.AfterFrame(&balance);
    EXPECT_NE(checker.GetViolation().find("not the stored 27"), std::string::npos) << checker.GetViolation();
}

// The game holds a stored balance within [0, 2^31 - 1] and starts from that.
TEST(InvariantCheckerTest, TheRunStartsFromTheBalanceTheGameHolds)
{
    // Pairs of the stored and the held balance: -5 is raised to 0 and 5000000000 is cut to
    // 2147483647. A checker that started from the raw stored value would report a mismatch in the
    // first frame.
    const std::pair<long long, long long> cases[] = {
        {-5, 0}, {2147483647, 2147483647}, {5000000000ll, 2147483647}};
    for (const auto& [stored, held] : cases)
    {
        InvariantChecker checker(stored);
        checker.AfterFrame(&held);
        // For the two upper rows this sum is 2147483648, which fits because balances are long long
        // here.
        checker.OnEvent(Gold(1, held + 1, "earning"));
        checker.AtEnd(held + 1);
        EXPECT_FALSE(checker.HasViolation()) << stored << ": " << checker.GetViolation();
    }
}

TEST(InvariantCheckerTest, TheStoreAtTheEndMustHoldTheLoggedBalance)
{
    InvariantChecker kept(5);
    kept.OnEvent(Gold(3, 8, "earning"));
    kept.AtEnd(8);
    EXPECT_FALSE(kept.HasViolation()) << kept.GetViolation();
    InvariantChecker lost(5);
    lost.OnEvent(Gold(3, 8, "earning"));
    // The log says 5 + 3 = 8 but the store ends with the old 5, as if the last write had been
    // lost.
    lost.AtEnd(5);
    EXPECT_TRUE(lost.HasViolation());
}

} // namespace
