#include "game/stations/DisplayWeight.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/luggage/LuggageManager.h"
#include "game/luggage/LuggageWeight.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoDropZone.h"
#include "game/tutorial/TutoManager.h"

#include <string>

namespace
{
// Progress of one frame along a movement of _Duration seconds; a movement without length ends at once.
float Step(float _Dt, float _Duration)
{
    return _Duration > 0.f ? _Dt / _Duration : 1.f;
}
} // namespace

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
    if (const engine::Entity* cursor = m_CursorTr.Get())
        m_CursorEuler = cursor->GetLocalEulerAngles();
    SetCursorAngle(m_CursorAngleRange.x);
    ShowValue(false);
    OnGameFinished();
}

void DisplayWeight::OnGameStarted()
{
    SetZoneShown(m_DropZone.Get(), true);
}

void DisplayWeight::OnGameFinished()
{
    SetZoneShown(m_DropZone.Get(), false);
}

engine::Entity* DisplayWeight::GetLuggageDest()
{
    return m_DropTarget.Get();
}

bool DisplayWeight::CanGiveLuggage(int)
{
    return !m_IsAnalyzing;
}

void DisplayWeight::GiveLuggage(int _LuggageId)
{
    LuggageManager* luggages = Luggages();
    const auto* weight = luggages ? dynamic_cast<const LuggageWeight*>(
                                        luggages->GetLuggageChara(_LuggageId).Find(LuggageWeight::c_SaveKey))
                                  : nullptr;
    // Without a weight the piece simply lies in the zone again, ready to be taken back.
    if (!weight)
        return;
    m_IsAnalyzing = true;
    TutoManager* tuto = TutoManager::Instance();
    if (tuto && tuto->IsTutoOnGoing())
    {
        EndTutoHighlight();
        tuto->EnterZone("Check", LuggageWeight::c_SaveKey);
    }
    StartRoutine(
        Measure(_LuggageId, static_cast<float>(weight->GetMin()), static_cast<float>(weight->m_Weight)));
}

void DisplayWeight::AdvanceInTuto(TutoData::Step _Step, const LuggageChara* _Chara)
{
    if (_Step == TutoData::Step::CHECK_CHARA && dynamic_cast<const LuggageWeight*>(_Chara))
        HighlightForTuto();
    // Taking stays allowed, so that a piece still lying here can be fetched.
    else if (TutoDropZone* highlight = m_TutoDropZone.Get())
        highlight->HideZone(true, false);
}

engine::Routine DisplayWeight::Measure(int _LuggageId, float _Low, float _Value)
{
    ShowValue(true);
    if (DropZone* zone = m_DropZone.Get())
        zone->TakeLuggage();
    const float rest = m_CursorAngleRange.x;
    const float target =
        rest + (m_CursorAngleRange.y - rest) *
                   engine::Math::InverseLerp(m_WeightValueRange.x, m_WeightValueRange.y, _Value);
    float t = 0.f;
    do
    {
        t += Step(GetScene().GetTime().GetDeltaTime(), m_CheckWeightDuration);
        const float progress = engine::Math::Clamp01(m_CheckCurve.Evaluate(t));
        SetCursorAngle(rest + (target - rest) * progress);
        if (engine::Text* text = m_WeightValueText.Get())
            text->m_Text = std::to_string(engine::Math::RoundHalfToEven(_Low + (_Value - _Low) * progress));
        co_await engine::NextFrame{};
    } while (t < 1.f);
    co_await engine::WaitForSeconds{m_StaySizeDuration};

    if (DropZone* zone = m_DropZone.Get())
        zone->GiveLuggage(_LuggageId);
    t = 0.f;
    do
    {
        t += Step(GetScene().GetTime().GetDeltaTime(), m_EndSizeDuration);
        SetCursorAngle(target + (rest - target) * engine::Math::Clamp01(t));
        co_await engine::NextFrame{};
    } while (t < 1.f);
    SetCursorAngle(rest);
    ShowValue(false);
    // Only now, with the needle at rest, does the scale take the next piece.
    m_IsAnalyzing = false;
}

void DisplayWeight::SetCursorAngle(float _Degrees)
{
    if (engine::Entity* cursor = m_CursorTr.Get())
        cursor->SetLocalEulerAngles(engine::Vec3(_Degrees, m_CursorEuler.y, m_CursorEuler.z));
}

void DisplayWeight::ShowValue(bool _Shown)
{
    if (engine::Text* text = m_WeightValueText.Get())
        text->GetEntity().SetActive(_Shown);
    if (engine::Image* picto = m_WeightPictoImage.Get())
        picto->GetEntity().SetActive(!_Shown);
}
