#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"

class Node;

// A one-way connection from m_FromNode to m_ToNode. Measures are taken on first use and never taken
// again, even if the nodes move; positions always read the nodes where they are now.
class Link : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    // Registers on the start node when both ends are set.
    void Awake() override;

    // Sets both ends and registers on _From; a registration made earlier on another node stays there.
    void SetNode(Node* _From, Node* _To);

    virtual engine::Vec3 GetPositionByTime(float _Time) = 0;
    virtual engine::Vec3 GetPositionByDistance(float _Distance) = 0;
    virtual float GetLength() = 0;
    virtual void ComputeCache() = 0;

    engine::Handle<Node> m_FromNode;
    engine::Handle<Node> m_ToNode;
    bool m_HasCache = false;
    float m_Length = 0.f;

protected:
    bool HasBothEnds() const;
    // A missing node reads as the origin.
    static engine::Vec3 PositionOf(const engine::Handle<Node>& _Node);
};
