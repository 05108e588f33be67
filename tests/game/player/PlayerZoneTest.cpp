/*
 * Puts the avatar inside zone volumes built in code, runs a frame so that physics reports the
 * entry, then checks where the piece ended up: the zone, the hands or a flight to the owner. The
 * zone tests share one path: MakeZone and MakePiece set the scene, EnterAt triggers the exchange,
 * and the ids, parents and animator state show its result. The remaining tests call the avatar or
 * the tutorial manager directly, to check holding, dropping and the tutorial arrow.
 */
#include "PlayerWorld.h"

#include "engine/graphics/Animator.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using bagcheck_test::PlayerWorld;
using bagcheck_test::RecordingOwner;
using engine::Vec3;

// Far outside the zones' volumes, which reach half a unit from the origin in x and z, so an avatar
// parked here touches none of them.
const Vec3 c_Away(20.f, 0.f, 20.f);

// The avatar and zones built in code; the avatar walks into a zone by being put inside its volume, and
// the physics step reports the entry.
class PlayerZoneTest : public testing::Test
{
protected:
    PlayerZoneTest() : m_Player(m_World.MakePlayer(c_Away)) {}

    // Setting the position alone reports nothing; the entry comes with the tick. An avatar already
    // inside a zone has to leave first, or there is no new entry to report.
    void EnterAt(Vec3 _Position)
    {
        m_Player.GetEntity().SetPosition(_Position);
        m_World.Tick();
    }
    void Leave() { EnterAt(c_Away); }
    const std::string& AnimState() const { return m_Player.m_Animator->GetState(); }
    engine::Entity* HandsOf(int _Id) { return m_World.PieceEntity(_Id).GetParent(); }

    // Must stay declared before m_Player: members are initialised in declaration order, and
    // m_Player is made from this world.
    PlayerWorld m_World;
    Player& m_Player;
};

TEST_F(PlayerZoneTest, EmptyHandsTakeThePieceAZoneHolds)
{
    DropZone& zone = m_World.MakeZone(Vec3(0.f));
    const int id = m_World.MakePiece();
    zone.SetLuggageHolded(id);

    EnterAt(Vec3(0.f));
    EXPECT_EQ(m_Player.m_CurrLuggageId, id);
    EXPECT_TRUE(m_Player.IsHoldingALuggage());
    EXPECT_EQ(HandsOf(id), m_Player.m_LuggageHoldingPoint.Get());
    EXPECT_FALSE(zone.HasLuggage());
    // -1 is the id of an empty zone, and likewise of empty hands.
    EXPECT_EQ(zone.m_LuggageId, -1);
    EXPECT_EQ(AnimState(), m_Player.m_IdleWithTrigger);
    // The avatar remembers the entity of the zone's drop target, not the zone itself, and does so
    // when it takes a piece as well as when it drops one.
    EXPECT_EQ(m_Player.GetCurrentDropZone(), &PlayerWorld::OwnerOf(zone)->GetEntity());
}

TEST_F(PlayerZoneTest, AZoneThatForbidsTakingKeepsItsPiece)
{
    DropZone& zone = m_World.MakeZone(Vec3(0.f), false);
    const int id = m_World.MakePiece();
    zone.SetLuggageHolded(id);
    zone.SetCanTakeLuggage(false);

    EnterAt(Vec3(0.f));
    EXPECT_FALSE(m_Player.IsHoldingALuggage());
    EXPECT_TRUE(zone.HasLuggage());
    // Without a drop target the last one stays.
    EXPECT_EQ(m_Player.GetCurrentDropZone(), nullptr);

    zone.SetCanTakeLuggage(true);
    // Allowing the take again is followed by stepping out and back in, so that a second entry is
    // reported.
    Leave();
    EnterAt(Vec3(0.f));
    EXPECT_EQ(m_Player.m_CurrLuggageId, id); // a zone without owner still hands luggage out
}

TEST_F(PlayerZoneTest, AnAcceptingZoneEmptiesTheHandsAtOnceAndFliesThePieceToItsOwner)
{
    DropZone& zone = m_World.MakeZone(Vec3(0.f));
    RecordingOwner& owner = *PlayerWorld::OwnerOf(zone);
    const int id = m_World.MakePiece();
    // Fills the hands directly, without a zone, so that the entry below starts with a carried
    // piece.
    ASSERT_TRUE(m_Player.HoldLuggage(id));

    EnterAt(Vec3(0.f));
    EXPECT_FALSE(m_Player.IsHoldingALuggage());
    // No parent while in flight: the piece has left the hands, and the zone moves it through the
    // world by itself.
    EXPECT_EQ(HandsOf(id), nullptr);
    EXPECT_EQ(AnimState(), m_Player.m_IdleTrigger);
    EXPECT_TRUE(zone.m_IsDropping);
    EXPECT_EQ(m_Player.GetCurrentDropZone(), &owner.GetEntity());

    // Leaving keeps the last drop target, where earned gold will fly from.
    Leave();
    // With the frame of Leave this makes six frames, 0.75 s against a flight of 0.5 s, which
    // leaves room for the hand-over that comes a frame after the landing.
    m_World.Tick(5);
    EXPECT_EQ(m_Player.GetCurrentDropZone(), &owner.GetEntity());
    EXPECT_EQ(owner.m_Given, std::vector<int>{id});
    EXPECT_EQ(m_World.PieceEntity(id).GetPosition(), owner.m_Dest->GetPosition());
}

