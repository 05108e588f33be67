/*
 * Turns game events and observed scene changes into sounds and vibration. Two paths lead to Play:
 * subscriptions, which sound when their event fires, and Observe, which compares the scene after a
 * frame with what was remembered from earlier looks and plays on the differences. Objects to watch
 * arrive through Register as candidates, and Rescan brings them into the watch lists through
 * SearchScene, with a baseline that keeps their starting state silent. A change of the scene's
 * load count resets that memory before anything is compared.
 */
#include "game/audio/GameAudio.h"

#include "engine/audio/Audio.h"
#include "engine/audio/IHaptics.h"
#include "engine/audio/ISettings.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Animator.h"
#include "engine/ui/UIEventSystem.h"
#include "game/audio/GameSounds.h"
#include "game/audio/SoundButton.h"
#include "game/core/FSMManager.h"
#include "game/economy/IncrementalManager.h"
#include "game/economy/NeedCurrency.h"
#include "game/economy/PlayerGold.h"
#include "game/economy/UnlockView.h"
#include "game/passengers/Policeman.h"
#include "game/player/Player.h"
#include "game/stations/DisplayDrug.h"
#include "game/stations/DisplayGauge.h"
#include "game/stations/DisplayScanner.h"
#include "game/tutorial/TutoManager.h"

#include <algorithm>

namespace
{
// Stations and policemen come and go rarely: they are looked for every few frames, not every frame.
constexpr int c_RescanFrames = 10;
// ObserveCoins compares entity names with this, so an entity under another name makes no coin
// sound.
constexpr const char* c_CoinName = "Coin";

// Sending an OK luggage and holding back a not-OK one are both right; every other result is a
// mistake.
bool IsRight(LuggageManager::LuggageResult _Result)
{
    return _Result == LuggageManager::LuggageResult::LUGGAGE_OK_SEND ||
           _Result == LuggageManager::LuggageResult::LUGGAGE_NOTOK_NOTSEND;
}

// Moves when either the position or the rotation does: the size gauge slides, the scale turns.
float Pose(const engine::Entity& _Entity)
{
    const engine::Vec3 position = _Entity.GetLocalPosition();
    const engine::Quat rotation = _Entity.GetLocalRotation();
    return position.x + position.y + position.z + rotation.x + rotation.y + rotation.z + rotation.w;
}

// The cast is unchecked, so the caller must know the type: each watch list holds one kind of
// object, and m_Incremental tells the two kinds of economy owner apart. An empty handle gives
// null, which the observers test before use.
template <class T> T* As(const engine::Handle<engine::Component>& _Handle)
{
    return static_cast<T*>(_Handle.Get());
}
} // namespace

const std::vector<int> GameAudio::c_RightPattern = {40};
const std::vector<int> GameAudio::c_WrongPattern = {70, 80, 70};

