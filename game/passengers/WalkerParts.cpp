/*
 * Fills in the walker and animator handles of a component from its own entity, writing what it
 * finds back through the references, and ties the walker's arrival event to that component.
 */
#include "game/passengers/WalkerParts.h"

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/graphics/Animator.h"
#include "game/CustomPackages/NodeAgent.h"

#include <utility>

void WalkerParts::Bind(engine::Component& _Owner, engine::Handle<NodeAgent>& _Agent,
                       engine::Handle<engine::Animator>& _Animator,
                       std::function<void(const std::string&)> _OnReach)
{
    if (!_Agent)
        _Agent = _Owner.GetEntity().GetComponent<NodeAgent>();
    if (!_Animator)
        _Animator = _Owner.GetEntity().GetComponent<engine::Animator>();
    if (NodeAgent* agent = _Agent.Get())
        agent->onReached.Subscribe(&_Owner, std::move(_OnReach));
}

void WalkerParts::Unbind(const engine::Component& _Owner, const engine::Handle<NodeAgent>& _Agent)
{
    // The owner's address is the subscription key, so this must get the same owner and walker as
    // Bind.
    if (NodeAgent* agent = _Agent.Get())
        agent->onReached.Unsubscribe(&_Owner);
}
