/*
 * Calls the zone directly, without an avatar, and checks the two ways a piece moves through it. A
 * drop asks CanDropLuggage, flies the piece to the owner's destination and then hands it to the
 * owner; a hand-out flies it to the give spot, where it waits for TakeLuggage. Both flights last
 * 0.5 s and advance with the scene's ticks, so the frame lengths chosen here decide how far a
 * piece has come. The later tests break a flight off by taking the piece, hiding the zone or
 * removing the owner, and check that the piece is neither lost nor delivered twice.
 */
#include "../player/PlayerWorld.h"

#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::PlayerWorld;
using bagcheck_test::RecordingOwner;
using engine::Vec3;

class DropZoneTest : public testing::Test
{
protected:
    PlayerWorld m_World;
};

// One change made to a fresh zone and its owner, with the answer CanDropLuggage must then give.
struct DropCase
{
    std::string m_Name;
    std::function<void(DropZone&, RecordingOwner*)> m_Setup;
    bool m_Expected;
};

TEST_F(DropZoneTest, CanDropLuggageNeedsEveryConditionAtOnce)
{
    // The refusing cases each break a single condition, which shows that it is enough by itself.
    // The last case shows that the permission to take has no say in dropping.
    const std::vector<DropCase> cases = {
        {"a fresh zone with a willing owner", [](DropZone&, RecordingOwner*) {}, true},
        {"dropping not allowed", [](DropZone& _Zone, RecordingOwner*) { _Zone.SetCanDropLuggage(false); },
         false},
        {"a flight under way", [](DropZone& _Zone, RecordingOwner*) { _Zone.m_IsDropping = true; }, false},
        {"the owner refuses", [](DropZone&, RecordingOwner* _Owner) { _Owner->m_Accepts = false; }, false},
        {"the zone holds a piece", [](DropZone& _Zone, RecordingOwner*) { _Zone.SetLuggageHolded(99); },
         false},
        {"taking forbidden only", [](DropZone& _Zone, RecordingOwner*) { _Zone.SetCanTakeLuggage(false); },
         true},
    };
    for (const DropCase& each : cases)
    {
        // A new zone for each case, so that no setup carries over into the next.
        DropZone& zone = m_World.MakeZone(Vec3(0.f));
        RecordingOwner* owner = PlayerWorld::OwnerOf(zone);
        ASSERT_NE(owner, nullptr) << each.m_Name;
        each.m_Setup(zone, owner);
        EXPECT_EQ(zone.CanDropLuggage(0), each.m_Expected) << each.m_Name;
    }
}

TEST_F(DropZoneTest, AZoneWithoutOwnerRefusesEveryPieceButHandsOneOut)
{
    DropZone& zone = m_World.MakeZone(Vec3(0.f), false);
    const int id = m_World.MakePiece();
    // The zone's own permission is on, so the refusal below comes from the missing owner alone.
    EXPECT_TRUE(zone.m_CanDropLuggage);
    EXPECT_FALSE(zone.CanDropLuggage(id));

    zone.GiveLuggage(id);
    EXPECT_TRUE(zone.HasLuggage());
    EXPECT_EQ(zone.m_LuggageId, id);
    EXPECT_TRUE(zone.CanTakeLuggage());
    // No frame has passed since the hand-out, so a piece can be taken as soon as its flight has
    // begun.
    EXPECT_EQ(zone.TakeLuggage(), id);
    EXPECT_FALSE(zone.HasLuggage());
    EXPECT_EQ(zone.m_LuggageId, -1);
}

