/*
 * Puts a daily gold value on the line manager's upgrades and picks the offer that pays for itself
 * soonest. DailyGain expresses an upgrade as extra places weighted by a line's multiplier, and
 * PassengerValue turns that into gold with the mean passenger multiplier gathered by
 * NotePassengers. Choose divides prices by these gains, and IsWorthSaving asks Choose as if money
 * were no limit.
 */
#include "UpgradeAdvisor.h"

#include "engine/core/Scene.h"
#include "game/economy/AirportManager.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJ.h"
#include "game/passengers/PNJLine.h"

#include <climits>
#include <map>

namespace
{
using Lines = std::map<int, engine::Handle<PNJLine>>;

// Going from a multiplier of 1.5 to 2 on a line with 3 places gives 1.5. The test for the last
// step has to come first, since the next step is read by index.
double StepGain(const PNJLine& _Line)
{
    const int step = _Line.GetStep();
    if (_Line.IsMaxStep() || step < 0)
        return 0.0;
    const double next = _Line.m_DeskSteps[static_cast<std::size_t>(step) + 1].m_Multiplier;
    return (next - _Line.GetMultiplier()) * _Line.GetSlotNb();
}

// A new line opens with one place at its first desk step.
double NewLineGain(const Lines& _Lines)
{
    const auto first = _Lines.find(0);
    const PNJLine* lineZero = first != _Lines.end() ? first->second.Get() : nullptr;
    return lineZero && !lineZero->m_DeskSteps.empty() ? lineZero->m_DeskSteps.front().m_Multiplier : 1.0;
}
} // namespace

void UpgradeAdvisor::NotePassengers(engine::Scene& _Scene)
{
    // Adds to a running sum, so a passenger present at two calls counts twice in the mean.
    for (const PNJ* passenger : _Scene.FindObjectsOfType<PNJ>())
    {
        m_MultiplierSum += passenger->m_GoldMultiplier;
        ++m_Passengers;
    }
}

double UpgradeAdvisor::PassengerValue() const
{
    const AirportManager* airport = AirportManager::Instance();
    if (!airport)
        return 0.0;
    // Until a passenger has been noted the mean is taken as 1, which also avoids a division by
    // zero.
    const double multiplier = m_Passengers > 0 ? m_MultiplierSum / m_Passengers : 1.0;
    return airport->GetLuggageBasePrice() * airport->GetCurrentMultiplier() * multiplier * m_Accuracy;
}

double UpgradeAdvisor::DailyGain(const std::string& _Key) const
{
    const LineManager* manager = LineManager::Instance();
    if (!manager)
        return 0.0;
    const Lines& lines = manager->GetLines();
    double passengers = 0.0;
    if (_Key == LineManager::c_BuySlotKey)
    {
        const PNJLine* line =
            LineManager::RotationTarget(lines, [](const PNJLine& _Line) { return _Line.GetSlotNb(); });
        passengers = line && !line->IsMaxNode() ? line->GetMultiplier() : 0.0;
    }
    else if (_Key == LineManager::c_LineMultiplierKey)
    {
        const PNJLine* line =
            LineManager::RotationTarget(lines, [](const PNJLine& _Line) { return _Line.GetStep(); });
        passengers = line ? StepGain(*line) : 0.0;
    }
    else if (_Key == LineManager::c_NewLineKey)
        passengers = manager->IsMaxLine() ? 0.0 : NewLineGain(lines);
    // An unknown key leaves passengers at 0, so Choose passes such an offer over.
    return passengers * PassengerValue();
}

double UpgradeAdvisor::DailyIncome() const
{
    const LineManager* manager = LineManager::Instance();
    if (!manager)
        return 0.0;
    double passengers = 0.0;
    for (const auto& [index, line] : manager->GetLines())
        if (line)
            passengers += line->GetSlotNb() * line->GetMultiplier();
    return passengers * PassengerValue();
}

bool UpgradeAdvisor::IsWorthSaving(const std::vector<Offer>& _Offers, int _Gold) const
{
    const int wish = Choose(_Offers, INT_MAX);
    // At a price of 500 with 200 gold held, the gap of 300 may be at most c_SavingDays times the
    // daily income.
    return wish >= 0 &&
           _Offers[static_cast<std::size_t>(wish)].m_Price - _Gold <= c_SavingDays * DailyIncome();
}

int UpgradeAdvisor::Choose(const std::vector<Offer>& _Offers, int _Budget, double _PaybackDays) const
{
    int best = -1;
    double bestDays = _PaybackDays;
    for (std::size_t i = 0; i < _Offers.size(); ++i)
    {
        const Offer& offer = _Offers[i];
        const double gain = DailyGain(offer.m_Key);
        if (offer.m_Price < 0 || offer.m_Price > _Budget || gain <= 0.0)
            continue;
        const double days = offer.m_Price / gain;
        // The first offer may equal the payback limit, while later ones must be strictly faster,
        // so a tie keeps the earlier offer. A price of 300 with a gain of 100 takes 3 days and
        // beats 500 with 125, which takes 4.
        if (best < 0 ? days <= bestDays : days < bestDays)
        {
            best = static_cast<int>(i);
            bestDays = days;
        }
    }
    return best;
}
