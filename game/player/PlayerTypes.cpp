#include "game/player/PlayerTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/player/Player.h"
#include "game/player/Player_Position.h"
#include "game/player/Player_Swipe.h"
#include "game/player/Player_Tap.h"

// The avatar lives in content/prefabs/player/Player.json: its body and sphere, the holding point in
// its hands and the tutorial arrow's pivot. The Player_ controllers turn the touch controllers'
// readings into the avatar's movement.
void RegisterPlayerTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<Player>("Player");
    _Types.RegisterComponent<Player_Position>("Player_Position");
    _Types.RegisterComponent<Player_Swipe>("Player_Swipe");
    _Types.RegisterComponent<Player_Tap>("Player_Tap");
}