TEST_F(DropZoneTest, AFrameLongerThanTheFlightLandsOnTheTargetAndTheOwnerGetsItOneFrameLater)
{
    DropZone& zone = m_World.MakeZone(Vec3(0.f));
    RecordingOwner& owner = *PlayerWorld::OwnerOf(zone);
    zone.m_AnimYCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 5.f); // 10 at t = 2
    const int id = m_World.MakePiece();
    engine::Entity& piece = m_World.PieceEntity(id);
    piece.SetPosition(Vec3(0.f, 1.f, 0.f));
    // The flight reads the frame time of the frame it starts in.
    m_World.Tick(1, 2.f * zone.m_AnimDuration);

    ASSERT_TRUE(zone.CanDropLuggage(id));
    // The first step of the flight runs inside this call. The frame above lasted 1 s, twice the
    // duration, so the piece is at its end point when the call returns.
    zone.DropLuggage(id);
    const engine::Entity& dest = *owner.m_Dest;
    // Past the end the curve is far above 1: the arc still adds no more than its offset, and the
    // straight part stops at the anchor.
    EXPECT_EQ(piece.GetPosition(), dest.GetPosition() + Vec3(0.f, zone.m_AnimYOffset, 0.f));
    EXPECT_LT(engine::Math::Angle(piece.GetRotation(), dest.GetRotation()), 0.01f);
    EXPECT_TRUE(zone.m_IsDropping);
    // During a drop the zone is busy but does not hold the piece yet; a hand-out, by contrast,
    // holds it from the start.
    EXPECT_FALSE(zone.HasLuggage());
    EXPECT_TRUE(owner.m_Given.empty());

    m_World.Tick();
    ASSERT_EQ(owner.m_Given, std::vector<int>{id});
    // The zone must register the piece before it calls the owner, who may look at the zone or
    // change it during the call.
    EXPECT_EQ(owner.m_ZoneHeldAtGive, std::vector<bool>{true});
    EXPECT_FALSE(zone.m_IsDropping);
    EXPECT_TRUE(zone.HasLuggage());
    EXPECT_EQ(zone.m_LuggageId, id);
}

TEST_F(DropZoneTest, TheArcHeightFollowsTheCurveClampedToItsOffset)
{
    struct ArcCase
    {
        float m_CurveValue;
        float m_ExpectedLift;
    };
    // The curve value is limited to 0 to 1 and multiplied by the offset of 2: 0.5 lifts by 1, 3
    // counts as 1 and lifts by 2, and -4 counts as 0.
    const std::vector<ArcCase> cases = {{0.5f, 1.f}, {3.f, 2.f}, {-4.f, 0.f}};
    for (const ArcCase& each : cases)
    {
        DropZone& zone = m_World.MakeZone(Vec3(0.f));
        zone.m_AnimYCurve = engine::AnimationCurve::Constant(each.m_CurveValue);
        const engine::Entity& dest = *PlayerWorld::OwnerOf(zone)->m_Dest;
        const int id = m_World.MakePiece();
        engine::Entity& piece = m_World.PieceEntity(id);
        const Vec3 from(0.f, 1.f, 0.f);
        piece.SetPosition(from);
        // Makes the frame time a quarter of the duration, so the step inside DropLuggage takes the
        // piece a quarter of the way, to x = 1.25.
        m_World.Tick(1, zone.m_AnimDuration / 4.f);
        zone.DropLuggage(id);
        const Vec3 straight = from + (dest.GetPosition() - from) * 0.25f;
        const Vec3 at = piece.GetPosition();
        EXPECT_FLOAT_EQ(at.x, straight.x) << each.m_CurveValue;
        EXPECT_FLOAT_EQ(at.y, straight.y + each.m_ExpectedLift) << each.m_CurveValue;
        // Lets this flight finish before the next case starts its own.
        m_World.Tick(4, zone.m_AnimDuration / 4.f);
    }
}

