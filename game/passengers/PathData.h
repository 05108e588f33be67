#pragma once

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace engine
{
class FieldVisitor;
}

class Link;
class Node;
class SpotMarker;

// The waypoints of one line: the approach and queue, the way out after a verdict, the way of an
// arrested passenger and the way of the policeman sent for it. The queue places are made at run time,
// behind the front place along -Z, one for every place the queue can ever have; the bought ones carry a
// marker.
class PathData : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;

    // Makes the m_NbNodeMax - 1 places behind the front place and marks the first _NbNode - 1 of them.
    void Init(int _NbNode, float _DistBtwNode, float _DistToFirstNode);
    // Marks the next place with a pulse. Only called below the maximum.
    void BuyNewNode();
    int GetNbNode() const { return m_NbNode; }
    bool IsMaxNode() const { return m_NbNode == m_NbNodeMax; }

    std::vector<engine::Handle<Node>> m_WaitingLinePath;
    std::vector<engine::Handle<Link>> m_WaitingLineLinks;
    std::vector<engine::Handle<Node>> m_ValidatePath;
    std::vector<engine::Handle<Node>> m_ArrestPath;
    // Where this line's policeman walks, waiting beside the arrest path's scolding point: each line its
    // own, so that no policeman scolds from another lane. Empty where the desk set's path serves.
    std::vector<engine::Handle<Node>> m_PolicemanPath;
    engine::Prefab m_SpotMarker;
    engine::Prefab m_NewLine; // template of the links made for the places
    static constexpr int c_MostPlaces = 12;
    int m_NbNodeMax = 5; // front place included
    float m_DistBetweenNode = 1.f;
    float m_DistToFirstNode = 1.f;
    int m_NbNode = 1;                                  // bought places, front place included
    std::vector<engine::Handle<Node>> m_InsertedNodes; // nearest to the front first

private:
    Node* MakePlace(Node& _Reference, float _Distance);
    SpotMarker* MakeMarker(const Node& _Place);
};
