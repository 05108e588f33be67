#include "BotWalker.h"

#include "BotHand.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/CustomPackages/VisualJoystick.h"
#include "game/player/Player.h"
#include "game/ui/ProgressionView.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
constexpr float c_Cell = 0.2f;
// Clearance kept from solids and from zones not walked into, beyond the avatar's own half size.
constexpr float c_SolidMargin = 0.05f;
constexpr float c_ZoneMargin = 0.12f;
// How deep into a volume the avatar walks before it counts as inside.
constexpr float c_EnterDepth = 0.15f;
// How far from a volume the spot next to it may lie.
constexpr float c_ApproachReach = 0.7f;
constexpr float c_WaypointRadius = 0.12f;
constexpr float c_LastWaypointRadius = 0.02f;
constexpr float c_WaypointStepShare = 0.6f;
// While walking, the world is looked at this often (zones appear and vanish) for a plan to redo; a
// plan is redone at once when the avatar is stuck.
constexpr double c_ReplanSeconds = 2.0;
// How far a box may move before the plan around it is redone: less than half a cell changes at most
// which cells its edge covers.
constexpr float c_MoveTolerance = 0.1f;
constexpr double c_StuckSeconds = 0.5;
constexpr float c_StuckDistance = 0.05f;

bool IsZoneTag(const std::string& _Tag)
{
    return _Tag == "DropZone" || _Tag == "NeedCurrency" || _Tag == "UpgradeLine";
}

NavGrid::Box Ground(const engine::Bounds& _Bounds)
{
    return {{_Bounds.m_Min.x, _Bounds.m_Min.z}, {_Bounds.m_Max.x, _Bounds.m_Max.z}};
}

bool SameBoxes(const std::vector<NavGrid::Box>& _A, const std::vector<NavGrid::Box>& _B)
{
    if (_A.size() != _B.size())
        return false;
    for (std::size_t i = 0; i < _A.size(); ++i)
        if (_A[i].m_Min != _B[i].m_Min || _A[i].m_Max != _B[i].m_Max)
            return false;
    return true;
}

bool IsNear(const NavGrid::Box& _A, const NavGrid::Box& _B)
{
    const engine::Vec2 low = glm::abs(_A.m_Min - _B.m_Min);
    const engine::Vec2 high = glm::abs(_A.m_Max - _B.m_Max);
    return std::max(std::max(low.x, low.y), std::max(high.x, high.y)) <= c_MoveTolerance;
}

// The physics walks the avatar at most this long in one frame, however long the frame.
constexpr float c_LongestWalk = engine::Time::c_FixedDeltaTime * engine::Time::c_MaxFixedStepsPerFrame;

// How long the avatar walks in a frame of _Dt: the physics moves it in whole fixed steps, as many as
// the frame holds (a part step carried over makes one more now and then).
float FrameWalkTime(float _Dt)
{
    constexpr float fixed = engine::Time::c_FixedDeltaTime;
    constexpr float rounding = 1e-4f;
    return std::clamp(std::ceil(_Dt / fixed - rounding) * fixed, fixed, c_LongestWalk);
}

// How far the avatar walks in the coming frame on the pull the joystick holds already.
engine::Vec2 WalkAhead(const Player& _Player, const VisualJoystick& _Joystick, float _Dt)
{
    return _Joystick.GetJoystickPosition() * (_Player.m_Speed * std::min(_Dt, c_LongestWalk));
}

bool IsUnder(const engine::Entity& _Entity, const engine::Entity& _Ancestor)
{
    for (const engine::Entity* at = &_Entity; at; at = at->GetParent())
        if (at == &_Ancestor)
            return true;
    return false;
}

} // namespace

const engine::Collider* BotWalker::FindBody() const
{
    Player* player = Player::Instance();
    if (!player)
        return nullptr;
    const engine::Collider* known = m_Body.Get();
    if (known && m_BodyOwner.Get() == player && known->IsActiveAndEnabled() && !known->IsTrigger())
        return known;
    m_Body = engine::Handle<engine::Collider>();
    m_BodyOwner = engine::Handle<Player>(player);
    for (engine::Collider* collider : player->GetEntity().GetComponentsInChildren<engine::Collider>())
        if (!collider->IsTrigger())
        {
            m_Body = engine::Handle<engine::Collider>(collider);
            return collider;
        }
    return nullptr;
}

