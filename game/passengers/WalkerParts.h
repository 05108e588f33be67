#pragma once

#include "engine/core/Handle.h"

#include <functional>
#include <string>

class NodeAgent;

namespace engine
{
class Animator;
class Component;
} // namespace engine

// The walker and animator that a passenger or a policeman drives: parts of the same template as the
// component itself.
class WalkerParts
{
public:
    // Takes the walker and animator from _Owner's entity when the template does not name them, and sends
    // the walker's arrivals to _OnReach until Unbind.
    static void Bind(engine::Component& _Owner, engine::Handle<NodeAgent>& _Agent,
                     engine::Handle<engine::Animator>& _Animator,
                     std::function<void(const std::string&)> _OnReach);
    static void Unbind(const engine::Component& _Owner, const engine::Handle<NodeAgent>& _Agent);
};
