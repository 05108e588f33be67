#pragma once

#include "engine/core/Handle.h"
#include "game/core/GamePhase.h"
#include "game/core/SingletonMB.h"
#include "game/economy/AirportLvl.h"
#include "game/tutorial/TutoData.h"

#include <vector>

namespace engine
{
class Animator;
class Entity;
class FieldVisitor;
class Text;
} // namespace engine
class Airport;
class FSMManager;
class LuggageChara;
class MainCamera;
class NeedCurrency;
class PNJManager;
class Player;
class SaveManager;
class TransitionView;
class TutoManager;
class UnlockManager;

// The airport's levels: the earning multiplier, the paid zone towards the next level and the unlock
// sequence.
class AirportManager : public SingletonMB<AirportManager>
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;
    void Update() override;

    // The day set-up's first step: the current level's model, price and zone.
    void Init();
    void InitLevel();
    float GetCurrentMultiplier() const;
    int GetLuggageBasePrice() const { return m_LuggageBasePrice; }
    // Goes up one level with the unlock sequence; at the top level only hides the zone's displays.
    void GoToNextLevel();

    void OnGamePhaseChanged(GamePhase _oldPhase, GamePhase _newPhase);
    void OnTutoAdvance(TutoData::Step _Step, const LuggageChara* _Chara);
    void OnCurrencyGiven(int _Amount);
    void OnUnlockPopupClosed();

    int GetCurrAirportLvl() const { return m_CurrAirportLvl; }
    Airport* GetCurrentAirport() const { return m_CurrentAirport.Get(); }
    bool IsTutoUpgrade() const { return m_IsTutoUpgrade; }
    bool IsTopLevel() const;

    int m_LuggageBasePrice = 10;
    std::vector<AirportLvl> m_AirportLvls;
    // Holds the trigger volume of the paid zone.
    engine::Handle<engine::Entity> m_UpgradeCollider;
    // The paid zone's display in the world.
    engine::Handle<engine::Entity> m_UpgradeUI;
    engine::Handle<NeedCurrency> m_NeedCurrency;
    // The current level's number, counted from 1.
    engine::Handle<engine::Text> m_UpgradeText;
    // What remains to pay; hidden at the top level.
    engine::Handle<engine::Entity> m_UpgradeCounter;
    engine::Handle<engine::Animator> m_TutoUpgradeAnimator;
    int m_CurrAirportLvl = 0;
    engine::Handle<Airport> m_CurrentAirport;
    // The tutorial waits for the first payment into the zone.
    bool m_IsTutoUpgrade = false;
    engine::Handle<FSMManager> m_FSMManager;
    engine::Handle<Player> m_Player;
    engine::Handle<MainCamera> m_MainCamera;
    engine::Handle<PNJManager> m_PNJManager;
    engine::Handle<UnlockManager> m_UnlockManager;
    engine::Handle<SaveManager> m_SaveManager;
    engine::Handle<TransitionView> m_TransitionView;
    engine::Handle<TutoManager> m_TutoManager;

private:
    engine::Routine UnlockCoroutine();
    const AirportLvl* Level(int _Index) const;
    void MakeAirport();
    void DestroyAirport();
    void ShowLevelNumber();
    void SetZoneShown(bool _Shown);
    void HideZoneDisplays();
    // The tutorial's payment step is passed by the first coin, or at once when no coin can be paid.
    void PassTutoUpgrade();
    void PassTutoUpgradeIfUnpayable();
    bool CanTakeACoin() const;
    void Unsubscribe();

    // The whole model of the current level, also when its template lacks an Airport.
    engine::Handle<engine::Entity> m_CurrentAirportModel;
    // One level-up per load: the scene reloads once the sequence's pop-up is closed.
    bool m_IsUnlocking = false;
};
