/*
 * Checks the weapon and heat scanners through their shared DisplayScanner interface, from the
 * pictures in their prefabs to a full scan. A test usually creates a scanner, enters the GAME
 * phase so that the zones show, lays a piece in the input zone and then calls GiveLuggage. That
 * call picks the screen picture, starts the belt and takes the first step of the ride; later
 * frames move the piece on until m_IsDisplaying drops and the output zone holds it. The
 * parameterized suites repeat this for shapes and verdicts, for missing pictures and for the
 * tutorial's weapon check.
 */
#include "BeltWorld.h"

#include "engine/core/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/stations/DisplayHeat.h"
#include "game/stations/DisplayScanner.h"
#include "game/stations/DisplayWeapon.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace bagcheck_test
{
namespace
{

using Step = TutoData::Step;
using testing::Contains;

const char* const c_WeaponScanner = "prefabs/stations/ScannerWeapon";
const char* const c_HeatScanner = "prefabs/stations/ScannerHeat";
// ScannerMissing counts log errors by this text, so it has to match the message the scanner
// writes.
const char* const c_Missing = "Can't find texture for this luggage!";
// The position in this array is the shape number given to MakePiece, and the picture tests also
// expect the prefabs to list their textures in this order.
const char* const c_ShapeNames[] = {"Suitcase", "Backpack", "Duffel"};

class ScannerTest : public BeltWorld
{
protected:
    // Returning the base type lets one test body run on either kind; true gives the weapon
    // scanner, false the heat scanner.
    DisplayScanner& MakeScanner(bool _Weapon)
    {
        if (_Weapon)
            return Make<DisplayWeapon>(c_WeaponScanner);
        return Make<DisplayHeat>(c_HeatScanner);
    }

    // A scanner ready for the day, with a piece lying at its input as at the end of the put-down flight.
    int LandOn(DisplayScanner& _Scanner, int _Shape, bool _HasWeapon, bool _HasSomeone)
    {
        const int id = MakePiece(_Shape, _HasWeapon, _HasSomeone);
        // No put-down flight runs here, so the piece is moved to the start spot by hand; the
        // ride-in is measured from there.
        if (Luggage* piece = Piece(id))
            piece->GetEntity().SetPosition(_Scanner.m_StartSpot->GetPosition());
        // This fills the zone without passing the piece to the scanner. The scan begins when the
        // test calls GiveLuggage, which leaves room to check the verdict or change the piece
        // first.
        _Scanner.m_DropZone->SetLuggageHolded(id);
        return id;
    }

    // The screen is one material slot of its renderer. A scan changes two textures and an offset
    // on it, and the tests read them back from here.
    static engine::Material& Screen(DisplayScanner& _Scanner)
    {
        return *_Scanner.m_ScreenRenderer->GetMaterial(static_cast<std::size_t>(_Scanner.m_ScreenMatIndex));
    }
    // The fallback of -1 keeps a missing scroll property from passing for a stopped belt, which
    // reads 0.
    static float BeltSpeed(DisplayScanner& _Scanner)
    {
        return _Scanner.m_ConveyorBeltRenderer
            ->GetMaterial(static_cast<std::size_t>(_Scanner.m_ConveyorBeltMatIndex))
            ->GetFloat(DisplayScanner::c_ScrollSpeedProperty, -1.f);
    }
    // Idle is more than the flag: the belt stands still, both texture slots are back on the picto
    // and the offset that scrolls the picture in is zero again. A scan that leaves one of these
    // behind fails here.
    static void ExpectIdle(DisplayScanner& _Scanner)
    {
        EXPECT_FALSE(_Scanner.m_IsDisplaying);
        EXPECT_EQ(BeltSpeed(_Scanner), 0.f);
        EXPECT_EQ(Screen(_Scanner).GetTexture("_MainTex"), _Scanner.m_PictoTexture);
        EXPECT_EQ(Screen(_Scanner).GetTexture("_EmissionMap"), _Scanner.m_PictoTexture);
        EXPECT_EQ(Screen(_Scanner).GetTextureOffset("_MainTex"), engine::Vec2(0.f, 0.f));
    }

    // Frames until the scanner is idle again.
    void RunScan(DisplayScanner& _Scanner)
    {
        // The cap of 200 frames turns a scan that never ends into a failure instead of a hang.
        for (int frame = 0; frame < 200 && _Scanner.m_IsDisplaying; ++frame)
            Tick();
        // A fatal assertion leaves only this helper, not the test that called it, so callers carry
        // on and must check for themselves any state they depend on.
        ASSERT_FALSE(_Scanner.m_IsDisplaying);
    }
};

TEST_F(ScannerTest, EveryShapeHasNamedPicturesForBothVerdicts)
{
    struct Kind
    {
        bool m_Weapon;
        // Part of a picture's name that marks a bad verdict; the search for it is case-sensitive.
        const char* m_BadWord;
    };
    for (const Kind kind : {Kind{true, "Weapon"}, Kind{false, "HiddenPerson"}})
    {
        DisplayScanner& scanner = MakeScanner(kind.m_Weapon);
        ASSERT_TRUE(scanner.m_StartSpot && scanner.m_EndSpot && scanner.m_DropZone && scanner.m_TargetZone);
        ASSERT_TRUE(scanner.m_ConveyorBeltRenderer && scanner.m_ScreenRenderer && scanner.m_TutoDropZone);
        EXPECT_EQ(scanner.m_DropZone->m_DropTarget.Get(), &scanner.GetEntity());
        // With no drop target, the output zone has no owner to hand a piece to, so a scanned piece
        // just waits there to be taken.
        EXPECT_FALSE(scanner.m_TargetZone->m_DropTarget);
        EXPECT_EQ(scanner.GetLuggageDest(), scanner.m_StartSpot.Get());
        EXPECT_FALSE(scanner.m_PictoTexture.empty());
        for (const char* shape : c_ShapeNames)
        {
            const auto entry =
                std::find_if(scanner.m_ScannerTextures.begin(), scanner.m_ScannerTextures.end(),
                             [shape](const DisplayScanner::ScannerTexture& _Entry)
                             { return _Entry.m_ShapeName == shape; });
            ASSERT_NE(entry, scanner.m_ScannerTextures.end()) << shape;
            ASSERT_FALSE(entry->m_GoodTextures.empty()) << shape;
            ASSERT_FALSE(entry->m_BadTextures.empty()) << shape;
            // The word must be in each bad name and in no good one, so swapped lists or pictures
            // of the other scanner's kind are caught.
            for (const std::string& bad : entry->m_BadTextures)
                EXPECT_NE(bad.find(kind.m_BadWord), std::string::npos) << bad;
            for (const std::string& good : entry->m_GoodTextures)
                EXPECT_EQ(good.find(kind.m_BadWord), std::string::npos) << good;
        }
    }
}

TEST_F(ScannerTest, CreatedIdleWithBothZonesHiddenUntilTheDayStarts)
{
    DisplayScanner& scanner = MakeScanner(true);
    ExpectIdle(scanner);
    EXPECT_FALSE(scanner.m_DropZone->GetEntity().IsActiveSelf());
    EXPECT_FALSE(scanner.m_TargetZone->GetEntity().IsActiveSelf());
    m_Phases->ChangePhase(GamePhase::GAME);
    EXPECT_TRUE(scanner.m_DropZone->GetEntity().IsActiveSelf());
    EXPECT_TRUE(scanner.m_TargetZone->GetEntity().IsActiveSelf());
    m_Phases->ChangePhase(GamePhase::UPGRADE);
    EXPECT_FALSE(scanner.m_DropZone->GetEntity().IsActiveSelf());
    EXPECT_FALSE(scanner.m_TargetZone->GetEntity().IsActiveSelf());
    // Moving on to the next day must not bring the input zone back; it shows again with GAME.
    m_Phases->ChangePhase(GamePhase::NEXT_DAY);
    EXPECT_FALSE(scanner.m_DropZone->GetEntity().IsActiveSelf());
}

// One scan: which scanner, what the piece hides and the verdict expected. Weapon and person are
// separate flags because a piece may carry both, and each scanner must judge by its own.
struct PictureCase
{
    bool m_WeaponScanner;
    int m_Shape;
    bool m_HasWeapon;
    bool m_HasSomeone;
    bool m_Good; // good for this scanner's check
};

// Builds a distinct test name from the row, with letters, digits and underscores only, as the test
// framework requires. For example {true, 2, true, true, false} becomes
// Weapon_Duffel_Armed_Someone_Bad.
std::string PictureName(const testing::TestParamInfo<PictureCase>& _Info)
{
    const PictureCase& c = _Info.param;
    return std::string(c.m_WeaponScanner ? "Weapon_" : "Heat_") + c_ShapeNames[c.m_Shape] +
           (c.m_HasWeapon ? "_Armed" : "") + (c.m_HasSomeone ? "_Someone" : "") +
           (c.m_Good ? "_Good" : "_Bad");
}

class ScannerPicture : public ScannerTest, public testing::WithParamInterface<PictureCase>
{
};

// Each scanner reads only its own kind: a weapon does not show on the heat scanner, nor a person on
// the weapon scanner.
TEST_P(ScannerPicture, TheScreenShowsAPictureOfTheShapeAndVerdict)
{
    const PictureCase& param = GetParam();
    DisplayScanner& scanner = MakeScanner(param.m_WeaponScanner);
    m_Phases->ChangePhase(GamePhase::GAME);
    // Indexing by shape number works only while the prefab's list follows c_ShapeNames; the
    // assertion below stops the test if the order changes.
    const DisplayScanner::ScannerTexture& entry =
        scanner.m_ScannerTextures[static_cast<std::size_t>(param.m_Shape)];
    ASSERT_EQ(entry.m_ShapeName, c_ShapeNames[param.m_Shape]);
    const std::vector<std::string>& expected = param.m_Good ? entry.m_GoodTextures : entry.m_BadTextures;

    const int id = LandOn(scanner, param.m_Shape, param.m_HasWeapon, param.m_HasSomeone);
    // Asking for the verdict on its own first tells a wrong verdict apart from a wrong picture.
    EXPECT_EQ(scanner.IsGoodOrBad(m_World.m_Manager->GetLuggageChara(id)), param.m_Good);
    scanner.GiveLuggage(id);

    ASSERT_TRUE(scanner.m_IsDisplaying);
    const std::string shown = Screen(scanner).GetTexture("_MainTex");
    // The picture is drawn at random from the verdict's list, so any member is right, but both
    // texture slots must show the same draw.
    EXPECT_THAT(expected, Contains(shown));
    EXPECT_EQ(Screen(scanner).GetTexture("_EmissionMap"), shown);
    RunScan(scanner);
    ExpectIdle(scanner);
}

// The rows that matter most are the crossed ones: {true, 1, false, true, true} hides a person from
// the weapon scanner and {false, 1, true, false, true} a weapon from the heat scanner, and both
// must come out good.
INSTANTIATE_TEST_SUITE_P(
    ShapesAndVerdicts, ScannerPicture,
    testing::Values(PictureCase{true, 0, false, false, true}, PictureCase{true, 0, true, false, false},
                    PictureCase{true, 1, false, true, true}, PictureCase{true, 1, true, false, false},
                    PictureCase{true, 2, false, false, true}, PictureCase{true, 2, true, true, false},
                    PictureCase{false, 0, false, false, true}, PictureCase{false, 0, false, true, false},
                    PictureCase{false, 1, true, false, true}, PictureCase{false, 1, false, true, false},
                    PictureCase{false, 2, false, false, true}, PictureCase{false, 2, true, true, false}),
    PictureName);

TEST_F(ScannerTest, ThePictureIsDrawnAmongTheListAndOnlyTheFirstEntryOfAShapeCounts)
{
    DisplayScanner& scanner = MakeScanner(true);
    scanner.m_ScannerTextures = {
        {"Suitcase", {"first/clear0", "first/clear1", "first/clear2"}, {"first/armed"}},
        {"Suitcase", {"second/clear"}, {"second/armed"}}};
    for (int drawn : {2, 0, 1})
    {
        // Scripts the next random draw, which is used as the index in the list: a draw of 2 must
        // give first/clear2.
        m_World.Random().ScriptRange({drawn});
        EXPECT_EQ(scanner.PickTexture("Suitcase", true), "first/clear" + std::to_string(drawn));
    }
    EXPECT_EQ(scanner.PickTexture("Suitcase", false), "first/armed");
    // Over many draws every picture of the list comes up.
    std::map<std::string, int> seen;
    for (int draw = 0; draw < 300; ++draw)
        ++seen[scanner.PickTexture("Suitcase", true)];
    EXPECT_EQ(seen.size(), 3u);
    // 300 draws over three pictures average 100 each, so a floor of 50 allows for chance yet still
    // catches a picture that is hardly ever drawn.
    for (const auto& [name, count] : seen)
        EXPECT_GT(count, 50) << name;
}

struct MissingCase
{
    const char* m_Name;
    std::vector<DisplayScanner::ScannerTexture> m_Textures;
};

class ScannerMissing : public ScannerTest, public testing::WithParamInterface<MissingCase>
{
};

// Like a piece the scanner cannot read, it comes out unscanned; only the machine's own gap is logged.
TEST_P(ScannerMissing, NoPictureLogsTheErrorAndHandsThePieceOutUnscanned)
{
    DisplayScanner& scanner = MakeScanner(true);
    scanner.m_ScannerTextures = GetParam().m_Textures;
    m_Phases->ChangePhase(GamePhase::GAME);
    // An armed suitcase needs a bad picture from the Suitcase entry. The rows leave out that
    // entry, its bad list or the picture's name, and the good picture beside it must not be used
    // instead.
    const int id = LandOn(scanner, 0, true, false);
    engine::LogCapture log;
    scanner.GiveLuggage(id);
    EXPECT_EQ(log.Count(engine::LogLevel::ERROR, c_Missing), 1);
    // No frame has run since GiveLuggage, so the hand-over to the output zone must happen within
    // that call.
    ExpectIdle(scanner);
    EXPECT_FALSE(scanner.m_DropZone->HasLuggage());
    EXPECT_TRUE(scanner.m_TargetZone->HasLuggage());
    EXPECT_EQ(scanner.m_TargetZone->m_LuggageId, id);
    // The zone holds the piece at once, but its move to the give spot takes some frames.
    for (int frame = 0; frame < 20; ++frame)
        Tick();
    ExpectNear3(Piece(id)->GetEntity().GetPosition(), scanner.m_TargetZone->m_GiveSpot->GetPosition(),
                "at the output");
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ScannerMissing,
    testing::Values(MissingCase{"NoEntryForTheShape", {{"Backpack", {"clear"}, {"armed"}}}},
                    MissingCase{"ShapeNamesAreExact", {{"suitcase", {"clear"}, {"armed"}}}},
                    MissingCase{"EmptyVerdictList", {{"Suitcase", {"clear"}, {}}}},
                    MissingCase{"EmptyPictureName", {{"Suitcase", {"clear"}, {""}}}},
                    MissingCase{"NoEntries", {}}),
    [](const testing::TestParamInfo<MissingCase>& _Info) { return _Info.param.m_Name; });

TEST_F(ScannerTest, ThePieceRidesInShrinksRestsAndRidesOutAtItsOwnSize)
{
    DisplayScanner& scanner = MakeScanner(false);
    scanner.m_StartDuration = 1.f;
    scanner.m_StayDuration = 0.5f;
    scanner.m_EndDuration = 1.f;
    scanner.m_ScaleFactor = 0.5f;
    scanner.m_ScreenTextureOffset = 0.8f;
    m_Phases->ChangePhase(GamePhase::GAME);
    const int id = LandOn(scanner, 1, false, true);
    Luggage& piece = *Piece(id);
    // A size other than 1 shows that the factor multiplies the piece's own scale: 2 * 0.5 gives 1
    // at the pause, where a factor used as an absolute size would give 0.5.
    piece.GetEntity().SetLocalScale(engine::Vec3(2.f));
    const engine::Vec3 start = scanner.m_StartSpot->GetPosition();
    const engine::Vec3 end = scanner.m_EndSpot->GetPosition();
    const engine::Vec3 middle = (start + end) * 0.5f;
    // GiveLuggage takes its first step with the length of the latest frame, so this frame makes
    // that step 0.25 s, a quarter of the one-second ride.
    Tick(0.25f);

    scanner.GiveLuggage(id);
    EXPECT_FALSE(scanner.m_DropZone->HasLuggage()) << "nobody can take a piece being scanned";
    EXPECT_FALSE(scanner.CanGiveLuggage(id + 1));
    EXPECT_EQ(BeltSpeed(scanner), scanner.m_ConveyorBeltSpeed);
    // At a quarter of the ride the scale is 2 + (1 - 2) * 0.25 = 1.75 and the picture's offset 0.8
    // * (1 - 0.25) = 0.6.
    ExpectNear3(piece.GetEntity().GetPosition(), start + (middle - start) * 0.25f, "first step");
    ExpectNear3(piece.GetEntity().GetLocalScale(), engine::Vec3(1.75f), "first step scale");
    EXPECT_NEAR(Screen(scanner).GetTextureOffset("_MainTex").x, 0.6f, 1e-5f);

    // Three more quarters complete the ride in, so the piece is at the middle and the picture
    // fully scrolled in.
    Tick(0.25f);
    Tick(0.25f);
    Tick(0.25f);
    ExpectNear3(piece.GetEntity().GetPosition(), middle, "in the middle");
    ExpectNear3(piece.GetEntity().GetLocalScale(), engine::Vec3(1.f), "half size at the pause");
    EXPECT_NEAR(Screen(scanner).GetTextureOffset("_MainTex").x, 0.f, 1e-5f);
    Tick(0.25f);
    Tick(0.25f);
    ExpectNear3(piece.GetEntity().GetLocalScale(), engine::Vec3(1.f), "still resting");
    EXPECT_TRUE(scanner.m_IsDisplaying);

    RunScan(scanner);
    ExpectNear3(piece.GetEntity().GetLocalScale(), engine::Vec3(2.f), "own size at the output");
    EXPECT_TRUE(scanner.m_TargetZone->HasLuggage());
    EXPECT_EQ(scanner.m_TargetZone->m_LuggageId, id);
    ExpectIdle(scanner);
}

TEST_F(ScannerTest, AFrameLongerThanTheRideInReachesTheMiddleAtOnce)
{
    DisplayScanner& scanner = MakeScanner(true);
    scanner.m_StartDuration = 0.5f;
    m_Phases->ChangePhase(GamePhase::GAME);
    const int id = LandOn(scanner, 0, false, false);
    // A frame of 1 s is twice the ride of 0.5 s. Without a limit on the progress the piece would
    // go twice the way to the middle, which is the end spot.
    Tick(1.f);
    scanner.GiveLuggage(id);
    const engine::Vec3 middle =
        (scanner.m_StartSpot->GetPosition() + scanner.m_EndSpot->GetPosition()) * 0.5f;
    ExpectNear3(Piece(id)->GetEntity().GetPosition(), middle, "first step");
}

TEST_F(ScannerTest, ARefusesWhileAScannedPieceWaitsInTheOutputZone)
{
    DisplayScanner& scanner = MakeScanner(true);
    m_Phases->ChangePhase(GamePhase::GAME);
    EXPECT_TRUE(scanner.CanGiveLuggage(0));
    const int id = LandOn(scanner, 2, true, false);
    scanner.GiveLuggage(id);
    RunScan(scanner);
    // RunScan's own assertion cannot stop this test, and the refusal below proves something about
    // the output zone only if the scanner is idle.
    ASSERT_FALSE(scanner.m_IsDisplaying);
    ASSERT_TRUE(scanner.m_TargetZone->HasLuggage());

    const int next = MakePiece(0, false, false);
    EXPECT_FALSE(scanner.CanGiveLuggage(next)) << "idle, but the output zone is full";
    // The input zone is empty by now, so its refusal comes from the scanner's answer, not from a
    // piece lying in it.
    EXPECT_FALSE(scanner.m_DropZone->CanDropLuggage(next));
    scanner.m_TargetZone->TakeLuggage();
    EXPECT_TRUE(scanner.CanGiveLuggage(next));
    EXPECT_TRUE(scanner.m_DropZone->CanDropLuggage(next));
}

TEST_F(ScannerTest, APieceDroppedByTheAvatarIsScannedAndHandedOut)
{
    DisplayScanner& scanner = MakeScanner(false);
    m_Phases->ChangePhase(GamePhase::GAME);
    const int id = MakePiece(0, false, false);
    Drop(*scanner.m_DropZone, id);
    // The test never calls GiveLuggage itself, so this shows that the drop alone reaches the
    // scanner through its zone.
    EXPECT_TRUE(scanner.m_IsDisplaying);
    RunScan(scanner);
    EXPECT_EQ(scanner.m_TargetZone->m_LuggageId, id);
    for (int frame = 0; frame < 20; ++frame)
        Tick();
    ExpectNear3(Piece(id)->GetEntity().GetPosition(), scanner.m_TargetZone->m_GiveSpot->GetPosition(),
                "given");
}

class ScannerTuto : public ScannerTest, public testing::WithParamInterface<bool>
{
};

// The weapon check's tutorial is reported by whichever scanner the weapon piece reaches.
TEST_P(ScannerTuto, AWeaponPieceReportsTheCheckAtEitherScanner)
{
    DisplayScanner& scanner = MakeScanner(GetParam());
    m_Phases->ChangePhase(GamePhase::GAME);
    // The second step gives the tutorial somewhere to go after the report, so the move shows as
    // step index 1.
    StartTuto({StepOf(Step::CHECK_CHARA, m_Weapon), StepOf(Step::LUGGAGE_NOT_OK)});
    const int id = LandOn(scanner, 0, true, false);
    scanner.GiveLuggage(id);
    EXPECT_EQ(m_Tuto->GetCurrentStep(), 1);
    EXPECT_EQ(scanner.m_Animator->GetState(), "Stop");
    // After the report the next step locks the station while the piece is scanned.
    EXPECT_FALSE(scanner.m_DropZone->m_CanDropLuggage);
    // The lock is for the next drop; the scan already under way goes on.
    EXPECT_TRUE(scanner.m_IsDisplaying);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ScannerTuto, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& _Info)
                         { return _Info.param ? "Weapon" : "Heat"; });

TEST_F(ScannerTest, OnlyTheWeaponScannerAnswersTheWeaponCheckStep)
{
    DisplayScanner& weapon = MakeScanner(true);
    DisplayScanner& heat = MakeScanner(false);
    m_Phases->ChangePhase(GamePhase::GAME);
    // The heat check stands before the weapon check so that the weapon scanner can be seen
    // ignoring a check step of another kind.
    StartTuto({StepOf(Step::GET_LUGGAGE), StepOf(Step::CHECK_CHARA, m_Heat),
               StepOf(Step::CHECK_CHARA, m_Weapon), StepOf(Step::NEXT_DAY)});
    EXPECT_FALSE(weapon.m_DropZone->m_CanDropLuggage) << "locked while the tutorial is at the line";
    EXPECT_TRUE(heat.m_DropZone->m_CanDropLuggage) << "the heat scanner has no tutorial reaction";

    m_Tuto->EnterZone("Line");
    EXPECT_FALSE(weapon.m_DropZone->m_CanDropLuggage) << "another kind's check";
    EXPECT_TRUE(weapon.m_Animator->GetState().empty());

    // Reporting the heat check moves the tutorial on to the weapon check, the step that unlocks
    // the weapon scanner and makes it pulse.
    m_Tuto->EnterZone("Check", LuggageHeat::c_SaveKey);
    EXPECT_TRUE(weapon.m_DropZone->m_CanDropLuggage);
    EXPECT_EQ(weapon.m_Animator->GetState(), "Pulse");
    EXPECT_TRUE(heat.m_Animator->GetState().empty());
}

} // namespace
} // namespace bagcheck_test