// The scene and the audio are held by reference and used again in the destructor, so both must
// outlive this object.
GameAudio::GameAudio(engine::Scene& _Scene, engine::Audio& _Audio, engine::ISettings* _Settings,
                     engine::IHaptics* _Haptics)
    : m_Scene(_Scene), m_Audio(_Audio), m_Settings(_Settings), m_Haptics(_Haptics)
{
    // The clips go in before StartLoop names one of them, and the mute is set before the music
    // starts, so a switch stored as off lets no music through.
    GameSounds::AddTo(m_Audio);
    m_SoundOn = !m_Settings || m_Settings->GetInt(c_SoundSetting, 1) != 0;
    m_Audio.SetMuted(!m_SoundOn);
    m_Audio.StartLoop(GameSounds::c_Music, c_MusicVolume);

    m_LuggageId = LuggageManager::onLuggageSend.Subscribe(
        [this](int _Luggage, int _PNJ, LuggageManager::LuggageResult _Result)
        { OnLuggageSend(_Luggage, _PNJ, _Result); });
    m_PhaseId = FSMManager::onGamePhaseChanged.Subscribe([this](GamePhase _Old, GamePhase _New)
                                                         { OnGamePhaseChanged(_Old, _New); });
    m_TutoId = TutoManager::onTutoAdvance.Subscribe([this](TutoData::Step, const LuggageChara*)
                                                    { OnTutoAdvance(); });
    m_UnlockId = UnlockView::OnShow.Subscribe([this] { Play(GameSounds::c_Fanfare); });
    // A button that starts later than the last ShowSoundState still needs the current state, so it
    // is given it on its own start.
    m_ButtonStartedId =
        SoundButton::onStarted.Subscribe([this](SoundButton& _Button) { _Button.ShowState(m_SoundOn); });
    m_ButtonTappedId = SoundButton::onTapped.Subscribe([this](SoundButton&) { SetSoundOn(!m_SoundOn); });

    // What woke before this listener existed, inactive parts included (they do not wake twice).
    m_Scene.ForEachEntity(
        [this](engine::Entity& _Entity)
        {
            // The sweep offers every component to Register, which keeps only the kinds it knows.
            for (std::size_t i = 0; i < _Entity.GetComponentCount(); ++i)
                Register(*_Entity.GetComponentAt(i));
        });
    m_StationAwokenId =
        DisplayLuggageInfo::onAwoken.Subscribe([this](DisplayLuggageInfo& _Station) { Register(_Station); });
    m_PolicemanAwokenId =
        Policeman::onAwoken.Subscribe([this](Policeman& _Policeman) { Register(_Policeman); });
    m_ZoneAwokenId = NeedCurrency::onAwoken.Subscribe([this](NeedCurrency& _Zone) { Register(_Zone); });
    // Only a handle is kept at launch. Whether the coin counts is decided in ObserveCoins at the
    // end of the frame, when it may already be gone or attached to a parent.
    m_CoinLaunchedId = PlayerGold::onCoinLaunched.Subscribe(
        [this](engine::Entity& _Coin)
        {
            if (&_Coin.GetScene() == &m_Scene)
                m_NewCoins.emplace_back(&_Coin);
        });
}

// The callbacks capture this object and the events live on without it, so every subscription made
// in the constructor needs its counterpart here. A missing one would leave a callback into a
// destroyed object.
GameAudio::~GameAudio()
{
    LuggageManager::onLuggageSend.Unsubscribe(m_LuggageId);
    FSMManager::onGamePhaseChanged.Unsubscribe(m_PhaseId);
    TutoManager::onTutoAdvance.Unsubscribe(m_TutoId);
    UnlockView::OnShow.Unsubscribe(m_UnlockId);
    SoundButton::onStarted.Unsubscribe(m_ButtonStartedId);
    SoundButton::onTapped.Unsubscribe(m_ButtonTappedId);
    DisplayLuggageInfo::onAwoken.Unsubscribe(m_StationAwokenId);
    Policeman::onAwoken.Unsubscribe(m_PolicemanAwokenId);
    NeedCurrency::onAwoken.Unsubscribe(m_ZoneAwokenId);
    PlayerGold::onCoinLaunched.Unsubscribe(m_CoinLaunchedId);
    UnsubscribeFromEconomy();
    m_Audio.StopLoop(GameSounds::c_Music);
    m_Audio.StopLoop(GameSounds::c_ScannerHum);
}

// Only the mute changes; no loop is stopped or started. The music therefore stays requested while
// the sound is off, and nothing has to restart it when the switch goes back on.
void GameAudio::SetSoundOn(bool _On)
{
    m_SoundOn = _On;
    m_Audio.SetMuted(!_On);
    if (m_Settings)
        m_Settings->SetInt(c_SoundSetting, _On ? 1 : 0);
    ShowSoundState();
}

void GameAudio::ShowSoundState()
{
    for (SoundButton* button : m_Scene.FindObjectsOfType<SoundButton>())
        button->ShowState(m_SoundOn);
}

// Call once after each frame. The load check comes first, so that the observers never compare a
// new scene with the memory of the old one, and the rescan comes before them, so that what it adds
// is looked at in the same call.
void GameAudio::Observe()
{
    if (m_Scene.GetLoadCount() != m_LoadCount)
        OnSceneLoaded();
    // Rescan sets the counter back to 10, so it runs on every tenth call. In the call that handles
    // a load the counter drops to 9 at once, and the next rescan follows nine calls later.
    if (--m_FramesToRescan <= 0)
        Rescan();
    ObserveTap();
    ObservePlayer();
    ObserveCoins();
    ObserveAnimators();
    ObserveMachines();
    ObservePolicemen();
}

