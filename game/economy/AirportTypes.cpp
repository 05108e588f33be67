/*
 * Enters five component classes in the type registry, each under a text name equal to its class
 * name, and adds UnlockView::OnClosed as an operation that can be looked up by name.
 */
#include "game/economy/AirportTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/economy/Airport.h"
#include "game/economy/AirportManager.h"
#include "game/economy/UnlockManager.h"
#include "game/economy/UnlockView.h"
#include "game/economy/Unlockable.h"

void RegisterAirportTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<AirportManager>("AirportManager");
    _Types.RegisterComponent<Airport>("Airport");
    _Types.RegisterComponent<UnlockManager>("UnlockManager");
    _Types.RegisterComponent<Unlockable>("Unlockable");
    _Types.RegisterComponent<UnlockView>("UnlockView");
    _Types.RegisterOperation<UnlockView>("OnClosed", &UnlockView::OnClosed);
}
