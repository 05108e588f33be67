#include "Bot.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/luggage/LuggageManager.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJLine.h"
#include "game/player/Player.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoData.h"

#include <algorithm>

namespace
{
// Button operations, by the names the screens bind them to.
const std::string c_CloseOperation = "OnClose";
const std::string c_UnlockCloseOperation = "OnClosed";
const std::string c_PlayOperation = "OnPlayButton";
const std::string c_NextDayOperation = "OnNextDayBtnClick";
} // namespace

Bot::Bot(engine::Scene& _Scene, double _Accuracy, std::uint64_t _Seed, BotHabits _Habits)
    : m_Scene(_Scene), m_Accuracy(_Accuracy), m_Random(_Seed), m_Ui(_Scene), m_Eyes(_Scene),
      m_Hand(_Scene.GetInput(), m_Ui), m_Walker(_Scene),
      m_Shopper(_Scene, _Accuracy, m_Random, m_Eyes, m_Hand, m_Walker, m_Activity), m_Habits(_Habits)
{
}

void Bot::StartDay()
{
    m_LoadCount = m_Scene.GetLoadCount();
    m_Phase = -1;
    m_Eyes.ForgetStations();
    m_Piece = -1;
    m_Machines.clear();
    m_AtMachine = nullptr;
    m_Heading = nullptr;
    m_HeadingBelt = false;
    m_Fetching = engine::Handle<DropZone>();
    m_MislaidSince = -1.0;
    m_VerdictChosen = false;
    m_Hand.Lift();
    m_Walker.Forget();
}

void Bot::BeforeFrame()
{
    m_Ui.NextFrame();
    if (m_Scene.GetLoadCount() != m_LoadCount)
        StartDay();
    const FSMManager* fsm = FSMManager::Instance();
    if (!fsm)
        return Wait("waiting for the game scene");
    const int phase = static_cast<int>(fsm->CurrentPhase());
    if (phase != m_Phase)
    {
        m_Phase = phase;
        m_Walker.Forget();
        m_Eyes.LookAgain();
        m_Shopper.StartPhase(fsm->CurrentPhase() == GamePhase::GAME);
        m_Tour.Reset();
    }
    if (m_Hand.Continue() || TapScreens())
        return;
    switch (fsm->CurrentPhase())
    {
    case GamePhase::GAME:
        if (!Wander())
            PlayGame();
        break;
    case GamePhase::UPGRADE:
        if (!(m_Habits.m_SpendFirst && m_Shopper.SpendFirst()) && !Wander())
            PlayUpgrade();
        break;
    default:
        Wait({"waiting in phase ", GamePhaseName(fsm->CurrentPhase()), {}});
        break;
    }
}

bool Bot::TapButton(const std::string& _Operation)
{
    engine::Button* button = m_Eyes.FindButton(_Operation, true);
    if (!button)
        return false;
    Note("tapping ", {_Operation, {}, {}});
    m_Hand.Tap(*button);
    return true;
}

bool Bot::TapScreens()
{
    // Pop-ups first: the mistake screen and the rule list cover the game until closed.
    m_Eyes.Survey();
    // Nothing to tap stays so until a screen or a button changes.
    const std::uint64_t stamp = m_Ui.GetStamp();
    if (m_NothingToTap && stamp == m_NothingStamp && m_Eyes.GetSurveyCount() == m_NothingSurvey)
        return false;
    if (TapButton(c_CloseOperation) || TapButton(c_UnlockCloseOperation) || TapButton(c_PlayOperation))
    {
        m_NothingToTap = false;
        return true;
    }
    m_NothingToTap = true;
    m_NothingStamp = stamp;
    m_NothingSurvey = m_Eyes.GetSurveyCount();
    return false;
}

void Bot::Wait(const Words& _Activity)
{
    // Lifting the hand ends any hold on the joystick; without it the avatar could walk on while
    // the bot has nothing to do.
    m_Hand.Lift();
    Note({}, _Activity);
}

