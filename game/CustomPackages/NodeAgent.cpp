#include "game/CustomPackages/NodeAgent.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "game/CustomPackages/Node.h"

void NodeAgent::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Speed", m_Speed);
    _Visitor.Field("m_RotLerpFactor", m_RotLerpFactor);
    _Visitor.Field("m_MinMaxPathOffset", m_MinMaxPathOffset);
}

void NodeAgent::Update()
{
    if (m_IsPaused)
        return;
    // Past the end of its path (or without one) the walker stands where it is rather than being put at
    // the origin for a frame; the move below then sends it back to the first node.
    const bool hasStep = m_NodePath.IsBeforeEnd(m_Distance);
    engine::Vec3 position(0.f, 0.f, 0.f);
    m_Distance = m_NodePath.MoveByDistance(m_Distance, m_Speed, position, m_Rotation);
    // An action of a node reached during the move placed the walker itself.
    if (m_IsPaused || !hasStep)
        return;
    GetEntity().SetPosition(position + SideOffset());
    TurnTowardsHeading();
}

void NodeAgent::OnDestroy()
{
    m_NodePath.onNodeReached.Unsubscribe(m_ReachedSubscription);
    m_ReachedSubscription = 0;
}

void NodeAgent::StartPath(const std::vector<engine::Handle<Node>>& _Nodes, bool _EvaluateCurrent)
{
    if (_Nodes.size() < 2)
        return;
    SetNodePath(_Nodes, _Nodes[0].Get(), _Nodes[1].Get(), _EvaluateCurrent);
}

void NodeAgent::SetNodePath(const std::vector<engine::Handle<Node>>& _Nodes, Node* _CurrentNode,
                            Node* _NextNode, bool _EvaluateCurrent)
{
    m_NodePath.m_Path = _Nodes;
    m_NodePath.ComputeCache();
    m_CurrentNode = _CurrentNode;
    m_NextNode = _NextNode;
    m_Distance = m_PauseDistance = m_NodePath.GetNodeDistance(_CurrentNode) + NodePath::c_SafeArea;

    // Never in the occupancy of the node it starts from.
    if (_EvaluateCurrent && _CurrentNode)
        _CurrentNode->ExecuteActions(*this);
    if (!(_EvaluateCurrent && m_IsPaused))
        if (Node* next = m_NextNode.Get())
            next->GoingToNode(*this);

    // Once only: a walker switched to another run of nodes must not handle each arrival twice.
    if (m_ReachedSubscription == 0)
        m_ReachedSubscription =
            m_NodePath.onNodeReached.Subscribe(this, [this](Node& _Node, Node* _Next, float _NewDistance)
                                               { OnNodeReached(_Node, _Next, _NewDistance); });
}

void NodeAgent::PausePath()
{
    m_IsPaused = true;
    // At the last node there is nowhere "just past" it: the walker stays where the last frame put it.
    if (!m_NextNode)
        return;
    m_Distance = m_PauseDistance;
    if (m_NodePath.HasLinks())
        GetEntity().SetPosition(m_NodePath.GetPosByDistance(m_PauseDistance) + SideOffset());
}

void NodeAgent::ResumePath()
{
    m_IsPaused = false;
    if (Node* current = m_CurrentNode.Get())
        current->LeaveNode(*this);
    if (Node* next = m_NextNode.Get())
        next->GoingToNode(*this);
}

void NodeAgent::GenerateOffset()
{
    // Casting truncates towards zero, as the bounds must be.
    m_PathOffset = GetScene().GetRandom().Range(static_cast<int>(m_MinMaxPathOffset.x),
                                                static_cast<int>(m_MinMaxPathOffset.y));
}

void NodeAgent::OnNodeReached(Node& _Node, Node* _NextNode, float _NewDistance)
{
    m_CurrentNode = &_Node;
    m_NextNode = _NextNode;
    m_PauseDistance = _NewDistance;
    _Node.ExecuteActions(*this);
    if (!m_IsPaused)
    {
        if (Node* current = m_CurrentNode.Get())
            current->LeaveNode(*this);
        if (Node* next = m_NextNode.Get())
            next->GoingToNode(*this);
    }
    if (const Node* current = m_CurrentNode.Get())
    {
        const std::string name = current->GetEntity().GetName();
        onReached.Raise(name);
    }
}

engine::Vec3 NodeAgent::SideOffset() const
{
    const engine::Vec3 forward = engine::Math::Forward(m_Rotation);
    return engine::Vec3(-forward.z, 0.f, forward.x) * static_cast<float>(m_PathOffset);
}

void NodeAgent::TurnTowardsHeading()
{
    engine::Entity& entity = GetEntity();
    if (!m_HasRotation)
    {
        m_HasRotation = true;
        entity.SetRotation(m_Rotation);
        return;
    }
    const float factor = engine::Math::Clamp01(GetScene().GetTime().GetDeltaTime() * m_RotLerpFactor);
    entity.SetRotation(engine::Math::Nlerp(entity.GetRotation(), m_Rotation, factor));
}
