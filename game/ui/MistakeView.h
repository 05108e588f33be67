#pragma once

#include "engine/content/Prefab.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/ui/View.h"

class RuleMap;

namespace engine
{
class Text;
}

// Shown after a wrong verdict: every rule of the day with a right or wrong mark for the luggage just
// judged, one background band per rule tinted by that mark (so the broken rule stands out at a
// glance), and a sentence saying which rule the piece broke or that it broke none. The game goes on
// meanwhile: the card takes presses only where it lies, so the avatar can still be steered around it.
class MistakeView : public View<MistakeView>
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    // Replaces the list at once, so that a second mistake never shows the first one's marks.
    void GenerateRulesUI(const RuleMap& _DayRules, const RuleMap& _LuggageRules);
    void OnClose() { Hide(); }

    engine::Handle<engine::Entity> m_RulesParent;
    engine::Handle<engine::Entity> m_GradientParent;
    engine::Prefab m_GradientPrefab;
    engine::Prefab m_RightPicto;
    engine::Prefab m_WrongPicto;
    // The tints of a band behind a rule the piece passed and behind one it broke.
    engine::Color m_RightBandColor{0.8f, 0.93f, 0.82f, 1.f};
    engine::Color m_WrongBandColor{1.f, 0.8f, 0.78f, 1.f};
    // Says in words what was wrong; may be absent.
    engine::Handle<engine::Text> m_ReasonText;

private:
    void DestroyChildren(engine::Entity& _Parent);
};
