/*
 * Runs a destination display through a piece's whole visit and checks on which frame the screen
 * changes and the zone gets its piece back. Frames are counted rather than polled, so a switch one
 * frame early or late fails. The last test runs a tutorial beside the display and checks that a
 * drop here does not advance it.
 */
#include "MachineWorld.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/stations/DisplayDestination.h"

#include <gtest/gtest.h>

#include <string>

namespace bagcheck_test
{
namespace
{

constexpr float c_Start = 0.5f;
constexpr float c_Stay = 1.f;

struct DestinationCase
{
    int m_Index;
    const char* m_Shown; // as the kind lists it (kinds::Destination)
};

class DestinationTest : public MachineWorld, public testing::WithParamInterface<DestinationCase>
{
protected:
    // The zone is hidden until GAME, so the phase has to change before a piece can arrive. The
    // durations are set here too, ahead of the drop whose waits they time.
    DisplayDestination& MakeDisplay()
    {
        DisplayDestination& display = Make<DisplayDestination>("DestinationDisplay");
        display.m_StartDuration = c_Start;
        display.m_StayDuration = c_Stay;
        m_Phases->ChangePhase(GamePhase::GAME);
        Tick();
        return display;
    }

    // Each call is also a check: text and pictogram must be in opposite states, whichever of them
    // the caller expects.
    static bool ShowsText(const DisplayDestination& _Display)
    {
        const bool text = _Display.m_DestValueText->GetEntity().IsActiveSelf();
        EXPECT_NE(text, _Display.m_DestPictoImage->GetEntity().IsActiveSelf())
            << "text and pictogram take turns";
        return text;
    }
};

TEST_P(DestinationTest, ShowsThePiecesDestinationAfterTheStartWaitAndHandsBackAsItGoes)
{
    DisplayDestination& display = MakeDisplay();
    DropZone& zone = *display.m_DropZone;
    EXPECT_FALSE(ShowsText(display));

    // Only the last argument, the destination index, matters here; size 30, weight 20 and no drugs
    // are filler.
    Arrive(zone, MakePiece(30, 20, false, GetParam().m_Index));
    EXPECT_TRUE(display.m_IsAnalyzing);
    EXPECT_FALSE(zone.HasLuggage());
    EXPECT_FALSE(display.CanGiveLuggage(99));

    // Stopping one frame short and then ticking once pins the switch to a single frame.
    Tick(Frames(c_Start) - 1);
    EXPECT_FALSE(ShowsText(display));
    Tick();
    EXPECT_TRUE(ShowsText(display));
    EXPECT_EQ(display.m_DestValueText->m_Text, GetParam().m_Shown);

    Tick(Frames(c_Stay) - 1);
    EXPECT_TRUE(ShowsText(display));
    EXPECT_FALSE(zone.HasLuggage()) << "the piece stays in while its destination is shown";
    // One frame ends it all: the text goes, the zone holds the piece again and the display is
    // free.
    Tick();
    EXPECT_FALSE(ShowsText(display));
    EXPECT_TRUE(zone.HasLuggage());
    EXPECT_FALSE(display.m_IsAnalyzing);
}

INSTANTIATE_TEST_SUITE_P(Destinations, DestinationTest,
                         testing::Values(DestinationCase{0, "Paris"}, DestinationCase{1, "Tokyo"},
                                         DestinationCase{2, "Rio"}),
                         [](const auto& _Info) { return std::string(_Info.param.m_Shown); });

TEST_F(DestinationTest, AnswersNoTutorialStep)
{
    DisplayDestination& display = MakeDisplay();
    DropZone& zone = *display.m_DropZone;
    // The first step asks for this display's own kind, yet the zone stays open, nothing pulses and
    // the drop leaves the step at 0.
    StartTuto(
        {MachineStep(TutoData::Step::CHECK_CHARA, m_Destination), MachineStep(TutoData::Step::LUGGAGE_OK)});
    EXPECT_TRUE(zone.m_CanDropLuggage);
    EXPECT_TRUE(display.m_Animator->GetState().empty());
    Arrive(zone, MakePiece(30, 20, false, 1));
    EXPECT_EQ(m_Tuto->GetCurrentStep(), 0);
}

} // namespace
} // namespace bagcheck_test