TEST_F(PlayerZoneTest, ACarryingAvatarAtARefusingZoneKeepsItsPieceAndTakesNothing)
{
    DropZone& zone = m_World.MakeZone(Vec3(0.f));
    const int own = m_World.MakePiece();
    const int carried = m_World.MakePiece();
    zone.SetLuggageHolded(own);
    // The owner accepts by default, so the refusal comes from the zone's own piece. Full hands in
    // turn rule out taking that piece, and neither side changes.
    ASSERT_TRUE(m_Player.HoldLuggage(carried));

    EnterAt(Vec3(0.f));
    EXPECT_EQ(m_Player.m_CurrLuggageId, carried);
    EXPECT_EQ(HandsOf(carried), m_Player.m_LuggageHoldingPoint.Get());
    EXPECT_TRUE(zone.HasLuggage());
    EXPECT_EQ(zone.m_LuggageId, own);
    EXPECT_FALSE(zone.m_IsDropping);
}

// Empty hands that cannot hold the zone's piece leave it where it is, for a later try: taking it
// first and failing to hold it would lose it for good.
TEST_F(PlayerZoneTest, HandsThatCannotHoldThePieceLeaveItInTheZone)
{
    DropZone& zone = m_World.MakeZone(Vec3(0.f));
    const int id = m_World.MakePiece();
    zone.SetLuggageHolded(id);
    engine::Entity* hands = m_Player.m_LuggageHoldingPoint.Get();
    // Without a holding point HoldLuggage has nowhere to attach a piece. The raw pointer above
    // keeps the entity so that it can be put back for the second try.
    m_Player.m_LuggageHoldingPoint.Reset();

    EnterAt(Vec3(0.f));
    EXPECT_FALSE(m_Player.IsHoldingALuggage());
    EXPECT_TRUE(zone.HasLuggage());
    EXPECT_EQ(zone.m_LuggageId, id);
    EXPECT_EQ(HandsOf(id), nullptr);

    m_Player.m_LuggageHoldingPoint = hands;
    Leave();
    EnterAt(Vec3(0.f));
    EXPECT_EQ(m_Player.m_CurrLuggageId, id);
    EXPECT_EQ(HandsOf(id), hands);
    EXPECT_FALSE(zone.HasLuggage());
}

TEST_F(PlayerZoneTest, HoldingTwiceKeepsTheFirstPieceAndDroppingTwiceFails)
{
    const int first = m_World.MakePiece();
    const int second = m_World.MakePiece();
    EXPECT_TRUE(m_Player.HoldLuggage(first));
    // A refused hold must leave the second piece unattached as well as keep the first id; both are
    // checked below.
    EXPECT_FALSE(m_Player.HoldLuggage(second));
    EXPECT_EQ(m_Player.m_CurrLuggageId, first);
    EXPECT_EQ(HandsOf(first), m_Player.m_LuggageHoldingPoint.Get());
    EXPECT_NE(HandsOf(second), m_Player.m_LuggageHoldingPoint.Get());

    // Read while the piece is still attached: dropping detaches it but must keep its world
    // position.
    const Vec3 where = m_World.PieceEntity(first).GetPosition();
    EXPECT_TRUE(m_Player.DropLuggage());
    EXPECT_EQ(HandsOf(first), nullptr);
    EXPECT_EQ(m_World.PieceEntity(first).GetPosition(), where);
    EXPECT_FALSE(m_Player.DropLuggage());
    EXPECT_EQ(m_Player.m_CurrLuggageId, -1);
}

