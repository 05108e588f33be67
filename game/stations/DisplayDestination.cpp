/*
 * Shows a piece's destination for a while. GiveLuggage reads the LuggageDestination entry first; a
 * piece without one goes straight back, otherwise the Display routine holds the piece through two
 * waits and returns it. m_IsAnalyzing spans that routine and makes CanGiveLuggage refuse a second
 * piece.
 */
#include "game/stations/DisplayDestination.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/luggage/LuggageDestination.h"
#include "game/stations/DropZone.h"

#include <utility>

void DisplayDestination::Visit(engine::FieldVisitor& _Visitor)
{
    DisplayLuggageInfo::Visit(_Visitor);
    _Visitor.Field("m_DropZone", m_DropZone);
    _Visitor.Field("m_DestPictoImage", m_DestPictoImage);
    _Visitor.Field("m_DestValueText", m_DestValueText);
    _Visitor.Field("m_DropTarget", m_DropTarget);
    _Visitor.Field("m_StartDuration", m_StartDuration);
    _Visitor.Field("m_StayDuration", m_StayDuration);
}

void DisplayDestination::Awake()
{
    DisplayLuggageInfo::Awake();
    m_IsAnalyzing = false;
    ShowValue(false);
    // Starts closed: the zone is hidden until a GAME phase calls OnGameStarted.
    OnGameFinished();
}

void DisplayDestination::OnGameStarted()
{
    SetZoneShown(m_DropZone.Get(), true);
}

void DisplayDestination::OnGameFinished()
{
    SetZoneShown(m_DropZone.Get(), false);
}

engine::Entity* DisplayDestination::GetLuggageDest()
{
    return m_DropTarget.Get();
}

bool DisplayDestination::CanGiveLuggage(int)
{
    return !m_IsAnalyzing;
}

void DisplayDestination::GiveLuggage(int _LuggageId)
{
    const auto* destination =
        ReadOrHandBack<LuggageDestination>(_LuggageId, m_DropZone.Get(), m_DropZone.Get());
    if (!destination)
        return;
    // The entry as authored; only the rule widgets write names in capitals.
    std::string text = destination->GetStringValue();
    // Raised before the routine starts, so there is no gap in which another piece could be
    // accepted. The text is passed by value and so outlives the waits, whatever becomes of the
    // piece's data.
    m_IsAnalyzing = true;
    StartRoutine(Display(_LuggageId, std::move(text)));
}

engine::Routine DisplayDestination::Display(int _LuggageId, std::string _Destination)
{
    if (DropZone* zone = m_DropZone.Get())
        zone->TakeLuggage();
    co_await engine::WaitForSeconds{m_StartDuration};

    ShowValue(true);
    if (engine::Text* text = m_DestValueText.Get())
        text->m_Text = _Destination;
    co_await engine::WaitForSeconds{m_StayDuration};

    ShowValue(false);
    // Freed before the hand-back; with the default durations this comes 0.5 + 2 = 2.5 seconds
    // after the drop.
    m_IsAnalyzing = false;
    if (DropZone* zone = m_DropZone.Get())
        zone->GiveLuggage(_LuggageId);
}

void DisplayDestination::ShowValue(bool _Shown)
{
    ShowValueOrPicto(m_DestValueText.Get(), m_DestPictoImage.Get(), _Shown);
}
