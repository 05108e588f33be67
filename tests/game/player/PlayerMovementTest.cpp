/*
 * Plays the game scene frame by frame and checks when the joystick moves the avatar, how fast, and
 * what stops it. SetUp loads the scene and fetches the player, its body and the joystick;
 * PlayTheDay then taps through the menus to the GAME phase, and Push and Release act as the
 * finger. Input set between ticks takes effect through the following ticks, so the helpers tick
 * after each change. The later tests cover the game phases, presses that meet the interface, the
 * solids of the full airport and the tutorial's first pick-up.
 */
#include "../core/GameSceneRig.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/CustomPackages/VisualJoystick.h"
#include "game/GameTypes.h"
#include "game/core/FSMManager.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJLine.h"
#include "game/player/Player.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoManager.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/ProgressionView.h"
#include "game/ui/StartDayView.h"

#include <gtest/gtest.h>

#include <string>

#include <functional>

#include <vector>

namespace
{

using bagcheck_test::GameSceneRig;
using engine::Vec2;
using engine::Vec3;

constexpr float c_Frame = 0.02f; // one physics step a frame
const Vec2 c_Screen{1080.f, 1920.f};

// The real game scene with the avatar in it (added from its template when the scene does not hold one
// yet), steered through the joystick of the rule bar with presses as a person makes them.
class PlayerMovementTest : public testing::Test
{
protected:
    PlayerMovementTest() : m_Library(BAGCHECK_CONTENT_DIR, m_Types)
    {
        RegisterGameTypes(m_Types);
        m_Rig.Scene().GetInput().SetScreenSize(c_Screen);
        // The callback is registered here but needed by LoadGameNow in SetUp. A scene that already
        // holds a Player is left alone, which avoids a second avatar.
        m_Rig.SetAfterBuild(
            [this](engine::Scene& _Scene)
            {
                if (_Scene.FindObjectOfType<Player>())
                    return;
                engine::ContentError error;
                const engine::Prefab avatar = m_Library.LoadTemplate("prefabs/player/Player", error);
                // A fatal assertion returns from this lambda alone; a missing avatar then also
                // fails the null check in SetUp.
                ASSERT_TRUE(avatar) << error.ToString();
                avatar.Instantiate(_Scene);
            });
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_Rig.LoadGameNow());
        m_Rig.Tick(c_Frame);
        m_Player = Player::Instance();
        ASSERT_NE(m_Player, nullptr);
        m_Body = m_Player->m_RigidBody.Get();
        ASSERT_NE(m_Body, nullptr);
        ASSERT_NE(ProgressionView::Instance(), nullptr);
        m_Joystick = ProgressionView::Instance()->m_Joystick.Get();
        ASSERT_NE(m_Joystick, nullptr);
    }

    // Waits at most 200 frames, 4 s at c_Frame, for a fade in either direction. A failed assertion
    // leaves this helper but not the test that called it.
    template <class T> void WaitForFade()
    {
        for (int i = 0; i < 200 && T::Instance()->IsInTransition(); ++i)
            m_Rig.Tick(c_Frame);
        ASSERT_FALSE(T::Instance()->IsInTransition());
    }

    // Screen pixels of a point of the joystick's canvas.
    Vec2 ToScreen(Vec2 _Canvas) const
    {
        return m_Joystick->m_ContainerTr->GetCanvas()->CanvasToScreen(_Canvas);
    }
    Vec2 JoystickRest() const { return m_Joystick->m_ContainerTr->GetCanvasRect().GetCenter(); }

    // Takes the first Button found under the view and answers in canvas units, so callers must
    // pass the result through ToScreen before using it as a pointer position. Half the button's
    // size comes back through _HalfSize.
    template <class T> Vec2 ButtonCentreOf(Vec2& _HalfSize) const
    {
        const auto* button = T::Instance()->GetEntity().template GetComponentInChildren<engine::Button>();
        const auto* rect = button->GetEntity().template GetComponent<engine::RectTransform>();
        _HalfSize = rect->GetCanvasRect().GetSize() * 0.5f;
        return rect->GetCanvasRect().GetCenter();
    }

    // Press and release fall in separate frames, so the interface sees the button held for one
    // frame before it is let go.
    template <class T> void Tap()
    {
        Vec2 half;
        const Vec2 point = ToScreen(ButtonCentreOf<T>(half));
        engine::Input& input = m_Rig.Scene().GetInput();
        input.PressPrimary(point);
        m_Rig.Tick(c_Frame);
        input.ReleasePrimary(point);
        m_Rig.Tick(c_Frame);
    }

