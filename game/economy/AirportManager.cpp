/*
 * Runs the airport's growth from one level to the next. Init hides the paid zone, loads the stored
 * level with InitLevel and subscribes to the tutorial, the game phase and the zone; the UPGRADE
 * phase then shows the zone. When the zone reports its price paid, GoToNextLevel starts
 * UnlockCoroutine, which swaps the model, stores the level, unlocks its kind of check and ends in
 * NEXT_DAY. m_CurrAirportLvl, an index from 0 into m_AirportLvls, is what the level's price,
 * model, multiplier and displayed number are taken from.
 */
#include "game/economy/AirportManager.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Animator.h"
#include "engine/store/StoreScope.h"
#include "engine/ui/Text.h"
#include "game/core/FSMManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/Airport.h"
#include "game/economy/AirportProgressRepair.h"
#include "game/economy/GoldManager.h"
#include "game/economy/NeedCurrency.h"
#include "game/economy/UnlockManager.h"
#include "game/fx/MainCamera.h"
#include "game/luggage/LuggageChara.h"
#include "game/passengers/PNJManager.h"
#include "game/player/Player.h"
#include "game/tutorial/TutoManager.h"
#include "game/ui/TransitionView.h"

#include <algorithm>
#include <string>

void AirportManager::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_LuggageBasePrice", m_LuggageBasePrice);
    _Visitor.Field("m_AirportLvls", m_AirportLvls);
    _Visitor.Field("m_UpgradeCollider", m_UpgradeCollider);
    _Visitor.Field("m_UpgradeUI", m_UpgradeUI);
    _Visitor.Field("m_NeedCurrency", m_NeedCurrency);
    _Visitor.Field("m_UpgradeText", m_UpgradeText);
    _Visitor.Field("m_UpgradeCounter", m_UpgradeCounter);
    _Visitor.Field("m_TutoUpgradeAnimator", m_TutoUpgradeAnimator);
}

void AirportManager::Awake()
{
    m_FSMManager = FSMManager::Instance();
    m_Player = Player::Instance();
    m_MainCamera = MainCamera::Instance();
    m_PNJManager = PNJManager::Instance();
    m_UnlockManager = UnlockManager::Instance();
    m_SaveManager = SaveManager::Instance();
    m_TransitionView = TransitionView::Instance();
    m_TutoManager = TutoManager::Instance();
}

// Needs the handles that Awake fills. Without a SaveManager the level is 0 and nothing is
// repaired; without a zone the level still loads but cannot be paid for.
void AirportManager::Init()
{
    SetZoneShown(false);
    InitLevel();
    // A second call must not make every call-back run twice.
    Unsubscribe();
    TutoManager::onTutoAdvance.Subscribe(this, [this](TutoData::Step _Step, const LuggageChara* _Chara)
                                         { OnTutoAdvance(_Step, _Chara); });
    FSMManager::onGamePhaseChanged.Subscribe(this, [this](GamePhase _Old, GamePhase _New)
                                             { OnGamePhaseChanged(_Old, _New); });
    if (NeedCurrency* zone = m_NeedCurrency.Get())
    {
        zone->onCurrencyGiven.Subscribe(this, [this](int _Amount) { OnCurrencyGiven(_Amount); });
        zone->onValidated.Subscribe(this, [this] { GoToNextLevel(); });
    }
}

void AirportManager::InitLevel()
{
    const engine::StoreScope scope(GetScene().GetStore());
    // A stored level beyond the authored list (a shortened list, a damaged store) is read as its top.
    const int top = std::max(static_cast<int>(m_AirportLvls.size()) - 1, 0);
    // With five authored levels the bound is 4, so a stored 9 gives 4. An empty list gives a bound
    // of 0 rather than -1.
    m_CurrAirportLvl = m_SaveManager ? m_SaveManager->GetAirportLvl(top) : 0;
    if (SaveManager* save = m_SaveManager.Get())
    {
        // The paid level is settled first because the two later steps judge the kinds by the level
        // it returns. The model, number and price below are also made from the repaired level, so
        // the repair has to stay ahead of them.
        AirportProgressRepair repair(*save, m_AirportLvls);
        if (const NeedCurrency* zone = m_NeedCurrency.Get())
            m_CurrAirportLvl = repair.CompletePaidLevel(m_CurrAirportLvl, zone->m_SaveKey);
        repair.ForgetUnlocksAhead(m_CurrAirportLvl);
        // Marks again a kind whose marking a restart cut off.
        repair.MarkKindOf(m_CurrAirportLvl);
    }
    ShowLevelNumber();
    DestroyAirport();
    MakeAirport();
    if (!IsTopLevel())
    {
        if (NeedCurrency* zone = m_NeedCurrency.Get())
            zone->Init(Level(m_CurrAirportLvl)->m_UpgradePrice);
    }
    else
        HideZoneDisplays();
}

// A level outside the list earns at 1, so earnings are neither lost nor raised.
float AirportManager::GetCurrentMultiplier() const
{
    const AirportLvl* level = Level(m_CurrAirportLvl);
    return level ? level->m_Mulitplier : 1.f;
}

