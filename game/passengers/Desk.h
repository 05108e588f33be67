#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/GamePhase.h"

#include <vector>

namespace engine
{
class Entity;
class FieldVisitor;
} // namespace engine

class Node;
class NodeAgent;

// The desk of a desk set: the volume where the avatar buys line upgrades, open from the upgrade phase
// on, and the path the policemen walk.
class Desk : public engine::Component
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;

    // Starts the walker at the first node of the policeman's path: _LinePath, the way to the scolding
    // point of the arrested passenger's own line, when it has two nodes or more, else the desk set's.
    void PlaceNewPoliceman(NodeAgent& _NodeAgent,
                           const std::vector<engine::Handle<Node>>* _LinePath = nullptr);
    void OnGamePhaseChanged(GamePhase _oldPhase, GamePhase _newPhase);

    engine::Handle<engine::Entity> m_UpgradeTrigger; // holds the volume tagged "UpgradeLine"
    std::vector<engine::Handle<Node>> m_PolicemanPathToFollowNodes;
};
