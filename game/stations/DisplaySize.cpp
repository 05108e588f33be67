#include "game/stations/DisplaySize.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/luggage/LuggageManager.h"
#include "game/luggage/LuggageSize.h"
#include "game/stations/DropZone.h"

#include <string>

namespace
{
// Progress of one frame along a movement of _Duration seconds; a movement without length ends at once.
float Step(float _Dt, float _Duration)
{
    return _Duration > 0.f ? _Dt / _Duration : 1.f;
}
} // namespace

void DisplaySize::Visit(engine::FieldVisitor& _Visitor)
{
    DisplayLuggageInfo::Visit(_Visitor);
    _Visitor.Field("m_DropZone", m_DropZone);
    _Visitor.Field("m_SizePictoImage", m_SizePictoImage);
    _Visitor.Field("m_SizeValueText", m_SizeValueText);
    _Visitor.Field("m_DropTarget", m_DropTarget);
    _Visitor.Field("m_CursorTr", m_CursorTr);
    _Visitor.Field("m_CursorYRange", m_CursorYRange);
    _Visitor.Field("m_SizeValueRange", m_SizeValueRange);
    _Visitor.Field("m_CheckSizeDuration", m_CheckSizeDuration);
    _Visitor.Field("m_CheckCurve", m_CheckCurve);
    _Visitor.Field("m_StaySizeDuration", m_StaySizeDuration);
    _Visitor.Field("m_EndSizeDuration", m_EndSizeDuration);
}

void DisplaySize::Awake()
{
    DisplayLuggageInfo::Awake();
    m_IsAnalyzing = false;
    ShowValue(false);
    OnGameFinished();
}

void DisplaySize::OnGameStarted()
{
    SetZoneShown(m_DropZone.Get(), true);
}

void DisplaySize::OnGameFinished()
{
    SetZoneShown(m_DropZone.Get(), false);
}

engine::Entity* DisplaySize::GetLuggageDest()
{
    return m_DropTarget.Get();
}

bool DisplaySize::CanGiveLuggage(int)
{
    return !m_IsAnalyzing;
}

void DisplaySize::GiveLuggage(int _LuggageId)
{
    LuggageManager* luggages = Luggages();
    const auto* size = luggages ? dynamic_cast<const LuggageSize*>(
                                      luggages->GetLuggageChara(_LuggageId).Find(LuggageSize::c_SaveKey))
                                : nullptr;
    // Without a size the piece simply lies in the zone again, ready to be taken back.
    if (!size)
        return;
    m_IsAnalyzing = true;
    // A cursor still on its way back would otherwise put itself to rest in the middle of this measurement.
    StopRoutine(m_Measure);
    m_Measure = StartRoutine(
        Measure(_LuggageId, static_cast<float>(size->GetMin()), static_cast<float>(size->m_Size)));
}

engine::Routine DisplaySize::Measure(int _LuggageId, float _Low, float _Value)
{
    ShowValue(true);
    if (DropZone* zone = m_DropZone.Get())
        zone->TakeLuggage();
    const float rest = m_CursorYRange.x;
    const float target = rest + (m_CursorYRange.y - rest) *
                                    engine::Math::InverseLerp(m_SizeValueRange.x, m_SizeValueRange.y, _Value);
    float t = 0.f;
    do
    {
        t += Step(GetScene().GetTime().GetDeltaTime(), m_CheckSizeDuration);
        const float progress = engine::Math::Clamp01(m_CheckCurve.Evaluate(t));
        SetCursorY(rest + (target - rest) * progress);
        if (engine::Text* text = m_SizeValueText.Get())
            text->m_Text = std::to_string(engine::Math::RoundHalfToEven(_Low + (_Value - _Low) * progress));
        co_await engine::NextFrame{};
    } while (t < 1.f);
    co_await engine::WaitForSeconds{m_StaySizeDuration};

    // The gauge is free again as soon as the piece is handed back, while the cursor still returns.
    m_IsAnalyzing = false;
    if (DropZone* zone = m_DropZone.Get())
        zone->GiveLuggage(_LuggageId);
    t = 0.f;
    do
    {
        t += Step(GetScene().GetTime().GetDeltaTime(), m_EndSizeDuration);
        SetCursorY(target + (rest - target) * engine::Math::Clamp01(t));
        co_await engine::NextFrame{};
    } while (t < 1.f);
    SetCursorY(rest);
    ShowValue(false);
}

void DisplaySize::SetCursorY(float _Y)
{
    if (engine::Entity* cursor = m_CursorTr.Get())
    {
        engine::Vec3 position = cursor->GetLocalPosition();
        position.y = _Y;
        cursor->SetLocalPosition(position);
    }
}

void DisplaySize::ShowValue(bool _Shown)
{
    if (engine::Text* text = m_SizeValueText.Get())
        text->GetEntity().SetActive(_Shown);
    if (engine::Image* picto = m_SizePictoImage.Get())
        picto->GetEntity().SetActive(!_Shown);
}
