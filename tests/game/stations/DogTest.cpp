/*
 * Drives the dog station with a piece that holds drugs and one that does not, and notes when each
 * visible effect first appears. The times are collected frame by frame into a DogTimeline and
 * compared with the expected one only after the run. A second test separates the dog being free
 * from the zone being free.
 */
#include "MachineWorld.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/stations/DisplayDrug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace bagcheck_test
{
namespace
{

// The three durations differ, so a phase that waits for the wrong one shows up as a wrong time.
constexpr float c_Sniff = 1.5f;
constexpr float c_Alert = 1.f;
constexpr float c_Ok = 0.75f;
// Real marks start at one frame after the drop and are positive, so a negative value cannot be
// mistaken for one.
constexpr float c_Never = -1.f;

// When each thing first happened, in seconds after the drop.
struct DogTimeline
{
    float m_Result = c_Never; // the result picture on the screen
    float m_Back = c_Never;   // the piece back in the zone
    float m_Alert = c_Never;  // the alert trigger fired
    float m_Bark = c_Never;   // the bark played
    float m_Idle = c_Never;   // the idle picture back and the dog free again
};

struct DogCase
{
    const char* m_Name;
    bool m_HasDrug;
    const char* m_Picture;
    DogTimeline m_Expected;
};

class DogTest : public MachineWorld, public testing::WithParamInterface<DogCase>
{
protected:
    DisplayDrug& MakeDog()
    {
        DisplayDrug& dog = Make<DisplayDrug>("DogDrug");
        dog.m_CheckDuration = c_Sniff;
        dog.m_AlertDuration = c_Alert;
        dog.m_OkDuration = c_Ok;
        m_Phases->ChangePhase(GamePhase::GAME);
        Tick();
        return dog;
    }

    static engine::Material& Screen(DisplayDrug& _Dog)
    {
        return *_Dog.m_ScreenRenderer->GetMaterial(static_cast<std::size_t>(_Dog.m_ScreenMatIndex));
    }
};

TEST_P(DogTest, SniffsShowsTheResultHandsBackThenAlertsOnlyOnDrugs)
{
    const DogCase& row = GetParam();
    DisplayDrug& dog = MakeDog();
    DropZone& zone = *dog.m_DropZone;
    // Read before the drop, because the loop below recognises the end of the sequence by this
    // picture coming back.
    const std::string idle = Screen(dog).GetTexture("_MainTex");
    ASSERT_FALSE(idle.empty());
    EXPECT_EQ(dog.m_ScreenBaseTexture, idle);

    Arrive(zone, MakePiece(30, 20, row.m_HasDrug, 0));
    EXPECT_TRUE(dog.m_IsAnalyzing);
    EXPECT_FALSE(zone.HasLuggage());
    EXPECT_EQ(dog.m_DogAnimator->GetState(), dog.m_CheckTrigger);

    DogTimeline seen;
    // Keeps the first time only: a condition that stays true on later frames does not overwrite
    // it.
    const auto mark = [](float& _When, bool _Now, float _Time)
    {
        if (_Now && _When == c_Never)
            _When = _Time;
    };
    // The run goes on after the last expected event, so a late alert in the case without drugs or
    // a second bark is still caught.
    for (int frame = 1; frame <= Frames(6.f); ++frame)
    {
        Tick();
        // Multiplying the frame number avoids the rounding error that adding up frame times could
        // gather. At eight frames a second, frame 12 gives 1.5, the end of the sniff.
        const float time = static_cast<float>(frame) * c_Frame;
        const engine::Material& screen = Screen(dog);
        const bool showsResult = screen.GetTexture("_MainTex") == row.m_Picture;
        EXPECT_EQ(screen.GetTexture("_EmissionMap"), screen.GetTexture("_MainTex")) << "at " << time;
        mark(seen.m_Result, showsResult, time);
        mark(seen.m_Back, zone.HasLuggage(), time);
        mark(seen.m_Alert, dog.m_DogAnimator->GetState() == dog.m_AlertTrigger, time);
        mark(seen.m_Bark, dog.m_BarkFX->GetPlayCount() > 0, time);
        // The result must have been seen first; otherwise the idle picture from before the drop
        // could pass for its return. This relies on m_Result being marked earlier in the same
        // pass.
        mark(seen.m_Idle,
             seen.m_Result != c_Never && screen.GetTexture("_MainTex") == idle && !dog.m_IsAnalyzing, time);
        // Checks both directions on each frame: busy until the idle mark is set, free from that
        // frame on. It has to follow the marks.
        EXPECT_EQ(dog.m_IsAnalyzing, seen.m_Idle == c_Never) << "at " << time;
    }
    EXPECT_FLOAT_EQ(seen.m_Result, row.m_Expected.m_Result);
    EXPECT_FLOAT_EQ(seen.m_Back, row.m_Expected.m_Back);
    EXPECT_FLOAT_EQ(seen.m_Alert, row.m_Expected.m_Alert);
    EXPECT_FLOAT_EQ(seen.m_Bark, row.m_Expected.m_Bark);
    EXPECT_FLOAT_EQ(seen.m_Idle, row.m_Expected.m_Idle);
    EXPECT_EQ(dog.m_BarkFX->GetPlayCount(), row.m_HasDrug ? 1 : 0);
}

// In both rows the result and the piece come back together at 1.5 s. The alert and bark wait
// another c_ResultDelay, and the idle picture returns 1 s after that delay with drugs, 0.75 s
// without.
INSTANTIATE_TEST_SUITE_P(Pieces, DogTest,
                         testing::Values(DogCase{"WithDrugs",
                                                 true,
                                                 "screen_drugs",
                                                 {c_Sniff, c_Sniff, c_Sniff + DisplayDrug::c_ResultDelay,
                                                  c_Sniff + DisplayDrug::c_ResultDelay,
                                                  c_Sniff + DisplayDrug::c_ResultDelay + c_Alert}},
                                         DogCase{"WithoutDrugs",
                                                 false,
                                                 "screen_nodrugs",
                                                 {c_Sniff, c_Sniff, c_Never, c_Never,
                                                  c_Sniff + DisplayDrug::c_ResultDelay + c_Ok}}),
                         [](const auto& _Info) { return std::string(_Info.param.m_Name); });

TEST_F(DogTest, HandedBackPieceMustBeTakenBeforeTheNextDropEvenOnceIdle)
{
    DisplayDrug& dog = MakeDog();
    DropZone& zone = *dog.m_DropZone;
    Arrive(zone, MakePiece(30, 20, false, 0));
    const int next = MakePiece(30, 20, true, 0);
    // Exactly the length of the sequence without drugs, so the dog has just become free. The
    // refusal that follows therefore comes from the first piece, which still lies in the zone.
    Tick(Frames(c_Sniff + DisplayDrug::c_ResultDelay + c_Ok));
    EXPECT_FALSE(dog.m_IsAnalyzing);
    EXPECT_FALSE(zone.CanDropLuggage(next));
    zone.TakeLuggage();
    EXPECT_TRUE(zone.CanDropLuggage(next));
}

} // namespace
} // namespace bagcheck_test
