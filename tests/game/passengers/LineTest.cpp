/*
 * Checks a passenger line built from its real template: its desk, its places, the luggage it
 * offers and takes back, and its reaction to day phases and tutorial steps. Each test makes one or
 * two lines and drives them directly, through the phase manager or through the tutorial event. The
 * outcome is then read from the desk, the drop zone, the animator or the save manager. Stored
 * values have to be written before the line is made, because initialising the line reads them.
 */
#include "LineWorld.h"

#include "engine/graphics/Animator.h"
#include "game/luggage/Luggage.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoDropZone.h"

namespace bagcheck_test
{
namespace
{

class Line : public LineWorld
{
protected:
    static DropZone& Zone(PNJLine& _Line) { return *_Line.m_DropZone; }
    static const engine::Entity* Desk(const PNJLine& _Line) { return _Line.m_DeskInstance.Get(); }
    // Looks among the scene roots only and skips effects already queued for destruction, so the
    // count covers live, unparented effects.
    std::vector<engine::Entity*> Effects() const
    {
        std::vector<engine::Entity*> found;
        for (std::size_t i = 0; i < m_Scene.GetRootCount(); ++i)
            if (m_Scene.GetRoot(i)->GetName() == "DeskFX" && !m_Scene.GetRoot(i)->IsDestroyQueued())
                found.push_back(m_Scene.GetRoot(i));
        return found;
    }
    Luggage& MakeLuggage(int _LineId)
    {
        Luggage* luggage = m_Luggages->CreateOkLuggage();
        EXPECT_NE(luggage, nullptr);
        luggage->SetLineId(_LineId);
        return *luggage;
    }
};

TEST_F(Line, FirstStartShowsTheFirstDeskAndOnePlace)
{
    // Nothing is stored beforehand, so this shows the defaults: step 0, one place and a multiplier
    // of 1.
    PNJLine& line = MakeLine(0);
    EXPECT_EQ(line.GetLineId(), 0);
    EXPECT_EQ(line.GetStep(), 0);
    EXPECT_EQ(line.GetSlotNb(), 1);
    EXPECT_FLOAT_EQ(line.GetMultiplier(), 1.f);
    ASSERT_NE(Desk(line), nullptr);
    EXPECT_EQ(Desk(line)->GetName(), "Desk_Step0");
    EXPECT_EQ(Desk(line)->GetParent(), line.m_DeskSpot.Get());
    EXPECT_TRUE(Markers(*line.m_Path).empty());
    EXPECT_TRUE(Effects().empty()) << "a line made with its desk set plays no effect";
    // The path data is the line's own copy, placed at m_PathPos.
    ASSERT_TRUE(line.m_Path);
    EXPECT_EQ(line.m_Path->GetEntity().GetParent(), &line.GetEntity());
    EXPECT_FALSE(Zone(line).GetEntity().IsActiveSelf()) << "the zone is hidden until the day starts";
}

TEST_F(Line, ReadsTheStoredStepAndPlacesOfItsOwnIndex)
{
    // The two lines get different values so that reading the wrong index would show. Four places
    // mean three markers, because the front has none.
    StoreLine(0, 1, 2);
    StoreLine(1, 2, 4);
    PNJLine& line = MakeLine(1);
    EXPECT_EQ(line.GetStep(), 2);
    EXPECT_EQ(line.GetSlotNb(), 4);
    EXPECT_FLOAT_EQ(line.GetMultiplier(), line.m_DeskSteps[2].m_Multiplier);
    EXPECT_EQ(Desk(line)->GetName(), "Desk_Step2");
    EXPECT_EQ(Markers(*line.m_Path).size(), 3u);
}

TEST_F(Line, AStoredStepBeyondTheListShowsTheTopDesk)
{
    StoreLine(0, 17, 1);
    PNJLine& line = MakeLine(0);
    // Step 17 is past the end of the list, so the last valid index is expected instead.
    const int top = static_cast<int>(line.m_DeskSteps.size()) - 1;
    EXPECT_EQ(line.GetStep(), top);
    EXPECT_TRUE(line.IsMaxStep());
    ASSERT_NE(Desk(line), nullptr);
}

TEST_F(Line, DeskStepsRiseToTheTopOneWithTheirMultipliers)
{
    PNJLine& line = MakeLine(2);
    const std::size_t count = line.m_DeskSteps.size();
    ASSERT_GE(count, 3u);
    for (std::size_t step = 0; step < count; ++step)
    {
        EXPECT_EQ(line.GetStep(), static_cast<int>(step));
        EXPECT_FLOAT_EQ(line.GetMultiplier(), line.m_DeskSteps[step].m_Multiplier) << step;
        EXPECT_EQ(line.IsMaxStep(), step == count - 1) << step;
        if (step > 0)
        {
            EXPECT_GT(line.m_DeskSteps[step].m_Multiplier, line.m_DeskSteps[step - 1].m_Multiplier);
        }
        // The checks run before buying, so the last round must not buy: three steps take two
        // purchases and store step 2.
        if (step + 1 < count)
            line.BuyNewStep();
    }
    EXPECT_EQ(m_Save->GetLineStep(2), static_cast<int>(count) - 1);
}

TEST_F(Line, ANewStepSwapsTheDeskWithAnEffectAndStoresIt)
{
    PNJLine& line = MakeLine(1);
    // Taken before the purchase, which replaces m_DeskInstance. The old desk is expected to be
    // queued for destruction, not yet gone, so the pointer can still be read below.
    engine::Entity* oldDesk = line.m_DeskInstance.Get();
    line.BuyNewStep();
    EXPECT_EQ(line.GetStep(), 1);
    EXPECT_EQ(m_Save->GetLineStep(1), 1);
    EXPECT_EQ(m_Save->GetLineStep(0), 0) << "only this line's key";
    ASSERT_NE(Desk(line), nullptr);
    EXPECT_EQ(Desk(line)->GetName(), "Desk_Step1");
    EXPECT_TRUE(oldDesk->IsDestroyQueued());
    const std::vector<engine::Entity*> effects = Effects();
    ASSERT_EQ(effects.size(), 1u);
    ExpectAt(effects[0]->GetPosition(), line.m_DeskSpot->GetPosition(), "effect at the desk");
    EXPECT_EQ(effects[0]->GetParent(), nullptr);
}

TEST_F(Line, ANewPlaceIsMarkedAndStoredUnderTheLinesIndex)
{
    PNJLine& line = MakeLine(3);
    line.BuyNewNode();
    EXPECT_EQ(line.GetSlotNb(), 2);
    EXPECT_EQ(m_Save->GetLineSpotNb(3), 2);
    EXPECT_EQ(Markers(*line.m_Path).size(), 1u);
    const int max = line.m_Path->m_NbNodeMax;
    // One place came with the line and one was just bought, so a maximum of 5 would take three
    // more rounds, for 2, 3 and 4.
    for (int places = 2; places < max; ++places)
        line.BuyNewNode();
    EXPECT_TRUE(line.IsMaxNode());
    EXPECT_EQ(m_Save->GetLineSpotNb(3), max);
}

TEST_F(Line, OffersTheFrontPassengersLuggageAtTheGiveSpot)
{
    PNJLine& line = MakeLine(1);
    m_Phases->ChangePhase(GamePhase::GAME);
    Luggage& luggage = MakeLuggage(-1);
    ASSERT_FALSE(luggage.GetEntity().IsActiveSelf());
    line.SetLuggage(luggage.GetId());
    EXPECT_TRUE(luggage.GetEntity().IsActiveSelf());
    ExpectAt(luggage.GetEntity().GetPosition(), Zone(line).m_GiveSpot->GetPosition(), "at the give spot");
    EXPECT_EQ(luggage.GetLineId(), 1);
    EXPECT_TRUE(Zone(line).HasLuggage());
    EXPECT_EQ(Zone(line).m_LuggageId, luggage.GetId());
}

struct GiveBackCase
{
    // Also becomes the end of the test name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* m_Name;
    int m_LuggageLine;
    bool m_ZoneFull;
    bool m_Expected;
};

class LineGiveBack : public Line, public testing::WithParamInterface<GiveBackCase>
{
};

// The line has index 1, so a luggage is accepted only with line id 1 and an empty zone.
// GiveLuggage is called even after a refusal, to show that it neither fills nor empties the zone.
TEST_P(LineGiveBack, OnlyItsOwnLuggageToAnEmptyZone)
{
    const GiveBackCase& test = GetParam();
    PNJLine& line = MakeLine(1);
    Luggage& luggage = MakeLuggage(test.m_LuggageLine);
    if (test.m_ZoneFull)
        Zone(line).SetLuggageHolded(MakeLuggage(1).GetId());
    EXPECT_EQ(line.CanGiveLuggage(luggage.GetId()), test.m_Expected);
    line.GiveLuggage(luggage.GetId());
    EXPECT_EQ(Zone(line).HasLuggage(), test.m_ZoneFull) << "handing over leaves the zone as it is";
}

INSTANTIATE_TEST_SUITE_P(Cases, LineGiveBack,
                         testing::Values(GiveBackCase{"OwnToEmpty", 1, false, true},
                                         GiveBackCase{"OtherLine", 0, false, false},
                                         GiveBackCase{"NeverOffered", -1, false, false},
                                         GiveBackCase{"OwnToFull", 1, true, false}),
                         [](const testing::TestParamInfo<GiveBackCase>& _Info)
                         { return _Info.param.m_Name; });

TEST_F(Line, UnknownLuggageIsNotTakenBack)
{
    PNJLine& line = MakeLine(0);
    EXPECT_FALSE(line.CanGiveLuggage(42));
}

TEST_F(Line, TheDropDestinationIsTheLuggageSpot)
{
    PNJLine& line = MakeLine(0);
    EXPECT_EQ(line.GetLuggageDest(), line.m_LuggageSpot.Get());
    m_Phases->ChangePhase(GamePhase::GAME);
    EXPECT_EQ(Zone(line).GetDropTarget(), &line) << "the zone finds the line as its owner once shown";
}

struct PhaseCase
{
    GamePhase m_Phase;
    bool m_ShownBefore;
    bool m_ShownAfter;
};

class LinePhases : public Line, public testing::WithParamInterface<PhaseCase>
{
};

TEST_P(LinePhases, TheZoneFollowsTheDay)
{
    const PhaseCase& test = GetParam();
    PNJLine& line = MakeLine(0);
    // Forces the starting state, so the result depends on the phase change alone.
    Zone(line).GetEntity().SetActive(test.m_ShownBefore);
    m_Phases->ChangePhase(test.m_Phase);
    EXPECT_EQ(Zone(line).GetEntity().IsActiveSelf(), test.m_ShownAfter);
}

// GAME shows a hidden zone and UPGRADE hides a shown one. UNLOCK is tried from both states to show
// that it leaves the zone as it was.
INSTANTIATE_TEST_SUITE_P(Phases, LinePhases,
                         testing::Values(PhaseCase{GamePhase::GAME, false, true},
                                         PhaseCase{GamePhase::UPGRADE, true, false},
                                         PhaseCase{GamePhase::UNLOCK, true, true},
                                         PhaseCase{GamePhase::UNLOCK, false, false},
                                         PhaseCase{GamePhase::NEXT_DAY, true, true},
                                         PhaseCase{GamePhase::MAIN_MENU, false, false}));

TEST_F(Line, TheTutorialHighlightsOnlyTheFirstLine)
{
    PNJLine& first = MakeLine(0);
    PNJLine& second = MakeLine(1);
    TutoDropZone& firstHighlight = *first.m_TutoDropZone;
    TutoDropZone& secondHighlight = *second.m_TutoDropZone;
    // Shown beforehand, so that finding it hidden later proves the tutorial step switched it off.
    secondHighlight.ShowZone();

    // The event is shared, so this one call reaches both lines, and only the line with index 0 is
    // expected to take part.
    TutoManager::onTutoAdvance.Raise(TutoData::Step::GET_LUGGAGE, nullptr);

    EXPECT_TRUE(first.m_IsTuto);
    EXPECT_TRUE(firstHighlight.m_Shadow->IsActiveSelf());
    EXPECT_TRUE(Zone(first).m_CanTakeLuggage);
    EXPECT_EQ(first.m_Animator->GetState(), "Pulse");
    EXPECT_FALSE(second.m_IsTuto);
    EXPECT_FALSE(secondHighlight.m_Shadow->IsActiveSelf());
    EXPECT_FALSE(Zone(second).m_CanTakeLuggage);
    EXPECT_FALSE(Zone(second).m_CanDropLuggage);
    EXPECT_EQ(second.m_Animator->GetTriggerCount(), 0);
}

TEST_F(Line, LaterTutorialStepsHideTheHighlightButKeepTheTutorialFlag)
{
    PNJLine& line = MakeLine(0);
    // Called directly instead of through the event. The second step undoes the highlight and the
    // zone rights given by the first, while m_IsTuto stays set.
    line.AdvanceInTuto(TutoData::Step::GET_LUGGAGE, nullptr);
    line.AdvanceInTuto(TutoData::Step::CHECK_CHARA, nullptr);
    EXPECT_TRUE(line.m_IsTuto);
    EXPECT_FALSE(line.m_TutoDropZone->m_Shadow->IsActiveSelf());
    EXPECT_FALSE(Zone(line).m_CanTakeLuggage);
    EXPECT_FALSE(Zone(line).m_CanDropLuggage);
}

TEST_F(Line, TakingTheTutorialLuggageStopsTheLinesPulse)
{
    PNJLine& line = MakeLine(0);
    // This step starts the pulse, so it must come before TakeLuggage for the stop to mean
    // anything.
    line.AdvanceInTuto(TutoData::Step::GET_LUGGAGE, nullptr);
    line.TakeLuggage();
    EXPECT_EQ(line.m_Animator->GetState(), "Stop");
    EXPECT_FALSE(line.m_TutoDropZone->m_Shadow->IsActiveSelf());
    EXPECT_FALSE(Zone(line).m_CanTakeLuggage);
}

} // namespace
} // namespace bagcheck_test
