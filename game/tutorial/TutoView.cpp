#include "game/tutorial/TutoView.h"

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGroup.h"

#include <cmath>

namespace
{
// One quarter of the figure of eight: half of one loop, run from one angle to another.
struct HandQuarter
{
    float m_CenterSide; // the loop's centre is at this side times the extent, on the horizontal axis
    float m_From;
    float m_To;
};

constexpr float c_Pi = engine::Math::c_Pi;
// Upper left loop left to right, lower right loop left to right, upper right loop back, lower left loop back.
constexpr HandQuarter c_Quarters[] = {
    {-1.f, c_Pi, 0.f},
    {1.f, c_Pi, 2.f * c_Pi},
    {1.f, 0.f, c_Pi},
    {-1.f, 2.f * c_Pi, c_Pi},
};
} // namespace

void TutoView::Visit(engine::FieldVisitor& _Visitor)
{
    View<TutoView>::Visit(_Visitor);
    _Visitor.Field("m_HandGroup", m_HandGroup);
    _Visitor.Field("m_HandTr", m_HandTr);
    _Visitor.Field("m_HandDuration", m_HandDuration);
    _Visitor.Field("m_HandCenterExtent", m_HandCenterExtent);
    _Visitor.Field("m_HandRadius", m_HandRadius);
    _Visitor.Field("m_HandShowDuration", m_HandShowDuration);
    _Visitor.Field("m_HandShowCurve", m_HandShowCurve);
}

void TutoView::Awake()
{
    View<TutoView>::Awake();
    SetHandAlpha(0.f);
}

void TutoView::ShowHand(bool _Show)
{
    if (_Show)
    {
        StartRoutine(ShowHandCoroutine(true));
        StartRoutine(MoveHandCoroutine());
        return;
    }
    StopAllRoutines();
    StartRoutine(ShowHandCoroutine(false));
}

bool TutoView::IsHandGroupShowed() const
{
    const engine::UIGroup* group = m_HandGroup.Get();
    return group && group->m_Alpha == 1.f;
}

engine::Routine TutoView::ShowHandCoroutine(bool _Show)
{
    const float from = _Show ? 0.f : 1.f;
    const float to = _Show ? 1.f : 0.f;
    float t = 0.f;
    while (t < 1.f)
    {
        t += FrameProgress(m_HandShowDuration);
        const float c = engine::Math::Clamp01(m_HandShowCurve.Evaluate(t));
        SetHandAlpha(from + (to - from) * c);
        co_await engine::NextFrame{};
    }
    SetHandAlpha(to);
}

engine::Routine TutoView::MoveHandCoroutine()
{
    const float quarter = m_HandDuration * 0.25f;
    for (;;)
        for (const HandQuarter& q : c_Quarters)
        {
            const engine::Vec2 center(q.m_CenterSide * m_HandCenterExtent, 0.f);
            float t = 0.f;
            // The next quarter's first update falls in the frame this one ends, so the hand never rests.
            while (t < 1.f)
            {
                t += FrameProgress(quarter);
                const float angle = q.m_From + (q.m_To - q.m_From) * engine::Math::Clamp01(t);
                SetHandPosition(center + engine::Vec2(std::cos(angle), std::sin(angle)) * m_HandRadius);
                co_await engine::NextFrame{};
            }
        }
}

float TutoView::FrameProgress(float _Duration) const
{
    return _Duration > 0.f ? GetScene().GetTime().GetDeltaTime() / _Duration : 1.f;
}

void TutoView::SetHandAlpha(float _Alpha)
{
    if (engine::UIGroup* group = m_HandGroup.Get())
        group->m_Alpha = _Alpha;
}

void TutoView::SetHandPosition(engine::Vec2 _Position)
{
    if (engine::RectTransform* hand = m_HandTr.Get())
        hand->m_AnchoredPosition = _Position;
}