TEST_F(DropZoneTest, AHandOutHoldsThePieceAtOnceAndLaysItOnTheGiveSpot)
{
    DropZone& zone = m_World.MakeZone(Vec3(2.f, 0.f, 0.f));
    RecordingOwner& owner = *PlayerWorld::OwnerOf(zone);
    const int id = m_World.MakePiece();
    engine::Entity& piece = m_World.PieceEntity(id);
    piece.SetPosition(Vec3(0.f, 1.f, 0.f));
    m_World.Tick(1, 0.125f);

    zone.GiveLuggage(id);
    EXPECT_TRUE(zone.HasLuggage());
    EXPECT_EQ(zone.m_LuggageId, id);
    EXPECT_FALSE(zone.CanDropLuggage(id)); // one piece at a time
    m_World.Tick(4, 0.125f);
    const engine::Entity& give = *zone.m_GiveSpot;
    // The give spot is a child of the zone at (0, 1, -1), so the piece lies at (2, 1, -1) in the
    // world.
    EXPECT_EQ(piece.GetPosition(), give.GetPosition());
    EXPECT_LT(engine::Math::Angle(piece.GetRotation(), give.GetRotation()), 0.01f);
    EXPECT_TRUE(owner.m_Given.empty()); // nothing follows a hand-out
    EXPECT_TRUE(zone.HasLuggage());
}

TEST_F(DropZoneTest, APieceTakenInTheAirLeavesTheZoneEmptyForTheNextDrop)
{
    DropZone& zone = m_World.MakeZone(Vec3(0.f));
    RecordingOwner& owner = *PlayerWorld::OwnerOf(zone);
    const int first = m_World.MakePiece();
    const int second = m_World.MakePiece();
    zone.GiveLuggage(first);
    // Taking the first piece must also end its flight, or its landing could disturb the zone while
    // the second piece is on its way.
    EXPECT_EQ(zone.TakeLuggage(), first);
    ASSERT_TRUE(zone.CanDropLuggage(second));
    zone.DropLuggage(second);
    m_World.Tick(6);
    EXPECT_EQ(owner.m_Given, std::vector<int>{second});
    EXPECT_EQ(zone.m_LuggageId, second);
}

TEST_F(DropZoneTest, APieceTakenInTheAirStaysWhereItsTakerPutsIt)
{
    DropZone& zone = m_World.MakeZone(Vec3(0.f));
    const int id = m_World.MakePiece();
    engine::Entity& piece = m_World.PieceEntity(id);
    zone.GiveLuggage(id);
    m_World.Tick(1, 0.125f);
    // Makes sure that the piece is still in the air; otherwise the take below would not test an
    // interrupted flight.
    ASSERT_NE(piece.GetPosition(), zone.m_GiveSpot->GetPosition());

    EXPECT_EQ(zone.TakeLuggage(), id);
    const Vec3 hands(9.f, 1.f, 9.f);
    piece.SetPosition(hands);
    // Six frames last 0.75 s, longer than the whole flight, so a flight still running would have
    // pulled the piece away from the hands.
    m_World.Tick(6, 0.125f);
    EXPECT_EQ(piece.GetPosition(), hands);
}