    // Through the main menu and the start-of-day card, to the rule bar with its joystick.
    void PlayTheDay()
    {
        // The start-of-day card is waited for twice: once to fade in before its tap and once to
        // fade out after it. The rule bar must have settled too before the joystick is used.
        WaitForFade<MainMenuView>();
        Tap<MainMenuView>();
        ASSERT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::GAME);
        WaitForFade<StartDayView>();
        Tap<StartDayView>();
        WaitForFade<StartDayView>();
        WaitForFade<ProgressionView>();
    }

    // A press on the joystick's rest position, then the finger pulled _Deflection of its reach along
    // _Direction, held for _Frames.
    void Push(Vec2 _Direction, float _Deflection, int _Frames = 3)
    {
        // The rest position is read once, before the press, so the press and the pull are measured
        // from the same point. A _Deflection of 0.21 moves the finger 0.21 of m_Amplitude. The
        // finger stays down on return; call Release to end the push.
        const Vec2 rest = JoystickRest();
        engine::Input& input = m_Rig.Scene().GetInput();
        input.PressPrimary(ToScreen(rest));
        m_Rig.Tick(c_Frame);
        input.MovePointer(ToScreen(rest + _Direction * (m_Joystick->m_Amplitude * _Deflection)));
        m_Rig.Tick(c_Frame, _Frames);
    }
    void Release()
    {
        m_Rig.Scene().GetInput().ReleasePrimary(m_Rig.Scene().GetInput().GetPointerPosition());
        m_Rig.Tick(c_Frame, 2);
    }

    // Members are built in this order, and m_Library is constructed from m_Types, so the registry
    // must stay declared first.
    engine::TypeRegistry m_Types;
    engine::ContentLibrary m_Library;
    GameSceneRig m_Rig;
    // These three are looked up in the loaded scene by SetUp and are null until then.
    Player* m_Player = nullptr;
    engine::Rigidbody* m_Body = nullptr;
    VisualJoystick* m_Joystick = nullptr;
};

TEST_F(PlayerMovementTest, TheAvatarWalksOnlyPastTheThresholdAtItsDeflectionOfTheSpeed)
{
    PlayTheDay();
    struct PushCase
    {
        Vec2 m_Direction;
        float m_Deflection;
        bool m_Walks;
    };
    // The pair 0.2 and 0.21 pins the threshold: a deflection of exactly 0.2 does not walk. The
    // other rows check that the remaining directions follow the same rule.
    const std::vector<PushCase> cases = {
        {{1.f, 0.f}, 0.2f, false}, {{1.f, 0.f}, 0.21f, true},  {{0.f, 1.f}, 0.21f, true},
        {{-1.f, 0.f}, 1.f, true},  {{0.f, -1.f}, 0.1f, false}, {{0.f, -1.f}, 0.6f, true},
    };
    for (const PushCase& each : cases)
    {
        Push(each.m_Direction, each.m_Deflection);
        const Vec2 read = m_Joystick->GetJoystickPosition();
        ASSERT_NEAR(glm::length(read), each.m_Deflection, 1e-5f);
        // Push has already run its frames, so this measures one frame of steady walking rather
        // than the start of it.
        const Vec3 start = m_Player->GetEntity().GetPosition();
        m_Rig.Tick(c_Frame);
        const Vec3 moved = m_Player->GetEntity().GetPosition() - start;
        EXPECT_EQ(m_Player->IsWalking(), each.m_Walks) << each.m_Deflection;
        if (each.m_Walks)
        {
            // The joystick's y becomes world z, and its length is kept, so it scales the speed: a
            // push of 0.6 along (0, -1) should give a velocity of (0, 0, -0.6 * m_Speed), and 0.02
            // times that as the frame's movement.
            const Vec3 expected = Vec3(read.x, 0.f, read.y) * m_Player->m_Speed;
            EXPECT_NEAR(glm::length(m_Body->m_Velocity - expected), 0.f, 1e-4f) << each.m_Deflection;
            EXPECT_NEAR(glm::length(moved - expected * c_Frame), 0.f, 1e-4f) << each.m_Deflection;
            const Vec3 facing = engine::Math::Forward(m_Player->GetEntity().GetRotation());
            EXPECT_NEAR(glm::dot(facing, engine::Math::Normalized(expected)), 1.f, 1e-4f);
        }
        else
        {
            EXPECT_EQ(m_Body->m_Velocity, Vec3(0.f)) << each.m_Deflection;
            EXPECT_EQ(moved, Vec3(0.f)) << each.m_Deflection;
        }
        Release();
        EXPECT_FALSE(m_Player->IsWalking());
        EXPECT_EQ(m_Body->m_Velocity, Vec3(0.f));
    }
}

