/*
 * Checks a camera that follows a target in play and moves to other views for two upgrade states.
 * In play the position is the target's plus a held offset, and it is this offset that eases
 * towards the play offset; in the upgrade states the camera's own position eases to the goal.
 * SetTarget and a gradual return to play both take the offset afresh from where the camera stands,
 * so the order of creation, target and state change decides where an easing begins. Most tests
 * call Make first, then tick and compare with hand-computed steps.
 */
#include "game/fx/MainCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using engine::Math;
using engine::Quat;
using engine::Vec3;

void ExpectNear(Vec3 _Actual, Vec3 _Expected, const std::string& _What)
{
    EXPECT_NEAR(glm::length(_Actual - _Expected), 0.f, 1e-4f)
        << _What << ": " << _Actual.x << ", " << _Actual.y << ", " << _Actual.z;
}

class MainCameraTest : public testing::Test
{
protected:
    // With the default factor of 2.5 one frame covers 0.1 * 2.5 = 0.25 of the remaining way.
    static constexpr float c_Frame = 0.1f;

    // A camera placed at c_Placed, created in one build with the avatar, which makes itself the target
    // before the camera's creation step when _TargetFirst.
    MainCamera& Make(bool _TargetFirst, float _LerpFactor = 2.5f)
    {
        m_Target = &m_Scene.CreateEntity("Avatar");
        m_Target->SetPosition(c_Avatar);
        engine::Entity& entity = m_Scene.CreateEntity("Camera");
        entity.SetPosition(c_Placed);
        // The components are added inside a build so that the creation step, which copies
        // m_InGameOffset into m_PosOffset, runs with the values set here.
        m_Scene.BeginBuild();
        entity.AddComponent<engine::Camera>();
        MainCamera& camera = entity.AddComponent<MainCamera>();
        camera.m_LerpFactor = _LerpFactor;
        camera.m_InGameOffset = Vec3(0.f, 10.f, -6.f);
        camera.m_InGameRot = Vec3(50.f, 0.f, 0.f);
        camera.m_UpgradeLinesOffset = Vec3(0.f, 14.f, -4.f);
        camera.m_UpgradeLinesRot = Vec3(70.f, 0.f, 0.f);
        camera.m_UpgradeAirportPos = Vec3(6.f, 26.f, -8.f);
        camera.m_UpgradeAirportRot = Vec3(60.f, 10.f, 0.f);
        m_Scene.EndBuild();
        // Runs after EndBuild, so SetTarget replaces the play offset taken at creation with the
        // layout's: (2, 12, -3) - (2, 0, 5) = (0, 12, -8). Without it the camera has no target at
        // all.
        if (_TargetFirst)
            camera.SetTarget(m_Target);
        m_Camera = &camera;
        return camera;
    }
    void Tick(int _Frames = 1)
    {
        for (int i = 0; i < _Frames; ++i)
            m_Scene.Tick(c_Frame);
    }
    Vec3 Position() const { return m_Camera->GetEntity().GetPosition(); }
    // Angle in degrees between the camera's rotation and the given Euler angles; 0 means the same
    // orientation. Like Position, it needs m_Camera, which is null until a test has set it.
    float AngleTo(Vec3 _Rot) const
    {
        return Math::Angle(m_Camera->GetEntity().GetRotation(), Math::Euler(_Rot));
    }

    static constexpr Vec3 c_Avatar{2.f, 0.f, 5.f};
    static constexpr Vec3 c_Placed{2.f, 12.f, -3.f};
    engine::Scene m_Scene;
    engine::Entity* m_Target = nullptr;
    MainCamera* m_Camera = nullptr;
};

TEST_F(MainCameraTest, CreatedItTakesThePlayOffsetAndOrientation)
{
    // No target is set, since SetTarget would overwrite the offset this test looks at.
    MainCamera& camera = Make(false);
    EXPECT_EQ(camera.m_PosOffset, camera.m_InGameOffset);
    EXPECT_EQ(camera.GetCameraState(), CameraState::IN_GAME);
    EXPECT_NEAR(AngleTo(camera.m_InGameRot), 0.f, 1e-3f);
}

// Roll first, then pitch, then yaw, about the world's axes: yaw 90 with roll 90 looks along +X with
// its right side up; other orders would look along +Y or lie on their side.
TEST_F(MainCameraTest, AnglesTurnAboutZThenXThenY)
{
    MainCamera& camera = Make(false);
    camera.m_InGameRot = Vec3(0.f, 90.f, 90.f);
    // Creation has already applied the earlier angles, so Awake is run again to take up the new
    // ones. The roll carries the right axis from +X to +Y, and the yaw about Y then leaves it
    // there while turning forward from +Z to +X.
    camera.Awake();
    ExpectNear(camera.GetEntity().GetForward(), Vec3(1.f, 0.f, 0.f), "forward");
    ExpectNear(camera.GetEntity().GetRight(), Vec3(0.f, 1.f, 0.f), "right");
}

