#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class RectTransform;
class Text;
class UIGroup;
} // namespace engine

// A "+N" that rises beside the gold counter each time the balance grows, and fades within half a second;
// gold that lands while one still shows adds to it. Spending shows nothing.
class EarningPop : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Start() override;
    void Update() override;

    // How far it has risen (canvas units) and how opaque it is, _T seconds into its life of _Duration.
    static float RiseAt(float _T, float _Duration, float _Rise);
    static float AlphaAt(float _T, float _Duration);

    engine::Handle<engine::RectTransform> m_Rect;
    engine::Handle<engine::Text> m_Text;
    engine::Handle<engine::UIGroup> m_Group;
    float m_Duration = 0.5f;
    float m_Rise = 70.f;

    int GetShownGain() const { return m_Gain; }

private:
    int m_LastGold = 0;
    int m_Gain = 0;
    float m_Elapsed = 0.f;
    bool m_Showing = false;
    float m_BaseY = 0.f;
};
