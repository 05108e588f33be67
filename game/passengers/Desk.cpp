/*
 * Opens the upgrade trigger according to the game phase, and starts a policeman's agent along a
 * path of nodes.
 */
#include "game/passengers/Desk.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "game/CustomPackages/Node.h"
#include "game/CustomPackages/NodeAgent.h"
#include "game/core/FSMManager.h"

void Desk::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_UpgradeTrigger", m_UpgradeTrigger);
    _Visitor.Field("m_PolicemanPathToFollowNodes", m_PolicemanPathToFollowNodes);
}

void Desk::Awake()
{
    const FSMManager* phases = FSMManager::Instance();
    // The event subscribed to below reports changes only, so the phase already running is read
    // here; without a phase manager the trigger starts closed.
    if (engine::Entity* trigger = m_UpgradeTrigger.Get())
        trigger->SetActive(phases && phases->CurrentPhase() == GamePhase::UPGRADE);
    FSMManager::onGamePhaseChanged.Subscribe(this, [this](GamePhase _Old, GamePhase _New)
                                             { OnGamePhaseChanged(_Old, _New); });
}

void Desk::OnGamePhaseChanged(GamePhase, GamePhase _newPhase)
{
    // Opened for the upgrade phase and left open: the scene is made afresh for the next day.
    if (_newPhase == GamePhase::UPGRADE)
        if (engine::Entity* trigger = m_UpgradeTrigger.Get())
            trigger->SetActive(true);
}

void Desk::PlaceNewPoliceman(NodeAgent& _NodeAgent, const std::vector<engine::Handle<Node>>* _LinePath)
{
    // A line path that is null or has fewer than two nodes gives way to the desk's own. If the
    // chosen path is still too short, or its first node is missing, the agent is not moved.
    const std::vector<engine::Handle<Node>>& path =
        _LinePath && _LinePath->size() >= 2 ? *_LinePath : m_PolicemanPathToFollowNodes;
    if (path.size() < 2 || !path[0])
        return;
    _NodeAgent.GetEntity().SetPosition(path[0]->GetEntity().GetPosition());
    _NodeAgent.StartPath(path, false);
}