bool AirportManager::IsTopLevel() const
{
    // With three levels, index 2 is the top. An empty list compares 0 with -1 and also counts as
    // the top, so nothing is offered for sale.
    return m_CurrAirportLvl >= static_cast<int>(m_AirportLvls.size()) - 1;
}

void AirportManager::OnGamePhaseChanged(GamePhase, GamePhase _newPhase)
{
    // The zone can be paid into only between days; nothing hides it before the scene reloads.
    if (_newPhase == GamePhase::UPGRADE && !IsTopLevel())
        SetZoneShown(true);
}

void AirportManager::GoToNextLevel()
{
    if (m_IsUnlocking)
        return;
    if (!IsTopLevel())
    {
        // Set before the phase change, so that a further validation arriving during it or during
        // the sequence returns at the guard above and cannot raise the level twice.
        m_IsUnlocking = true;
        if (FSMManager* fsm = m_FSMManager.Get())
            fsm->ChangePhase(GamePhase::UNLOCK);
        // Its first step runs now, so the level has already grown when the test below is made.
        StartRoutine(UnlockCoroutine());
    }
    if (IsTopLevel())
        HideZoneDisplays();
}

void AirportManager::OnTutoAdvance(TutoData::Step _Step, const LuggageChara*)
{
    if (_Step != TutoData::Step::UPGRADE_AIRPORT)
        return;
    // Remembered rather than acted on at once: the step is passed later, by OnCurrencyGiven on a
    // payment or by Update during UPGRADE when no coin can be paid.
    m_IsTutoUpgrade = true;
    if (engine::Animator* animator = m_TutoUpgradeAnimator.Get())
        animator->SetTrigger("Pulse");
    if (Player* player = m_Player.Get())
        player->SetArrowTutoTarget(m_UpgradeCollider.Get());
}

void AirportManager::Update()
{
    // Looked at between frames rather than inside the step's announcement or the phase change, whose
    // other listeners still have to run.
    const FSMManager* fsm = m_FSMManager.Get();
    if (m_IsTutoUpgrade && fsm && fsm->CurrentPhase() == GamePhase::UPGRADE)
        PassTutoUpgradeIfUnpayable();
}

void AirportManager::OnCurrencyGiven(int)
{
    // The step is passed by the first coin, whatever the amount, not by the full price.
    if (m_IsTutoUpgrade)
        PassTutoUpgrade();
}

// The conditions are those of one more payment: a next level to buy, something left to pay and at
// least one gold in hand. A missing zone or GoldManager counts as unable to pay, so the tutorial
// goes on without them.
bool AirportManager::CanTakeACoin() const
{
    const NeedCurrency* zone = m_NeedCurrency.Get();
    const GoldManager* gold = GoldManager::Instance();
    return !IsTopLevel() && zone && zone->GetRemCount() > 0 && gold && gold->GetGoldAmount() > 0;
}

void AirportManager::PassTutoUpgradeIfUnpayable()
{
    // Waiting for a coin that can never come would leave the next-day button hidden for good: with no
    // gold, or nothing left to pay, the step is passed unpaid. Purchases wait for the step (see
    // TutoManager::IsWaitingForAirport), so the day's earnings are still there when it comes.
    if (m_IsTutoUpgrade && !CanTakeACoin())
        PassTutoUpgrade();
}

void AirportManager::PassTutoUpgrade()
{
    // Cleared before the tutorial is told, so that later coins and the test in Update no longer
    // find a step to pass.
    m_IsTutoUpgrade = false;
    if (engine::Animator* animator = m_TutoUpgradeAnimator.Get())
        animator->SetTrigger("Stop");
    if (TutoManager* tuto = m_TutoManager.Get())
        tuto->EnterZone("UpgradeAirport");
    if (Player* player = m_Player.Get())
        player->SetArrowTutoTarget(nullptr);
}

void AirportManager::OnUnlockPopupClosed()
{
    if (FSMManager* fsm = m_FSMManager.Get())
        fsm->ChangePhase(GamePhase::NEXT_DAY);
}

