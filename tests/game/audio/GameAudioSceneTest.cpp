/*
 * Drives the whole game scene and checks what GameAudio makes of verdicts, carrying, coins, the
 * unlock, button presses and the sound switch, along with the patterns sent to the haptics. Start
 * loads the scene, makes the listener and gives it a first look; from then on Tick runs a scene
 * frame followed by one look, and Heard reads and empties the record. The helpers reach the game
 * through its singletons, so the scene must be loaded before they are called. AppRun turns the
 * fixture into an object, so that one test can hold two app runs in turn.
 */
#include "../core/GameSceneRig.h"

#include "engine/audio/FileSettings.h"
#include "engine/audio/MemorySettings.h"
#include "engine/audio/RecordingHaptics.h"
#include "engine/audio/SilentAudio.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "game/audio/GameAudio.h"
#include "game/audio/GameSounds.h"
#include "game/audio/SoundButton.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/economy/PlayerGold.h"
#include "game/economy/UnlockView.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/LuggageManager.h"
#include "game/player/Player.h"
#include "game/stations/ConveyorBelt.h"
#include "game/ui/MainMenuView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using bagcheck_test::GameSceneRig;
using testing::ElementsAre;
using testing::IsEmpty;
using Names = std::vector<std::string>;

constexpr float c_Frame = 1.f / 60.f;

// The real game scene on an ordinary day (the opening tutorial already played), heard through the
// silent backend. The listener is made after the first load, as the app makes it.
class GameAudioSceneTest : public testing::Test
{
protected:
    // The store is filled before the game is loaded, so the first scene is already built from it.
    // Without settings from the caller, the fixture's own in-memory ones are used.
    explicit GameAudioSceneTest(engine::ISettings* _Settings = nullptr)
    {
        m_Rig = std::make_unique<GameSceneRig>();
        m_Rig->Store().SetInt("Tuto_Chara_Shape", 1);
        m_Rig->Store().SetInt("Level", 4);
        m_Settings = _Settings ? _Settings : &m_MemorySettings;
    }

    void Start()
    {
        // The hook is set before the load so that the first scene built already holds the switch.
        m_Rig->SetAfterBuild([this](engine::Scene& _Scene) { AddSoundButton(_Scene); });
        ASSERT_TRUE(m_Rig->LoadGameNow());
        m_GameAudio = std::make_unique<GameAudio>(m_Rig->Scene(), m_Audio, m_Settings, &m_Haptics);
        Tick();
    }

    // The switch as the main menu will hold it.
    void AddSoundButton(engine::Scene& _Scene)
    {
        engine::Entity& entity = _Scene.CreateEntity("SoundButton");
        auto& button = entity.AddComponent<SoundButton>();
        button.m_Label = &entity.AddComponent<engine::Text>();
    }
    SoundButton& Button() { return *m_Rig->Scene().FindObjectOfType<SoundButton>(); }

    void Tick(int _Frames = 1)
    {
        for (int i = 0; i < _Frames; ++i)
        {
            m_Rig->Tick(c_Frame);
            m_GameAudio->Observe();
        }
    }

    // What was heard since the last call.
    Names Heard()
    {
        Names names = m_Audio.GetPlayedNames();
        m_Audio.ClearPlayed();
        return names;
    }

    // A new piece that passes (or fails) the day's rules.
    static int Piece(bool _Good)
    {
        LuggageManager& luggage = *LuggageManager::Instance();
        const Luggage* piece = _Good ? luggage.CreateOkLuggage() : luggage.CreateNonOkLuggage();
        return piece ? piece->GetId() : -1;
    }

    // Finds the belt whose m_GoodLuggage equals _Send: true picks the one that sends pieces on,
    // false the one that refuses them. The result is null when the scene has no such belt.
    ConveyorBelt* Belt(bool _Send)
    {
        for (ConveyorBelt* belt : m_Rig->Scene().FindObjectsOfType<ConveyorBelt>())
            if (belt->m_GoodLuggage == _Send)
                return belt;
        return nullptr;
    }

    PlayerGold& Gold() { return *Player::Instance()->GetEntity().GetComponentInChildren<PlayerGold>(); }