TEST_F(MainCameraTest, PlayBeginsFromTheSceneLayoutAndEasesToThePlayOffset)
{
    Make(true);
    // The avatar's SetTarget came after the camera's creation: the offset is the scene's layout.
    EXPECT_EQ(m_Camera->m_PosOffset, c_Placed - c_Avatar);
    Tick();
    // One frame: a = 0.1 * 2.5 = 0.25 of the way from the layout offset to the play offset.
    const Vec3 offset = (c_Placed - c_Avatar) + (m_Camera->m_InGameOffset - (c_Placed - c_Avatar)) * 0.25f;
    // In numbers, (0, 12, -8) moves a quarter of the way to (0, 10, -6), giving (0, 11.5, -7.5)
    // and a position of (2, 11.5, -2.5).
    ExpectNear(m_Camera->m_PosOffset, offset, "offset");
    ExpectNear(Position(), c_Avatar + offset, "position");
}

TEST_F(MainCameraTest, PlayBeginsAtThePlayOffsetWhenTheTargetCameFirst)
{
    // Built by hand because Make sets the target last, and this test needs the creation step to
    // come after it.
    engine::Entity& avatar = m_Scene.CreateEntity("Early");
    avatar.SetPosition(c_Avatar);
    engine::Entity& entity = m_Scene.CreateEntity("Camera");
    entity.SetPosition(c_Placed);
    MainCamera& camera = entity.AddComponent<MainCamera>();
    camera.SetTarget(&avatar);
    // Awake puts m_InGameOffset back over the offset SetTarget has just recorded, so the next
    // frame eases from the play offset to itself and shows no movement.
    camera.Awake(); // as when the camera is created after the avatar set its target
    m_Camera = &camera;
    Tick();
    ExpectNear(Position(), c_Avatar + camera.m_InGameOffset, "position");
}

TEST_F(MainCameraTest, InPlayItStaysRigidlyOnAMovingTarget)
{
    Make(true);
    // After 40 frames 0.75^40, about 0.00001, of the first 2.83 units is left, which is below the
    // tolerance of ExpectNear.
    Tick(40);
    ExpectNear(Position(), c_Avatar + m_Camera->m_InGameOffset, "settled");
    m_Target->SetPosition(c_Avatar + Vec3(3.f, 0.f, 1.f));
    Tick();
    // One frame is enough because only the offset is eased. Easing the position instead would
    // leave the camera trailing behind the target.
    ExpectNear(Position(), c_Avatar + Vec3(3.f, 0.f, 1.f) + m_Camera->m_InGameOffset, "moved with it");
}

struct StateCase
{
    const char* m_Name;
    CameraState m_State;
};

class MainCameraStates : public MainCameraTest, public testing::WithParamInterface<StateCase>
{
protected:
    // Where the state under test should end up. The airport view is a fixed place in the world,
    // while the other two move with the target.
    Vec3 GoalPosition() const
    {
        switch (GetParam().m_State)
        {
        case CameraState::UPGRADE_AIRPORT:
            return m_Camera->m_UpgradeAirportPos;
        case CameraState::UPGRADE_LINES:
            return m_Target->GetPosition() + m_Camera->m_UpgradeLinesOffset;
        case CameraState::IN_GAME:
            return m_Target->GetPosition() + m_Camera->m_InGameOffset;
        }
        // Reached only by a value that is none of the three states.
        return {};
    }
    Vec3 GoalRot() const
    {
        switch (GetParam().m_State)
        {
        case CameraState::UPGRADE_AIRPORT:
            return m_Camera->m_UpgradeAirportRot;
        case CameraState::UPGRADE_LINES:
            return m_Camera->m_UpgradeLinesRot;
        case CameraState::IN_GAME:
            return m_Camera->m_InGameRot;
        }
        return {};
    }
};

TEST_P(MainCameraStates, AFactorOfOneOrMoreReachesTheGoalInOneFrame)
{
    // The share is 0.1 * 25 = 2.5 here, so it has to be limited to 1; applied as it is, it would
    // carry the camera past the goal.
    Make(true, 25.f);
    Tick();
    m_Camera->GetEntity().SetPositionAndRotation(Vec3(-20.f, 3.f, 40.f), Math::Euler(Vec3(0.f, 170.f, 30.f)));
    m_Camera->ChangeState(GetParam().m_State, false);
    Tick();
    ExpectNear(Position(), GoalPosition(), "position");
    EXPECT_NEAR(AngleTo(GoalRot()), 0.f, 1e-2f);
}

