#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the waypoint navigation's component types: nodes, links, node actions and walkers.
void RegisterNavigationTypes(engine::TypeRegistry& _Types);
