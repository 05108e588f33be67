/*
 * Checks what GameAudio hears of a dog, a policeman or a paid zone depending on when the object
 * joins the scene or wakes up. Each test makes the objects and the listener in a chosen order,
 * steps enough frames for the listener to look over the scene again, then triggers an event and
 * reads the record. Twelve frames are the wait used for one such look and 25 for several, so these
 * counts depend on how often GameAudio searches the scene.
 */
#include "../stations/MachineWorld.h"

#include "engine/audio/SilentAudio.h"
#include "game/audio/GameAudio.h"
#include "game/audio/GameSounds.h"
#include "game/economy/NeedCurrency.h"
#include "game/passengers/Policeman.h"
#include "game/stations/DisplayDrug.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace bagcheck_test
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;
using Names = std::vector<std::string>;

// The listener keeps what it watches between looks; these are the ways a watched object can join
// the scene after, before or around the listener's first look.
class GameAudioWatchTest : public MachineWorld
{
protected:
    // Kept out of the constructor so that a test decides which objects exist before the listener
    // does.
    void Listen() { m_GameAudio = std::make_unique<GameAudio>(m_World.m_Scene, m_Audio); }

    void Step(int _Frames)
    {
        for (int i = 0; i < _Frames; ++i)
        {
            Tick();
            // Before Listen there is no listener, and the world simply runs on unheard.
            if (m_GameAudio)
                m_GameAudio->Observe();
        }
    }

    Names Heard()
    {
        Names names = m_Audio.GetPlayedNames();
        m_Audio.ClearPlayed();
        return names;
    }

    // A dog under a parent of its own, so that it can be made asleep.
    DisplayDrug& MakeDog(bool _Awake)
    {
        engine::Entity& parent = m_World.m_Scene.CreateEntity("DogParent");
        // Set before the dog is created, so a dog made asleep has not been awake for a moment.
        parent.SetActive(_Awake);
        engine::Entity* entity =
            m_World.Load("prefabs/stations/DogDrug").Instantiate(m_World.m_Scene, &parent);
        EXPECT_NE(entity, nullptr);
        return *entity->GetComponent<DisplayDrug>();
    }

    // Runs one drug-free piece through the dog to the end of its analysis; six seconds cover it.
    void ChecksACleanPiece(DisplayDrug& _Dog)
    {
        Arrive(*_Dog.m_DropZone, MakePiece(30, 20, false, 0));
        Step(Frames(6.f));
        EXPECT_FALSE(_Dog.IsAnalyzing());
    }

    engine::SilentAudio m_Audio;
    std::unique_ptr<GameAudio> m_GameAudio;
};

// ASLEEP means created under an inactive parent; HIDDEN means created awake and switched off
// afterwards, before the listener looks. The two differ in whether the dog has been active at all.
enum class DogArrival
{
    BEFORE_THE_LISTENER,
    AFTER_THE_FIRST_LOOKS,
    ASLEEP_BEFORE_THE_LISTENER,
    ASLEEP_AFTER_THE_FIRST_LOOKS,
    HIDDEN_BEFORE_THE_LISTENER,
};

struct DogCase
{
    const char* m_Name;
    DogArrival m_Arrival;
};

