#include "game/GameTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/core/FSMManager.h"
#include "game/core/SaveManager.h"
#include "game/fx/Pulse.h"
#include "game/fx/SelfDestroy.h"
#include "game/fx/SpotMarker.h"

void RegisterGameTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<engine::ParticleSystem>("ParticleSystem");

    _Types.RegisterComponent<FSMManager>("FSMManager");
    _Types.RegisterComponent<SaveManager>("SaveManager");

    _Types.RegisterComponent<Pulse>("Pulse");
    _Types.RegisterComponent<SpotMarker>("SpotMarker");
    _Types.RegisterComponent<SelfDestroy>("SelfDestroy");
}
