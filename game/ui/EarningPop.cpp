/*
 * Watches the gold balance from frame to frame and turns growth into a "+N" label that moves up
 * from its resting height and fades. Start has to run before the first Update, because it records
 * the first balance and that height. Update then restarts the clock at each gain and asks RiseAt
 * and AlphaAt, which keep no state, where the label stands and how opaque it is.
 */
#include "game/ui/EarningPop.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "game/economy/GoldManager.h"

#include <algorithm>

namespace
{
int CurrentGold()
{
    const GoldManager* gold = GoldManager::Instance();
    return gold ? gold->GetGoldAmount() : 0;
}
} // namespace

void EarningPop::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Rect", m_Rect);
    _Visitor.Field("m_Text", m_Text);
    _Visitor.Field("m_Group", m_Group);
    _Visitor.Field("m_Duration", m_Duration);
    _Visitor.Field("m_Rise", m_Rise);
}

void EarningPop::Start()
{
    // The balance the day starts with is no earning.
    m_LastGold = CurrentGold();
    if (const engine::RectTransform* rect = m_Rect.Get())
        m_BaseY = rect->m_AnchoredPosition.y;
    if (engine::UIGroup* group = m_Group.Get())
        group->m_Alpha = 0.f;
}

void EarningPop::Update()
{
    const int gold = CurrentGold();
    if (gold > m_LastGold)
    {
        // With "+5" still showing, a balance going from 20 to 23 gives 8; once the label has ended
        // it gives 3.
        m_Gain = (m_Showing ? m_Gain : 0) + (gold - m_LastGold);
        m_Elapsed = 0.f;
        m_Showing = true;
        if (engine::Text* text = m_Text.Get())
            text->m_Text = "+" + std::to_string(m_Gain);
    }
    // Follows falls too, so 50, then 30, then 35 shows "+5".
    m_LastGold = gold;
    if (!m_Showing)
        return;
    m_Elapsed += GetScene().GetTime().GetDeltaTime();
    // The ending frame still runs the lines below, which leave the label transparent.
    if (m_Elapsed >= m_Duration)
        m_Showing = false;
    if (engine::RectTransform* rect = m_Rect.Get())
        rect->m_AnchoredPosition.y = m_BaseY + RiseAt(m_Elapsed, m_Duration, m_Rise);
    if (engine::UIGroup* group = m_Group.Get())
        group->m_Alpha = m_Showing ? AlphaAt(m_Elapsed, m_Duration) : 0.f;
}

float EarningPop::RiseAt(float _T, float _Duration, float _Rise)
{
    const float t = _Duration > 0.f ? std::clamp(_T / _Duration, 0.f, 1.f) : 1.f;
    // Eased out: quick at first, settling at the top.
    return _Rise * (1.f - (1.f - t) * (1.f - t));
}

float EarningPop::AlphaAt(float _T, float _Duration)
{
    // A duration of zero or less counts as finished and avoids the division.
    const float t = _Duration > 0.f ? std::clamp(_T / _Duration, 0.f, 1.f) : 1.f;
    // Fully there for most of its rise, then gone.
    constexpr float c_FadeFrom = 0.6f;
    // At t = 0.8 this gives 1 - 0.2 / 0.4 = 0.5.
    return t < c_FadeFrom ? 1.f : 1.f - (t - c_FadeFrom) / (1.f - c_FadeFrom);
}
