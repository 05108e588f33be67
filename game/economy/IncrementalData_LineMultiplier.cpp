#include "game/economy/IncrementalData_LineMultiplier.h"

#include "game/passengers/LineManager.h"
#include "game/passengers/PNJLine.h"

bool IncrementalData_LineMultiplier::IsMax(int) const
{
    // Without lines there is nothing for the purchase to go to.
    const LineManager* lines = LineManager::Instance();
    return !lines || lines->IsMaxStep();
}

std::string IncrementalData_LineMultiplier::GetGainText(int _Step) const
{
    // The multiplier the desk that gets the purchase will pay, not the record's own count of purchases:
    // desk steps need not grow evenly, and with several lines the purchases go round them.
    const LineManager* lines = LineManager::Instance();
    if (!lines || IsMax(_Step))
        return {};
    const PNJLine* target =
        LineManager::RotationTarget(lines->GetLines(), [](const PNJLine& _Line) { return _Line.GetStep(); });
    if (!target || target->IsMaxStep())
        return {};
    const float next = target->m_DeskSteps[static_cast<std::size_t>(target->GetStep() + 1)].m_Multiplier;
    return OnLine(target->GetLineId(), lines->GetLines().size(), FormatValue(next));
}
