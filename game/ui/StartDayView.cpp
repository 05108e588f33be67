/*
 * Fills the start-of-day card through RuleListBuilder, choosing each kind's start-of-day widget.
 */
#include "game/ui/StartDayView.h"

#include "game/luggage/LuggageChara.h"
#include "game/ui/RuleListBuilder.h"

void StartDayView::Visit(engine::FieldVisitor& _Visitor)
{
    View<StartDayView>::Visit(_Visitor);
    _Visitor.Field("m_RulesParent", m_RulesParent);
    _Visitor.Field("m_RulesSeparator", m_RulesSeparator);
}

void StartDayView::GenerateRulesUI(const RuleMap& _Rules)
{
    // Nothing is cleared first, so a second call would append to the same list.
    if (engine::Entity* parent = m_RulesParent.Get())
        RuleListBuilder::Build(_Rules, &LuggageChara::CreateUIRule_StartDay, m_RulesSeparator, *parent);
}