// ----- the game's events

void GameAudio::OnLuggageSend(int, int, LuggageManager::LuggageResult _Result)
{
    const bool right = IsRight(_Result);
    Play(right ? GameSounds::c_Right : GameSounds::c_Mistake);
    // Only a belt judges, and a judged piece always slides away on it.
    Play(GameSounds::c_Belt, 0.7f);
    // Touch feedback is not sound: the switch leaves it alone.
    if (m_Haptics)
        m_Haptics->Vibrate(right ? c_RightPattern : c_WrongPattern);
}

// Only the change to NEXT_DAY is heard; the other phases pass in silence.
void GameAudio::OnGamePhaseChanged(GamePhase, GamePhase _New)
{
    if (_New == GamePhase::NEXT_DAY)
        Play(GameSounds::c_Swoosh);
}

// The manager announces its current step again whenever zones must refresh; only a new step is heard.
void GameAudio::OnTutoAdvance()
{
    const TutoManager* tuto = TutoManager::Instance();
    if (!tuto || !tuto->IsTutoOnGoing() || tuto->GetCurrentStep() == m_TutoStep)
        return;
    // After a load m_TutoStep is -1, so the first step announced is only remembered. Going from -1
    // to 4 is silent, for example, and from 4 to 5 plays the sound.
    const bool first = m_TutoStep < 0;
    m_TutoStep = tuto->GetCurrentStep();
    if (!first)
        Play(GameSounds::c_TutoStep);
}

// ----- scene loads and the per-frame look

void GameAudio::OnSceneLoaded()
{
    // m_LoadCount starts at -1, which no count of loads equals, so the first Observe also comes
    // through here and sets up the economy subscriptions.
    m_LoadCount = m_Scene.GetLoadCount();
    m_TutoStep = -1;
    // m_Candidates is left alone on purpose of order: the new scene's objects woke, and were
    // registered, before this look. Clearing it would lose them, while Rescan drops the entries
    // whose object is gone.
    m_NewCoins.clear();
    m_Dogs.clear();
    m_Scanners.clear();
    m_Gauges.clear();
    m_Policemen.clear();
    m_CoinStreamIndex = 0;
    m_LastCoinTime = -1.0;
    // A player who already carries a luggage at the first look must not sound like a pick-up, so
    // the present state becomes the baseline.
    const Player* player = Player::Instance();
    m_WasHolding = player && player->IsHoldingALuggage();
    // Old subscriptions are released before new ones are made, so that a manager that is still
    // there is not subscribed twice. Paid zones are dropped as well and come back through the
    // Rescan below.
    UnsubscribeFromEconomy();
    SubscribeToEconomy();
    ShowSoundState();
    m_FramesToRescan = 0;
    // What the new scene already holds at its first look is its starting state, not news.
    Rescan();
    // The hum of the previous scene ends here. If a scanner of the new scene is already at work,
    // ObserveMachines starts it again later in the same Observe.
    m_Audio.StopLoop(GameSounds::c_ScannerHum);
}

void GameAudio::SubscribeToEconomy()
{
    if (IncrementalManager* incremental = IncrementalManager::Instance())
    {
        // A refresh is also sent for entries that are not unlocked; the flag keeps those silent.
        const engine::SubscriptionId id = incremental->onRefreshIncremental.Subscribe(
            [this](const std::string&, int, float, bool _Unlocked)
            {
                if (_Unlocked)
                    Play(GameSounds::c_Purchase);
            });
        m_Economy.push_back({incremental, id, true});
    }
}

// Also safe to call with an empty list, as on the first load.
void GameAudio::UnsubscribeFromEconomy()
{
    for (const Subscription& subscription : m_Economy)
    {
        // These events are members of their owner, so a destroyed owner took the subscription with
        // it and there is nothing left to unsubscribe from.
        if (!subscription.m_Owner)
            continue;
        if (subscription.m_Incremental)
            As<IncrementalManager>(subscription.m_Owner)->onRefreshIncremental.Unsubscribe(subscription.m_Id);
        else
            As<NeedCurrency>(subscription.m_Owner)->onValidated.Unsubscribe(subscription.m_Id);
    }
    m_Economy.clear();
}

