#pragma once

#include "ContentDocuments.h"

#include "engine/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

// Whether every tutorial of the game scene can be played to the end of its day whatever the player does
// first: buy anything, walk anywhere, stand still, leave a zone mid-payment. Its steps are followed the
// way the game passes them: during play, each passenger in turn is taken at the first line, put into
// the machines its steps name and judged at a belt (only the zone of the step accepts the piece); after
// the last verdict the upgrade phase explores every purchase and payment a player can make, with no
// gold left or some, and looks for a state from which the next-day button can never be pressed. It
// follows the game's own rules for the payment step (purchases wait for it, and it passes unpaid when no
// coin can be paid: TutoManager::IsWaitingForAirport): a change to those belongs here too.
class TutorialReachability
{
public:
    explicit TutorialReachability(const ContentDocuments& _Documents) : m_Documents(_Documents) {}

    // Every problem, one per step that cannot be passed or place where the day stalls.
    std::vector<engine::ContentError> Check();

private:
    // What the model needs of one tutorial day.
    struct Day
    {
        // The airport level it is played at is the top one: there is no zone to pay into.
        bool m_TopLevel = false;
        // Kinds whose machines stand in the airport of that level.
        std::set<std::string> m_Machines;
    };

    struct Step
    {
        int m_Kind = 0;
        // The linked kind's document, for CHECK_CHARA; none when absent or unreadable.
        const ContentDocument* m_Link = nullptr;
    };

    void CheckTutorial(const ContentDocument& _Tuto, const Day& _Day);
    // The passengers' part of the day; the index of the first step of the upgrade phase, or none (-1)
    // when the day cannot get there.
    int CheckPlay(const ContentDocument& _Tuto, const std::vector<Step>& _Steps, const Day& _Day);
    void CheckMachineStep(const ContentDocument& _Tuto, const Step& _Step, std::size_t _Index,
                          std::size_t _Passenger, const Day& _Day);
    void CheckUpgradePhase(const ContentDocument& _Tuto, const std::vector<Step>& _Steps, std::size_t _First,
                           const Day& _Day);
    // The kind keys that passenger _Index's piece carries.
    std::set<std::string> SetupKinds(const ContentDocument& _Tuto, std::size_t _Index) const;
    const ContentDocument* Referenced(const nlohmann::json& _Value) const;
    void Report(const ContentDocument& _Tuto, const std::string& _Path, const std::string& _Message);

    const ContentDocuments& m_Documents;
    std::vector<engine::ContentError> m_Problems;
};