TEST_P(MainCameraStates, EachFrameCoversTheSameShareOfWhatIsLeft)
{
    Make(true, 5.f); // a = 0.5 a frame
    Tick(30);
    // Away from every state's goal.
    m_Camera->GetEntity().SetPositionAndRotation(Vec3(-20.f, 3.f, 40.f), Math::Euler(Vec3(0.f, 90.f, 0.f)));
    // In play the position is rebuilt from the target and m_PosOffset, so moving the entity alone
    // would be undone by the next frame. The offset is set to match the new place, (-20, 3, 40) -
    // (2, 0, 5) = (-22, 3, 35).
    if (GetParam().m_State == CameraState::IN_GAME)
        m_Camera->m_PosOffset = Position() - m_Target->GetPosition();
    else
        m_Camera->ChangeState(GetParam().m_State, false);
    const Vec3 start = Position();
    const float angle = AngleTo(GoalRot());
    Tick();
    // For the airport view the halfway point between (-20, 3, 40) and (6, 26, -8) is (-7, 14.5,
    // 16).
    ExpectNear(Position(), start + (GoalPosition() - start) * 0.5f, "position");
    // Normalised interpolation halves the turn only roughly; it must be well on its way, not there.
    EXPECT_GT(AngleTo(GoalRot()), angle * 0.3f);
    EXPECT_LT(AngleTo(GoalRot()), angle * 0.7f);
}

INSTANTIATE_TEST_SUITE_P(MainCamera, MainCameraStates,
                         testing::Values(StateCase{"InGame", CameraState::IN_GAME},
                                         StateCase{"UpgradeLines", CameraState::UPGRADE_LINES},
                                         StateCase{"UpgradeAirport", CameraState::UPGRADE_AIRPORT}),
                         [](const testing::TestParamInfo<StateCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

TEST_F(MainCameraTest, ImmediateChangesJumpToTheStatesView)
{
    Make(true);
    Tick();
    // No tick follows the immediate changes in this test, so the view must be in place when
    // ChangeState returns.
    m_Camera->ChangeState(CameraState::UPGRADE_AIRPORT, true);
    EXPECT_EQ(Position(), m_Camera->m_UpgradeAirportPos);
    EXPECT_NEAR(AngleTo(m_Camera->m_UpgradeAirportRot), 0.f, 1e-3f);

    m_Camera->ChangeState(CameraState::UPGRADE_LINES, true);
    ExpectNear(Position(), c_Avatar + m_Camera->m_UpgradeLinesOffset, "lines");
    EXPECT_NEAR(AngleTo(m_Camera->m_UpgradeLinesRot), 0.f, 1e-3f);

    // An immediate return to play uses the held offset as it stands, neither the play offset nor
    // one measured from the camera: (2, 0, 5) + (1, 2, 3) = (3, 2, 8).
    m_Camera->m_PosOffset = Vec3(1.f, 2.f, 3.f);
    m_Camera->ChangeState(CameraState::IN_GAME, true);
    ExpectNear(Position(), c_Avatar + Vec3(1.f, 2.f, 3.f), "in game, with the offset it holds");
    EXPECT_NEAR(AngleTo(m_Camera->m_InGameRot), 0.f, 1e-3f);
}

TEST_F(MainCameraTest, LeavingTheDeskSetViewFollowsOnFromWhereTheCameraIs)
{
    Make(true);
    Tick(30);
    m_Camera->ChangeState(CameraState::UPGRADE_LINES, true);
    const Vec3 framed = Position();
    m_Camera->ChangeState(CameraState::IN_GAME, false);
    EXPECT_EQ(Position(), framed) << "no jump in the frame of the change";
    // A gradual return measures the offset from the camera's present place, here (0, 14, -4),
    // which is what prevents a jump. One frame later it is (0, 13, -4.5).
    EXPECT_EQ(m_Camera->m_PosOffset, framed - c_Avatar);
    Tick();
    const Vec3 offset = (framed - c_Avatar) + (m_Camera->m_InGameOffset - (framed - c_Avatar)) * 0.25f;
    ExpectNear(Position(), c_Avatar + offset, "one frame on");
    Tick(60);
    ExpectNear(Position(), c_Avatar + m_Camera->m_InGameOffset, "settled");
}

TEST_F(MainCameraTest, ANewTargetIsFollowedFromTheCurrentOffset)
{
    Make(true);
    Tick(30);
    engine::Entity& spot = m_Scene.CreateEntity("Spot");
    spot.SetPosition(Vec3(16.f, 0.f, 12.f));
    const Vec3 at = Position();
    m_Camera->SetTarget(&spot);
    EXPECT_EQ(m_Camera->GetTarget(), &spot);
    // The offset absorbs the change of target, so the camera does not jump. It becomes about (-14,
    // 10, -13) and then eases to the play offset like any other.
    EXPECT_EQ(m_Camera->m_PosOffset, at - spot.GetPosition());
    Tick(60);
    ExpectNear(Position(), spot.GetPosition() + m_Camera->m_InGameOffset, "on the spot");
}

TEST_F(MainCameraTest, WithoutATargetItHoldsItsPlace)
{
    // The avatar exists but is never handed to the camera. Both views tried here are relative to a
    // target, so even the immediate change must leave the position alone.
    Make(false);
    Tick(3);
    ExpectNear(Position(), c_Placed, "position");
    m_Camera->ChangeState(CameraState::UPGRADE_LINES, true);
    Tick();
    ExpectNear(Position(), c_Placed, "framing nothing");
}

} // namespace