// Returns the entry of _Object, adding a default one if there is none. The reference points into
// _List and holds only until the list next grows or shrinks, so it must be used at once.
GameAudio::Watched& GameAudio::Find(std::vector<Watched>& _List, engine::Component& _Object, bool& _IsNew)
{
    for (Watched& watched : _List)
        if (watched.m_Object == &_Object)
        {
            _IsNew = false;
            return watched;
        }
    _IsNew = true;
    _List.push_back({&_Object});
    return _List.back();
}

// Notes an object as a candidate without watching it yet, since it may still be inactive. The
// tests below do not exclude each other: a component that passes two of them is listed once for
// each kind.
void GameAudio::Register(engine::Component& _Object)
{
    // Scratch scenes (content checks) wake objects too.
    if (&_Object.GetScene() != &m_Scene)
        return;
    const auto add = [this, &_Object](WatchedKind _Kind)
    {
        // A part found asleep by the first look wakes later and is told again.
        for (const Candidate& candidate : m_Candidates)
            if (candidate.m_Kind == _Kind && candidate.m_Object == &_Object)
                return;
        m_Candidates.push_back({&_Object, _Kind});
    };
    if (_Object.As<DisplayDrug>())
        add(WatchedKind::DOG);
    if (_Object.As<DisplayScanner>())
        add(WatchedKind::SCANNER);
    if (_Object.As<DisplayGauge>())
        add(WatchedKind::GAUGE);
    if (_Object.As<Policeman>())
        add(WatchedKind::POLICEMAN);
    if (_Object.As<NeedCurrency>())
        add(WatchedKind::ZONE);
}

bool GameAudio::IsWatched(const Candidate& _Candidate) const
{
    const engine::Component* object = _Candidate.m_Object.Get();
    // Zones have no Watched entry; being watched means having a subscription in m_Economy. The
    // m_Incremental test leaves out the manager's own entry.
    if (_Candidate.m_Kind == WatchedKind::ZONE)
        return std::any_of(m_Economy.begin(), m_Economy.end(),
                           [object](const Subscription& _Subscription)
                           { return !_Subscription.m_Incremental && _Subscription.m_Owner == object; });
    const std::vector<Watched>* list = nullptr;
    switch (_Candidate.m_Kind)
    {
    case WatchedKind::DOG:
        list = &m_Dogs;
        break;
    case WatchedKind::SCANNER:
        list = &m_Scanners;
        break;
    case WatchedKind::GAUGE:
        list = &m_Gauges;
        break;
    default:
        list = &m_Policemen;
        break;
    }
    return std::any_of(list->begin(), list->end(),
                       [object](const Watched& _Watched) { return _Watched.m_Object == object; });
}

// What the scene search would add: a candidate in view that is not watched yet.
bool GameAudio::HasUnwatchedCandidate() const
{
    // Handles are dereferenced without a test here, so the candidates whose object is gone must be
    // erased first, as Rescan does.
    for (const Candidate& candidate : m_Candidates)
        if (candidate.m_Object->GetEntity().IsActiveInHierarchy() && !IsWatched(candidate))
            return true;
    return false;
}

void GameAudio::Rescan()
{
    m_FramesToRescan = c_RescanFrames;
    // Forget what is gone; the watchers of what stays keep their memory.
    for (std::vector<Watched>* list : {&m_Dogs, &m_Scanners, &m_Gauges, &m_Policemen})
        std::erase_if(*list, [](const Watched& _Watched) { return !_Watched.m_Object; });
    std::erase_if(m_Candidates, [](const Candidate& _Candidate) { return !_Candidate.m_Object; });
    // The search keeps the scene's order among what joins in the same look.
    if (HasUnwatchedCandidate())
        SearchScene();
}

