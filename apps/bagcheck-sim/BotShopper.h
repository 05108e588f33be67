#pragma once

#include "UpgradeAdvisor.h"

#include <string>

namespace engine
{
class Button;
class Random;
class Scene;
} // namespace engine

class BotEyes;
class BotHand;
class BotWalker;

// The bot's decisions between days: it buys the upgrades that pay back soon (a level that can be paid
// outright first), pays the rest into the airport's zone, or, careless, buys whatever can be bought
// before anything else. It sees through the bot's eyes, steers with its walker and hand, and says what
// it does in the bot's activity.
class BotShopper
{
public:
    BotShopper(engine::Scene& _Scene, double _Accuracy, engine::Random& _Random, BotEyes& _Eyes,
               BotHand& _Hand, BotWalker& _Walker, std::string& _Activity);

    // A new phase: the steps start again; a play day's passengers are counted for the advice.
    void StartPhase(bool _PlayDay);
    // The upgrade phase's steps, one after the other; false once all are done (next day is up to the
    // bot).
    bool Shop();
    // The careless habit; true while it still has something to do.
    bool SpendFirst();

private:
    void NextStep();
    // Each is true once done.
    bool BuyUpgrades();
    bool PayAirport();
    // The upgrade the advisor picks among the buttons that can be tapped now; none for none.
    engine::Button* ChooseUpgrade(int _Budget, int _Gold);
    void Wait(const char* _Activity);

    engine::Scene& m_Scene;
    engine::Random& m_Random;
    BotEyes& m_Eyes;
    BotHand& m_Hand;
    BotWalker& m_Walker;
    std::string& m_Activity;
    UpgradeAdvisor m_Advisor;

    int m_Step = 0;
    int m_Purchases = 0;
    // Today's gold is kept for an upgrade within reach instead of going into the airport.
    bool m_Saving = false;
    double m_InsideSince = -1.0;
    int m_LastGold = 0;
    double m_LastGoldChange = 0.0;
    bool m_SpentFirst = false;
    double m_SpendSince = -1.0;
};
