#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/CustomPackages/NodeLink.h"

#include <cstddef>
#include <vector>

class Link;
class Node;

// A run of nodes measured as one line, owned by its walker. Every neighbour must be linked from the
// earlier node to the later one; a path with a missing link measures as having no links, and then has
// no length, no positions and no travel. Queries measure first when m_HasCache is false.
class NodePath
{
public:
    // Margin past a node's distance where a walker is put when it reaches or starts at the node, so
    // that the next search starts on the following link.
    static constexpr float c_SafeArea = 0.01f;

    void ComputeCache();
    void RefreshCache() { ComputeCache(); }

    float GetLength();
    // Distance of the first mention of _Node; the length of the path when it is not on it.
    float GetNodeDistance(const Node* _Node);
    // The path as a loop: the distance is taken modulo the length, keeping its sign, so a negative one
    // lies before the first node. A path without links has no positions and gives the origin.
    engine::Vec3 GetPosByDistance(float _Distance);
    // One frame of travel from _From at _Speed. Within a link it writes the new position and the
    // heading of the step. Reaching or passing a node stops there for this frame: it writes the node's
    // position (not the heading), raises onNodeReached and returns the node's distance plus c_SafeArea.
    // At or beyond the end it writes nothing and returns 0.
    float MoveByDistance(float _From, float _Speed, engine::Vec3& _Position, engine::Quat& _Rotation);

    // Whether a move from _Distance has a link to travel on (otherwise MoveByDistance writes nothing).
    bool IsBeforeEnd(float _Distance);
    bool HasLinks();

    // (node passed, the node after it or none, the distance the walker is put at)
    engine::Event<Node&, Node*, float> onNodeReached;

    std::vector<engine::Handle<Node>> m_Path;
    bool m_HasCache = false;
    std::vector<NodeLink> m_NodeLinks; // entry i leads from m_Path[i] to m_Path[i + 1]
    float m_Length = 0.f;

private:
    void EnsureCache();
    // A link destroyed after measuring counts as length 0.
    float LengthOf(std::size_t _Index) const;
    // The node after the first occurrence of _Node in m_Path; none after the last.
    Node* NodeAfter(const Node* _Node) const;
};
