#pragma once

#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"
#include "engine/routine/Routine.h"
#include "game/stations/DisplayLuggageInfo.h"

namespace engine
{
class Entity;
class Image;
class Text;
} // namespace engine

class DropZone;

// The measuring sequence the size gauge and the weighing scale share: a piece dropped at the zone is
// taken, the cursor moves to its value while a counter runs up to it, and after a pause the piece is
// handed back at the same zone and the cursor returns to rest. Each gauge authors its own keys.
class DisplayGauge : public DisplayLuggageInfo
{
public:
    void OnGameStarted() override;
    void OnGameFinished() override;
    engine::Entity* GetLuggageDest() override;
    bool CanGiveLuggage(int _LuggageId) override;

    bool IsAnalyzing() const { return m_IsAnalyzing; }

    engine::Handle<DropZone> m_DropZone; // input and output
    engine::Handle<engine::Entity> m_DropTarget;
    engine::Handle<engine::Entity> m_CursorTr;
    engine::AnimationCurve m_CheckCurve; // progress of the measuring movement over its normalised time
    float m_StaySizeDuration = 1.f;
    float m_EndSizeDuration = 0.5f;
    bool m_IsAnalyzing = false;

protected:
    // The cursor's position at rest, which is also the scale's low end (x), and at its high end (y); the
    // values those ends stand for; the seconds the cursor takes to reach a value.
    struct Scale
    {
        engine::Vec2 m_CursorRange;
        engine::Vec2 m_ValueRange;
        float m_CheckDuration;
    };

    // _FreeAtRest: the gauge takes the next piece only once its cursor is at rest again, instead of as
    // soon as the piece is handed back.
    engine::Routine Measure(int _LuggageId, float _Low, float _Value, Scale _Scale, bool _FreeAtRest);
    void ShowValue(bool _Shown);

private:
    virtual engine::Text* GetValueText() = 0;
    virtual engine::Image* GetPictoImage() = 0;
    virtual void SetCursor(float _Position) = 0;
};
