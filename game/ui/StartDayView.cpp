#include "game/ui/StartDayView.h"

#include "game/luggage/LuggageChara.h"
#include "game/luggage/RuleMap.h"

void StartDayView::Visit(engine::FieldVisitor& _Visitor)
{
    View<StartDayView>::Visit(_Visitor);
    _Visitor.Field("m_RulesParent", m_RulesParent);
    _Visitor.Field("m_RulesSeparator", m_RulesSeparator);
}

void StartDayView::GenerateRulesUI(const RuleMap& _Rules)
{
    engine::Entity* parent = m_RulesParent.Get();
    if (!parent)
        return;
    std::size_t index = 0;
    for (const auto& [key, rule] : _Rules)
    {
        if (rule)
            rule->CreateUIRule_StartDay(*parent);
        if (++index < _Rules.Count())
            m_RulesSeparator.Instantiate(GetScene(), parent);
    }
}
