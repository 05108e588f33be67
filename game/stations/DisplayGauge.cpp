/*
 * Drives one measurement from drop to rest in Measure, with derived gauges supplying the text, the
 * pictogram and the cursor movement. The routine clears m_IsAnalyzing but does not set it, so the
 * caller has to raise it first for CanGiveLuggage to refuse other pieces meanwhile.
 */
#include "game/stations/DisplayGauge.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/stations/DropZone.h"

#include <string>

void DisplayGauge::OnGameStarted()
{
    SetZoneShown(m_DropZone.Get(), true);
}

void DisplayGauge::OnGameFinished()
{
    SetZoneShown(m_DropZone.Get(), false);
}

engine::Entity* DisplayGauge::GetLuggageDest()
{
    return m_DropTarget.Get();
}

bool DisplayGauge::CanGiveLuggage(int)
{
    return !m_IsAnalyzing;
}

engine::Routine DisplayGauge::Measure(int _LuggageId, float _Low, float _Value, Scale _Scale,
                                      bool _FreeAtRest)
{
    ShowValue(true);
    if (DropZone* zone = m_DropZone.Get())
        zone->TakeLuggage();
    const float rest = _Scale.m_CursorRange.x;
    // Maps the value onto the cursor's travel: with cursor ends -50 and 50 and values 0 to 20, a
    // value of 5 is a quarter of the way, so the target is -25.
    const float target =
        rest + (_Scale.m_CursorRange.y - rest) *
                   engine::Math::InverseLerp(_Scale.m_ValueRange.x, _Scale.m_ValueRange.y, _Value);
    float t = 0.f;
    do
    {
        t = engine::Math::AdvanceNormalized(t, GetScene().GetTime().GetDeltaTime(), _Scale.m_CheckDuration);
        const float progress = engine::Math::Clamp01(m_CheckCurve.Evaluate(t));
        SetCursor(rest + (target - rest) * progress);
        // Counts from _Low, which need not be the scale's low end; a half goes to the even
        // neighbour, so 2.5 shows as 2.
        if (engine::Text* text = GetValueText())
            text->m_Text = std::to_string(engine::Math::RoundHalfToEven(_Low + (_Value - _Low) * progress));
        co_await engine::NextFrame{};
    } while (t < 1.f);
    co_await engine::WaitForSeconds{m_StaySizeDuration};

    if (!_FreeAtRest)
        m_IsAnalyzing = false;
    if (DropZone* zone = m_DropZone.Get())
        zone->GiveLuggage(_LuggageId);
    t = 0.f;
    do
    {
        t = engine::Math::AdvanceNormalized(t, GetScene().GetTime().GetDeltaTime(), m_EndSizeDuration);
        SetCursor(target + (rest - target) * engine::Math::Clamp01(t));
        co_await engine::NextFrame{};
    } while (t < 1.f);
    // The last step's arithmetic can miss rest by a rounding error; this sets it exactly.
    SetCursor(rest);
    ShowValue(false);
    if (_FreeAtRest)
        m_IsAnalyzing = false;
}

void DisplayGauge::ShowValue(bool _Shown)
{
    ShowValueOrPicto(GetValueText(), GetPictoImage(), _Shown);
}
