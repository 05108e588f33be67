#pragma once

namespace engine
{
class TypeRegistry;
}

// Airport levels, their models and the unlock pop-up.
void RegisterAirportTypes(engine::TypeRegistry& _Types);
