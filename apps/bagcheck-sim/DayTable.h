#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

// The days of a run, summed up from the event log: one row a day, printed as each day ends when a
// stream is given (--report), and kept for the plot.
class DayTable
{
public:
    struct Row
    {
        int m_Day = 0;
        int m_Airport = 0;
        std::string m_Tutorial; // empty on an ordinary day
        int m_Rules = 0;
        int m_Passengers = 0;
        int m_Right = 0;
        int m_Wrong = 0;
        long long m_Earned = 0;
        long long m_PaidAirport = 0;
        long long m_Upgrades = 0;
        int m_Purchases = 0;
        long long m_Gold = 0;
        bool m_Finished = false;
    };

    // _Out: where rows are printed as days end; none to print nothing. _StartGold: the balance before.
    DayTable(std::FILE* _Out, long long _StartGold) : m_Out(_Out), m_Gold(_StartGold) {}

    void OnEvent(const nlohmann::json& _Event);
    // Prints the row of a day still under way, marked as unfinished.
    void Finish();

    const std::vector<Row>& GetRows() const { return m_Rows; }
    int GetFinishedDays() const { return m_FinishedDays; }
    // Right and wrong verdicts over the whole run.
    int GetRight() const { return m_TotalRight; }
    int GetWrong() const { return m_TotalWrong; }

    static std::string Header();
    static std::string Format(const Row& _Row);

private:
    void Print(const Row& _Row);

    std::FILE* m_Out;
    long long m_Gold;
    std::vector<Row> m_Rows;
    bool m_HeaderPrinted = false;
    int m_FinishedDays = 0;
    int m_TotalRight = 0;
    int m_TotalWrong = 0;
};
