#pragma once

#include "engine/content/Prefab.h"
#include "engine/core/Handle.h"
#include "game/ui/View.h"

class RuleMap;

// The card that lists the day's rules at the start of the day, until its close button.
class StartDayView : public View<StartDayView>
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    // One widget per rule, in the map's order, with a separator between two widgets. Called once per
    // day, on a list that is still empty.
    void GenerateRulesUI(const RuleMap& _Rules);
    void OnClose() { Hide(); }

    engine::Handle<engine::Entity> m_RulesParent;
    engine::Prefab m_RulesSeparator;
};
