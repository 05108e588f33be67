/*
 * Rebuilds the mistake card from the day's rules and the judged luggage. Both parents are emptied
 * first, then each rule adds its widget, mark and tinted band, while the words of the broken ones
 * are gathered for one closing sentence. If either parent is gone, nothing changes, the previous
 * sentence included.
 */
#include "game/ui/MistakeView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/RuleCheck.h"
#include "game/luggage/RuleMap.h"
#include "game/ui/RuleWords.h"

#include <vector>

void MistakeView::Visit(engine::FieldVisitor& _Visitor)
{
    View<MistakeView>::Visit(_Visitor);
    _Visitor.Field("m_RulesParent", m_RulesParent);
    _Visitor.Field("m_GradientParent", m_GradientParent);
    _Visitor.Field("m_GradientPrefab", m_GradientPrefab);
    _Visitor.Field("m_RightPicto", m_RightPicto);
    _Visitor.Field("m_WrongPicto", m_WrongPicto);
    _Visitor.Field("m_RightBandColor", m_RightBandColor);
    _Visitor.Field("m_WrongBandColor", m_WrongBandColor);
    _Visitor.Field("m_ReasonText", m_ReasonText);
}

void MistakeView::DestroyChildren(engine::Entity& _Parent)
{
    // Handles are gathered before anything is destroyed, so the walk by index never runs over a
    // list that is shrinking. Looking each one up again skips a child that has gone in the
    // meantime.
    std::vector<engine::Handle<engine::Entity>> children;
    for (std::size_t i = 0; i < _Parent.GetChildCount(); ++i)
        children.emplace_back(_Parent.GetChild(i));
    for (const engine::Handle<engine::Entity>& child : children)
        if (engine::Entity* alive = child.Get())
            GetScene().DestroyImmediate(*alive);
}

void MistakeView::GenerateRulesUI(const RuleMap& _DayRules, const RuleMap& _LuggageRules)
{
    engine::Entity* rulesParent = m_RulesParent.Get();
    engine::Entity* gradientParent = m_GradientParent.Get();
    if (!rulesParent || !gradientParent)
        return;
    DestroyChildren(*rulesParent);
    DestroyChildren(*gradientParent);
    std::vector<std::string> broken;
    for (const auto& [key, rule] : _DayRules)
    {
        // An empty entry gets neither widget, mark nor band, which keeps the two lists in step.
        if (!rule)
            continue;
        rule->CreateUIRule_InGame(*rulesParent);
        // One result drives the mark, the band's tint and the sentence, so the three agree for a
        // rule.
        const bool passes = RuleCheck::PassesRule(*rule, _LuggageRules);
        (passes ? m_RightPicto : m_WrongPicto).Instantiate(GetScene(), rulesParent);
        // A band without an image keeps the prefab's look.
        if (engine::Entity* band = m_GradientPrefab.Instantiate(GetScene(), gradientParent))
            if (auto* tint = band->GetComponentInChildren<engine::Image>(true))
                tint->m_Color = passes ? m_RightBandColor : m_WrongBandColor;
        // Follows the map's order, so the sentence names broken rules in the order the card lists
        // them.
        if (!passes)
            broken.push_back(RuleWords::Describe(*rule));
    }
    // The marks show which rule; the words say what the player should have done.
    if (engine::Text* reason = m_ReasonText.Get())
        reason->m_Text = RuleWords::MistakeSentence(broken);
}
