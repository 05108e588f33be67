#pragma once

namespace engine
{
class TypeRegistry;
}

// Registers the types of game/stations/: the drop zone, the belts and every check machine.
void RegisterStationTypes(engine::TypeRegistry& _Types);
