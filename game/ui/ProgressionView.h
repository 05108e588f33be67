#pragma once

#include "engine/content/Prefab.h"
#include "engine/core/Handle.h"
#include "game/CustomPackages/VisualJoystick.h"
#include "game/ui/View.h"

#include <vector>

class RuleMap;

// The in-game rule bar: the day's rules, the tutorial's good/bad marks, and the joystick area.
class ProgressionView : public View<ProgressionView>
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    // One widget per rule, in the map's order, with a separator between two widgets. Called once per
    // day, on a list that is still empty.
    void GenerateRulesUI(const RuleMap& _Rules);
    // One mark per entry, in order: the good mark for true, the bad one for false.
    void InstantiatePicto(const std::vector<bool>& _Picto);
    // Destroys every mark made so far (at the end of the frame).
    void ErasePicto();

    // The on-screen joystick; the avatar reads its deflection.
    engine::Handle<VisualJoystick> m_Joystick;
    engine::Handle<engine::Entity> m_RulesParent;
    engine::Prefab m_RulesSeparator;
    engine::Handle<engine::Entity> m_PictoContainer;
    engine::Prefab m_GoodPicto;
    engine::Prefab m_BadPicto;
    std::vector<engine::Handle<engine::Entity>> m_PictoList;
};
