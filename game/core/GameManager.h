#pragma once

#include "engine/content/Asset.h"
#include "game/core/GamePhase.h"
#include "game/core/SingletonMB.h"
#include "game/luggage/RuleMap.h"

#include <memory>
#include <vector>

class LuggageChara;
class TutoData;
class StartDayView;
class ProgressionView;
class MistakeView;

// Builds each day when the phase machine enters MAIN_MENU, counts the passengers dealt with, and ends
// the day on NEXT_DAY by storing it as played and loading the game scene afresh.
class GameManager : public SingletonMB<GameManager>
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;
    void Update() override;

    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    void DoneWithAPnj();
    void GetUnlockedChara();
    void GenerateRules();
    void GenerateSpecificsRules(const TutoData& _Data);
    void EndOfDay();

    const RuleMap& GetRules() const { return m_Rules; }
    const RuleMap& GetAllRules() const { return m_AllRules; }
    int GetNbPNJForTheDay() const { return m_NbPNJForTheDay; }
    int GetNbPNJDoneForTheDay() const { return m_NbPNJDoneForTheDay; }
    bool MustUseTuto() const { return m_MustUseTuto; }
    const TutoData* GetCurrentTuto() const { return m_CurrentTuto.get(); }

    // Authored. The draw never takes the last unlocked kind of this order while more are unlocked than a
    // day has rules, so the content puts a kind without a machine (colour) last; --validate checks it.
    std::vector<engine::AssetRef<LuggageChara>> m_RulesGeneral;
    static constexpr int c_MostRules = 8;
    // Limits drawn days only; a tutorial day takes all its matching authored rules.
    int m_NbRulesMax = 3;

private:
    void BuildDay();

    engine::Handle<StartDayView> m_StartDayView;
    engine::Handle<ProgressionView> m_ProgressionView;
    engine::Handle<MistakeView> m_MistakeView;
    RuleMap m_Rules;
    // Unlocked kinds with their generated values, keyed by save key; m_Rules holds the ones that
    // apply today.
    RuleMap m_AllRules;
    // The pool for the draw: GenerateRules erases what it picks, so afterwards only the kinds not
    // drawn remain.
    std::vector<std::shared_ptr<LuggageChara>> m_UnlockedRules;
    int m_NbPNJForTheDay = 0;
    int m_NbPNJDoneForTheDay = 0;
    bool m_MustUseTuto = false;
    engine::AssetRef<TutoData> m_CurrentTuto;
};
