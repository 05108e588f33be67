/*
 * Fills the type registry with the component types that content files may name, pairing each C++
 * class with a text name. RegisterGameTypes is the entry for the whole game: it adds the engine's
 * types through RegisterEngineTypes, then hands the same registry to one function per game folder.
 * Nothing is kept here; the registry passed in holds the result.
 */
#include "game/GameTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/VerticalLayout.h"
#include "game/CustomPackages/CustomPackagesTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/core/CoreTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/fx/FxTypes.h"
#include "game/luggage/LuggageTypes.h"
#include "game/passengers/PassengerTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/stations/StationTypes.h"
#include "game/tutorial/TutorialTypes.h"
#include "game/ui/UITypes.h"

// Can also be called alone, for a registry that needs the engine's types without the game's. An
// engine component that content starts to use needs its own line here.
void RegisterEngineTypes(engine::TypeRegistry& _Types)
{
    // The string is the name content uses, so changing one breaks the content that refers to it,
    // even if the class itself stays the same.
    _Types.RegisterComponent<engine::ParticleSystem>("ParticleSystem");
    _Types.RegisterComponent<engine::Animator>("Animator");
    _Types.RegisterComponent<engine::MeshRenderer>("MeshRenderer");
    _Types.RegisterComponent<engine::BoxCollider>("BoxCollider");
    _Types.RegisterComponent<engine::SphereCollider>("SphereCollider");
    _Types.RegisterComponent<engine::Rigidbody>("Rigidbody");
    _Types.RegisterComponent<engine::Camera>("Camera");

    _Types.RegisterComponent<engine::Canvas>("Canvas");
    _Types.RegisterComponent<engine::RectTransform>("RectTransform");
    _Types.RegisterComponent<engine::UIGroup>("UIGroup");
    _Types.RegisterComponent<engine::Text>("Text");
    _Types.RegisterComponent<engine::Image>("Image");
    _Types.RegisterComponent<engine::Button>("Button");
    _Types.RegisterComponent<engine::HorizontalLayout>("HorizontalLayout");
    _Types.RegisterComponent<engine::VerticalLayout>("VerticalLayout");
    _Types.RegisterComponent<engine::UIEventSystem>("UIEventSystem");
}

// A new game folder with types of its own needs its registration function called here, or content
// cannot name them.
void RegisterGameTypes(engine::TypeRegistry& _Types)
{
    RegisterEngineTypes(_Types);
    RegisterCoreTypes(_Types);
    RegisterCustomPackagesTypes(_Types);
    RegisterLuggageTypes(_Types);
    RegisterPassengerTypes(_Types);
    RegisterStationTypes(_Types);
    RegisterPlayerTypes(_Types);
    RegisterUITypes(_Types);
    RegisterEconomyTypes(_Types);
    RegisterFxTypes(_Types);
    RegisterTutorialTypes(_Types);
    RegisterAudioTypes(_Types);
}