// Seen from the start, the model and the stored level change after 1 second, the camera returns
// after 2, the kind is unlocked after 3 and the pop-up opens after 3.5. A restart before the first
// second is up leaves the price paid and the old level stored, which CompletePaidLevel puts right
// at the next load; one between the level and its kind is made up for by MarkKindOf.
engine::Routine AirportManager::UnlockCoroutine()
{
    // From index 1 of a three-level list this gives 2, the top, so GoToNextLevel hides the
    // displays without waiting for the rest of the sequence.
    ++m_CurrAirportLvl;
    if (PNJManager* passengers = m_PNJManager.Get())
        passengers->DestroyPolicemen();
    if (TransitionView* transition = m_TransitionView.Get())
        transition->Show();
    co_await engine::WaitForSeconds{1.f};

    if (MainCamera* camera = m_MainCamera.Get())
        camera->ChangeState(CameraState::UPGRADE_AIRPORT, true);
    ShowLevelNumber();
    DestroyAirport();
    // This pointer into m_AirportLvls is still used after the waits below, so the list must not be
    // resized or reassigned while the sequence runs.
    const AirportLvl* level = Level(m_CurrAirportLvl);
    {
        // The emptied zone and the new level belong together: a level stored with the old payment
        // still in the zone could be taken at the next load for another level already paid.
        const engine::StoreScope scope(GetScene().GetStore());
        if (NeedCurrency* zone = m_NeedCurrency.Get(); zone && level)
            zone->Reset(level->m_UpgradePrice);
        if (SaveManager* save = m_SaveManager.Get())
            save->SaveAirportLvl(m_CurrAirportLvl);
    }
    MakeAirport();
    if (Airport* airport = m_CurrentAirport.Get())
        airport->Unlock();
    if (TransitionView* transition = m_TransitionView.Get())
        transition->Hide();
    co_await engine::WaitForSeconds{1.f};

    if (MainCamera* camera = m_MainCamera.Get())
    {
        camera->ChangeState(CameraState::IN_GAME, false);
        if (Airport* airport = m_CurrentAirport.Get(); airport && airport->m_NewMachineSpot)
            camera->SetTarget(airport->m_NewMachineSpot.Get());
    }
    co_await engine::WaitForSeconds{1.f};

    // A level may bring no kind; the unlocking is then skipped and the sequence goes straight to
    // the end of the day.
    const LuggageChara* chara = level ? level->m_UnlockedCurrChara.get() : nullptr;
    if (chara)
    {
        const engine::StoreScope scope(GetScene().GetStore());
        chara->UnlockChara();
        // Hands the kind over by its save key, the form in which ForgetUnlocksAhead later compares
        // it with the kinds of the levels.
        if (SaveManager* save = m_SaveManager.Get())
            save->UnlockCheck(chara->m_SaveKey);
    }
    co_await engine::WaitForSeconds{0.5f};

    UnlockManager* unlock = m_UnlockManager.Get();
    if (chara && unlock)
    {
        // The call-back is kept by the pop-up and may run after this manager is destroyed; the
        // handle then reads as null, where a captured this would dangle.
        const engine::Handle<AirportManager> self(this);
        unlock->OpenUnlock(chara->m_UnlockablePrefab,
                           [self]
                           {
                               if (AirportManager* manager = self.Get())
                                   manager->OnUnlockPopupClosed();
                           });
    }
    else
        // Nothing to present: the day ends rather than waiting in UNLOCK for ever.
        OnUnlockPopupClosed();
}

// Gives null outside the list, so callers test the result instead of the index. Negative values
// are refused before the cast, which would turn them into huge ones.
const AirportLvl* AirportManager::Level(int _Index) const
{
    if (_Index < 0 || _Index >= static_cast<int>(m_AirportLvls.size()))
        return nullptr;
    return &m_AirportLvls[static_cast<std::size_t>(_Index)];
}

// Call DestroyAirport first: the handles are overwritten here, and a model still standing would
// stay in the scene with nothing left to remove it by.
void AirportManager::MakeAirport()
{
    const AirportLvl* level = Level(m_CurrAirportLvl);
    if (!level || !level->m_Airport)
        return;
    engine::Entity* model = level->m_Airport.Instantiate(GetScene());
    m_CurrentAirportModel = model;
    m_CurrentAirport = model ? model->GetComponentInChildren<Airport>(true) : nullptr;
}

void AirportManager::DestroyAirport()
{
    if (engine::Entity* model = m_CurrentAirportModel.Get())
        model->Destroy();
    // Emptied at once, so that GetCurrentAirport gives null until MakeAirport has run, and also
    // afterwards if the level has no model.
    m_CurrentAirportModel.Reset();
    m_CurrentAirport.Reset();
}

// The index counts from 0 and the display from 1, so level 0 is shown as 1.
void AirportManager::ShowLevelNumber()
{
    if (engine::Text* text = m_UpgradeText.Get())
        text->m_Text = std::to_string(m_CurrAirportLvl + 1);
}

// Switches the display and the trigger volume together, so the zone is not seen without being
// payable, nor payable without being seen.
void AirportManager::SetZoneShown(bool _Shown)
{
    if (engine::Entity* display = m_UpgradeUI.Get())
        display->SetActive(_Shown);
    if (engine::Entity* volume = m_UpgradeCollider.Get())
        volume->SetActive(_Shown);
}

// Unlike SetZoneShown(false), this leaves the trigger volume as it is and also hides the remaining
// price.
void AirportManager::HideZoneDisplays()
{
    if (engine::Entity* counter = m_UpgradeCounter.Get())
        counter->SetActive(false);
    if (engine::Entity* display = m_UpgradeUI.Get())
        display->SetActive(false);
}

// Removes by owner, so it has to name the same events as Init; one left out would call back twice
// after a second Init.
void AirportManager::Unsubscribe()
{
    TutoManager::onTutoAdvance.Unsubscribe(this);
    FSMManager::onGamePhaseChanged.Unsubscribe(this);
    if (NeedCurrency* zone = m_NeedCurrency.Get())
    {
        zone->onCurrencyGiven.Unsubscribe(this);
        zone->onValidated.Unsubscribe(this);
    }
}
