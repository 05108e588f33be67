#pragma once

#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "engine/routine/Routine.h"
#include "game/stations/DisplayGauge.h"

namespace engine
{
class FieldVisitor;
class Image;
class Text;
} // namespace engine

// The size gauge: a piece dropped at its zone is measured by a cursor sliding up the scale while a
// counter runs up to the piece's size; after a pause the piece is handed back at the same zone and the
// cursor slides back to rest.
class DisplaySize : public DisplayGauge
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;

    void GiveLuggage(int _LuggageId) override;

    engine::Handle<engine::Image> m_SizePictoImage;
    engine::Handle<engine::Text> m_SizeValueText;
    // Local y of the cursor at rest, which is also the scale's low end (x), and at its high end (y).
    engine::Vec2 m_CursorYRange{0.f, 1.f};
    // The sizes the scale's low end (x) and high end (y) stand for.
    engine::Vec2 m_SizeValueRange{0.f, 100.f};
    float m_CheckSizeDuration = 1.f;

private:
    engine::Text* GetValueText() override;
    engine::Image* GetPictoImage() override;
    void SetCursor(float _Y) override;

    // The last measurement, whose cursor may still be returning when the next piece arrives.
    engine::RoutineHandle m_Measure;
};
