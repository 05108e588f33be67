#include "game/economy/IncrementalData_NewSpot.h"

#include "game/passengers/LineManager.h"
#include "game/passengers/PNJLine.h"

bool IncrementalData_NewSpot::IsMax(int) const
{
    // Without lines there is nothing for the purchase to go to.
    const LineManager* lines = LineManager::Instance();
    return !lines || lines->IsMaxSlot();
}

std::string IncrementalData_NewSpot::GetGainText(int _Step) const
{
    // One place, on the line the purchase goes to.
    const LineManager* lines = LineManager::Instance();
    if (!lines || IsMax(_Step))
        return {};
    const PNJLine* target = LineManager::RotationTarget(lines->GetLines(), [](const PNJLine& _Line)
                                                        { return _Line.GetSlotNb(); });
    if (!target || target->IsMaxNode())
        return {};
    return OnLine(target->GetLineId(), lines->GetLines().size(), FormatValue(1.f));
}
