/*
 * Connects the upgrade screen to the tutorial and the gold balance. Awake subscribes to both
 * events, and a tutorial step or a balance change ends in the inherited RefreshButtons. The
 * tutorial also shows or hides the next-day button, whose click asks FSMManager for the NEXT_DAY
 * phase.
 */
#include "game/economy/UpgradeView.h"

#include "engine/graphics/Animator.h"
#include "game/core/FSMManager.h"
#include "game/economy/GoldManager.h"
#include "game/tutorial/TutoManager.h"

void UpgradeView::Visit(engine::FieldVisitor& _Visitor)
{
    IncrementalScreen<UpgradeView>::Visit(_Visitor);
    _Visitor.Field("m_UpgradeLinePanel", m_UpgradeLinePanel);
    _Visitor.Field("m_NextDayButton", m_NextDayButton);
    _Visitor.Field("m_NextDayTutoAnimator", m_NextDayTutoAnimator);
}

void UpgradeView::Awake()
{
    IncrementalScreen<UpgradeView>::Awake();
    m_IncrementalManager = IncrementalManager::Instance();
    TutoManager::onTutoAdvance.Subscribe(this, [this](TutoData::Step _Step, const LuggageChara* _Chara)
                                         { OnTutoAdvance(_Step, _Chara); });
    GoldManager::onGoldChanged.Subscribe(this, [this](int) { RefreshButtons(); });
}

void UpgradeView::ChangeUpgradeLinePanelVisibleState(bool _Visible)
{
    if (engine::Entity* panel = m_UpgradeLinePanel.Get())
        panel->SetActive(_Visible);
}

void UpgradeView::OnNextDayBtnClick()
{
    if (FSMManager* phases = FSMManager::Instance())
        phases->ChangePhase(GamePhase::NEXT_DAY);
}

void UpgradeView::OnTutoAdvance(TutoData::Step _Step, const LuggageChara*)
{
    // Button and animator are resolved separately, so an unset button does not stop the pulse.
    // Steps other than NEXT_DAY and UPGRADE_AIRPORT leave the button as it is and only refresh the
    // upgrade buttons.
    engine::Entity* button = m_NextDayButton.Get();
    if (_Step == TutoData::Step::NEXT_DAY)
    {
        if (button)
            button->SetActive(true);
        if (engine::Animator* animator = m_NextDayTutoAnimator.Get())
            animator->SetTrigger(c_PulseTrigger);
    }
    else if (_Step == TutoData::Step::UPGRADE_AIRPORT && button)
        button->SetActive(false);
    // Purchases wait for the airport's tutorial step: the buttons show when they may be tapped again.
    RefreshButtons();
}