// Adds what the scene holds and the lists lack. Objects already known keep their entry untouched,
// because resetting a baseline would swallow changes that the observers have not seen yet.
void GameAudio::SearchScene()
{
    const auto add = [this](std::vector<Watched>& _List, engine::Component& _Object, auto _Baseline)
    {
        bool isNew = false;
        Watched& watched = Find(_List, _Object, isNew);
        if (isNew)
            _Baseline(watched);
    };
    // The baseline is the number of triggers fired so far, so earlier ones are not played late. A
    // dog without an animator starts from 0.
    for (DisplayDrug* dog : m_Scene.FindObjectsOfType<DisplayDrug>())
        add(m_Dogs, *dog,
            [dog](Watched& _Watched)
            { _Watched.m_Count = dog->m_DogAnimator ? dog->m_DogAnimator->GetTriggerCount() : 0; });
    for (DisplayScanner* scanner : m_Scene.FindObjectsOfType<DisplayScanner>())
        add(m_Scanners, *scanner,
            [scanner](Watched& _Watched) { _Watched.m_Flag = scanner->m_IsDisplaying; });
    for (DisplayGauge* gauge : m_Scene.FindObjectsOfType<DisplayGauge>())
        add(m_Gauges, *gauge,
            [gauge](Watched& _Watched)
            { _Watched.m_Value = gauge->m_CursorTr ? Pose(*gauge->m_CursorTr) : 0.f; });
    for (Policeman* policeman : m_Scene.FindObjectsOfType<Policeman>())
        add(m_Policemen, *policeman,
            [policeman](Watched& _Watched) { _Watched.m_Flag = policeman->MustScold(); });
    // Paid zones may be added during the day (new spots): each is heard once.
    for (NeedCurrency* zone : m_Scene.FindObjectsOfType<NeedCurrency>())
    {
        // Without this test each search would subscribe again, and one payment would sound several
        // times.
        const bool known =
            std::any_of(m_Economy.begin(), m_Economy.end(),
                        [zone](const Subscription& _Subscription)
                        { return !_Subscription.m_Incremental && _Subscription.m_Owner == zone; });
        if (!known)
            m_Economy.push_back(
                {zone, zone->onValidated.Subscribe([this] { Play(GameSounds::c_Purchase); }), false});
    }
}

// This runs after the tick, so the button is looked up in the interface as the frame left it.
void GameAudio::ObserveTap()
{
    const engine::Input& input = m_Scene.GetInput();
    if (input.GetPrimaryDown() && engine::UIEventSystem::ButtonAt(m_Scene, input.GetPointerPosition()))
        Play(GameSounds::c_Tap);
}

// Plays on the change between two looks. A missing player counts as empty-handed.
void GameAudio::ObservePlayer()
{
    const Player* player = Player::Instance();
    const bool holding = player && player->IsHoldingALuggage();
    if (holding != m_WasHolding)
        Play(holding ? GameSounds::c_PickUp : GameSounds::c_PutDown);
    m_WasHolding = holding;
}

// A coin is heard if it is still in the air as a root of the scene once the frame is over.
void GameAudio::ObserveCoins()
{
    // Swapping empties the member before the loop, so each launch is judged exactly once, whether
    // it is heard or not.
    std::vector<engine::Handle<engine::Entity>> launched;
    launched.swap(m_NewCoins);
    for (const engine::Handle<engine::Entity>& handle : launched)
    {
        const engine::Entity* coin = handle.Get();
        if (!coin || coin->GetParent() || coin->GetName() != c_CoinName)
            continue;
        const double now = Now();
        // Coins at 10.0, 10.2, 10.4 and 10.8 seconds get the indices 0, 1, 2 and 0, since the last
        // gap of 0.4 exceeds 0.25. Coins of the same frame are 0 apart and also form a stream. The
        // negative start value marks that no coin was heard yet.
        m_CoinStreamIndex =
            m_LastCoinTime >= 0.0 && now - m_LastCoinTime <= c_CoinStreamGap ? m_CoinStreamIndex + 1 : 0;
        m_LastCoinTime = now;
        // The pitch goes 1.0, 1.06, 1.12 and so on; index 16 gives 1.96, and from index 17 on the
        // cap of 2 holds.
        Play(GameSounds::c_Coin, 1.f,
             std::min(c_CoinPitchMax, 1.f + c_CoinPitchStep * static_cast<float>(m_CoinStreamIndex)));
    }
}

