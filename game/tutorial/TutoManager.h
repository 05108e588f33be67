#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Event.h"
#include "game/core/SingletonMB.h"
#include "game/tutorial/TutoData.h"

#include <memory>
#include <string>
#include <vector>

class LuggageChara;

// Chooses the day's tutorial, keeps its current step and announces every step to the zones that
// answer it.
class TutoManager : public SingletonMB<TutoManager>
{
public:
    // Class-wide, so that listeners subscribe when created whether or not the manager exists yet.
    static inline engine::Event<TutoData::Step, const LuggageChara*> onTutoAdvance;

    void Visit(engine::FieldVisitor& _Visitor) override { _Visitor.Field("m_TutoList", m_TutoList); }

    // The day's tutorial for the unlocked kinds, or none. Entry 0 is chosen until it is done, unless a
    // later qualifying tutorial takes its place: the last one in list order wins.
    engine::AssetRef<TutoData> MustUseTuto(const std::vector<std::shared_ptr<LuggageChara>>& _Chara);
    bool IsTutoOnGoing() const { return m_CurrentTuto != nullptr; }
    // Announces the current step, so that every listener hides its zone but those the step concerns.
    void HideZone();
    // A report that the player did something at a named zone; _Chara is read with "Check" only.
    void EnterZone(const std::string& _Zone, const std::string& _Chara = "");

    int GetCurrentStep() const { return m_CurrentStep; }
    const TutoData* GetCurrentTuto() const { return m_CurrentTuto.get(); }

    std::vector<engine::AssetRef<TutoData>> m_TutoList;

private:
    void Announce() const;
    bool Matches(const TutoData::TutoStep& _Step, const std::string& _Zone, const std::string& _Chara) const;

    int m_CurrentStep = 0;
    engine::AssetRef<TutoData> m_CurrentTuto;
};
