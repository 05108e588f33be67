/*
 * Checks the two conveyor belts: the verdict they give, the slide of the piece, when their zone is
 * open and what they report to the tutorial. BeltWorld supplies the managers, the pieces and the
 * record of verdicts. A piece reaches a belt either through Drop on its zone or by lying there
 * already when GiveLuggage is called, which skips the zone's own checks. The belts react to phase
 * and tutorial events, so a belt has to be made before the phase changes or the tutorial starts.
 * Parameterised fixtures run the same body over small tables of cases.
 */
#include "BeltWorld.h"

#include "game/stations/ConveyorBelt.h"
#include "game/ui/ProgressionView.h"

#include <gmock/gmock.h>

namespace bagcheck_test
{
namespace
{

using Result = LuggageManager::LuggageResult;
using Step = TutoData::Step;

const char* const c_SendBelt = "prefabs/stations/BeltSend";
const char* const c_RefuseBelt = "prefabs/stations/BeltRefuse";

class BeltTest : public BeltWorld
{
protected:
    // The flag picks the template and nothing else; whether a belt sends or refuses is stored in
    // the template itself.
    ConveyorBelt& MakeBelt(bool _Good) { return Make<ConveyorBelt>(_Good ? c_SendBelt : c_RefuseBelt); }

    // A belt ready for the day, with a piece lying in its zone as at the end of the put-down flight.
    int LandOn(ConveyorBelt& _Belt, bool _HasWeapon = false)
    {
        // The zone is filled directly and the belt is not told, so the caller still has to pass
        // the returned id to GiveLuggage.
        const int id = MakePiece(0, _HasWeapon, false);
        _Belt.m_DropZone->SetLuggageHolded(id);
        return id;
    }