std::vector<std::string> GameAudio::NewTriggers(const engine::Animator& _Animator, Watched& _Watched)
{
    const std::vector<std::string>& history = _Animator.GetHistory();
    // With 5 triggers remembered and 7 counted now, the last two history entries are returned. A
    // count that went down gives 0 rather than a negative number.
    const int fired = std::max(0, _Animator.GetTriggerCount() - _Watched.m_Count);
    _Watched.m_Count = _Animator.GetTriggerCount();
    // The history may hold fewer entries than were fired; without this limit the start iterator
    // would lie before its beginning.
    const std::size_t count = std::min(history.size(), static_cast<std::size_t>(fired));
    return std::vector<std::string>(history.end() - static_cast<std::ptrdiff_t>(count), history.end());
}

void GameAudio::ObserveAnimators()
{
    for (Watched& watched : m_Dogs)
    {
        const DisplayDrug* dog = As<DisplayDrug>(watched.m_Object);
        if (!dog || !dog->m_DogAnimator)
            continue;
        for (const std::string& trigger : NewTriggers(*dog->m_DogAnimator, watched))
        {
            if (trigger == dog->m_CheckTrigger)
                Play(GameSounds::c_Sniff);
            else if (trigger == dog->m_AlertTrigger)
                Play(GameSounds::c_Bark);
        }
    }
}

void GameAudio::ObserveMachines()
{
    bool anyScanning = false;
    for (Watched& watched : m_Scanners)
    {
        const DisplayScanner* scanner = As<DisplayScanner>(watched.m_Object);
        if (!scanner)
            continue;
        // The beep marks the end of a scan: displaying at the last look and no longer now.
        if (watched.m_Flag && !scanner->m_IsDisplaying)
            Play(GameSounds::c_ScannerBeep);
        watched.m_Flag = scanner->m_IsDisplaying;
        anyScanning = anyScanning || watched.m_Flag;
    }
    // All scanners share one hum, which lasts while at least one is displaying. Comparing with the
    // loop's present state keeps the start and stop calls to the moments of change.
    if (anyScanning != m_Audio.IsLoopWanted(GameSounds::c_ScannerHum))
    {
        if (anyScanning)
            m_Audio.StartLoop(GameSounds::c_ScannerHum, 0.5f);
        else
            m_Audio.StopLoop(GameSounds::c_ScannerHum);
    }
    for (Watched& watched : m_Gauges)
    {
        const DisplayGauge* gauge = As<DisplayGauge>(watched.m_Object);
        if (!gauge || !gauge->m_CursorTr)
            continue;
        const float pose = Pose(*gauge->m_CursorTr);
        const bool moved = pose != watched.m_Value;
        // The pose is stored even when no tick is played, so a move made outside an analysis or
        // within the interval does not cause a tick later.
        watched.m_Value = pose;
        // The interval thins out a steady movement: with frames of 1/60 second, 0.06 is first
        // reached on the fourth frame. The start value of -1 for m_Time lets the first move tick
        // without waiting.
        if (moved && gauge->IsAnalyzing() && Now() - watched.m_Time >= c_GaugeTickInterval)
        {
            watched.m_Time = Now();
            Play(GameSounds::c_GaugeTick, 0.6f);
        }
    }
}

void GameAudio::ObservePolicemen()
{
    for (Watched& watched : m_Policemen)
    {
        const Policeman* policeman = As<Policeman>(watched.m_Object);
        if (!policeman)
            continue;
        // Plays when MustScold turns true and not again while it stays so; it must turn false
        // before the next whistle.
        if (policeman->MustScold() && !watched.m_Flag)
            Play(GameSounds::c_Whistle);
        watched.m_Flag = policeman->MustScold();
    }
}

double GameAudio::Now() const
{
    return m_Scene.GetTime().GetTimeExact();
}

// The sound switch is not tested here, because SetSoundOn mutes m_Audio as a whole.
void GameAudio::Play(const char* _Name, float _Volume, float _Pitch)
{
    m_Audio.Play(_Name, _Volume, _Pitch);
}
