#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/CustomPackages/NodePath.h"

#include <string>
#include <vector>

class Node;

// A walker: follows its own NodePath at m_Speed once per frame, keeps a sideways offset from the
// path's centre line, turns smoothly towards its heading, runs the actions of every node it reaches
// and can be paused and resumed. It counts in the occupancy of the node it heads to, and of the node
// it stands at while paused there.
class NodeAgent : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Update() override;
    void OnDestroy() override;

    // Puts the walker on a new run of nodes, just past _CurrentNode; it is moved in the next frame.
    // With _EvaluateCurrent, _CurrentNode's actions run on it at once (they may pause it). A paused
    // walker stays paused.
    void SetNodePath(const std::vector<engine::Handle<Node>>& _Nodes, Node* _CurrentNode, Node* _NextNode,
                     bool _EvaluateCurrent);
    // SetNodePath from the first node of _Nodes towards the second; a path of fewer than two nodes
    // leaves the walker as it is.
    void StartPath(const std::vector<engine::Handle<Node>>& _Nodes, bool _EvaluateCurrent);
    // Puts the walker just past the node it reached, with its offset (at the last node it stays where
    // it is).
    void PausePath();
    void ResumePath();
    bool IsPaused() const { return m_IsPaused; }

    int GetPathOffset() const { return m_PathOffset; }
    void SetPathOffset(int _Offset) { m_PathOffset = _Offset; }
    // Draws a whole offset from the integer parts of m_MinMaxPathOffset, the high one excluded.
    void GenerateOffset();

    // Arrival at a node, raised by the path during the move.
    void OnNodeReached(Node& _Node, Node* _NextNode, float _NewDistance);

    // After each arrival, with the name of the node's entity, whether or not the walker stopped or is
    // being removed there.
    engine::Event<const std::string&> onReached;

    NodePath m_NodePath;
    float m_Speed = 1.f;
    float m_RotLerpFactor = 1.f; // per second
    engine::Vec2 m_MinMaxPathOffset{0.f, 0.f};
    bool m_IsPaused = false;
    float m_Distance = 0.f;
    bool m_HasRotation = false;
    engine::Quat m_Rotation{1.f, 0.f, 0.f, 0.f}; // heading of the last step
    engine::Vec3 m_Direction{0.f, 0.f, 0.f};     // unused, kept with the other walker fields
    engine::Handle<Node> m_CurrentNode;
    engine::Handle<Node> m_NextNode;
    float m_PauseDistance = 0.f;
    // Whole world units; positive lies to the left of the direction of travel.
    int m_PathOffset = 0;

private:
    // Left of the heading, not normalised: it shrinks when the heading climbs or falls.
    engine::Vec3 SideOffset() const;
    void TurnTowardsHeading();

    engine::SubscriptionId m_ReachedSubscription = 0;
};