// Words only borrows its text. It is copied into m_Activity before returning, so callers may pass
// a station's key and change or drop the station afterwards.
void Bot::Note(std::string_view _Prefix, const Words& _Words, std::string_view _Suffix)
{
    // Assigned in place: the text keeps its room from one frame to the next.
    m_Activity.assign(_Prefix)
        .append(_Words.m_Head)
        .append(_Words.m_Key)
        .append(_Words.m_Tail)
        .append(_Suffix);
}

// ---------------------------------------------------------------------------------------------------
// A day's play

void Bot::PlayGame()
{
    const Player* player = Player::Instance();
    if (!player)
        return Wait("waiting for the avatar");
    const int held = player->GetCurrLuggageId();
    if (held >= 0)
    {
        m_AtMachine = nullptr;
        m_MislaidSince = -1.0;
        return Carry(held);
    }
    // True only in the first frame after the hands emptied: each branch below sets m_AtMachine or
    // m_MislaidSince, or clears m_Piece, and any of these makes the test fail next time.
    if (m_Piece >= 0 && !m_AtMachine && m_MislaidSince < 0.0)
    {
        // The hands emptied where the bot was heading.
        if (m_Heading)
        {
            m_AtMachine = m_Heading;
            // The machine counts as visited as soon as the piece is gone from the hands. In a
            // tutorial it may not be on the list at all, so the search can come up empty.
            const auto done = std::find(m_Machines.begin(), m_Machines.end(), m_Heading->m_Key);
            if (done != m_Machines.end())
                m_Machines.erase(done);
        }
        else if (IsOnABelt())
            m_Piece = -1;
        else
            m_MislaidSince = m_Scene.GetTime().GetTimeExact();
        m_Heading = nullptr;
        m_HeadingBelt = false;
    }
    if (m_MislaidSince >= 0.0)
        return FetchMislaid();
    if (m_AtMachine)
        return TakeBack();
    Fetch();
}

bool Bot::IsOnABelt() const
{
    for (const bool send : {true, false})
        if (const engine::Collider* volume = BotEyes::VolumeOf(m_Eyes.Belt(send));
            volume && m_Walker.IsInside(*volume))
            return true;
    return false;
}

void Bot::FetchMislaid()
{
    if (DropZone* zone = m_Eyes.FindOffered(m_Piece))
    {
        Take(*zone, "taking back a piece put down on the way");
        return;
    }
    // A machine walked through on the way gives the piece back after its check; past that it is gone.
    if (m_Scene.GetTime().GetTimeExact() - m_MislaidSince > c_MislaidSeconds)
    {
        m_MislaidSince = -1.0;
        m_Piece = -1;
        return Fetch();
    }
    Wait("waiting for a piece put down on the way");
}

void Bot::Carry(int _Piece)
{
    if (_Piece != m_Piece)
    {
        m_Piece = _Piece;
        m_VerdictChosen = false;
        PlanMachines(_Piece);
    }
    const int step = m_Eyes.TutoStep();
    if (step >= 0)
    {
        // The tutorial opens one zone at a time: go where its step says.
        m_Heading = nullptr;
        m_HeadingBelt = false;
        if (step == static_cast<int>(TutoData::Step::CHECK_CHARA))
        {
            if (BotEyes::Station* station = m_Eyes.FindStation(m_Eyes.TutoMachine()))
            {
                m_Heading = station;
                BringTo(station->m_In.Get(), _Piece, "to the tutorial's machine");
                return;
            }
        }
        else if (step == static_cast<int>(TutoData::Step::LUGGAGE_OK) ||
                 step == static_cast<int>(TutoData::Step::LUGGAGE_NOT_OK))
        {
            m_HeadingBelt = true;
            BringTo(m_Eyes.Belt(step == static_cast<int>(TutoData::Step::LUGGAGE_OK)), _Piece,
                    "to the tutorial's belt");
            return;
        }
        return Wait("holding a piece, waiting for the tutorial");
    }
    while (!m_Machines.empty())
    {
        BotEyes::Station* station = m_Eyes.FindStation(m_Machines.front());
        if (station && BotEyes::IsShown(station->m_In.Get()))
        {
            m_Heading = station;
            m_HeadingBelt = false;
            BringTo(station->m_In.Get(), _Piece, {"to the ", station->m_Key, " machine"});
            return;
        }
        m_Machines.erase(m_Machines.begin());
    }
    if (!m_VerdictChosen)
    {
        const bool good = m_Eyes.PassesTheDay(_Piece);
        const bool right = m_Accuracy >= 1.0 || m_Random.Value() < m_Accuracy;
        m_Send = right ? good : !good;
        m_VerdictChosen = true;
    }
    m_Heading = nullptr;
    m_HeadingBelt = true;
    BringTo(m_Eyes.Belt(m_Send), _Piece, m_Send ? "to the send belt" : "to the refusal belt");
}

