#include "Bot.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/store/IKeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycaster.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/economy/IncrementalButton.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/NeedCurrency.h"
#include "game/economy/UpgradeView.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/LuggageManager.h"
#include "game/luggage/RuleCheck.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJLine.h"
#include "game/player/Player.h"
#include "game/stations/ConveyorBelt.h"
#include "game/stations/DisplayDestination.h"
#include "game/stations/DisplayDrug.h"
#include "game/stations/DisplayHeat.h"
#include "game/stations/DisplaySize.h"
#include "game/stations/DisplayWeapon.h"
#include "game/stations/DisplayWeight.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoData.h"
#include "game/tutorial/TutoManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace
{
// Button operations, by the names the screens bind them to.
const std::string c_CloseOperation = "OnClose";
const std::string c_UnlockCloseOperation = "OnClosed";
const std::string c_PlayOperation = "OnPlayButton";
const std::string c_NextDayOperation = "OnNextDayBtnClick";
const std::string c_UpgradeOperation = "OnButtonTap";

// The buttons and volumes of the scene are looked for again this often.
constexpr double c_SurveySeconds = 0.5;
// A guard against a panel that never says no.
constexpr int c_MaxPurchasesPerDay = 40;
// How long the bot looks at the upgrade panel before it walks on, and waits for coins to stop flying.
constexpr double c_PanelSeconds = 0.5;
constexpr double c_PaySettleSeconds = 1.0;

engine::Collider* VolumeOf(DropZone* _Zone)
{
    return _Zone ? _Zone->GetEntity().GetComponent<engine::Collider>() : nullptr;
}

bool IsShown(DropZone* _Zone)
{
    engine::Collider* volume = VolumeOf(_Zone);
    return volume && volume->IsActiveAndEnabled();
}

engine::Vec2 GroundOf(const DropZone& _Zone)
{
    const engine::Vec3 at = _Zone.GetEntity().GetPosition();
    return {at.x, at.z};
}

int ParsePrice(const std::string& _Text)
{
    if (_Text.empty() || _Text.size() > 9 || _Text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::atoi(_Text.c_str());
}
} // namespace

Bot::Bot(engine::Scene& _Scene, double _Accuracy, std::uint64_t _Seed, BotHabits _Habits)
    : m_Scene(_Scene), m_Accuracy(_Accuracy), m_Random(_Seed), m_Advisor(_Accuracy), m_Ui(_Scene),
      m_Hand(_Scene.GetInput(), m_Ui), m_Walker(_Scene), m_Habits(_Habits)
{
}

void Bot::StartDay()
{
    m_LoadCount = m_Scene.GetLoadCount();
    m_Phase = -1;
    m_Stations.clear();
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

void Bot::FindStations()
{
    // Machines come and go with the airport's model, so they are looked for with each piece.
    m_Heading = nullptr;
    m_AtMachine = nullptr;
    m_Stations.clear();
    const auto add = [this](const char* _Key, DropZone* _In, DropZone* _Out) {
        m_Stations.push_back({_Key, engine::Handle<DropZone>(_In), engine::Handle<DropZone>(_Out)});
    };
    for (DisplayWeapon* each : m_Scene.FindObjectsOfType<DisplayWeapon>())
        add("Chara_Weapon", each->m_DropZone.Get(), each->m_TargetZone.Get());
    for (DisplayHeat* each : m_Scene.FindObjectsOfType<DisplayHeat>())
        add("Chara_Heat", each->m_DropZone.Get(), each->m_TargetZone.Get());
    for (DisplaySize* each : m_Scene.FindObjectsOfType<DisplaySize>())
        add("Chara_Size", each->m_DropZone.Get(), each->m_DropZone.Get());
    for (DisplayWeight* each : m_Scene.FindObjectsOfType<DisplayWeight>())
        add("Chara_Weight", each->m_DropZone.Get(), each->m_DropZone.Get());
    for (DisplayDrug* each : m_Scene.FindObjectsOfType<DisplayDrug>())
        add("Chara_Drugs", each->m_DropZone.Get(), each->m_DropZone.Get());
    for (DisplayDestination* each : m_Scene.FindObjectsOfType<DisplayDestination>())
        add("Chara_Dest", each->m_DropZone.Get(), each->m_DropZone.Get());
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
        m_SurveyAt = -1.0;
        m_UpgradeStep = 0;
        m_Purchases = 0;
        m_Saving = false;
        m_InsideSince = -1.0;
        m_Tour.Reset();
        m_SpentFirst = false;
        m_SpendSince = -1.0;
        if (fsm->CurrentPhase() == GamePhase::GAME)
            m_Advisor.NotePassengers(m_Scene);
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
        if (!SpendFirst() && !Wander())
            PlayUpgrade();
        break;
    default:
        Wait({"waiting in phase ", GamePhaseName(fsm->CurrentPhase()), {}});
        break;
    }
}

void Bot::Survey()
{
    const double now = m_Scene.GetTime().GetTimeExact();
    if (m_SurveyAt >= 0.0 && now - m_SurveyAt < c_SurveySeconds)
        return;
    m_SurveyAt = now;
    // What the scans find changes only with a change to a button or a collider.
    const unsigned long long version = m_Scene.GetTypesVersion<engine::Button, engine::Collider>();
    if (version == m_SurveyVersion && m_Scene.GetLoadCount() == m_SurveyLoad)
        return;
    m_SurveyVersion = version;
    m_SurveyLoad = m_Scene.GetLoadCount();
    ++m_SurveyCount;
    m_Buttons.clear();
    for (engine::Button* button : m_Scene.FindObjectsOfType<engine::Button>())
        m_Buttons.emplace_back(button);
    m_Volumes.clear();
    for (engine::Collider* collider : m_Scene.FindObjectsOfType<engine::Collider>())
        if (collider->IsTrigger())
        {
            const std::string& tag = collider->GetEntity().GetTag();
            if (tag == "NeedCurrency" || tag == "UpgradeLine")
                m_Volumes.emplace_back(collider);
        }
}

bool Bot::IsUncovered(const engine::Button& _Button) const
{
    const auto* rect = _Button.GetEntity().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas)
        return false;
    const engine::Graphic* hit =
        engine::UIRaycaster::Raycast(m_Scene, canvas->CanvasToScreen(rect->GetCanvasRect().GetCenter()));
    for (const engine::Entity* at = hit ? &hit->GetEntity() : nullptr; at; at = at->GetParent())
        if (at == &_Button.GetEntity())
            return true;
    return false;
}

