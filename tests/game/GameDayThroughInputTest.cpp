#include "core/GameSceneRig.h"

#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/CustomPackages/VisualJoystick.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/LuggageManager.h"
#include "game/luggage/RuleCheck.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJLine.h"
#include "game/player/Player.h"
#include "game/stations/ConveyorBelt.h"
#include "game/stations/DisplayDestination.h"
#include "game/stations/DropZone.h"
#include "game/stations/IDropTarget.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/ProgressionView.h"
#include "game/ui/StartDayView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using bagcheck_test::GameSceneRig;
using engine::Vec2;
using engine::Vec3;
using Result = LuggageManager::LuggageResult;

constexpr float c_Frame = 1.f / 60.f;
const Vec2 c_Screen{1080.f, 1920.f};
// Ten seconds of walking or waiting; the longest leg, across the hall, takes about four.
constexpr int c_MaxFramesPerLeg = 600;
// How far in front of a zone the avatar stops to wait, and how close to a point counts as there.
constexpr float c_ApproachDistance = 2.5f;
constexpr float c_ArrivalRadius = 0.3f;

Vec2 Ground(const Vec3& _Position)
{
    return {_Position.x, _Position.z};
}

// An ordinary day of three passengers, played only through the input a person gives: taps on the
// buttons and the joystick of the rule bar. The test reads the game's state to choose where to walk.
class GameDayThroughInputTest : public testing::Test
{
protected:
    GameDayThroughInputTest()
    {
        m_Rig.Store().SetInt("Tuto_Chara_Shape", 1);
        m_Rig.Store().SetInt("NbRankInLine_0", 3);
        // The airport level that brings the destination display.
        m_Rig.Store().SetInt("AirportLvl", 1);
        m_Rig.Scene().GetInput().SetScreenSize(c_Screen);
        m_Results = LuggageManager::onLuggageSend.Subscribe([this](int _Id, int, Result _Result)
                                                            { m_Verdicts.emplace_back(_Id, _Result); });
    }
    ~GameDayThroughInputTest() override { LuggageManager::onLuggageSend.Unsubscribe(m_Results); }

    void Tick() { m_Rig.Tick(c_Frame); }

    bool WaitUntil(const std::function<bool()>& _Done)
    {
        for (int i = 0; i < c_MaxFramesPerLeg && !_Done(); ++i)
            Tick();
        return _Done();
    }

    template <class T> void WaitForFade()
    {
        ASSERT_TRUE(WaitUntil([] { return !T::Instance()->IsInTransition(); })) << engine::TypeNameOf<T>();
    }

    template <class T> void Tap()
    {
        const auto* button = T::Instance()->GetEntity().template GetComponentInChildren<engine::Button>();
        ASSERT_NE(button, nullptr) << engine::TypeNameOf<T>();
        const auto* rect = button->GetEntity().template GetComponent<engine::RectTransform>();
        ASSERT_TRUE(rect && rect->GetCanvas());
        const Vec2 point = rect->GetCanvas()->CanvasToScreen(rect->GetCanvasRect().GetCenter());
        engine::Input& input = m_Rig.Scene().GetInput();
        input.PressPrimary(point);
        Tick();
        input.ReleasePrimary(point);
        Tick();
    }

    Vec2 AvatarGround() const { return Ground(Player::Instance()->GetEntity().GetPosition()); }

    // Holds the joystick pulled fully towards _Target, re-aimed every frame, until the avatar is there.
    bool WalkTo(Vec2 _Target)
    {
        const VisualJoystick& joystick = *ProgressionView::Instance()->m_Joystick;
        const engine::Canvas& canvas = *joystick.m_ContainerTr->GetCanvas();
        const Vec2 rest = joystick.m_ContainerTr->GetCanvasRect().GetCenter();
        engine::Input& input = m_Rig.Scene().GetInput();
        input.PressPrimary(canvas.CanvasToScreen(rest));
        Tick();
        bool arrived = false;
        for (int i = 0; i < c_MaxFramesPerLeg && !arrived; ++i)
        {
            const Vec2 towards = _Target - AvatarGround();
            arrived = glm::length(towards) < c_ArrivalRadius;
            if (!arrived)
            {
                input.MovePointer(
                    canvas.CanvasToScreen(rest + glm::normalize(towards) * joystick.m_Amplitude));
                Tick();
            }
        }
        input.ReleasePrimary(input.GetPointerPosition());
        Tick();
        Tick();
        return arrived;
    }

    // Walks to the point in front of the zone's open side (_Side: +1 towards +z, -1 towards -z).
    bool WalkInFrontOf(const DropZone& _Zone, float _Side)
    {
        return WalkTo(Ground(_Zone.GetEntity().GetPosition()) + Vec2(0.f, _Side * c_ApproachDistance));
    }
    bool WalkInto(const DropZone& _Zone) { return WalkTo(Ground(_Zone.GetEntity().GetPosition())); }

    // The zone holds a piece at rest: at its give spot, or still at the owner's end of the put-down
    // flight when the owner had nothing to do with it (a display shows no piece without its kind).
    static bool OffersLuggage(const DropZone& _Zone)
    {
        if (!_Zone.GetEntity().IsActiveInHierarchy() || !_Zone.HasLuggage() || _Zone.m_IsDropping)
            return false;
        const Luggage* luggage = LuggageManager::Instance()->GetLuggage(_Zone.m_LuggageId);
        if (!luggage)
            return false;
        const Vec3 at = luggage->GetEntity().GetPosition();
        const auto near = [&at](const engine::Entity* _Spot)
        { return _Spot && glm::length(at - _Spot->GetPosition()) < 1e-3f; };
        IDropTarget* owner = _Zone.GetDropTarget();
        return near(_Zone.m_GiveSpot.Get()) || (owner && near(owner->GetLuggageDest()));
    }

