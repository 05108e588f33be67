#pragma once

#include "NavGrid.h"

#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"

#include <vector>

namespace engine
{
class Collider;
class Scene;
} // namespace engine

class BotHand;
class Player;

// Walks the avatar with the joystick along planned paths: into one trigger volume, or to a spot next
// to one. Paths keep clear of the solids and of every other zone, so that no piece is put down or
// taken by accident on the way.
class BotWalker
{
public:
    explicit BotWalker(engine::Scene& _Scene) : m_Scene(_Scene) {}

    // Walks until the avatar stands in _Volume; true once there (the finger is lifted).
    bool Enter(BotHand& _Hand, const engine::Collider& _Volume);
    // Walks to a spot next to _Volume, in no zone; true once there.
    bool Approach(BotHand& _Hand, const engine::Collider& _Volume);
    // Walks out of every zone the avatar stands in; true once out.
    bool LeaveZones(BotHand& _Hand);
    // Whether the avatar overlaps the volume now.
    bool IsInside(const engine::Collider& _Volume) const;
    // Plans again at the next step (the world changed: a new day or phase).
    void Forget();

    engine::Vec2 GetGround() const;
    int GetPlanCount() const { return m_PlanCount; }

private:
    enum class Kind
    {
        NONE,
        ENTER,
        APPROACH,
        LEAVE
    };

    bool Walk(BotHand& _Hand, Kind _Kind, const engine::Collider* _Volume);
    bool Plan(Kind _Kind, const engine::Collider* _Volume);
    // The boxes to keep clear of into m_Boxes, the walk's area last, and the goal; false without a body.
    bool Gather(Kind _Kind, const engine::Collider* _Volume, NavGrid::Box& _Goal);
    // Whether the boxes and the goal lie where they were when the grid was filled.
    bool IsWorldAsPlanned(Kind _Kind, const engine::Collider* _Volume);
    bool IsArrived(engine::Vec2 _At) const;
    const engine::Collider* FindBody() const;
    // Fills the grid with m_Boxes, unless it holds the same boxes already.
    void FillGrid();
    void Follow(BotHand& _Hand, engine::Vec2 _At);

    engine::Scene& m_Scene;
    NavGrid m_Grid;
    // What the grid was filled with (every box blocked, then the area), and the boxes of the plan under
    // way.
    std::vector<NavGrid::Box> m_GridBoxes;
    std::vector<NavGrid::Box> m_Boxes;
    // The avatar's body, found once per avatar.
    mutable engine::Handle<engine::Collider> m_Body;
    mutable engine::Handle<Player> m_BodyOwner;
    NavGrid::Box m_Goal;
    std::vector<engine::Vec2> m_Path;
    std::size_t m_Next = 0;
    Kind m_Kind = Kind::NONE;
    engine::Handle<engine::Collider> m_Volume;
    bool m_HasPlan = false;
    double m_PlannedAt = 0.0;
    // Progress check: where the avatar was when last measured, and when.
    engine::Vec2 m_CheckPoint{0.f, 0.f};
    double m_CheckTime = 0.0;
    int m_PlanCount = 0;
};