    DropZone& ZoneOf(ConveyorBelt& _Belt) { return *_Belt.m_DropZone; }
};

// Guards the wiring done in the templates. A zone that did not name its belt as drop target would
// not hand it any piece.
TEST_F(BeltTest, TheTemplatesAreTheSendingAndTheRefusalBelt)
{
    for (bool good : {true, false})
    {
        ConveyorBelt& belt = MakeBelt(good);
        EXPECT_EQ(belt.m_GoodLuggage, good);
        // Fatal, since the checks below read through these links.
        ASSERT_TRUE(belt.m_DropZone && belt.m_DropPoint && belt.m_TutoDropZone && belt.m_Animator);
        EXPECT_EQ(belt.m_DropZone->m_DropTarget.Get(), &belt.GetEntity());
        EXPECT_TRUE(belt.m_DropZone->GetEntity().CompareTag("DropZone"));
        EXPECT_EQ(belt.m_TutoDropZone->m_DropZone.Get(), belt.m_DropZone.Get());
        EXPECT_GT(belt.m_SendLuggageDuration, 0.f);
        EXPECT_EQ(belt.GetLuggageDest(), belt.m_DropPoint.Get());
    }
}

struct JudgeCase
{
    bool m_GoodBelt;
    bool m_HasWeapon;
    Result m_Expected;
};

class BeltJudging : public BeltTest, public testing::WithParamInterface<JudgeCase>
{
};

// The belt does not look at the piece: where it is put is the verdict, right or wrong.
TEST_P(BeltJudging, EachPieceIsJudgedOnceWithTheBeltsFlag)
{
    // GAME comes after the belt is made, as it is the change of phase that makes the belt accept
    // pieces.
    const JudgeCase& param = GetParam();
    ConveyorBelt& belt = MakeBelt(param.m_GoodBelt);
    m_Phases->ChangePhase(GamePhase::GAME);
    const int id = MakePiece(1, param.m_HasWeapon, false);
    Drop(ZoneOf(belt), id);

    ASSERT_EQ(m_Verdicts.size(), 1u);
    EXPECT_EQ(m_Verdicts[0].m_Id, id);
    EXPECT_EQ(m_Verdicts[0].m_Result, param.m_Expected);
    EXPECT_FALSE(ZoneOf(belt).HasLuggage()) << "the belt empties its zone at once";
    // The id is just a different one; no such piece has to exist for the question.
    EXPECT_TRUE(belt.CanGiveLuggage(id + 1)) << "free for the next piece";
    // A long frame followed by a second one carries the slide past its end, where a further
    // verdict would show up.
    Tick(10.f);
    Tick();
    EXPECT_EQ(VerdictsFor(id), 1) << "the slide judges nothing more";
}

// The weapon decides the first half of the result and the belt the second. A piece with a weapon
// is LUGGAGE_NOTOK_SEND on the sending belt and LUGGAGE_NOTOK_NOTSEND on the other.
INSTANTIATE_TEST_SUITE_P(Verdicts, BeltJudging,
                         testing::Values(JudgeCase{true, false, Result::LUGGAGE_OK_SEND},
                                         JudgeCase{true, true, Result::LUGGAGE_NOTOK_SEND},
                                         JudgeCase{false, false, Result::LUGGAGE_OK_NOTSEND},
                                         JudgeCase{false, true, Result::LUGGAGE_NOTOK_NOTSEND}));

struct SlideCase
{
    const char* m_Name;
    float m_Duration;
    float m_Frame;
    float m_FirstStepZ; // distance along +z after the first step
    int m_FramesAlive;  // frames after the first step during which the piece still exists
};

class BeltSlide : public BeltTest, public testing::WithParamInterface<SlideCase>
{
};

// The first step is taken inside GiveLuggage, so the piece has already moved before another frame
// runs. It stays for one frame at the end of the slide and is destroyed in the next.
TEST_P(BeltSlide, ThePieceSlidesTenUnitsAlongWorldZThenIsDestroyed)
{
    const SlideCase& param = GetParam();
    ConveyorBelt& belt = MakeBelt(true);
    // A turned belt still slides along world +z: the scene orients the belts to match.
    belt.GetEntity().SetLocalRotation(engine::Math::Euler(engine::Vec3(0.f, 90.f, 0.f)));
    belt.m_SendLuggageDuration = param.m_Duration;
    m_Phases->ChangePhase(GamePhase::GAME);
    const int id = LandOn(belt);
    const engine::Vec3 from = belt.m_DropPoint->GetPosition();
    // This frame comes before the hand-over so that the step taken inside GiveLuggage uses the
    // case's frame length.
    Tick(param.m_Frame);

    belt.GiveLuggage(id);
    // A handle turns empty when its object is destroyed, so it can still be tested afterwards,
    // which a plain pointer could not.
    const engine::Handle<Luggage> piece(Piece(id));
    ASSERT_TRUE(piece);
    ExpectNear3(piece->GetEntity().GetPosition(), from + engine::Vec3(0.f, 0.f, param.m_FirstStepZ),
                "first step");
    for (int frame = 0; frame < param.m_FramesAlive; ++frame)
    {
        Tick(param.m_Frame);
        ASSERT_TRUE(piece) << "destroyed early, frame " << frame;
    }
    // Reached exactly, even when the last step would have gone further.
    ExpectNear3(piece->GetEntity().GetPosition(), from + engine::Vec3(0.f, 0.f, ConveyorBelt::c_SlideLength),
                "end");
    Tick(param.m_Frame);
    EXPECT_FALSE(piece) << "destroyed the frame after the slide ends";
    EXPECT_EQ(VerdictsFor(id), 1);
}

// With a duration of 1 and frames of 0.25 the first step covers 10 * 0.25 = 2.5, and three more
// frames reach 10. With a frame of 1 and a duration of 0.5 the first step would cover 20 and is
// cut to 10, so no frame is left before the destruction.
INSTANTIATE_TEST_SUITE_P(Frames, BeltSlide,
                         testing::Values(SlideCase{"QuarterSteps", 1.f, 0.25f, 2.5f, 3},
                                         SlideCase{"FrameLongerThanSlide", 0.5f, 1.f, 10.f, 0}),
                         [](const testing::TestParamInfo<SlideCase>& _Info) { return _Info.param.m_Name; });

// The second piece arrives while the first still slides, so each slide needs its own progress. If
// a belt kept just one, the first piece would stop and stay in the scene.
TEST_F(BeltTest, TwoPiecesInQuickSuccessionBothSlideAndDisappear)
{
    ConveyorBelt& belt = MakeBelt(false);
    belt.m_SendLuggageDuration = 1.f;
    m_Phases->ChangePhase(GamePhase::GAME);
    const int first = MakePiece(0, true, false);
    const int second = MakePiece(2, false, false);
    Drop(ZoneOf(belt), first);
    const engine::Handle<Luggage> firstPiece(Piece(first));
    Drop(ZoneOf(belt), second);
    const engine::Handle<Luggage> secondPiece(Piece(second));
    ASSERT_TRUE(firstPiece && secondPiece);
    // The first piece has a head start, so it must lie further along +z.
    EXPECT_GT(firstPiece->GetEntity().GetPosition().z, secondPiece->GetEntity().GetPosition().z);
    for (int frame = 0; frame < 15; ++frame)
        Tick();
    EXPECT_FALSE(firstPiece);
    EXPECT_FALSE(secondPiece);
    EXPECT_EQ(VerdictsFor(first), 1);
    EXPECT_EQ(VerdictsFor(second), 1);
}

struct PhaseCase
{
    const char* m_Name;
    // Phases entered one after the other once the belt exists; an empty list leaves the belt as it
    // was created.
    std::vector<GamePhase> m_Phases;
    bool m_ZoneShown;
    bool m_Accepts;
};

class BeltPhases : public BeltTest, public testing::WithParamInterface<PhaseCase>
{
};

// Showing the zone and accepting a piece are two separate answers. After UPGRADE the zone is
// hidden, but the belt still accepts, so a piece already in flight can be delivered.
TEST_P(BeltPhases, TheZoneIsShownOnlyFromGameToUpgrade)
{
    ConveyorBelt& belt = MakeBelt(true);
    for (GamePhase phase : GetParam().m_Phases)
        m_Phases->ChangePhase(phase);
    // The zone's own active flag is read, so the result does not depend on its parents.
    EXPECT_EQ(ZoneOf(belt).GetEntity().IsActiveSelf(), GetParam().m_ZoneShown);
    EXPECT_EQ(belt.CanGiveLuggage(0), GetParam().m_Accepts);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, BeltPhases,
    testing::Values(
        PhaseCase{"Created", {}, false, false}, PhaseCase{"MainMenu", {GamePhase::MAIN_MENU}, false, false},
        PhaseCase{"Game", {GamePhase::MAIN_MENU, GamePhase::GAME}, true, true},
        PhaseCase{"Upgrade", {GamePhase::GAME, GamePhase::UPGRADE}, false, true},
        PhaseCase{"Unlock", {GamePhase::GAME, GamePhase::UPGRADE, GamePhase::UNLOCK}, false, true},
        PhaseCase{"NextDay", {GamePhase::GAME, GamePhase::UPGRADE, GamePhase::NEXT_DAY}, false, true}),
    [](const testing::TestParamInfo<PhaseCase>& _Info) { return _Info.param.m_Name; });

// A belt that stayed subscribed would be called after its destruction, when either event is
// raised.
TEST_F(BeltTest, TheBeltsLeaveTheDestructionOfThePhaseAndTutorialEvents)
{
    ConveyorBelt& belt = MakeBelt(true);
    const engine::Handle<DropZone> zone(belt.m_DropZone.Get());
    m_World.m_Scene.Destroy(belt.GetEntity());
    // The destruction takes effect in this frame, and the empty zone handle confirms it before the
    // events follow.
    Tick();
    ASSERT_FALSE(zone);
    m_Phases->ChangePhase(GamePhase::GAME);
    StartTuto({StepOf(Step::LUGGAGE_OK)});
    // Getting here without a crash is the result; there is no value to compare.
    SUCCEED() << "raising both events after the belt is gone reaches nobody";
}

struct TutoCase
{
    const char* m_Name;
    bool m_GoodBelt;
    Step m_Step;
    // Whether the step counter is expected to go from 0 to 1.
    bool m_Advances;
};

class BeltTuto : public BeltTest, public testing::WithParamInterface<TutoCase>
{
};

// The belt reports its own kind, whatever the piece holds: a wrong belt does not advance the tutorial.
TEST_P(BeltTuto, TheBeltReportsItsKindNotThePiece)
{
    const TutoCase& param = GetParam();
    ConveyorBelt& belt = MakeBelt(param.m_GoodBelt);
    m_Phases->ChangePhase(GamePhase::GAME);
    // A second step follows so that passing the first does not end the tutorial and the counter
    // can be read as 1.
    StartTuto({StepOf(param.m_Step), StepOf(Step::NEXT_DAY)});
    // The piece is wrong for the belt in every case, with a weapon on the sending belt and without
    // one on the refusal belt. A belt that looked at the piece would therefore fail the rows that
    // expect an advance.
    const int id = LandOn(belt, param.m_GoodBelt);
    // Called directly, because the zone of a belt that is not on its step would not let the piece
    // be dropped.
    belt.GiveLuggage(id);
    EXPECT_EQ(m_Tuto->GetCurrentStep(), param.m_Advances ? 1 : 0);
    // The highlight and the zone are off after the hand-over whether or not the step was passed,
    // and the piece is still judged once.
    EXPECT_EQ(belt.m_Animator->GetState(), "Stop");
    EXPECT_FALSE(ZoneOf(belt).m_CanDropLuggage);
    EXPECT_FALSE(ZoneOf(belt).m_CanTakeLuggage);
    EXPECT_EQ(VerdictsFor(id), 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, BeltTuto,
                         testing::Values(TutoCase{"SendOnItsStep", true, Step::LUGGAGE_OK, true},
                                         TutoCase{"SendOnRefusalStep", true, Step::LUGGAGE_NOT_OK, false},
                                         TutoCase{"RefuseOnItsStep", false, Step::LUGGAGE_NOT_OK, true},
                                         TutoCase{"RefuseOnSendStep", false, Step::LUGGAGE_OK, false}),
                         [](const testing::TestParamInfo<TutoCase>& _Info) { return _Info.param.m_Name; });

// The steps run from refusing to sending, so the highlight has to move from one belt to the other
// when the first is served.
TEST_F(BeltTest, OnlyTheBeltOfTheStepIsHighlighted)
{
    ConveyorBelt& send = MakeBelt(true);
    ConveyorBelt& refuse = MakeBelt(false);
    m_Phases->ChangePhase(GamePhase::GAME);
    StartTuto({StepOf(Step::LUGGAGE_NOT_OK), StepOf(Step::LUGGAGE_OK), StepOf(Step::NEXT_DAY)});

    EXPECT_EQ(refuse.m_Animator->GetState(), "Pulse");
    EXPECT_TRUE(ZoneOf(refuse).m_CanDropLuggage);
    // An empty state means that no highlight animation was started on this belt, unlike "Stop",
    // which follows a finished step.
    EXPECT_TRUE(send.m_Animator->GetState().empty());
    EXPECT_FALSE(ZoneOf(send).m_CanDropLuggage);
    EXPECT_FALSE(ZoneOf(send).CanDropLuggage(0));

    // Passing the refusal step switches both belts within this call; no frame is ticked before the
    // checks.
    refuse.GiveLuggage(LandOn(refuse, true));
    EXPECT_EQ(send.m_Animator->GetState(), "Pulse");
    EXPECT_TRUE(ZoneOf(send).m_CanDropLuggage);
    EXPECT_EQ(refuse.m_Animator->GetState(), "Stop");
    EXPECT_FALSE(ZoneOf(refuse).m_CanDropLuggage);
}

// Adds a rule bar with one mark, built in code, so that a test can see whether a belt clears the
// marks.
class BeltPictos : public BeltTest
{
protected:
    BeltPictos()
    {
        engine::Scene& scene = m_World.m_Scene;
        scene.BeginBuild();
        m_View = &scene.CreateEntity("RuleBar").AddComponent<ProgressionView>();
        m_Mark = &scene.CreateEntity("Mark", &m_View->GetEntity());
        scene.EndBuild();
        // The view gets the mark in its list as if it had made it, while the fixture keeps its own
        // handle to notice the destruction.
        m_View->m_PictoList.emplace_back(m_Mark.Get());
    }

    ProgressionView* m_View = nullptr;
    engine::Handle<engine::Entity> m_Mark;
};

// The same belt takes two pieces, first without a tutorial and then with one. The mark that
// survives the first must go with the second, so the tutorial is the deciding difference.
TEST_F(BeltPictos, TheTutorialPiecesMarksGoWithItOnTutorialDaysOnly)
{
    ConveyorBelt& belt = MakeBelt(true);
    m_Phases->ChangePhase(GamePhase::GAME);
    belt.GiveLuggage(LandOn(belt));
    Tick();
    EXPECT_TRUE(m_Mark) << "an ordinary day keeps the marks";

    StartTuto({StepOf(Step::LUGGAGE_OK), StepOf(Step::NEXT_DAY)});
    belt.GiveLuggage(LandOn(belt));
    // Gives the destruction of the mark a frame to take effect before the handle is tested.
    Tick();
    EXPECT_FALSE(m_Mark);
}

} // namespace
} // namespace bagcheck_test