TEST_F(PlayerMovementTest, TheMainMenuKeepsTheAvatarStillEvenWithNothingOnScreen)
{
    ASSERT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::MAIN_MENU);
    WaitForFade<MainMenuView>();
    // Hiding the menu removes the interface from under the finger, which leaves the MAIN_MENU
    // phase as the reason for standing still.
    MainMenuView::Instance()->Hide();
    WaitForFade<MainMenuView>();
    const Vec3 start = m_Player->GetEntity().GetPosition();
    Push({1.f, 0.f}, 1.f, 10);
    // Proves that the push reached the joystick; otherwise an ignored press would pass the checks
    // below.
    ASSERT_NEAR(m_Joystick->GetJoystickPosition().x, 1.f, 1e-5f);
    EXPECT_FALSE(m_Player->IsWalking());
    EXPECT_EQ(m_Body->m_Velocity, Vec3(0.f));
    EXPECT_EQ(m_Player->GetEntity().GetPosition(), start);
}

TEST_F(PlayerMovementTest, UpgradeLetsTheAvatarWalkAndUnlockStopsIt)
{
    PlayTheDay();
    FSMManager::Instance()->ChangePhase(GamePhase::UPGRADE);
    Push({1.f, 0.f}, 1.f);
    EXPECT_TRUE(m_Player->IsWalking());
    EXPECT_NEAR(m_Body->m_Velocity.x, m_Player->m_Speed, 1e-4f);

    // The finger is still down from the push above, so the stop comes from the change of phase and
    // not from a release.
    FSMManager::Instance()->ChangePhase(GamePhase::UNLOCK);
    m_Rig.Tick(c_Frame);
    EXPECT_FALSE(m_Player->IsWalking());
    EXPECT_EQ(m_Body->m_Velocity, Vec3(0.f));
}

TEST_F(PlayerMovementTest, APressThatBeginsOnAButtonNeverStartsAWalk)
{
    WaitForFade<MainMenuView>();
    Tap<MainMenuView>();
    WaitForFade<StartDayView>();
    ASSERT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::GAME);

    // The finger stays on the start-of-day card's button while the joystick reads a full push.
    Vec2 half;
    const Vec2 centre = ButtonCentreOf<StartDayView>(half);
    const float reach = m_Joystick->m_Amplitude;
    // The finger will travel 0.3 of the reach sideways from the button's centre, so half the
    // button's width must exceed that for it to stay on the button.
    ASSERT_GT(half.x, 0.3f * reach) << "the button is too narrow for this test";
    const Vec3 start = m_Player->GetEntity().GetPosition();
    engine::Input& input = m_Rig.Scene().GetInput();
    input.PressPrimary(ToScreen(centre));
    m_Rig.Tick(c_Frame);
    input.MovePointer(ToScreen(centre + Vec2(0.3f * reach, 0.f)));
    m_Rig.Tick(c_Frame, 10);
    // A reading above 0.25 is past the 0.2 threshold, so a press begun elsewhere would have
    // walked; where this one began is what holds the avatar.
    ASSERT_GT(glm::length(m_Joystick->GetJoystickPosition()), 0.25f);
    EXPECT_FALSE(m_Player->IsWalking());
    EXPECT_EQ(m_Body->m_Velocity, Vec3(0.f));
    EXPECT_EQ(m_Player->GetEntity().GetPosition(), start);
}

TEST_F(PlayerMovementTest, AWalkGoesOnUnderTheInterface)
{
    PlayTheDay();
    Push({1.f, 0.f}, 1.f);
    ASSERT_TRUE(m_Player->IsWalking());
    // The start-of-day card comes back over the finger; the walk goes on.
    StartDayView::Instance()->Show();
    WaitForFade<StartDayView>();
    ASSERT_TRUE(Player::IsPointerOverUIObject());
    // Still steered: the finger turns the walk towards -z over the card.
    m_Rig.Scene().GetInput().MovePointer(ToScreen(JoystickRest() + Vec2(0.f, -m_Joystick->m_Amplitude)));
    m_Rig.Tick(c_Frame, 2);
    ASSERT_TRUE(Player::IsPointerOverUIObject());
    EXPECT_TRUE(m_Player->IsWalking());
    // The x speed from the first push must be gone: this shows that the walk follows the finger
    // over the card instead of carrying on with its old velocity.
    EXPECT_NEAR(m_Body->m_Velocity.x, 0.f, 1e-4f);
    EXPECT_NEAR(m_Body->m_Velocity.z, -m_Player->m_Speed, 1e-4f);
}