engine::Vec2 BotWalker::GetGround() const
{
    const Player* player = Player::Instance();
    if (!player)
        return engine::Vec2(0.f);
    const engine::Vec3 at = player->GetEntity().GetPosition();
    return {at.x, at.z};
}

bool BotWalker::IsInside(const engine::Collider& _Volume) const
{
    const engine::Collider* body = FindBody();
    return body && _Volume.IsActiveAndEnabled() && body->GetBounds().Overlaps(_Volume.GetBounds());
}

void BotWalker::Forget()
{
    m_Kind = Kind::NONE;
    m_HasPlan = false;
}

bool BotWalker::Enter(BotHand& _Hand, const engine::Collider& _Volume)
{
    return Walk(_Hand, Kind::ENTER, &_Volume);
}

bool BotWalker::Approach(BotHand& _Hand, const engine::Collider& _Volume)
{
    return Walk(_Hand, Kind::APPROACH, &_Volume);
}

bool BotWalker::LeaveZones(BotHand& _Hand)
{
    return Walk(_Hand, Kind::LEAVE, nullptr);
}

bool BotWalker::Gather(Kind _Kind, const engine::Collider* _Volume, NavGrid::Box& _Goal)
{
    m_Boxes.clear();
    const engine::Collider* body = FindBody();
    if (!body)
        return false;
    const NavGrid::Box own = Ground(body->GetBounds());
    const float half = std::max(own.m_Max.x - own.m_Min.x, own.m_Max.y - own.m_Min.y) * 0.5f;

    // Every box the plan keeps clear of, solids and zones alike.
    NavGrid::Box area{GetGround(), GetGround()};
    const Player* player = Player::Instance();
    for (const engine::Collider* collider : m_Scene.FindObjectsOfType<engine::Collider>())
    {
        if (collider == body || !collider->IsActiveAndEnabled() ||
            (player && IsUnder(collider->GetEntity(), player->GetEntity())))
            continue;
        const NavGrid::Box box = Ground(collider->GetBounds());
        if (!collider->IsTrigger())
        {
            m_Boxes.push_back(box.Grown(half + c_SolidMargin));
            area.m_Min = glm::min(area.m_Min, box.m_Min);
            area.m_Max = glm::max(area.m_Max, box.m_Max);
        }
        else if (collider != _Volume && IsZoneTag(collider->GetEntity().GetTag()))
            m_Boxes.push_back(box.Grown(half + c_ZoneMargin));
    }

    switch (_Kind)
    {
    case Kind::ENTER:
        _Goal = Ground(_Volume->GetBounds()).Grown(half - c_EnterDepth);
        break;
    case Kind::APPROACH:
        m_Boxes.push_back(Ground(_Volume->GetBounds()).Grown(half + c_ZoneMargin));
        _Goal = Ground(_Volume->GetBounds()).Grown(half + c_ZoneMargin + c_ApproachReach);
        break;
    case Kind::LEAVE:
    case Kind::NONE:
        _Goal = area;
        break;
    }
    m_Boxes.push_back(area);
    return true;
}

bool BotWalker::Plan(Kind _Kind, const engine::Collider* _Volume)
{
    ++m_PlanCount;
    m_Kind = _Kind;
    m_Volume = engine::Handle<engine::Collider>(const_cast<engine::Collider*>(_Volume));
    m_PlannedAt = m_Scene.GetTime().GetTimeExact();
    m_CheckTime = m_PlannedAt;
    m_CheckPoint = GetGround();
    m_Path.clear();
    m_Next = 0;
    m_HasPlan = false;
    if (!Gather(_Kind, _Volume, m_Goal))
        return false;
    FillGrid();
    m_HasPlan = m_Grid.FindPath(GetGround(), m_Goal, m_Path);
    return m_HasPlan;
}

