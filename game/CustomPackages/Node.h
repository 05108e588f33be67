#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/CustomPackages/NodeLink.h"

#include <optional>
#include <vector>

class Link;
class NodeAction;
class NodeAgent;

// A waypoint. It knows the links that leave it (links are one-way), runs its actions on every walker
// that reaches it, and counts the walkers heading to it or standing at it, which is what lets a queue
// move up one place at a time.
class Node : public engine::Component
{
public:
    void Awake() override;

    // Takes the actions attached to this node's entity, lowest m_ExecutionOrder first (equal orders run
    // in no defined order). Call it again after attaching actions at run time.
    void RefreshActions();
    // No check for duplicates: the first registration of a target is the one GetLink finds.
    void RegisterLink(Node* _Target, Link* _Link);
    bool IsNodeReachable(const Node* _Target) const;
    // None when no link leads from this node to _Target.
    std::optional<NodeLink> GetLink(const Node* _Target) const;
    void ExecuteActions(NodeAgent& _NodeAgent);

    // Occupancy: a walker counts from the moment it sets out towards this node until it leaves it.
    void GoingToNode(NodeAgent& _NodeAgent);
    void LeaveNode(NodeAgent& _NodeAgent);
    int GetOccupiedCount() const;

    // Filled by the links as they register, which may happen before this node awakes.
    std::vector<engine::Handle<Node>> m_ReachableNodes;
    std::vector<NodeLink> m_Links; // entry i leads to m_ReachableNodes[i]
    std::vector<engine::Handle<NodeAction>> m_Actions;
    // A walker removed from the world while listed stays listed (and keeps counting).
    std::vector<engine::Handle<NodeAgent>> m_Agents;
};
