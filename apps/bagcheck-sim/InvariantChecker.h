#pragma once

#include "EventLog.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>

// Checks the run as it goes, from the event log and the game's balance: every piece judged at most
// once, every passenger settled once, the day count up by one per NEXT_DAY, and the gold balance equal
// to the stored "Gold" and to the sum of the logged changes. Keeps the first violation.
class InvariantChecker
{
public:
    // _StartGold: the stored balance before the run; the game starts from it as it holds it.
    explicit InvariantChecker(long long _StartGold)
        : m_StartGold(EventLog::HeldBalance(_StartGold)), m_StoredGold(m_StartGold)
    {
    }

    void OnEvent(const nlohmann::json& _Event);
    // _Balance: the game's own balance after the frame, when it has one.
    void AfterFrame(const long long* _Balance);
    // The balance read back from the store at the end of the run.
    void AtEnd(long long _StoredGold);

    bool HasViolation() const { return !m_Violation.empty(); }
    const std::string& GetViolation() const { return m_Violation; }

private:
    void Fail(const std::string& _Message);
    void OnDay(const nlohmann::json& _Event);
    void OnVerdict(const nlohmann::json& _Event);
    void OnGold(const nlohmann::json& _Event);

    std::string m_Violation;
    int m_Day = -1;
    int m_NextDays = 0;
    int m_Passengers = 0;
    std::set<int> m_Judged;
    std::set<int> m_Settled;
    long long m_StartGold;
    long long m_StoredGold;
    long long m_SumOfChanges = 0;
};