bool BotWalker::IsWorldAsPlanned(Kind _Kind, const engine::Collider* _Volume)
{
    NavGrid::Box goal;
    return Gather(_Kind, _Volume, goal) && IsNear(goal, m_Goal) && m_Boxes.size() == m_GridBoxes.size() &&
           std::equal(m_Boxes.begin(), m_Boxes.end(), m_GridBoxes.begin(), IsNear);
}

void BotWalker::FillGrid()
{
    // The desks and walls stay put through a day and often from one day to the next.
    if (SameBoxes(m_Boxes, m_GridBoxes))
        return;
    m_Grid.Reset(m_Boxes.back(), c_Cell);
    for (std::size_t i = 0; i + 1 < m_Boxes.size(); ++i)
        m_Grid.Block(m_Boxes[i]);
    m_GridBoxes.swap(m_Boxes);
}

bool BotWalker::IsArrived(engine::Vec2 _At) const
{
    return m_Goal.Contains(_At) && !m_Grid.IsBlocked(_At);
}

bool BotWalker::Walk(BotHand& _Hand, Kind _Kind, const engine::Collider* _Volume)
{
    const double now = m_Scene.GetTime().GetTimeExact();
    const engine::Vec2 at = GetGround();
    const bool sameGoal = m_Kind == _Kind && m_Volume.Get() == _Volume;
    if (sameGoal && m_HasPlan && IsArrived(at))
    {
        _Hand.Lift();
        return true;
    }
    const bool stuck =
        now - m_CheckTime >= c_StuckSeconds && glm::length(at - m_CheckPoint) < c_StuckDistance;
    if (now - m_CheckTime >= c_StuckSeconds)
    {
        m_CheckTime = now;
        m_CheckPoint = at;
    }
    // Now and then the zones and solids are looked at again: a plan is redone only once they moved.
    bool changed = false;
    if (sameGoal && m_HasPlan && !stuck && m_Next < m_Path.size() && now - m_PlannedAt >= c_ReplanSeconds)
    {
        changed = !IsWorldAsPlanned(_Kind, _Volume);
        m_PlannedAt = now;
    }
    if (!sameGoal || !m_HasPlan || stuck || changed || m_Next >= m_Path.size())
    {
        if (!Plan(_Kind, _Volume))
        {
            _Hand.Lift();
            return false;
        }
        if (IsArrived(at))
        {
            _Hand.Lift();
            return true;
        }
    }
    Follow(_Hand, at);
    return false;
}

void BotWalker::Follow(BotHand& _Hand, engine::Vec2 _At)
{
    const ProgressionView* view = ProgressionView::Instance();
    const Player* player = Player::Instance();
    const float dt = m_Scene.GetTime().GetDeltaTime();
    const float step = player ? player->m_Speed * FrameWalkTime(dt) : 0.f;
    // The joystick is read before it moves in a frame, so the next frame still walks the way the last
    // pull said: steer from where that leaves the avatar, or long frames circle a waypoint for ever.
    const VisualJoystick* joystick = view ? view->m_Joystick.Get() : nullptr;
    const engine::Vec2 ahead = player && joystick ? _At + WalkAhead(*player, *joystick, dt) : _At;
    // A waypoint on the way counts as reached within part of a frame's walk, else a long frame steps
    // over it. The last one is walked onto, not only near: close to it the avatar may still stand in a
    // zone, one cell short of the goal.
    const float wayRadius = std::max(c_WaypointRadius, step * c_WaypointStepShare);
    while (m_Next < m_Path.size() && glm::length(m_Path[m_Next] - ahead) <
                                         (m_Next + 1 < m_Path.size() ? wayRadius : c_LastWaypointRadius))
        ++m_Next;
    if (m_Next >= m_Path.size() || !joystick || !player)
    {
        _Hand.Lift();
        return;
    }
    const engine::Vec2 towards = m_Path[m_Next] - ahead;
    // Slower near the last waypoint, so that a long frame does not overshoot it.
    const bool last = m_Next + 1 == m_Path.size();
    const float amount = last ? std::clamp(glm::length(towards) / std::max(step, 1e-4f), 0.3f, 1.f) : 1.f;
    _Hand.Steer(*joystick, towards, amount);
}