    // The tick lets the listener notice the phase change, and Heard then drops the sounds of it,
    // so that a test's record begins with its own actions.
    void StartTheDay()
    {
        FSMManager::Instance()->ChangePhase(GamePhase::GAME);
        Tick();
        Heard();
    }

    std::unique_ptr<GameSceneRig> m_Rig;
    engine::SilentAudio m_Audio;
    engine::MemorySettings m_MemorySettings;
    engine::ISettings* m_Settings = nullptr;
    engine::RecordingHaptics m_Haptics;
    // Last member, so destroyed first, while the rig, backend and haptics it was given still
    // exist.
    std::unique_ptr<GameAudio> m_GameAudio;
};

// ---- verdicts

struct VerdictCase
{
    const char* m_Name;
    bool m_SendBelt;
    bool m_GoodPiece;
    const char* m_Sound;
    std::vector<int> m_Pattern;
};

void PrintTo(const VerdictCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class GameAudioVerdict : public GameAudioSceneTest, public testing::WithParamInterface<VerdictCase>
{
};

// One GiveLuggage must yield exactly two sounds in this order and a single vibration pattern;
// ElementsAre rejects extras as well as a swapped order.
TEST_P(GameAudioVerdict, TheVerdictIsHeardThenTheBeltRunsAndThePhoneAnswers)
{
    const VerdictCase& c = GetParam();
    Start();
    StartTheDay();
    const int id = Piece(c.m_GoodPiece);
    ASSERT_GE(id, 0);
    ConveyorBelt* belt = Belt(c.m_SendBelt);
    ASSERT_NE(belt, nullptr);

    belt->GiveLuggage(id);
    Tick(120);
    EXPECT_THAT(Heard(), ElementsAre(c.m_Sound, GameSounds::c_Belt));
    EXPECT_THAT(m_Haptics.GetPatterns(), ElementsAre(c.m_Pattern));
}

// The verdict is right when both flags agree, as with a bad piece on the refusing belt (false,
// false), and wrong when they differ.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, GameAudioVerdict,
    testing::Values(VerdictCase{"GoodSentOn", true, true, GameSounds::c_Right, GameAudio::c_RightPattern},
                    VerdictCase{"BadRefused", false, false, GameSounds::c_Right, GameAudio::c_RightPattern},
                    VerdictCase{"BadSentOn", true, false, GameSounds::c_Mistake, GameAudio::c_WrongPattern},
                    VerdictCase{"GoodRefused", false, true, GameSounds::c_Mistake,
                                GameAudio::c_WrongPattern}),
    [](const testing::TestParamInfo<VerdictCase>& _Info) { return std::string(_Info.param.m_Name); });

// ---- the avatar's hands

TEST_F(GameAudioSceneTest, TakingAPieceAndLettingItGoAreHeardOnceEach)
{
    Start();
    StartTheDay();
    Player& player = *Player::Instance();
    const int id = Piece(true);
    ASSERT_TRUE(player.HoldLuggage(id));
    Tick();
    // The refused second piece must add no sound: the check below allows a single pick-up.
    EXPECT_FALSE(player.HoldLuggage(Piece(true))) << "hands full";
    Tick(10);
    EXPECT_THAT(Heard(), ElementsAre(GameSounds::c_PickUp));
    ASSERT_TRUE(player.DropLuggage());
    Tick(10);
    EXPECT_THAT(Heard(), ElementsAre(GameSounds::c_PutDown));
}

// ---- coins

TEST_F(GameAudioSceneTest, AStreamOfElevenCoinsBlipsElevenTimesEachHigherThanTheLast)
{
    Start();
    Heard();
    // Makes sure that 11 gold really splits into eleven coins, so that the sound count below is
    // measured against a known number of launches.
    ASSERT_EQ(PlayerGold::SplitCoins(11, Gold().m_NbCoinMax).size(), 11u) << "ten coins and the remainder";
    Gold().GetCurrency(11, nullptr);
    Tick(90);
    const std::vector<engine::SilentAudio::Played>& played = m_Audio.GetPlayed();
    ASSERT_EQ(played.size(), 11u);
    for (std::size_t i = 0; i < played.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(played[i].m_Name, GameSounds::c_Coin);
        if (i > 0)
        {
            EXPECT_GT(played[i].m_Pitch, played[i - 1].m_Pitch);
        }
    }
    EXPECT_FLOAT_EQ(played.front().m_Pitch, 1.f);

    // A later stream starts low again.
    m_Audio.ClearPlayed();
    Gold().GetCurrency(2, nullptr);
    Tick(30);
    ASSERT_EQ(m_Audio.GetPlayed().size(), 2u);
    EXPECT_FLOAT_EQ(m_Audio.GetPlayed()[0].m_Pitch, 1.f);
}

