/*
 * Turns a list of nodes into one measured line and moves a walker along it. Measuring looks up the
 * link between each pair of neighbours and adds up the lengths; position queries and moves then
 * add lengths from the start until they find the link that holds a distance, and ask that link for
 * the point. A move either stays within one link or ends at a node, where listeners are told. The
 * links found are reused until ComputeCache runs again, so a changed m_Path needs a new call.
 */
#include "game/CustomPackages/NodePath.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "game/CustomPackages/Link.h"
#include "game/CustomPackages/Node.h"

#include <cmath>

void NodePath::ComputeCache()
{
    // Set before measuring, so that a path found unusable also counts as measured and is not
    // searched again by later queries.
    m_HasCache = true;
    m_NodeLinks.clear();
    m_Length = 0.f;
    // i + 1 is compared, because size() - 1 would wrap round to a huge number for an empty path.
    for (std::size_t i = 0; i + 1 < m_Path.size(); ++i)
    {
        const Node* from = m_Path[i].Get();
        const std::optional<NodeLink> link = from ? from->GetLink(m_Path[i + 1].Get()) : std::nullopt;
        if (!link || !link->m_Link)
        {
            // Unusable as a whole: no partial path to walk half-way along.
            m_NodeLinks.clear();
            m_Length = 0.f;
            return;
        }
        m_Length += link->m_Link->GetLength();
        m_NodeLinks.push_back(*link);
    }
}

float NodePath::GetLength()
{
    EnsureCache();
    return m_Length;
}

float NodePath::GetNodeDistance(const Node* _Node)
{
    EnsureCache();
    if (!_Node)
        return m_Length;
    float sum = 0.f;
    for (std::size_t i = 0; i < m_NodeLinks.size(); ++i)
    {
        const Link* link = m_NodeLinks[i].m_Link.Get();
        // The start node is tested before the length is added and the end node after it: with
        // links of 4 and 6 the three nodes lie at 0, 4 and 10.
        if (link && link->m_FromNode == _Node)
            return sum;
        sum += LengthOf(i);
        if (link && link->m_ToNode == _Node)
            return sum;
    }
    return m_Length;
}

engine::Vec3 NodePath::GetPosByDistance(float _Distance)
{
    EnsureCache();
    if (m_NodeLinks.empty())
        return engine::Vec3(0.f, 0.f, 0.f);
    // With a length of 10, 23 becomes 3 and 10 becomes 0, the start rather than the end. A length
    // of 0 gives NaN, which fails the comparisons below and falls through to the last link.
    const float distance = std::fmod(_Distance, m_Length);
    float start = 0.f;
    for (std::size_t i = 0; i < m_NodeLinks.size(); ++i)
    {
        const float length = LengthOf(i);
        if (start + length > distance)
            if (Link* link = m_NodeLinks[i].m_Link.Get())
                return link->GetPositionByDistance(distance - start);
        start += length;
    }
    // Only a path of zero length (or with destroyed links) gets here: its last position.
    Link* last = m_NodeLinks.back().m_Link.Get();
    return last ? last->GetPositionByDistance(last->GetLength()) : engine::Vec3(0.f, 0.f, 0.f);
}

float NodePath::MoveByDistance(float _From, float _Speed, engine::Vec3& _Position, engine::Quat& _Rotation)
{
    EnsureCache();
    std::size_t index = 0;
    float end = 0.f;
    for (; index < m_NodeLinks.size(); ++index)
    {
        end += LengthOf(index);
        // Strictly greater, so a distance exactly on a node belongs to the link that follows it.
        if (end > _From)
            break;
    }
    if (index == m_NodeLinks.size())
        return 0.f;
    Link* link = m_NodeLinks[index].m_Link.Get();
    if (!link)
        return 0.f;
    // Links measure from their own start: with links of 4 and 6, a _From of 5 finds end 10 and
    // start 4, so the walker is 1 along the second link.
    const float start = end - link->GetLength();
    const engine::Vec3 from = link->GetPositionByDistance(_From - start);
    const float next = _From + link->GetScene().GetTime().GetDeltaTime() * _Speed;
    // A step that ends exactly on the node reaches it: kept short of it, the next frame would start on
    // the following link and the node would be passed without its arrival (a queue waiting for ever).
    if (next < end)
    {
        const engine::Vec3 to = link->GetPositionByDistance(next - start);
        _Position = to;
        _Rotation = engine::Math::LookRotation(to - from, engine::Vec3(0.f, 1.f, 0.f));
        return next;
    }

    // The rest of the step is dropped: travel stops at the node for this frame.
    Node* reached = nullptr;
    Node* after = nullptr;
    float newDistance = 0.f;
    // The end is handled apart from the lookup by node: on a path A, B, A that lookup would find
    // the last node at its first mention, distance 0.
    if (index + 1 == m_NodeLinks.size())
    {
        reached = m_Path.back().Get();
        newDistance = m_Length + c_SafeArea;
    }
    else
    {
        reached = link->m_ToNode.Get();
        after = NodeAfter(reached);
        // With links of 4 and 6 the middle node gives 4.01, which the next search places on the
        // second link.
        newDistance = GetNodeDistance(reached) + c_SafeArea;
    }
    if (reached)
    {
        _Position = reached->GetEntity().GetPosition();
        // Listeners get the same distance that is returned, so a walker paused during the call and
        // the caller storing the result agree on where it stands.
        onNodeReached.Raise(*reached, after, newDistance);
    }
    return newDistance;
}

bool NodePath::IsBeforeEnd(float _Distance)
{
    EnsureCache();
    float end = 0.f;
    for (std::size_t i = 0; i < m_NodeLinks.size(); ++i)
    {
        // Must choose the link by the same comparison as MoveByDistance, or the walker would apply
        // a position that was not written.
        end += LengthOf(i);
        if (end > _Distance)
            return m_NodeLinks[i].m_Link.Get() != nullptr;
    }
    return false;
}

bool NodePath::HasLinks()
{
    EnsureCache();
    return !m_NodeLinks.empty();
}

void NodePath::EnsureCache()
{
    if (!m_HasCache)
        ComputeCache();
}

float NodePath::LengthOf(std::size_t _Index) const
{
    Link* link = m_NodeLinks[_Index].m_Link.Get();
    return link ? link->GetLength() : 0.f;
}

Node* NodePath::NodeAfter(const Node* _Node) const
{
    if (!_Node)
        return nullptr;
    for (std::size_t i = 0; i < m_Path.size(); ++i)
        if (m_Path[i] == _Node)
            return i + 1 < m_Path.size() ? m_Path[i + 1].Get() : nullptr;
    return nullptr;
}