void PrintTo(const DogCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class GameAudioDogArrival : public GameAudioWatchTest, public testing::WithParamInterface<DogCase>
{
};

// Each arrival ends in the same state, an awake dog under watch in the GAME phase, and from there
// one clean piece must give one sniff. Two would mean that the dog is watched twice, none that it
// was missed.
TEST_P(GameAudioDogArrival, TheDogIsHeardOnceItIsInViewWhenEverItCame)
{
    const DogArrival arrival = GetParam().m_Arrival;
    DisplayDrug* dog = nullptr;
    if (arrival == DogArrival::BEFORE_THE_LISTENER || arrival == DogArrival::HIDDEN_BEFORE_THE_LISTENER)
        dog = &MakeDog(true);
    if (arrival == DogArrival::ASLEEP_BEFORE_THE_LISTENER)
        dog = &MakeDog(false);
    if (arrival == DogArrival::HIDDEN_BEFORE_THE_LISTENER)
        dog->GetEntity().GetParent()->SetActive(false);
    Listen();
    Step(25); // several looks at the scene
    if (arrival == DogArrival::AFTER_THE_FIRST_LOOKS)
        dog = &MakeDog(true);
    if (arrival == DogArrival::ASLEEP_AFTER_THE_FIRST_LOOKS)
    {
        dog = &MakeDog(false);
        // Gives the listener several looks while the dog is still asleep, so that the waking comes
        // after them.
        Step(25);
    }
    // Wakes the sleeping and hidden dogs; for the others it changes nothing.
    dog->GetEntity().GetParent()->SetActive(true);
    m_Phases->ChangePhase(GamePhase::GAME);
    Step(12); // past the next look, so that the dog is watched
    Heard();

    ChecksACleanPiece(*dog);
    EXPECT_THAT(Heard(), ElementsAre(GameSounds::c_Sniff));
    // Hidden and shown again it stays one dog, heard once per piece.
    dog->GetEntity().GetParent()->SetActive(false);
    // Twelve frames hidden and twelve shown let a look fall in each state, where a listener could
    // drop the dog or add it a second time.
    Step(12);
    dog->GetEntity().GetParent()->SetActive(true);
    Step(12);
    ChecksACleanPiece(*dog);
    EXPECT_THAT(Heard(), ElementsAre(GameSounds::c_Sniff));
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, GameAudioDogArrival,
    testing::Values(DogCase{"BeforeTheListener", DogArrival::BEFORE_THE_LISTENER},
                    DogCase{"AfterTheFirstLooks", DogArrival::AFTER_THE_FIRST_LOOKS},
                    DogCase{"AsleepBeforeTheListener", DogArrival::ASLEEP_BEFORE_THE_LISTENER},
                    DogCase{"AsleepAfterTheFirstLooks", DogArrival::ASLEEP_AFTER_THE_FIRST_LOOKS},
                    DogCase{"HiddenBeforeTheListener", DogArrival::HIDDEN_BEFORE_THE_LISTENER}),
    [](const testing::TestParamInfo<DogCase>& _Info) { return std::string(_Info.param.m_Name); });

// What the dog did while nobody watched it is not news once it comes into view.
TEST_F(GameAudioWatchTest, ADogComingIntoViewIsNotHeardForWhatItDidBefore)
{
    Listen();
    m_Phases->ChangePhase(GamePhase::GAME);
    Step(12);
    // From here to the hiding below there is no Step, so the listener gets no look at the dog
    // while it is active.
    DisplayDrug& dog = MakeDog(false);
    dog.GetEntity().GetParent()->SetActive(true);
    Arrive(*dog.m_DropZone, MakePiece(30, 20, true, 0));
    // Hidden before the listener's next look: its sniff and bark go unheard.
    dog.GetEntity().GetParent()->SetActive(false);
    Step(Frames(6.f));
    EXPECT_THAT(Heard(), IsEmpty());
    dog.GetEntity().GetParent()->SetActive(true);
    Step(12);
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(GameAudioWatchTest, APolicemanSentLateInTheDayWhistles)
{
    Listen();
    // Lets the first looks pass, so the policeman has to be found by a later one.
    Step(40);
    engine::Entity& entity = m_World.m_Scene.CreateEntity("Policeman");
    Policeman& policeman = entity.AddComponent<Policeman>();
    policeman.m_ScoldingAnimationDuration = 1.f;
    Step(12);
    policeman.OnReach("Node_Arresting_0");
    policeman.PNJReachedScoldingPoint();
    Step(1);
    ASSERT_TRUE(policeman.MustScold());
    EXPECT_THAT(Heard(), ElementsAre(GameSounds::c_Whistle));
}

struct ZoneCase
{
    const char* m_Name;
    bool m_BeforeTheListener;
    bool m_Asleep;
};

void PrintTo(const ZoneCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class GameAudioZone : public GameAudioWatchTest, public testing::WithParamInterface<ZoneCase>
{
};

// A zone found both by the listener's first look and by its wake-up is still heard once.
TEST_P(GameAudioZone, APaidZoneIsHeardOncePerPaymentThatReachesItsPrice)
{
    const ZoneCase& zoneCase = GetParam();
    if (!zoneCase.m_BeforeTheListener)
    {
        Listen();
        Step(25);
    }
    engine::Entity& parent = m_World.m_Scene.CreateEntity("ZoneParent");
    parent.SetActive(!zoneCase.m_Asleep);
    engine::Entity& entity = m_World.m_Scene.CreateEntity("Zone", &parent);
    NeedCurrency& zone = entity.AddComponent<NeedCurrency>();
    zone.m_MoneyNeeded = 10;
    // Here the zone exists already, asleep or awake, when the listener is made.
    if (zoneCase.m_BeforeTheListener)
        Listen();
    Step(12);
    parent.SetActive(true);
    Step(12);
    // Of the price of 10, a payment of 4 leaves 6 open and must be silent; the next 6 bring the
    // sum to 4 + 6 = 10 and with it the one purchase sound.
    zone.GiveCurrency(4);
    Step(1);
    EXPECT_THAT(Heard(), IsEmpty()) << "not paid yet";
    zone.GiveCurrency(6);
    Step(1);
    EXPECT_THAT(Heard(), ElementsAre(GameSounds::c_Purchase));
}

INSTANTIATE_TEST_SUITE_P(Zones, GameAudioZone,
                         testing::Values(ZoneCase{"BeforeTheListener", true, false},
                                         ZoneCase{"AsleepBeforeTheListener", true, true},
                                         ZoneCase{"AfterTheFirstLooks", false, false},
                                         ZoneCase{"AsleepAfterTheFirstLooks", false, true}),
                         [](const testing::TestParamInfo<ZoneCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

} // namespace
} // namespace bagcheck_test