engine::Button* Bot::FindButton(const std::string& _Operation, bool _Interactable)
{
    Survey();
    for (const engine::Handle<engine::Button>& handle : m_Buttons)
    {
        engine::Button* button = handle.Get();
        // A button under another screen's is out of reach until that screen goes.
        if (button && button->m_OnClick.GetOperation() == _Operation &&
            (!_Interactable || (button->IsInteractableNow() && IsUncovered(*button))))
            return button;
    }
    return nullptr;
}

bool Bot::TapButton(const std::string& _Operation)
{
    engine::Button* button = FindButton(_Operation, true);
    if (!button)
        return false;
    Note("tapping ", {_Operation, {}, {}});
    m_Hand.Tap(*button);
    return true;
}

bool Bot::TapScreens()
{
    // Pop-ups first: the mistake screen and the rule list cover the game until closed.
    Survey();
    // Nothing to tap stays so until a screen or a button changes.
    const std::uint64_t stamp = m_Ui.GetStamp();
    if (m_NothingToTap && stamp == m_NothingStamp && m_SurveyCount == m_NothingSurvey)
        return false;
    if (TapButton(c_CloseOperation) || TapButton(c_UnlockCloseOperation) || TapButton(c_PlayOperation))
    {
        m_NothingToTap = false;
        return true;
    }
    m_NothingToTap = true;
    m_NothingStamp = stamp;
    m_NothingSurvey = m_SurveyCount;
    return false;
}

void Bot::Wait(const Words& _Activity)
{
    m_Hand.Lift();
    Note({}, _Activity);
}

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

int Bot::TutoStep() const
{
    const TutoManager* tuto = TutoManager::Instance();
    if (!tuto || !tuto->IsTutoOnGoing() || !tuto->GetCurrentTuto())
        return -1;
    const auto& steps = tuto->GetCurrentTuto()->m_TutoSteps;
    const int index = tuto->GetCurrentStep();
    return index >= 0 && index < static_cast<int>(steps.size()) ? static_cast<int>(steps[index].m_Step) : -1;
}

