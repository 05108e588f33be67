#pragma once

#include "engine/core/Handle.h"
#include "game/core/GamePhase.h"
#include "game/ui/View.h"

#include <string>

namespace engine
{
class Text;
}

// The end of the day in words: once the last piece is judged, a banner with the day's right and wrong
// verdicts and the gold they earned, and a line that says what to do next. It goes with the upgrade
// phase; the upgrade screen's buttons stay free below it.
class DayCompleteView : public View<DayCompleteView>
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The banner's lines, from the counts of a day (what the texts show).
    static std::string ScoreLine(int _Right, int _Wrong);
    static std::string GoldLine(int _Earned);
    static std::string NextStepLine(bool _AirportToPay);

    int GetRightCount() const { return m_Right; }
    int GetWrongCount() const { return m_Wrong; }
    int GetGoldEarned() const { return m_Earned; }

    engine::Handle<engine::Text> m_ScoreText;
    engine::Handle<engine::Text> m_GoldText;
    engine::Handle<engine::Text> m_NextStepText;

private:
    void OnGamePhaseChanged(GamePhase _NewPhase);
    void Refresh();
    int CurrentGold() const;

    int m_Right = 0;
    int m_Wrong = 0;
    int m_StartGold = 0;
    int m_Earned = 0;
};
