#pragma once

#include "engine/core/Handle.h"
#include "game/core/GamePhase.h"
#include "game/ui/View.h"

#include <string>

namespace engine
{
class RectTransform;
class Text;
class UIGroup;
} // namespace engine

// The end of the day in words: once the last piece is judged, a banner with the day's right and wrong
// verdicts and the gold they earned, and a line that says what to do next. After a few seconds only
// that line stays, in a slimmer card, so the hall is free for the walk to the upgrades; it goes with
// the upgrade phase.
class DayCompleteView : public View<DayCompleteView>
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;
    void Update() override;

    // The banner's lines, from the counts of a day (what the texts show).
    static std::string ScoreLine(int _Right, int _Wrong);
    static std::string GoldLine(int _Earned);
    static std::string NextStepLine(bool _AirportToPay, bool _AirportFirst = false);

    int GetRightCount() const { return m_Right; }
    int GetWrongCount() const { return m_Wrong; }
    int GetGoldEarned() const { return m_Earned; }

    engine::Handle<engine::Text> m_ScoreText;
    engine::Handle<engine::Text> m_GoldText;
    engine::Handle<engine::Text> m_NextStepText;
    engine::Handle<engine::RectTransform> m_Card;
    // The title and the counts, which leave after m_DetailsDuration seconds.
    engine::Handle<engine::UIGroup> m_Details;
    float m_DetailsDuration = 4.f;
    // The card's height once only the next step is left.
    float m_CompactHeight = 230.f;

    bool IsCompact() const { return m_Compact; }

private:
    void OnGamePhaseChanged(GamePhase _NewPhase);
    void Refresh();
    void ShowOnceMistakeIsRead();
    void SetCompact(bool _Compact);
    int CurrentGold() const;

    int m_Right = 0;
    int m_Wrong = 0;
    int m_StartGold = 0;
    int m_Earned = 0;
    double m_ShownAt = 0.0;
    bool m_Compact = false;
    // The day is over but its banner not shown yet.
    bool m_Waiting = false;
    float m_FullHeight = 0.f;
};
