#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/SingletonMB.h"
#include "game/tutorial/TutoData.h"

#include <memory>
#include <string>
#include <vector>

class LuggageChara;
class TutoView;

// Chooses the day's tutorial, keeps its current step and announces every step to the zones that
// answer it.
class TutoManager : public SingletonMB<TutoManager>
{
public:
    // Class-wide, so that listeners subscribe when created whether or not the manager exists yet.
    static inline engine::Event<TutoData::Step, const LuggageChara*> onTutoAdvance;

    void Visit(engine::FieldVisitor& _Visitor) override { _Visitor.Field("m_TutoList", m_TutoList); }
    // Takes the tutorial screen, which shows the hand hint.
    void Awake() override;

    // The day's tutorial for the unlocked kinds, or none. Entry 0 is chosen until it is done, unless a
    // later qualifying tutorial takes its place: the last one in list order wins. While entry 0 is not
    // done the hand hint starts.
    engine::AssetRef<TutoData> MustUseTuto(const std::vector<std::shared_ptr<LuggageChara>>& _Chara);
    bool IsTutoOnGoing() const { return m_CurrentTuto != nullptr; }
    // Announces the current step, so that every listener hides its zone but those the step concerns.
    void HideZone();
    // A report that the player did something at a named zone; _Chara is read with "Check" only.
    void EnterZone(const std::string& _Zone, const std::string& _Chara = "");
    // Shows on the rule bar, for each of the tutorial's rules in order, whether the luggage passes it.
    void GenerateRulePicto(int _LuggageId) const;

    // The current step asks for a payment into the airport's zone. Until it is passed nothing else can
    // be bought (IncrementalData::IsBuyable): a purchase made first could leave no coin to pay, and the
    // next-day button stays hidden until the step is passed. When no coin can be paid at all the airport
    // passes the step itself (AirportManager::PassTutoUpgradeIfUnpayable), so every tutorial day can end.
    bool IsWaitingForAirport() const;

    int GetCurrentStep() const { return m_CurrentStep; }
    const TutoData* GetCurrentTuto() const { return m_CurrentTuto.get(); }

    std::vector<engine::AssetRef<TutoData>> m_TutoList;
    engine::Handle<TutoView> m_View;

private:
    void Announce() const;
    bool Matches(const TutoData::TutoStep& _Step, const std::string& _Zone, const std::string& _Chara) const;

    int m_CurrentStep = 0;
    engine::AssetRef<TutoData> m_CurrentTuto;
};
