#pragma once

namespace engine
{
class TypeRegistry;
}

// The sound switch of the main menu.
void RegisterAudioTypes(engine::TypeRegistry& _Types);
