#include "game/GameTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/CustomPackages/NavigationTypes.h"
#include "game/CustomPackages/TouchTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/AirportTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/fx/CameraTypes.h"
#include "game/fx/Pulse.h"
#include "game/fx/SelfDestroy.h"
#include "game/fx/SpotMarker.h"
#include "game/fx/VerdictFlash.h"
#include "game/luggage/LuggageTypes.h"
#include "game/passengers/PassengerManagerTypes.h"
#include "game/passengers/PassengerTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/stations/BeltTypes.h"
#include "game/stations/MachineTypes.h"
#include "game/tutorial/TutoData.h"
#include "game/tutorial/TutoManager.h"
#include "game/tutorial/TutoView.h"
#include "game/ui/UITypes.h"

void RegisterGameTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<engine::ParticleSystem>("ParticleSystem");
    _Types.RegisterComponent<engine::Animator>("Animator");
    _Types.RegisterComponent<engine::BoxCollider>("BoxCollider");
    _Types.RegisterComponent<engine::SphereCollider>("SphereCollider");
    _Types.RegisterComponent<engine::Rigidbody>("Rigidbody");
    _Types.RegisterComponent<engine::Camera>("Camera");

    _Types.RegisterComponent<FSMManager>("FSMManager");
    _Types.RegisterComponent<SaveManager>("SaveManager");
    _Types.RegisterComponent<GameManager>("GameManager");

    RegisterNavigationTypes(_Types);
    RegisterTouchTypes(_Types);
    RegisterLuggageTypes(_Types);
    RegisterLineTypes(_Types);
    RegisterBeltAndScannerTypes(_Types);
    RegisterMachineTypes(_Types);
    RegisterPlayerTypes(_Types);
    RegisterPassengerTypes(_Types);
    RegisterUITypes(_Types);
    RegisterEconomyTypes(_Types);
    RegisterAirportTypes(_Types);
    RegisterCameraTypes(_Types);
    RegisterAudioTypes(_Types);

    _Types.RegisterAsset<TutoData>("TutoData");
    _Types.RegisterComponent<TutoManager>("TutoManager");
    _Types.RegisterComponent<TutoView>("TutoView");

    _Types.RegisterComponent<Pulse>("Pulse");
    _Types.RegisterComponent<SpotMarker>("SpotMarker");
    _Types.RegisterComponent<SelfDestroy>("SelfDestroy");
    _Types.RegisterComponent<VerdictFlash>("VerdictFlash");
}