std::string Bot::TutoMachine() const
{
    const TutoManager* tuto = TutoManager::Instance();
    if (TutoStep() < 0)
        return {};
    const auto& step = tuto->GetCurrentTuto()->m_TutoSteps[static_cast<std::size_t>(tuto->GetCurrentStep())];
    return step.m_LinkMachine ? step.m_LinkMachine->m_SaveKey : std::string();
}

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
    if (m_Piece >= 0 && !m_AtMachine && m_MislaidSince < 0.0)
    {
        // The hands emptied where the bot was heading.
        if (m_Heading)
        {
            m_AtMachine = m_Heading;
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
        if (const engine::Collider* volume = VolumeOf(Belt(send)); volume && m_Walker.IsInside(*volume))
            return true;
    return false;
}

void Bot::FetchMislaid()
{
    if (DropZone* zone = FindOffered(m_Piece))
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
    const int step = TutoStep();
    if (step >= 0)
    {
        // The tutorial opens one zone at a time: go where its step says.
        m_Heading = nullptr;
        m_HeadingBelt = false;
        if (step == static_cast<int>(TutoData::Step::CHECK_CHARA))
        {
            if (Station* station = FindStation(TutoMachine()))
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
            BringTo(Belt(step == static_cast<int>(TutoData::Step::LUGGAGE_OK)), _Piece,
                    "to the tutorial's belt");
            return;
        }
        return Wait("holding a piece, waiting for the tutorial");
    }
    while (!m_Machines.empty())
    {
        Station* station = FindStation(m_Machines.front());
        if (station && IsShown(station->m_In.Get()))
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
        const bool good = PassesTheDay(_Piece);
        const bool right = m_Accuracy >= 1.0 || m_Random.Value() < m_Accuracy;
        m_Send = right ? good : !good;
        m_VerdictChosen = true;
    }
    m_Heading = nullptr;
    m_HeadingBelt = true;
    BringTo(Belt(m_Send), _Piece, m_Send ? "to the send belt" : "to the refusal belt");
}

void Bot::BringTo(DropZone* _Zone, int _Piece, const Words& _Where)
{
    engine::Collider* volume = VolumeOf(_Zone);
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
    engine::Collider* volume = VolumeOf(&_Zone);
    if (!volume || !volume->IsActiveAndEnabled())
        return false;
    Note({}, _Activity);
    if (m_Walker.IsInside(*volume))
        m_Walker.Approach(m_Hand, *volume);
    else
        m_Walker.Enter(m_Hand, *volume);
    return true;
}

static bool Offers(const DropZone* _Zone)
{
    return _Zone && IsShown(const_cast<DropZone*>(_Zone)) && _Zone->HasLuggage() && _Zone->CanTakeLuggage() &&
           !_Zone->m_IsDropping;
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
    if (Offers(out) && out->m_LuggageId == m_Piece)
    {
        Take(*out, {"taking the piece back from the ", m_AtMachine->m_Key, " machine"});
        return;
    }
    if (DropZone* elsewhere = FindOffered(m_Piece))
    {
        // It was put down on the way, not in the machine: fetch it and go there again.
        m_Machines.insert(m_Machines.begin(), m_AtMachine->m_Key);
        m_AtMachine = nullptr;
        m_Heading = nullptr;
        Take(*elsewhere, "taking back a piece put down on the way");
        return;
    }
    engine::Collider* volume = VolumeOf(out);
    if (volume && volume->IsActiveAndEnabled())
    {
        Note({}, {"waiting at the ", m_AtMachine->m_Key, " machine"});
        m_Walker.Approach(m_Hand, *volume);
    }
    else
        Wait({"waiting at the ", m_AtMachine->m_Key, " machine, whose zone is hidden"});
}

DropZone* Bot::FindOffered(int _Piece) const
{
    for (DropZone* zone : m_Scene.FindObjectsOfType<DropZone>())
        if (zone->m_LuggageId == _Piece && Offers(zone))
            return zone;
    return nullptr;
}

void Bot::Fetch()
{
    const int step = TutoStep();
    const bool firstLineOnly = step == static_cast<int>(TutoData::Step::GET_LUGGAGE);
    if (step >= 0 && !firstLineOnly)
    {
        // A piece put down where the step did not ask, in a machine that took it, is taken back.
        if (DropZone* left = FindLeftPiece())
            return static_cast<void>(Take(*left, "taking back a piece left outside the tutorial's step"));
        return Wait("empty-handed, waiting for the tutorial");
    }
    // First a piece left in a machine: its passenger waits for it at a desk, and it keeps the machine
    // from the next piece.
    if (DropZone* left = firstLineOnly ? nullptr : FindLeftPiece())
    {
        Take(*left, "taking back a piece left in a machine");
        return;
    }
    DropZone* offer = firstLineOnly ? nullptr : m_Fetching.Get();
    if (!Offers(offer))
        offer = NearestOffer(firstLineOnly);
    m_Fetching = engine::Handle<DropZone>(offer);
    if (offer)
    {
        Take(*offer, "taking a passenger's piece");
        return;
    }
    // Nothing offered yet: wait by the first line, where the next passenger arrives.
    const LineManager* lines = LineManager::Instance();
    const PNJLine* first = lines ? lines->GetLine(0) : nullptr;
    engine::Collider* volume = first ? VolumeOf(first->m_DropZone.Get()) : nullptr;
    if (!volume || !volume->IsActiveAndEnabled())
        return Wait("waiting for a passenger");
    m_Activity = "waiting for a passenger";
    m_Walker.Approach(m_Hand, *volume);
}

DropZone* Bot::FindLeftPiece() const
{
    for (DropZone* zone : m_Scene.FindObjectsOfType<DropZone>())
        if (Offers(zone) && !zone->GetEntity().GetComponentInParent<PNJLine>())
            return zone;
    return nullptr;
}

DropZone* Bot::NearestOffer(bool _OnlyFirstLine) const
{
    const LineManager* lines = LineManager::Instance();
    if (!lines)
        return nullptr;
    DropZone* best = nullptr;
    float bestDistance = 0.f;
    const engine::Vec2 at = m_Walker.GetGround();
    for (const auto& [index, line] : lines->GetLines())
    {
        DropZone* zone = line ? line->m_DropZone.Get() : nullptr;
        if ((_OnlyFirstLine && index != 0) || !Offers(zone))
            continue;
        const float distance = glm::length(GroundOf(*zone) - at);
        if (!best || distance < bestDistance)
        {
            best = zone;
            bestDistance = distance;
        }
    }
    return best;
}

void Bot::PlanMachines(int _Piece)
{
    m_Machines.clear();
    FindStations();
    const GameManager* game = GameManager::Instance();
    if (!game || _Piece < 0)
        return;
    std::vector<Station*> left;
    for (const auto& [key, rule] : game->GetRules())
        if (Station* station = FindStation(key))
            left.push_back(station);
    // Nearest machine first, each time from the machine before.
    engine::Vec2 at = m_Walker.GetGround();
    while (!left.empty())
    {
        auto nearest = left.begin();
        for (auto it = left.begin(); it != left.end(); ++it)
            if ((*it)->m_In && (*nearest)->m_In &&
                glm::length(GroundOf(*(*it)->m_In) - at) < glm::length(GroundOf(*(*nearest)->m_In) - at))
                nearest = it;
        m_Machines.push_back((*nearest)->m_Key);
        if ((*nearest)->m_Out)
            at = GroundOf(*(*nearest)->m_Out);
        left.erase(nearest);
    }
}

bool Bot::PassesTheDay(int _Piece) const
{
    const LuggageManager* luggages = LuggageManager::Instance();
    const GameManager* game = GameManager::Instance();
    if (!luggages || !game)
        return true;
    return RuleCheck::PassesAll(game->GetRules(), luggages->GetLuggageChara(_Piece));
}

DropZone* Bot::Belt(bool _Send) const
{
    for (const ConveyorBelt* belt : m_Scene.FindObjectsOfType<ConveyorBelt>())
        if (belt->m_GoodLuggage == _Send)
            return belt->m_DropZone.Get();
    return nullptr;
}

Bot::Station* Bot::FindStation(const std::string& _Key)
{
    for (Station& station : m_Stations)
        if (station.m_Key == _Key && station.m_In)
            return &station;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Between days

int Bot::Gold() const
{
    const engine::IKeyValueStore* store = m_Scene.GetStore();
    return store ? store->GetInt("Gold", 0) : 0;
}

const engine::Collider* Bot::FindVolume(const std::string& _Tag)
{
    Survey();
    for (const engine::Handle<engine::Collider>& handle : m_Volumes)
    {
        const engine::Collider* volume = handle.Get();
        if (volume && volume->IsActiveAndEnabled() && volume->GetEntity().GetTag() == _Tag)
            return volume;
    }
    return nullptr;
}

int Bot::ReadPrice(const engine::Button& _Button)
{
    // The price is the one number on the button, or on its card.
    const engine::Entity* parent = _Button.GetEntity().GetParent();
    for (const engine::Entity* holder : {static_cast<const engine::Entity*>(&_Button.GetEntity()), parent})
    {
        if (!holder)
            continue;
        for (const engine::Text* text : holder->GetComponentsInChildren<engine::Text>())
        {
            const int price = ParsePrice(text->m_Text);
            if (price >= 0)
                return price;
        }
    }
    return -1;
}

int Bot::AirportRemaining()
{
    const engine::Collider* volume = FindVolume("NeedCurrency");
    const NeedCurrency* need = volume ? volume->GetEntity().GetComponentInParent<NeedCurrency>() : nullptr;
    return need ? need->GetRemCount() : INT_MAX;
}

std::vector<engine::Collider*> Bot::TourVolumes(bool _Upgrade)
{
    std::vector<engine::Collider*> volumes;
    if (_Upgrade)
    {
        Survey();
        for (const engine::Handle<engine::Collider>& handle : m_Volumes)
            if (engine::Collider* volume = handle.Get(); volume && volume->IsActiveAndEnabled())
                volumes.push_back(volume);
        return volumes;
    }
    for (DropZone* zone : m_Scene.FindObjectsOfType<DropZone>())
        if (engine::Collider* volume = VolumeOf(zone); volume && volume->IsActiveAndEnabled())
            volumes.push_back(volume);
    return volumes;
}

bool Bot::Wander()
{
    if (!m_Habits.m_Wander || m_Tour.IsOver())
        return false;
    const double now = m_Scene.GetTime().GetTimeExact();
    const bool upgrade = m_Phase == static_cast<int>(GamePhase::UPGRADE);
    if (!m_Tour.IsStarted())
    {
        m_Tour.Start(TourVolumes(upgrade), m_Random, now);
        m_Walker.Forget();
    }
    // On a tutorial day the walk goes on with a piece in hand, through zones that mostly refuse it; on
    // another day a piece in hand ends it, as a piece put down by chance in a machine would keep that
    // machine from the next piece the bot brings.
    const Player* player = Player::Instance();
    if (!upgrade && TutoStep() < 0 && player && player->GetCurrLuggageId() >= 0)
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

bool Bot::SpendFirst()
{
    if (!m_Habits.m_SpendFirst || m_SpentFirst)
        return false;
    const engine::Collider* volume = FindVolume("UpgradeLine");
    if (!volume || m_Purchases >= c_MaxPurchasesPerDay)
    {
        m_SpentFirst = true;
        return false;
    }
    const double now = m_Scene.GetTime().GetTimeExact();
    // The panel shows what can be bought when the avatar steps in: the day's last coins first.
    const int gold = Gold();
    if (gold != m_LastGold)
    {
        m_LastGold = gold;
        m_LastGoldChange = now;
    }
    if (m_SpendSince < 0.0 && now - m_LastGoldChange < c_PaySettleSeconds)
    {
        Wait("waiting for the day's coins before spending");
        return true;
    }
    m_Activity = "walking to the upgrade desk to spend first";
    if (!m_Walker.IsInside(*volume))
    {
        m_Walker.Enter(m_Hand, *volume);
        return true;
    }
    m_Hand.Lift();
    if (m_SpendSince < 0.0)
        m_SpendSince = now;
    if (now - m_SpendSince < c_PanelSeconds)
        return true;
    m_SurveyAt = -1.0;
    std::vector<engine::Button*> open;
    for (IncrementalButton* each : m_Scene.FindObjectsOfType<IncrementalButton>())
        if (engine::Button* button = each->m_Button.Get();
            button && button->IsInteractableNow() && IsUncovered(*button))
            open.push_back(button);
    if (open.empty())
    {
        m_SpentFirst = true;
        m_Walker.Forget();
        return false;
    }
    m_Activity = "buying whatever can be bought";
    if (m_Hand.Tap(*open[static_cast<std::size_t>(m_Random.Range(0, static_cast<int>(open.size())))]))
    {
        ++m_Purchases;
        m_SpendSince = now;
    }
    return true;
}

void Bot::PlayUpgrade()
{
    if (TutoStep() == static_cast<int>(TutoData::Step::UPGRADE_AIRPORT))
    {
        PayAirport();
        return;
    }
    switch (m_UpgradeStep)
    {
    case 0:
        if (BuyUpgrades())
            NextUpgradeStep();
        return;
    case 2:
        if (PayAirport())
            NextUpgradeStep();
        return;
    case 1:
    case 3:
        // Paths start outside every zone.
        m_Activity = "walking out of the zones";
        if (m_Walker.LeaveZones(m_Hand))
            NextUpgradeStep();
        return;
    default:
        if (!TapButton(c_NextDayOperation))
            Wait("waiting for the next-day button");
        return;
    }
}

void Bot::NextUpgradeStep()
{
    ++m_UpgradeStep;
    m_InsideSince = -1.0;
    m_Walker.Forget();
}

bool Bot::BuyUpgrades()
{
    const engine::Collider* volume = FindVolume("UpgradeLine");
    if (!volume)
        return true;
    const int gold = Gold();
    // A level that can be paid outright comes first; the upgrades get what is left over.
    const int remaining = AirportRemaining();
    const int budget = gold >= remaining ? gold - remaining : gold;
    if (m_Purchases >= c_MaxPurchasesPerDay || budget <= 0)
        return true;
    m_Activity = "walking to the upgrade desk";
    if (!m_Walker.IsInside(*volume))
    {
        if (m_InsideSince >= 0.0)
            return true; // it was left: done
        m_Walker.Enter(m_Hand, *volume);
        return false;
    }
    m_Hand.Lift();
    const double now = m_Scene.GetTime().GetTimeExact();
    if (m_InsideSince < 0.0)
        m_InsideSince = now;
    m_Activity = "choosing an upgrade";
    // The panel opens once the avatar stands in the volume.
    if (now - m_InsideSince < c_PanelSeconds)
        return false;
    m_SurveyAt = -1.0;
    if (engine::Button* choice = ChooseUpgrade(budget, gold))
    {
        m_Activity = "buying an upgrade";
        if (m_Hand.Tap(*choice))
        {
            ++m_Purchases;
            // The panel shows the next price after the tap; look at it again before the next choice.
            m_InsideSince = now;
        }
        return false;
    }
    return true;
}

engine::Button* Bot::ChooseUpgrade(int _Budget, int _Gold)
{
    const UpgradeView* view = m_Scene.FindObjectOfType<UpgradeView>();
    if (!view)
        return nullptr;
    std::vector<UpgradeAdvisor::Offer> offers;
    std::vector<engine::Button*> buttons;
    for (IncrementalButton* each : m_Scene.FindObjectsOfType<IncrementalButton>())
    {
        engine::Button* button = each->m_Button.Get();
        const int index = each->m_Index;
        // Those it cannot afford yet count too: they may be worth saving for.
        if (!button || index < 0 || index >= static_cast<int>(view->m_Incrementals.size()) ||
            !view->m_Incrementals[index])
            continue;
        offers.push_back({view->m_Incrementals[static_cast<std::size_t>(index)]->m_Key, ReadPrice(*button)});
        buttons.push_back(button);
    }
    // With the airport at its top level nothing else wants the gold: any upgrade is worth it.
    const bool topLevel = AirportRemaining() == INT_MAX;
    const int chosen = m_Advisor.Choose(offers, _Budget, topLevel ? 1e9 : UpgradeAdvisor::c_PaybackDays);
    if (chosen >= 0 && buttons[static_cast<std::size_t>(chosen)]->IsInteractableNow() &&
        IsUncovered(*buttons[static_cast<std::size_t>(chosen)]))
        return buttons[static_cast<std::size_t>(chosen)];
    m_Saving = _Budget == _Gold && m_Advisor.IsWorthSaving(offers, _Gold);
    return nullptr;
}

bool Bot::PayAirport()
{
    const engine::Collider* volume = FindVolume("NeedCurrency");
    const int gold = Gold();
    const double now = m_Scene.GetTime().GetTimeExact();
    if (!volume || AirportRemaining() <= 0 || m_Saving)
        return true;
    if (!m_Walker.IsInside(*volume))
    {
        if (m_InsideSince >= 0.0 || gold <= 0)
            return true;
        m_Activity = "walking to the airport's zone";
        m_Walker.Enter(m_Hand, *volume);
        return false;
    }
    m_Hand.Lift();
    m_Activity = "paying into the airport's zone";
    if (m_InsideSince < 0.0 || gold != m_LastGold)
    {
        m_InsideSince = m_InsideSince < 0.0 ? now : m_InsideSince;
        m_LastGold = gold;
        m_LastGoldChange = now;
    }
    // Paid as far as the gold goes once the coins stop.
    return gold <= 0 || now - m_LastGoldChange >= c_PaySettleSeconds;
}
