#pragma once

#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"
#include "engine/routine/Routine.h"
#include "game/stations/DisplayLuggageInfo.h"

namespace engine
{
class Entity;
class FieldVisitor;
class Image;
class Text;
} // namespace engine

class DropZone;

// The size gauge: a piece dropped at its zone is measured by a cursor sliding up the scale while a
// counter runs up to the piece's size; after a pause the piece is handed back at the same zone and the
// cursor slides back to rest.
class DisplaySize : public DisplayLuggageInfo
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;

    void OnGameStarted() override;
    void OnGameFinished() override;
    engine::Entity* GetLuggageDest() override;
    bool CanGiveLuggage(int _LuggageId) override;
    void GiveLuggage(int _LuggageId) override;

    bool IsAnalyzing() const { return m_IsAnalyzing; }

    engine::Handle<DropZone> m_DropZone; // input and output
    engine::Handle<engine::Image> m_SizePictoImage;
    engine::Handle<engine::Text> m_SizeValueText;
    engine::Handle<engine::Entity> m_DropTarget;
    engine::Handle<engine::Entity> m_CursorTr;
    // Local y of the cursor at rest, which is also the scale's low end (x), and at its high end (y).
    engine::Vec2 m_CursorYRange{0.f, 1.f};
    // The sizes the scale's low end (x) and high end (y) stand for.
    engine::Vec2 m_SizeValueRange{0.f, 100.f};
    float m_CheckSizeDuration = 1.f;
    engine::AnimationCurve m_CheckCurve; // progress of the measuring movement over its normalised time
    float m_StaySizeDuration = 1.f;
    float m_EndSizeDuration = 0.5f;
    bool m_IsAnalyzing = false;

private:
    engine::Routine Measure(int _LuggageId, float _Low, float _Value);
    // The last measurement, whose cursor may still be returning when the next piece arrives.
    engine::RoutineHandle m_Measure;
    void SetCursorY(float _Y);
    void ShowValue(bool _Shown);
};