// Hiding a zone ends its flight; the piece must neither hang in the air nor leave the zone busy.
TEST(DropZoneHidingTest, HidingAZoneMidFlightLandsThePiece)
{
    struct HideCase
    {
        std::string m_Name;
        bool m_OwnerHiddenToo;
    };
    for (const HideCase& each : {HideCase{"owner still shown", false}, HideCase{"owner hidden first", true}})
    {
        SCOPED_TRACE(each.m_Name);
        PlayerWorld world;
        DropZone& zone = world.MakeZone(Vec3(0.f));
        RecordingOwner& owner = *PlayerWorld::OwnerOf(zone);
        const int id = world.MakePiece();
        engine::Entity& piece = world.PieceEntity(id);
        ASSERT_TRUE(zone.CanDropLuggage(id));
        zone.DropLuggage(id);
        world.Tick(1, 0.125f);
        ASSERT_TRUE(zone.m_IsDropping);

        // The owner has to be hidden before the zone, because hiding the zone lands the piece
        // within that same call.
        if (each.m_OwnerHiddenToo)
            owner.GetEntity().SetActive(false);
        zone.GetEntity().SetActive(false);
        EXPECT_FALSE(zone.m_IsDropping);
        EXPECT_EQ(piece.GetPosition(), owner.m_Dest->GetPosition());
        // A hidden owner is not given the piece, but the zone holds it in both cases, so it can
        // still be fetched.
        EXPECT_EQ(owner.m_Given, each.m_OwnerHiddenToo ? std::vector<int>{} : std::vector<int>{id});
        EXPECT_TRUE(zone.HasLuggage());
        EXPECT_EQ(zone.m_LuggageId, id);

        // Enough frames for the rest of the flight, to show that nothing moves the piece after the
        // forced landing.
        world.Tick(4, 0.125f);
        EXPECT_EQ(piece.GetPosition(), owner.m_Dest->GetPosition());
        zone.GetEntity().SetActive(true);
        EXPECT_EQ(zone.TakeLuggage(), id);
        EXPECT_TRUE(zone.CanDropLuggage(world.MakePiece())); // the zone is free again
    }
}

// However a put-down goes wrong, the piece ends held in the zone, where the avatar can take it back.
TEST(DropZoneFailureTest, APutDownThatCannotReachItsOwnerLeavesThePieceInTheZone)
{
    // The first action runs before the drop, the second one frame into the flight.
    struct FailureCase
    {
        std::string m_Name;
        std::function<void(RecordingOwner&)> m_BeforeDrop;
        std::function<void(RecordingOwner&)> m_InFlight;
    };
    const std::vector<FailureCase> cases = {
        {"an owner without a destination", [](RecordingOwner& _Owner) { _Owner.m_Dest.Reset(); },
         [](RecordingOwner&) {}},
        {"the owner removed in flight", [](RecordingOwner&) {},
         [](RecordingOwner& _Owner) { _Owner.Destroy(); }},
    };
    for (const FailureCase& each : cases)
    {
        SCOPED_TRACE(each.m_Name);
        PlayerWorld world;
        DropZone& zone = world.MakeZone(Vec3(0.f));
        RecordingOwner& owner = *PlayerWorld::OwnerOf(zone);
        const int id = world.MakePiece();
        each.m_BeforeDrop(owner);
        // A missing destination does not make the zone refuse: the drop is accepted, and the
        // failure has to be handled afterwards.
        ASSERT_TRUE(zone.CanDropLuggage(id));
        zone.DropLuggage(id);
        world.Tick(1, 0.125f);
        each.m_InFlight(owner);
        // Ten frames last 1.25 s, well past the flight, so the zone has had time to settle
        // whatever went wrong.
        world.Tick(10, 0.125f);

        EXPECT_FALSE(zone.m_IsDropping);
        EXPECT_TRUE(zone.HasLuggage());
        EXPECT_EQ(zone.m_LuggageId, id);
        EXPECT_TRUE(zone.CanTakeLuggage());
        EXPECT_EQ(zone.TakeLuggage(), id);
    }
}

TEST_F(DropZoneTest, AnOwnerThatHidesTheZoneOnArrivalGetsThePieceOnce)
{
    DropZone& zone = m_World.MakeZone(Vec3(0.f));
    RecordingOwner& owner = *PlayerWorld::OwnerOf(zone);
    // The zone is hidden from inside the owner's GiveLuggage. Hiding a zone in mid-flight also
    // delivers the piece, so the flight must already count as over when the owner is called, or
    // the id would be recorded twice.
    owner.m_HidesZoneOnGive = true;
    const int id = m_World.MakePiece();
    zone.DropLuggage(id);
    m_World.Tick(10, 0.125f);
    EXPECT_EQ(owner.m_Given, std::vector<int>{id});
    EXPECT_FALSE(zone.m_IsDropping);
    EXPECT_FALSE(zone.GetEntity().IsActiveSelf());
}

} // namespace
