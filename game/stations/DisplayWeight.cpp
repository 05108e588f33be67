/*
 * Weighs a dropped piece by handing its weight and the dial's ranges to the shared Measure
 * routine, while overrides supply the label, the picture and the needle movement. During a
 * tutorial, the drop passes the weight step before the weight is read.
 */
#include "game/stations/DisplayWeight.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/luggage/LuggageWeight.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoDropZone.h"
#include "game/tutorial/TutoManager.h"

void DisplayWeight::Visit(engine::FieldVisitor& _Visitor)
{
    DisplayLuggageInfo::Visit(_Visitor);
    _Visitor.Field("m_DropZone", m_DropZone);
    _Visitor.Field("m_WeightPictoImage", m_WeightPictoImage);
    _Visitor.Field("m_WeightValueText", m_WeightValueText);
    _Visitor.Field("m_DropTarget", m_DropTarget);
    _Visitor.Field("m_CursorTr", m_CursorTr);
    _Visitor.Field("m_CursorAngleRange", m_CursorAngleRange);
    _Visitor.Field("m_WeightValueRange", m_WeightValueRange);
    _Visitor.Field("m_CheckWeightDuration", m_CheckWeightDuration);
    _Visitor.Field("m_CheckCurve", m_CheckCurve);
    _Visitor.Field("m_StaySizeDuration", m_StaySizeDuration);
    _Visitor.Field("m_EndSizeDuration", m_EndSizeDuration);
}

void DisplayWeight::Awake()
{
    DisplayLuggageInfo::Awake();
    m_IsAnalyzing = false;
    // Stored before the first SetCursor, which writes y and z from this copy; in the other order
    // the needle's authored y and z would be replaced by 0.
    if (const engine::Entity* cursor = m_CursorTr.Get())
        m_CursorEuler = cursor->GetLocalEulerAngles();
    SetCursor(m_CursorAngleRange.x);
    ShowValue(false);
    OnGameFinished();
}

void DisplayWeight::GiveLuggage(int _LuggageId)
{
    TutoManager* tuto = TutoManager::Instance();
    // As at the dog, the weight step is done by the drop itself, whatever the piece holds.
    if (tuto && tuto->IsTutoOnGoing())
    {
        EndTutoHighlight();
        tuto->EnterZone("Check", LuggageWeight::c_SaveKey);
    }
    // The same zone serves as input and output, so a piece without a weight is handed back where
    // it was dropped and m_IsAnalyzing is not set.
    const auto* weight = ReadOrHandBack<LuggageWeight>(_LuggageId, m_DropZone.Get(), m_DropZone.Get());
    if (!weight)
        return;
    m_IsAnalyzing = true;
    // The final true keeps the scale busy until the needle is at rest, so no earlier routine has
    // to be stopped here as DisplaySize does.
    StartRoutine(Measure(_LuggageId, static_cast<float>(weight->GetMin()),
                         static_cast<float>(weight->m_Weight),
                         {m_CursorAngleRange, m_WeightValueRange, m_CheckWeightDuration}, true));
}

void DisplayWeight::AdvanceInTuto(TutoData::Step _Step, const LuggageChara* _Chara)
{
    // A null _Chara fails the cast, so a check step without a characteristic closes the zone like
    // any other step.
    if (_Step == TutoData::Step::CHECK_CHARA && dynamic_cast<const LuggageWeight*>(_Chara))
        HighlightForTuto();
    // Taking stays allowed, so that a piece still lying here can be fetched.
    else if (TutoDropZone* highlight = m_TutoDropZone.Get())
        highlight->HideZone(true, false);
}

engine::Text* DisplayWeight::GetValueText()
{
    return m_WeightValueText.Get();
}

engine::Image* DisplayWeight::GetPictoImage()
{
    return m_WeightPictoImage.Get();
}

void DisplayWeight::SetCursor(float _Degrees)
{
    if (engine::Entity* cursor = m_CursorTr.Get())
        cursor->SetLocalEulerAngles(engine::Vec3(_Degrees, m_CursorEuler.y, m_CursorEuler.z));
}
