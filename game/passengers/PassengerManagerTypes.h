#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the passengers' component types: passengers, policemen and their manager.
void RegisterPassengerTypes(engine::TypeRegistry& _Types);
