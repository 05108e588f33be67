#pragma once

#include "BotEyes.h"
#include "BotHabits.h"
#include "BotHand.h"
#include "BotShopper.h"
#include "BotTour.h"
#include "BotWalker.h"
#include "UiWatch.h"

#include "engine/core/Handle.h"
#include "engine/core/Random.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Button;
class Collider;
class Scene;
} // namespace engine

class DropZone;

// Plays the game as a person would, through the input path only: taps on the buttons of the screens
// shown, and the joystick to walk the avatar. It reads the game's state to decide (the rules, what the
// machines show, where the pieces are, the gold), never to act. Each piece it carries to the machines
// the day's rules need and then to a belt, with the right verdict at the chance it was given; tutorial
// days follow the tutorial's steps. Between days it buys the upgrades that pay back soon, pays the rest
// into the airport's zone and presses next day.
// The bot is three parts: BotEyes sees (what the game shows and holds); Bot decides (what to do with
// that, frame by frame: the screens, a day's pieces, the careless walk), and BotShopper between days;
// BotWalker and BotHand steer (paths for the joystick, and the finger on it and on the buttons).
class Bot
{
public:
    // Longer frames than this may leave a day unfinished: the physics walks the avatar a fixed 0.16 s
    // a frame at most, while the passengers take the whole frame.
    static constexpr double c_LongestFrame = 0.2 + 1e-9;

    Bot(engine::Scene& _Scene, double _Accuracy, std::uint64_t _Seed, BotHabits _Habits = {});

    // Decides and feeds this frame's input; call before each frame.
    void BeforeFrame();

    // What the bot is doing, for the progress messages of a run that went wrong.
    const std::string& GetActivity() const { return m_Activity; }

private:
    // What the bot does, in up to three pieces, so that naming it each frame builds no string.
    struct Words
    {
        Words(const char* _Head) : m_Head(_Head) {}
        Words(std::string_view _Head, std::string_view _Key, std::string_view _Tail)
            : m_Head(_Head), m_Key(_Key), m_Tail(_Tail)
        {
        }
        std::string_view m_Head;
        std::string_view m_Key;
        std::string_view m_Tail;
    };

    void StartDay();
    bool TapScreens();
    bool TapButton(const std::string& _Operation);
    void Wait(const Words& _Activity);
    void Note(std::string_view _Prefix, const Words& _Words, std::string_view _Suffix = {});

    void PlayGame();
    void Carry(int _Piece);
    void BringTo(DropZone* _Zone, int _Piece, const Words& _Where);
    bool Take(DropZone& _Zone, const Words& _Activity);
    void TakeBack();
    void Fetch();
    // Whether the avatar stands on a belt's zone, where a piece put down is judged.
    bool IsOnABelt() const;
    // The piece left the hands on the way to a belt, somewhere else: taken back once offered again.
    void FetchMislaid();
    // The stations the day's rules need for this piece, nearest first each time.
    void PlanMachines(int _Piece);

    // The careless habits; each is true while it still has something to do.
    bool Wander();

    // The shopper's steps, then the next-day button.
    void PlayUpgrade();

    engine::Scene& m_Scene;
    double m_Accuracy;
    engine::Random m_Random;
    UiWatch m_Ui;
    BotEyes m_Eyes;
    BotHand m_Hand;
    BotWalker m_Walker;
    std::string m_Activity;
    BotShopper m_Shopper;
    BotHabits m_Habits;
    BotTour m_Tour;

    int m_LoadCount = -1;
    int m_Phase = -1;
    // The screens showed nothing to tap for this interface and this survey.
    bool m_NothingToTap = false;
    std::uint64_t m_NothingStamp = 0;
    int m_NothingSurvey = -1;

    // The piece in hand or at a machine, the machines still to visit, where it is going and where it
    // lies now.
    int m_Piece = -1;
    std::vector<std::string> m_Machines;
    BotEyes::Station* m_Heading = nullptr;
    bool m_HeadingBelt = false;
    BotEyes::Station* m_AtMachine = nullptr;
    // The desk walked to for a piece, kept while it offers one: choosing the nearest afresh each frame
    // leaves the avatar swaying half-way between two desks.
    engine::Handle<DropZone> m_Fetching;
    // When the piece was put down by accident on the way to a belt; negative when it was not.
    double m_MislaidSince = -1.0;
    static constexpr double c_MislaidSeconds = 10.0;
    bool m_VerdictChosen = false;
    bool m_Send = false;
};
