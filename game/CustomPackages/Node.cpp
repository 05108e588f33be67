/*
 * Keeps a waypoint's outgoing links, its actions and the agents currently counted on it.
 * m_ReachableNodes and m_Links run in parallel, entry i of one belonging to entry i of the other,
 * which is how GetLink turns a target node into a link. Actions are sorted when refreshed and then
 * run in that order for the agent passed in.
 */
#include "game/CustomPackages/Node.h"

#include "engine/core/Entity.h"
#include "game/CustomPackages/Link.h"
#include "game/CustomPackages/NodeAction.h"
#include "game/CustomPackages/NodeAgent.h"

#include <algorithm>

void Node::Awake()
{
    // The link lists are left alone: links may have registered before this node awoke.
    RefreshActions();
    m_Agents.clear();
}

void Node::RefreshActions()
{
    std::vector<NodeAction*> actions;
    GetEntity().GetComponents(actions);
    // Lower orders run first; std::sort is not stable, so actions with equal orders may run in
    // either sequence.
    std::sort(actions.begin(), actions.end(),
              [](const NodeAction* _A, const NodeAction* _B)
              { return _A->m_ExecutionOrder < _B->m_ExecutionOrder; });
    m_Actions.assign(actions.begin(), actions.end());
}

void Node::RegisterLink(Node* _Target, Link* _Link)
{
    // Both lists must grow together, even for a null target, or later indices would pair the wrong
    // link.
    m_ReachableNodes.emplace_back(_Target);
    m_Links.push_back(NodeLink{engine::Handle<Link>(_Link)});
}

bool Node::IsNodeReachable(const Node* _Target) const
{
    // A destroyed target reads as none: never match it against a null query.
    return _Target &&
           std::find(m_ReachableNodes.begin(), m_ReachableNodes.end(), _Target) != m_ReachableNodes.end();
}

std::optional<NodeLink> Node::GetLink(const Node* _Target) const
{
    if (!IsNodeReachable(_Target))
        return std::nullopt;
    // If a target was registered twice, the earliest link is returned.
    const auto found = std::find(m_ReachableNodes.begin(), m_ReachableNodes.end(), _Target);
    const auto index = static_cast<std::size_t>(found - m_ReachableNodes.begin());
    if (index >= m_Links.size())
        return std::nullopt;
    return m_Links[index];
}

void Node::ExecuteActions(NodeAgent& _NodeAgent)
{
    // An action may destroy the agent; the handle then reads as none and the loop ends.
    const engine::Handle<NodeAgent> agent(&_NodeAgent);
    // An action may change the list: read it afresh before each step.
    for (std::size_t i = 0; i < m_Actions.size() && agent; ++i)
        if (NodeAction* action = m_Actions[i].Get())
            action->Execute(*agent);
}

void Node::GoingToNode(NodeAgent& _NodeAgent)
{
    // An agent already listed is not added again, so it counts once.
    if (std::find(m_Agents.begin(), m_Agents.end(), &_NodeAgent) == m_Agents.end())
        m_Agents.emplace_back(&_NodeAgent);
}

void Node::LeaveNode(NodeAgent& _NodeAgent)
{
    const auto found = std::find(m_Agents.begin(), m_Agents.end(), &_NodeAgent);
    if (found != m_Agents.end())
        m_Agents.erase(found);
}

int Node::GetOccupiedCount() const
{
    return static_cast<int>(m_Agents.size());
}
