#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the types of game/passengers/: passengers, policemen and their manager, the check lines,
// their path data, desks and the line manager.
void RegisterPassengerTypes(engine::TypeRegistry& _Types);
