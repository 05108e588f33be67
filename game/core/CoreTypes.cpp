/*
 * Registers the four core components under the names content uses for them; renaming a string
 * breaks the content that refers to it.
 */
#include "game/core/CoreTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/core/UIBinding.h"

void RegisterCoreTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<FSMManager>("FSMManager");
    _Types.RegisterComponent<SaveManager>("SaveManager");
    _Types.RegisterComponent<GameManager>("GameManager");
    _Types.RegisterComponent<UIBinding>("UIBinding");
}
