#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/GamePhase.h"
#include "game/luggage/LuggageManager.h"

#include <string>
#include <vector>

namespace engine
{
class Animator;
class Audio;
class Component;
class Entity;
class IHaptics;
class ISettings;
class Scene;
} // namespace engine

// Makes the game heard: it listens to the game's own events and, after each frame, looks at what the
// frame changed (coins in flight, a dog's trigger, a machine at work), and plays the matching sound.
// It only reads the scene; the stations, policemen and paid zones to look at are told by their own
// wake-up events, so the scene is searched only when one of them may have come into view. It lives as long as
// the app, across scene loads; the app calls Observe after every Scene::Tick.
class GameAudio
{
public:
    // The settings entry of the sound switch: 1 on (also when absent), 0 off.
    static constexpr const char* c_SoundSetting = "sound_on";
    static constexpr float c_MusicVolume = 0.3f;
    // Coins closer than this in game time are one stream, each pitched a step above the last.
    static constexpr float c_CoinStreamGap = 0.25f;
    static constexpr float c_CoinPitchStep = 0.06f;
    static constexpr float c_CoinPitchMax = 2.f;
    static constexpr float c_GaugeTickInterval = 0.06f;
    // Vibration patterns in milliseconds.
    static const std::vector<int> c_RightPattern;
    static const std::vector<int> c_WrongPattern;

    // _Settings and _Haptics may be none. Makes the sounds, reads the switch and starts the music.
    GameAudio(engine::Scene& _Scene, engine::Audio& _Audio, engine::ISettings* _Settings = nullptr,
              engine::IHaptics* _Haptics = nullptr);
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    void Observe();

    bool IsSoundOn() const { return m_SoundOn; }
    // Stored in the settings at once.
    void SetSoundOn(bool _On);

private:
    struct Watched
    {
        engine::Handle<engine::Component> m_Object;
        int m_Count = 0;      // triggers heard so far (animators)
        bool m_Flag = false;  // the state seen last frame
        float m_Value = 0.f;  // the gauge cursor's last position
        double m_Time = -1.0; // the gauge's last tick
    };
    // What a station, policeman or paid zone is watched as.
    enum class WatchedKind
    {
        DOG,
        SCANNER,
        GAUGE,
        POLICEMAN,
        ZONE,
    };
    // An object of the scene that may be watched once it is active, known since it woke.
    struct Candidate
    {
        engine::Handle<engine::Component> m_Object;
        WatchedKind m_Kind;
    };
    struct Subscription
    {
        engine::Handle<engine::Component> m_Owner;
        engine::SubscriptionId m_Id;
        bool m_Incremental; // else a paid zone's
    };

    void OnLuggageSend(int _LuggageId, int _PNJId, LuggageManager::LuggageResult _Result);
    void OnGamePhaseChanged(GamePhase _Old, GamePhase _New);
    void OnTutoAdvance();
    void ShowSoundState();

    void OnSceneLoaded();
    void Rescan();
    void SearchScene();
    void Register(engine::Component& _Object);
    bool HasUnwatchedCandidate() const;
    bool IsWatched(const Candidate& _Candidate) const;
    void SubscribeToEconomy();
    void UnsubscribeFromEconomy();
    void ObserveTap();
    void ObservePlayer();
    void ObserveCoins();
    void ObserveAnimators();
    void ObserveMachines();
    void ObservePolicemen();
    // The triggers fired on _Animator since the last look, oldest first.
    static std::vector<std::string> NewTriggers(const engine::Animator& _Animator, Watched& _Watched);
    Watched& Find(std::vector<Watched>& _List, engine::Component& _Object, bool& _IsNew);
    double Now() const;
    void Play(const char* _Name, float _Volume = 1.f, float _Pitch = 1.f);

    engine::Scene& m_Scene;
    engine::Audio& m_Audio;
    engine::ISettings* m_Settings;
    engine::IHaptics* m_Haptics;
    bool m_SoundOn = true;

    engine::SubscriptionId m_LuggageId = 0;
    engine::SubscriptionId m_PhaseId = 0;
    engine::SubscriptionId m_TutoId = 0;
    engine::SubscriptionId m_UnlockId = 0;
    engine::SubscriptionId m_ButtonStartedId = 0;
    engine::SubscriptionId m_ButtonTappedId = 0;
    std::vector<Subscription> m_Economy;
    engine::SubscriptionId m_StationAwokenId = 0;
    engine::SubscriptionId m_PolicemanAwokenId = 0;
    engine::SubscriptionId m_ZoneAwokenId = 0;
    std::vector<Candidate> m_Candidates;

    int m_LoadCount = -1;
    int m_FramesToRescan = 0;
    int m_TutoStep = -1;
    bool m_WasHolding = false;
    engine::SubscriptionId m_CoinLaunchedId = 0;
    // Launched since the last look; what was launched before the scene's first look is not news.
    std::vector<engine::Handle<engine::Entity>> m_NewCoins;
    double m_LastCoinTime = -1.0;
    int m_CoinStreamIndex = 0;
    std::vector<Watched> m_Dogs;
    std::vector<Watched> m_Scanners;
    std::vector<Watched> m_Gauges;
    std::vector<Watched> m_Policemen;
};