void Bot::BringTo(DropZone* _Zone, int _Piece, const Words& _Where)
{
    engine::Collider* volume = BotEyes::VolumeOf(_Zone);
    if (!volume || !volume->IsActiveAndEnabled())
    {
        m_Hand.Lift();
        return Note("carrying ", _Where, ", which is hidden");
    }
    Note("carrying ", _Where);
    // A zone the avatar stands in without having put the piece down is left and entered again.
    if (!_Zone->CanDropLuggage(_Piece) || m_Walker.IsInside(*volume))
    {
        m_Walker.Approach(m_Hand, *volume);
        return;
    }
    m_Walker.Enter(m_Hand, *volume);
}

bool Bot::Take(DropZone& _Zone, const Words& _Activity)
{
    engine::Collider* volume = BotEyes::VolumeOf(&_Zone);
    if (!volume || !volume->IsActiveAndEnabled())
        return false;
    Note({}, _Activity);
    if (m_Walker.IsInside(*volume))
        m_Walker.Approach(m_Hand, *volume);
    else
        m_Walker.Enter(m_Hand, *volume);
    return true;
}

void Bot::TakeBack()
{
    DropZone* out = m_AtMachine->m_Out.Get();
    LuggageManager* luggages = LuggageManager::Instance();
    if (!out || !luggages || !luggages->GetLuggage(m_Piece))
    {
        m_AtMachine = nullptr;
        m_Piece = -1;
        return;
    }
    if (BotEyes::Offers(out) && out->m_LuggageId == m_Piece)
    {
        Take(*out, {"taking the piece back from the ", m_AtMachine->m_Key, " machine"});
        return;
    }
    if (DropZone* elsewhere = m_Eyes.FindOffered(m_Piece))
    {
        // It was put down on the way, not in the machine: fetch it and go there again.
        m_Machines.insert(m_Machines.begin(), m_AtMachine->m_Key);
        m_AtMachine = nullptr;
        m_Heading = nullptr;
        Take(*elsewhere, "taking back a piece put down on the way");
        return;
    }
    engine::Collider* volume = BotEyes::VolumeOf(out);
    if (volume && volume->IsActiveAndEnabled())
    {
        Note({}, {"waiting at the ", m_AtMachine->m_Key, " machine"});
        m_Walker.Approach(m_Hand, *volume);
    }
    else
        Wait({"waiting at the ", m_AtMachine->m_Key, " machine, whose zone is hidden"});
}

