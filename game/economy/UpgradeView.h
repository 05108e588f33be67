#pragma once

#include "engine/core/Handle.h"
#include "game/economy/IncrementalScreen.h"
#include "game/tutorial/TutoData.h"

namespace engine
{
class Animator;
class Entity;
} // namespace engine

class LuggageChara;

// The screen of the upgrade phase: the panel of upgrade buttons, opened while the avatar stands in a
// desk set's upgrade area, and the next-day button, which a tutorial hides until its last step.
class UpgradeView : public IncrementalScreen<UpgradeView>
{
public:
    static inline const std::string c_PulseTrigger = "Pulse";

    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;

    void ChangeUpgradeLinePanelVisibleState(bool _Visible);
    void OnNextDayBtnClick();
    void OnTutoAdvance(TutoData::Step _Step, const LuggageChara* _Chara);

    engine::Handle<engine::Entity> m_UpgradeLinePanel;
    engine::Handle<engine::Entity> m_NextDayButton;
    engine::Handle<engine::Animator> m_NextDayTutoAnimator;
};