// A coin already flying when the listener first looks belongs to the scene's starting state.
TEST_F(GameAudioSceneTest, ACoinLaunchedBeforeTheFirstLookIsNotHeardTheNextOnesAre)
{
    // Start is not used because the coins must be launched between the load and the making of the
    // listener.
    ASSERT_TRUE(m_Rig->LoadGameNow());
    Gold().GetCurrency(3, nullptr); // the first coin leaves at once, the others one by one
    m_GameAudio = std::make_unique<GameAudio>(m_Rig->Scene(), m_Audio, m_Settings, &m_Haptics);
    Tick(90);
    const std::vector<engine::SilentAudio::Played>& played = m_Audio.GetPlayed();
    // Three coins less the one already in flight leaves two, and the first of these still has
    // pitch 1, so the unheard coin does not count as a step in the rise.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].m_Name, GameSounds::c_Coin);
    EXPECT_FLOAT_EQ(played[0].m_Pitch, 1.f);
}

// ---- the unlock

TEST_F(GameAudioSceneTest, AnUnlockPlaysTheFanfareWithThePopupThenTheSwooshOfTheNextDay)
{
    Start();
    Heard();
    m_Rig->Scene().GetInput().PressKey(engine::Key::U);
    Tick();
    ASSERT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::UNLOCK);
    UnlockView& popup = *UnlockView::Instance();
    // The popup may still be waiting to show, so both its visibility and the end of its fade are
    // awaited, for at most 300 frames or five seconds.
    for (int i = 0; i < 300 && (!popup.IsVisible() || popup.IsInTransition()); ++i)
        Tick();
    EXPECT_THAT(Heard(), ElementsAre(GameSounds::c_Fanfare));

    engine::Button* close = popup.GetEntity().GetComponentInChildren<engine::Button>();
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->Click());
    // Closing the popup leads to a reload, which these ticks let happen; the load count of 2 is
    // the first load plus that one.
    Tick(3);
    EXPECT_THAT(Heard(), ElementsAre(GameSounds::c_Swoosh));
    EXPECT_EQ(m_Rig->Scene().GetLoadCount(), 2);
    EXPECT_TRUE(m_Audio.IsLoopSounding(GameSounds::c_Music)) << "the music plays on across the reload";
}

// ---- the switch

TEST_F(GameAudioSceneTest, SoundOffSilencesEveryMomentAndTheMusicAndOnBringsThemBack)
{
    Start();
    EXPECT_TRUE(m_Audio.IsLoopSounding(GameSounds::c_Music));
    EXPECT_EQ(Button().m_Label->m_Text, "SOUND ON");
    StartTheDay();

    Button().OnSoundButton();
    EXPECT_FALSE(m_GameAudio->IsSoundOn());
    EXPECT_EQ(Button().m_Label->m_Text, "SOUND OFF");
    // The fallback of 1 could not give 0, so this shows the setting was really written.
    EXPECT_EQ(m_Settings->GetInt(GameAudio::c_SoundSetting, 1), 0);
    EXPECT_FALSE(m_Audio.IsLoopSounding(GameSounds::c_Music));
    // One right verdict, one wrong and a stream of coins: different kinds of sound, all of which
    // must stay unheard while the two verdicts still reach the haptics.
    Belt(true)->GiveLuggage(Piece(true));
    Belt(true)->GiveLuggage(Piece(false));
    Gold().GetCurrency(11, nullptr);
    Tick(90);
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_EQ(m_Haptics.GetPatterns().size(), 2u) << "the phone still answers the verdicts";

    Button().OnSoundButton();
    EXPECT_EQ(Button().m_Label->m_Text, "SOUND ON");
    EXPECT_TRUE(m_Audio.IsLoopSounding(GameSounds::c_Music));
    // One coin gives one blip; anything held back from the muted time would show up here too.
    Gold().GetCurrency(1, nullptr);
    Tick(10);
    EXPECT_THAT(Heard(), ElementsAre(GameSounds::c_Coin));
}