void Bot::Fetch()
{
    const int step = m_Eyes.TutoStep();
    const bool firstLineOnly = step == static_cast<int>(TutoData::Step::GET_LUGGAGE);
    if (step >= 0 && !firstLineOnly)
    {
        // A piece put down where the step did not ask, in a machine that took it, is taken back.
        if (DropZone* left = m_Eyes.FindLeftPiece())
            return static_cast<void>(Take(*left, "taking back a piece left outside the tutorial's step"));
        return Wait("empty-handed, waiting for the tutorial");
    }
    // First a piece left in a machine: its passenger waits for it at a desk, and it keeps the machine
    // from the next piece.
    if (DropZone* left = firstLineOnly ? nullptr : m_Eyes.FindLeftPiece())
    {
        Take(*left, "taking back a piece left in a machine");
        return;
    }
    DropZone* offer = firstLineOnly ? nullptr : m_Fetching.Get();
    if (!BotEyes::Offers(offer))
        offer = m_Eyes.NearestOffer(firstLineOnly, m_Walker.GetGround());
    m_Fetching = engine::Handle<DropZone>(offer);
    if (offer)
    {
        Take(*offer, "taking a passenger's piece");
        return;
    }
    // Nothing offered yet: wait by the first line, where the next passenger arrives.
    const LineManager* lines = LineManager::Instance();
    const PNJLine* first = lines ? lines->GetLine(0) : nullptr;
    engine::Collider* volume = first ? BotEyes::VolumeOf(first->m_DropZone.Get()) : nullptr;
    if (!volume || !volume->IsActiveAndEnabled())
        return Wait("waiting for a passenger");
    m_Activity = "waiting for a passenger";
    m_Walker.Approach(m_Hand, *volume);
}

void Bot::PlanMachines(int _Piece)
{
    m_Machines.clear();
    // Machines come and go with the airport's model, so they are looked for with each piece.
    m_Heading = nullptr;
    m_AtMachine = nullptr;
    m_Eyes.FindStations();
    const GameManager* game = GameManager::Instance();
    if (!game || _Piece < 0)
        return;
    std::vector<BotEyes::Station*> left;
    for (const auto& [key, rule] : game->GetRules())
        if (BotEyes::Station* station = m_Eyes.FindStation(key))
            left.push_back(station);
    // Nearest machine first, each time from the machine before.
    engine::Vec2 at = m_Walker.GetGround();
    while (!left.empty())
    {
        auto nearest = left.begin();
        for (auto it = left.begin(); it != left.end(); ++it)
            if ((*it)->m_In && (*nearest)->m_In &&
                glm::length(BotEyes::GroundOf(*(*it)->m_In) - at) <
                    glm::length(BotEyes::GroundOf(*(*nearest)->m_In) - at))
                nearest = it;
        m_Machines.push_back((*nearest)->m_Key);
        if ((*nearest)->m_Out)
            at = BotEyes::GroundOf(*(*nearest)->m_Out);
        left.erase(nearest);
    }
}

// ---------------------------------------------------------------------------------------------------
// The careless walk, on play days and between them

bool Bot::Wander()
{
    if (!m_Habits.m_Wander || m_Tour.IsOver())
        return false;
    const double now = m_Scene.GetTime().GetTimeExact();
    const bool upgrade = m_Phase == static_cast<int>(GamePhase::UPGRADE);
    if (!m_Tour.IsStarted())
    {
        m_Tour.Start(upgrade ? m_Eyes.ActiveVolumes() : m_Eyes.ShownZones(), m_Random, now);
        m_Walker.Forget();
    }
    // On a tutorial day the walk goes on with a piece in hand, through zones that mostly refuse it; on
    // another day a piece in hand ends it, as a piece put down by chance in a machine would keep that
    // machine from the next piece the bot brings.
    const Player* player = Player::Instance();
    if (!upgrade && m_Eyes.TutoStep() < 0 && player && player->GetCurrLuggageId() >= 0)
        m_Tour.Finish();
    const engine::Collider* volume = m_Tour.Current(now);
    if (!volume)
    {
        m_Walker.Forget();
        return false;
    }
    m_Activity = "wandering through the zones";
    if (m_Walker.Enter(m_Hand, *volume))
    {
        // In and straight out again on the way to the next.
        m_Tour.Advance(now);
        m_Walker.Forget();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Between days

void Bot::PlayUpgrade()
{
    if (!m_Shopper.Shop() && !TapButton(c_NextDayOperation))
        Wait("waiting for the next-day button");
}