// The airport at its top level, whose model holds every machine.
class PlayerMovementInFullAirportTest : public PlayerMovementTest
{
protected:
    // Runs before SetUp loads the scene, so the level is already in the store when the airport is
    // built.
    PlayerMovementInFullAirportTest() { m_Rig.Store().SetInt("AirportLvl", 6); }
};

// Ten seconds of walking against each side from the starting spot: the hall's walls, the counters and
// the machines stop the avatar where their solids begin.
TEST_F(PlayerMovementInFullAirportTest, TheHallAndItsMachinesHoldTheAvatar)
{
    struct WallCase
    {
        std::string m_Name;
        Vec2 m_Direction;
        std::function<bool(Vec3)> m_Held;
        float m_StartX = 1.75f; // where the avatar starts the day
    };
    // Each range has two ends: one shows that the avatar really walked up to the solid, the other
    // that it stopped at least 0.4 short of its edge. For the east wall that means x between 19
    // and 21.1. The last row starts at x = -2 to meet the counter beside the desk.
    const std::vector<WallCase> cases = {
        {"east wall", {1.f, 0.f}, [](Vec3 _At) { return _At.x > 19.f && _At.x < 21.5f - 0.4f; }},
        {"west wall", {-1.f, 0.f}, [](Vec3 _At) { return _At.x < -7.f && _At.x > -9.f + 0.4f; }},
        {"weapon scanner", {0.f, 1.f}, [](Vec3 _At) { return _At.z > 10.f && _At.z < 11.25f - 0.4f; }},
        {"line 0's desk", {0.f, -1.f}, [](Vec3 _At) { return _At.z < 2.f && _At.z > 0.5f + 0.4f; }},
        {"counter line", {0.f, -1.f}, [](Vec3 _At) { return _At.z < 1.1f && _At.z > 0.5f + 0.4f; }, -2.f},
    };
    PlayTheDay();
    const Vec3 start = m_Player->GetEntity().GetPosition();
    for (const WallCase& each : cases)
    {
        SCOPED_TRACE(each.m_Name);
        // Each case starts afresh from the day's first y and z, so where the previous wall stopped
        // the avatar has no influence.
        m_Player->GetEntity().SetPosition(Vec3(each.m_StartX, start.y, start.z));
        Push(each.m_Direction, 1.f, 600);
        const Vec3 at = m_Player->GetEntity().GetPosition();
        // Lifts the finger so that the next case's Push begins with a new press; the position was
        // read before this.
        Release();
        EXPECT_TRUE(each.m_Held(at)) << at.x << ", " << at.z;
    }
}

} // namespace

namespace
{

TEST_F(PlayerMovementTest, TakingLineZerosPieceDuringTheTutorialPassesItsStep)
{
    PlayTheDay();
    TutoManager& tuto = *TutoManager::Instance();
    ASSERT_TRUE(tuto.IsTutoOnGoing());
    ASSERT_EQ(tuto.GetCurrentStep(), 0);
    PNJLine* line = LineManager::Instance()->GetLine(0);
    ASSERT_NE(line, nullptr);
    DropZone* zone = line->m_DropZone.Get();
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(zone->GetEntity().IsActiveInHierarchy());
    ASSERT_TRUE(zone->CanTakeLuggage());
    const int id = 0;
    // The piece is put straight into the zone, so the test need not wait for a passenger to bring
    // it.
    zone->SetLuggageHolded(id);

    // Placing the avatar on the zone replaces the walk there; the single tick that follows must do
    // the pick-up and advance the tutorial from step 0 to 1.
    m_Player->GetEntity().SetPosition(zone->GetEntity().GetPosition());
    m_Rig.Tick(c_Frame);
    EXPECT_EQ(m_Player->m_CurrLuggageId, id);
    EXPECT_FALSE(zone->HasLuggage());
    EXPECT_EQ(tuto.GetCurrentStep(), 1);
    // The line's highlight is off again: it neither takes nor gives until its next step.
    EXPECT_FALSE(zone->CanTakeLuggage());
}

} // namespace