TEST_F(GameAudioSceneTest, APressOnAButtonIsHeardAndAPressOnNothingIsNot)
{
    Start();
    engine::Input& input = m_Rig->Scene().GetInput();
    input.SetScreenSize(engine::Vec2(1080.f, 1920.f));
    MainMenuView& menu = *MainMenuView::Instance();
    for (int i = 0; i < 120 && menu.IsInTransition(); ++i)
        Tick();
    ASSERT_TRUE(menu.IsVisible());
    Heard();
    const auto* rect = menu.GetEntity()
                           .GetComponentInChildren<engine::Button>()
                           ->GetEntity()
                           .GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const engine::Vec2 play = rect->GetCanvas()->CanvasToScreen(rect->GetCanvasRect().GetCenter());
    const engine::Vec2 nothing(play.x, play.y + 600.f);
    // Confirms that the shifted point hits no button, without which the silent press would prove
    // nothing.
    ASSERT_EQ(engine::UIEventSystem::ButtonAt(m_Rig->Scene(), nothing), nullptr);

    // The empty point goes first because a tap on the play button leaves the menu and starts the
    // game.
    for (const engine::Vec2& point : {nothing, play})
    {
        input.PressPrimary(point);
        Tick();
        input.ReleasePrimary(point);
        Tick();
    }
    EXPECT_THAT(Heard(), ElementsAre(GameSounds::c_Tap)) << "heard once, at the press";
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::GAME);
}

class GameAudioRestartTest : public testing::Test
{
protected:
    // The process id keeps test runs in parallel processes off each other's file, and the removal
    // makes the first run start without stored settings.
    GameAudioRestartTest()
        : m_File(std::filesystem::temp_directory_path() /
                 ("bagcheck-audio-settings-" + std::to_string(::getpid()) + ".txt"))
    {
        std::filesystem::remove(m_File);
    }
    ~GameAudioRestartTest() override { std::filesystem::remove(m_File); }

    std::filesystem::path m_File;
};

// One run of the app: its own settings file reader, scene and listener.
class AppRun : public GameAudioSceneTest
{
public:
    // The base is built before m_FileSettings, so its constructor may store the pointer but not
    // use it; the settings are handed to a listener only in Start.
    explicit AppRun(const std::filesystem::path& _File)
        : GameAudioSceneTest(&m_FileSettings), m_FileSettings(_File)
    {
    }
    // testing::Test leaves this pure virtual; an empty body lets a test create the fixture as a
    // plain object.
    void TestBody() override {}
    using GameAudioSceneTest::Button;
    using GameAudioSceneTest::Heard;
    using GameAudioSceneTest::m_Audio;
    using GameAudioSceneTest::m_GameAudio;
    using GameAudioSceneTest::Start;
    using GameAudioSceneTest::Tick;

private:
    engine::FileSettings m_FileSettings;
};

TEST_F(GameAudioRestartTest, TheSwitchSurvivesARestart)
{
    {
        // The inner scope ends the first run, scene and all, before the second begins, so the
        // choice has to come back from the file.
        AppRun first(m_File);
        first.Start();
        ASSERT_TRUE(first.m_GameAudio->IsSoundOn()) << "on for a new player";
        first.Button().OnSoundButton();
        ASSERT_FALSE(first.m_GameAudio->IsSoundOn());
    }
    AppRun second(m_File);
    second.Start();
    EXPECT_FALSE(second.m_GameAudio->IsSoundOn());
    EXPECT_TRUE(second.m_Audio.IsMuted());
    EXPECT_FALSE(second.m_Audio.IsLoopSounding(GameSounds::c_Music));
    EXPECT_EQ(second.Button().m_Label->m_Text, "SOUND OFF");
    second.Button().OnSoundButton();
    EXPECT_TRUE(second.m_GameAudio->IsSoundOn());
    EXPECT_TRUE(second.m_Audio.IsLoopSounding(GameSounds::c_Music));
}

} // namespace
