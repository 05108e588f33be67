/*
 * Holds the two ends of a link and registers it on its start node, either in Awake or through
 * SetNode.
 */
#include "game/CustomPackages/Link.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "game/CustomPackages/Node.h"

void Link::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_FromNode", m_FromNode);
    _Visitor.Field("m_ToNode", m_ToNode);
}

void Link::Awake()
{
    // A link still missing an end is not registered here; SetNode can do it later.
    if (HasBothEnds())
        m_FromNode->RegisterLink(m_ToNode.Get(), this);
}

void Link::SetNode(Node* _From, Node* _To)
{
    m_FromNode = _From;
    m_ToNode = _To;
    if (_From)
        _From->RegisterLink(_To, this);
}

bool Link::HasBothEnds() const
{
    return m_FromNode && m_ToNode;
}

engine::Vec3 Link::PositionOf(const engine::Handle<Node>& _Node)
{
    const Node* node = _Node.Get();
    return node ? node->GetEntity().GetPosition() : engine::Vec3(0.f, 0.f, 0.f);
}
