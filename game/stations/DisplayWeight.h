#pragma once

#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/stations/DisplayGauge.h"

namespace engine
{
class FieldVisitor;
class Image;
class Text;
} // namespace engine

// The weighing scale: a piece dropped at its zone turns the needle to its weight while a counter runs up
// to it; after a pause the piece is handed back at the same zone and the needle turns back to rest. The
// scale takes the next piece only once its needle is at rest again.
class DisplayWeight : public DisplayGauge
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;

    void GiveLuggage(int _LuggageId) override;
    // Highlights the scale's zone on a weight check step, and closes it on any other step.
    void AdvanceInTuto(TutoData::Step _Step, const LuggageChara* _Chara) override;

    engine::Handle<engine::Image> m_WeightPictoImage;
    engine::Handle<engine::Text> m_WeightValueText;
    // Local angle about the needle's x axis, in degrees, at rest, which is also the scale's low end (x),
    // and at its high end (y).
    engine::Vec2 m_CursorAngleRange{0.f, 90.f};
    // The weights the scale's low end (x) and high end (y) stand for.
    engine::Vec2 m_WeightValueRange{0.f, 100.f};
    float m_CheckWeightDuration = 1.f;

private:
    engine::Text* GetValueText() override;
    engine::Image* GetPictoImage() override;
    void SetCursor(float _Degrees) override;

    // The needle's authored y and z angles, kept while it turns about x.
    engine::Vec3 m_CursorEuler{0.f, 0.f, 0.f};
};
