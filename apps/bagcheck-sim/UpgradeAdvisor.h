#pragma once

#include <string>
#include <vector>

namespace engine
{
class Scene;
} // namespace engine

// Judges the upgrades on offer as a player would: what one more step adds to a day's expected gold,
// against its price. It reads the game's lines, airport and passengers; it never acts.
class UpgradeAdvisor
{
public:
    // An upgrade has to earn its price back within this many days to be worth buying.
    static constexpr double c_PaybackDays = 3.0;
    // Gold is kept back from the airport for an upgrade that this many days of income would reach.
    static constexpr double c_SavingDays = 2.0;

    struct Offer
    {
        std::string m_Key;
        int m_Price = 0;
    };

    explicit UpgradeAdvisor(double _Accuracy) : m_Accuracy(_Accuracy) {}

    // Remembers the gold multipliers of the passengers in the scene, so that the value of a place
    // follows the passengers the days have brought.
    void NotePassengers(engine::Scene& _Scene);

    // Expected gold of one passenger at a desk that pays x1, with the bot's accuracy.
    double PassengerValue() const;
    // Expected gold of a whole day at the lines as they are.
    double DailyIncome() const;
    // Expected gold one more step of the upgrade _Key adds to a day; 0 for what adds nothing.
    double DailyGain(const std::string& _Key) const;
    // The offer that pays back soonest, within _PaybackDays and _Budget; -1 for none.
    int Choose(const std::vector<Offer>& _Offers, int _Budget, double _PaybackDays = c_PaybackDays) const;
    // Whether to keep _Gold for the best of _Offers rather than pay it into the airport.
    bool IsWorthSaving(const std::vector<Offer>& _Offers, int _Gold) const;

private:
    double m_Accuracy;
    double m_MultiplierSum = 0.0;
    int m_Passengers = 0;
};
