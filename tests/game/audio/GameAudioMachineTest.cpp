/*
 * Puts a station or the policeman to work in a small test world and compares the sound names a
 * SilentAudio has recorded with the expected ones. GameAudio is polled: each Step runs a world
 * frame and then calls Observe, so the tests advance time through Step. Heard empties the record
 * as it reads it, which lets one test check several stretches of time separately. The scanner test
 * derives from another world, so its fixture has its own copy of that loop.
 */
#include "../stations/BeltWorld.h"
#include "../stations/MachineWorld.h"

#include "engine/audio/SilentAudio.h"
#include "game/audio/GameAudio.h"
#include "game/audio/GameSounds.h"
#include "game/passengers/Policeman.h"
#include "game/stations/DisplayDrug.h"
#include "game/stations/DisplayScanner.h"
#include "game/stations/DisplaySize.h"
#include "game/stations/DisplayWeapon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace bagcheck_test
{
namespace
{

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using Names = std::vector<std::string>;

// The stations, one at a time in a small world, heard through the silent backend.
class GameAudioMachineTest : public MachineWorld
{
protected:
    GameAudioMachineTest() { m_GameAudio = std::make_unique<GameAudio>(m_World.m_Scene, m_Audio); }

    // Enters the GAME phase with the station already in place, then gives the listener one look
    // and throws away what that setup sounded like, so a test starts with an empty record.
    template <class T> T& MakeStation(const std::string& _Template)
    {
        T& station = Make<T>(_Template);
        m_Phases->ChangePhase(GamePhase::GAME);
        Step(1);
        Heard();
        return station;
    }

    void Step(int _Frames)
    {
        for (int i = 0; i < _Frames; ++i)
        {
            // The world moves first, so the listener sees the state this frame ended with.
            Tick();
            m_GameAudio->Observe();
        }
    }

    Names Heard()
    {
        Names names = m_Audio.GetPlayedNames();
        m_Audio.ClearPlayed();
        return names;
    }

    engine::SilentAudio m_Audio;
    // Declared after m_Audio, so it is destroyed before the backend it was given.
    std::unique_ptr<GameAudio> m_GameAudio;
};

struct DogCase
{
    const char* m_Name;
    bool m_HasDrug;
    Names m_Heard;
};

void PrintTo(const DogCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class GameAudioDog : public GameAudioMachineTest, public testing::WithParamInterface<DogCase>
{
};

TEST_P(GameAudioDog, TheDogSniffsEveryPieceAndBarksOnlyAtDrugs)
{
    DisplayDrug& dog = MakeStation<DisplayDrug>("DogDrug");
    Arrive(*dog.m_DropZone, MakePiece(30, 20, GetParam().m_HasDrug, 0));
    // Six seconds outlast the analysis, as the next check confirms; the heard names must then
    // match in number and order.
    Step(Frames(6.f));
    EXPECT_FALSE(dog.IsAnalyzing());
    EXPECT_EQ(Heard(), GetParam().m_Heard);
}

INSTANTIATE_TEST_SUITE_P(Dog, GameAudioDog,
                         testing::Values(DogCase{"Drugs", true, {GameSounds::c_Sniff, GameSounds::c_Bark}},
                                         DogCase{"Clean", false, {GameSounds::c_Sniff}}),
                         [](const testing::TestParamInfo<DogCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

TEST_F(GameAudioMachineTest, TheGaugeTicksWhileItsCursorMovesAndIsQuietAtRest)
{
    DisplaySize& gauge = MakeStation<DisplaySize>("GaugeSize");
    Step(Frames(1.f));
    EXPECT_THAT(Heard(), IsEmpty()) << "idle";
    Arrive(*gauge.m_DropZone, MakePiece(60, 20, false, 0));
    // Stops on the frame the gauge comes to rest; the cap of 100 frames turns a gauge that never
    // rests into a failed assertion instead of a hang.
    for (int i = 0; i < 100 && gauge.IsAnalyzing(); ++i)
        Step(1);
    ASSERT_FALSE(gauge.IsAnalyzing());
    const Names heard = Heard();
    // Each also holds for an empty list, so the count is what proves that the gauge ticked.
    EXPECT_GE(heard.size(), 3u);
    EXPECT_THAT(heard, Each(GameSounds::c_GaugeTick));
    Step(Frames(1.f));
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(GameAudioMachineTest, ThePolicemanWhistlesOnceAsHeStartsToScold)
{
    engine::Entity& entity = m_World.m_Scene.CreateEntity("Policeman");
    Policeman& policeman = entity.AddComponent<Policeman>();
    policeman.m_ScoldingAnimationDuration = 1.f;
    Step(Frames(2.f)); // long enough to be noticed
    policeman.OnReach("Node_Arresting_0");
    policeman.PNJReachedScoldingPoint();
    Step(1);
    ASSERT_TRUE(policeman.MustScold());
    EXPECT_THAT(Heard(), ElementsAre(GameSounds::c_Whistle));
    Step(Frames(2.f));
    EXPECT_FALSE(policeman.MustScold());
    EXPECT_THAT(Heard(), IsEmpty());
}

// The scanner reads the shapes of the belts' world.
class GameAudioScannerTest : public BeltWorld
{
protected:
    GameAudioScannerTest() { m_GameAudio = std::make_unique<GameAudio>(m_World.m_Scene, m_Audio); }

    void Step(int _Frames)
    {
        for (int i = 0; i < _Frames; ++i)
        {
            Tick();
            m_GameAudio->Observe();
        }
    }

    engine::SilentAudio m_Audio;
    std::unique_ptr<GameAudio> m_GameAudio;
};

TEST_F(GameAudioScannerTest, TheScannerHumsWhileItScansAndBeepsWhenItIsDone)
{
    DisplayScanner& scanner = Make<DisplayWeapon>("prefabs/stations/ScannerWeapon");
    m_Phases->ChangePhase(GamePhase::GAME);
    Step(1);
    EXPECT_FALSE(m_Audio.IsLoopSounding(GameSounds::c_ScannerHum));
    const int id = MakePiece(0, true, false);
    scanner.m_DropZone->SetLuggageHolded(id);
    scanner.GiveLuggage(id);
    Step(1);
    ASSERT_TRUE(scanner.m_IsDisplaying);
    EXPECT_TRUE(m_Audio.IsLoopSounding(GameSounds::c_ScannerHum));
    // The hum is a loop and is tracked apart from the one-shot sounds, so this list is still
    // empty.
    EXPECT_THAT(m_Audio.GetPlayed(), IsEmpty());
    for (int i = 0; i < 200 && scanner.m_IsDisplaying; ++i)
        Step(1);
    ASSERT_FALSE(scanner.m_IsDisplaying);
    EXPECT_FALSE(m_Audio.IsLoopSounding(GameSounds::c_ScannerHum));
    // Nothing cleared the record during the scan, so this covers all of it: one beep and no more.
    EXPECT_THAT(m_Audio.GetPlayedNames(), ElementsAre(GameSounds::c_ScannerBeep));
}

} // namespace
} // namespace bagcheck_test