TEST_F(PlayerZoneTest, ThePhasesThatKeepTheArrowFollowingItsTarget)
{
    struct PhaseCase
    {
        GamePhase m_Phase;
        bool m_IsPlaying;
    };
    // In order: UPGRADE keeps what GAME set, and what MAIN_MENU cleared.
    const std::vector<PhaseCase> cases = {{GamePhase::GAME, true},    {GamePhase::UPGRADE, true},
                                          {GamePhase::UNLOCK, false}, {GamePhase::UPGRADE, false},
                                          {GamePhase::GAME, true},    {GamePhase::MAIN_MENU, false}};
    // One avatar runs through the whole list, so an expected flag can depend on the case before
    // it: UPGRADE gives true after GAME but false after UNLOCK.
    for (const PhaseCase& each : cases)
    {
        m_Player.OnGamePhaseChanged(GamePhase::MAIN_MENU, each.m_Phase);
        EXPECT_EQ(m_Player.m_IsPlaying, each.m_IsPlaying) << GamePhaseName(each.m_Phase);
    }
}

TEST_F(PlayerZoneTest, TheArrowSitsNearerTowardsMinusZAndFartherTowardsPlusZ)
{
    struct ArrowCase
    {
        Vec3 m_Target;
        Vec3 m_ExpectedPivot;
    };
    engine::Entity& pivot = *m_Player.m_TutoArrowPivotTr;
    const float nearDist = m_Player.m_TutoArrowDistRange.x;
    const float farDist = m_Player.m_TutoArrowDistRange.y;
    // With equal distances the near, far and middle cases below could not be told apart.
    ASSERT_LT(nearDist, farDist);
    EXPECT_FALSE(pivot.IsActiveSelf());
    const Vec3 origin(1.f, 0.f, 2.f);
    m_Player.GetEntity().SetPosition(origin);
    // GAME sets the playing flag, so that the arrow follows its target in the frames below.
    m_Player.OnGamePhaseChanged(GamePhase::MAIN_MENU, GamePhase::GAME);
    engine::Entity& target = m_World.Scene().CreateEntity("Target");
    m_Player.SetArrowTutoTarget(&target);
    EXPECT_TRUE(pivot.IsActiveSelf());

    // The height of the target is ignored: the pivot stays at the avatar's height. Sideways the
    // distance is the middle of the range, so a range of 1 to 3 would put the pivot 2 units away.
    const std::vector<ArrowCase> cases = {
        {origin + Vec3(0.f, 3.f, 10.f), origin + Vec3(0.f, 0.f, farDist)},
        {origin + Vec3(0.f, -1.f, -10.f), origin + Vec3(0.f, 0.f, -nearDist)},
        {origin + Vec3(-7.f, 0.f, 0.f), origin + Vec3(-(nearDist + farDist) * 0.5f, 0.f, 0.f)},
    };
    for (const ArrowCase& each : cases)
    {
        target.SetPosition(each.m_Target);
        m_World.Tick();
        const Vec3 at = pivot.GetPosition();
        EXPECT_NEAR(at.x, each.m_ExpectedPivot.x, 1e-4f);
        EXPECT_NEAR(at.y, each.m_ExpectedPivot.y, 1e-4f);
        EXPECT_NEAR(at.z, each.m_ExpectedPivot.z, 1e-4f);
        const Vec3 facing = engine::Math::Forward(pivot.GetRotation());
        // Both vectors have length 1, so a dot product of 1 means that the arrow points along the
        // flat direction to its target.
        const Vec3 towards = engine::Math::Normalized(each.m_ExpectedPivot - origin);
        EXPECT_NEAR(glm::dot(facing, towards), 1.f, 1e-4f);
    }

    m_Player.SetArrowTutoTarget(nullptr);
    EXPECT_FALSE(pivot.IsActiveSelf());
    EXPECT_EQ(m_Player.GetArrowTutoTarget(), nullptr);
}

TEST_F(PlayerZoneTest, TheLastTutorialStepRemovesTheArrow)
{
    engine::Entity& target = m_World.Scene().CreateEntity("Target");
    auto tuto = std::make_shared<TutoData>();
    tuto->m_CharaKey = "Tuto_Arrow";
    TutoData::TutoStep step;
    step.m_Step = TutoData::Step::GET_LUGGAGE;
    // A single step, so completing it also ends the tutorial, and that is what clears the arrow's
    // target.
    tuto->m_TutoSteps = {step};
    m_World.m_Tuto->m_TutoList = {tuto};
    ASSERT_TRUE(m_World.m_Tuto->MustUseTuto({}));
    m_Player.SetArrowTutoTarget(&target);

    m_World.m_Tuto->EnterZone("ConveyorOK"); // not this step's zone
    EXPECT_EQ(m_Player.GetArrowTutoTarget(), &target);
    m_World.m_Tuto->EnterZone("Line");
    EXPECT_EQ(m_Player.GetArrowTutoTarget(), nullptr);
    EXPECT_FALSE(m_Player.m_TutoArrowPivotTr->IsActiveSelf());
}

} // namespace
