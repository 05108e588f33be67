#pragma once

#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"
#include "engine/routine/Routine.h"
#include "game/ui/View.h"

namespace engine
{
class RectTransform;
class UIGroup;
} // namespace engine

// The tutorial screen: a hand that traces a figure of eight, the hint to drag a finger on the joystick.
// It fades in on the opening tutorial's day and away as soon as the player moves.
class TutoView : public View<TutoView>
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    // The screen starts hidden like every other, and so does the hand.
    void Awake() override;

    // True fades the hand in and starts its endless movement; false stops both where they are and
    // fades the hand out from full opacity.
    void ShowHand(bool _Show);
    // Only once a fade in has ended.
    bool IsHandGroupShowed() const;

    engine::Handle<engine::UIGroup> m_HandGroup;
    engine::Handle<engine::RectTransform> m_HandTr;
    // One whole figure of eight, in seconds.
    float m_HandDuration = 2.f;
    // Distance of each loop's centre from the middle, in canvas units.
    float m_HandCenterExtent = 150.f;
    float m_HandRadius = 150.f;
    float m_HandShowDuration = 0.5f;
    engine::AnimationCurve m_HandShowCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

private:
    engine::Routine ShowHandCoroutine(bool _Show);
    engine::Routine MoveHandCoroutine();
    // Progress of one frame along a span of _Duration seconds; a span of no length is done at once.
    float FrameProgress(float _Duration) const;
    void SetHandAlpha(float _Alpha);
    void SetHandPosition(engine::Vec2 _Position);
};