    // The player's judgement: the piece passes every rule of the day.
    static bool PassesTheDay(int _Id)
    {
        return RuleCheck::PassesAll(GameManager::Instance()->GetRules(),
                                    LuggageManager::Instance()->GetLuggageChara(_Id));
    }

    const DropZone* BeltZone(bool _Send)
    {
        const ConveyorBelt* found = nullptr;
        for (const ConveyorBelt* belt : m_Rig.Scene().FindObjectsOfType<ConveyorBelt>())
            if (belt->m_GoodLuggage == _Send)
                found = belt;
        return found ? found->m_DropZone.Get() : nullptr;
    }

    GameSceneRig m_Rig;
    std::vector<std::pair<int, Result>> m_Verdicts;

private:
    engine::SubscriptionId m_Results = 0;
};

TEST_F(GameDayThroughInputTest, EveryPassengerIsCheckedAtAMachineAndJudgedOnTheRightBelt)
{
    engine::LogCapture log;
    ASSERT_TRUE(m_Rig.LoadGameNow());
    Tick();
    ASSERT_FALSE(GameManager::Instance()->MustUseTuto());
    WaitForFade<MainMenuView>();
    Tap<MainMenuView>();
    ASSERT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::GAME);
    WaitForFade<StartDayView>();
    Tap<StartDayView>();
    WaitForFade<StartDayView>();
    WaitForFade<ProgressionView>();

    const int passengers = GameManager::Instance()->GetNbPNJForTheDay();
    ASSERT_GE(passengers, 2);
    const DropZone& line = *LineManager::Instance()->GetLine(0)->m_DropZone;
    const DisplayDestination* display = m_Rig.Scene().FindObjectOfType<DisplayDestination>();
    ASSERT_NE(display, nullptr);
    const DropZone& machine = *display->m_DropZone;
    std::vector<std::pair<int, Result>> expected;

    for (int each = 0; each < passengers; ++each)
    {
        SCOPED_TRACE("passenger " + std::to_string(each));
        // The line's zone faces +z, the display (turned round) faces -z, and so do the belts.
        ASSERT_TRUE(WalkInFrontOf(line, 1.f)) << "leg: to the front of line 0";
        ASSERT_TRUE(WaitUntil([&] { return OffersLuggage(line); }))
            << "leg: waiting for the front passenger's piece";
        const int id = line.m_LuggageId;
        ASSERT_TRUE(WalkInto(line)) << "leg: into line 0's zone";
        ASSERT_EQ(Player::Instance()->GetCurrLuggageId(), id) << "entering the line's zone takes its piece";
        ASSERT_TRUE(WalkInFrontOf(line, 1.f)) << "leg: out of line 0's zone";

        ASSERT_TRUE(WalkInFrontOf(machine, -1.f)) << "leg: to the front of the destination display";
        ASSERT_TRUE(WalkInto(machine)) << "leg: into the destination display's zone";
        ASSERT_FALSE(Player::Instance()->IsHoldingALuggage()) << "the display takes the piece";
        ASSERT_TRUE(WalkInFrontOf(machine, -1.f)) << "leg: out of the destination display's zone";
        ASSERT_TRUE(WaitUntil([&] { return !display->IsAnalyzing() && OffersLuggage(machine); }))
            << "leg: waiting for the display to hand the piece back";
        ASSERT_EQ(machine.m_LuggageId, id);
        ASSERT_TRUE(WalkInto(machine)) << "leg: back into the destination display's zone";
        ASSERT_EQ(Player::Instance()->GetCurrLuggageId(), id) << "the piece is taken back from the display";

        const bool send = PassesTheDay(id);
        expected.emplace_back(id, send ? Result::LUGGAGE_OK_SEND : Result::LUGGAGE_NOTOK_NOTSEND);
        const DropZone* beltZone = BeltZone(send);
        ASSERT_NE(beltZone, nullptr);
        const DropZone& belt = *beltZone;
        const std::string name = send ? "send belt" : "refusal belt";
        ASSERT_TRUE(WalkInFrontOf(machine, -1.f)) << "leg: out of the destination display's zone";
        ASSERT_TRUE(WalkInFrontOf(belt, -1.f)) << "leg: to the front of the " << name;
        ASSERT_TRUE(WalkInto(belt)) << "leg: into the " << name << "'s zone";
        ASSERT_TRUE(WaitUntil([&] { return m_Verdicts.size() == expected.size(); }))
            << "leg: waiting for the " << name << "'s verdict";
        ASSERT_FALSE(Player::Instance()->IsHoldingALuggage());
        if (each + 1 < passengers)
        {
            ASSERT_TRUE(WalkInFrontOf(belt, -1.f)) << "leg: out of the " << name << "'s zone";
        }
    }

    EXPECT_EQ(m_Verdicts, expected);
    // An ordinary day always holds a good and a bad piece, so both belts were walked to.
    const auto judged = [&expected](Result _Result)
    {
        for (const auto& each : expected)
            if (each.second == _Result)
                return true;
        return false;
    };
    EXPECT_TRUE(judged(Result::LUGGAGE_OK_SEND) && judged(Result::LUGGAGE_NOTOK_NOTSEND));
    EXPECT_TRUE(WaitUntil([] { return FSMManager::Instance()->CurrentPhase() == GamePhase::UPGRADE; }))
        << "the day ends once every passenger is judged";
    EXPECT_TRUE(log.Texts(engine::LogLevel::ERROR).empty());
    EXPECT_TRUE(log.Texts(engine::LogLevel::WARNING).empty());
}

} // namespace
