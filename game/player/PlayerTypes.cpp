#include "game/player/PlayerTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/player/Player.h"

// The avatar lives in content/prefabs/player/Player.json: its body and sphere, the holding point in
// its hands and the tutorial arrow's pivot.
void RegisterPlayerTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<Player>("Player");
}
