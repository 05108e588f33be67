/*
 * Makes the economy's classes known to the type registry under text names. RegisterEconomyTypes
 * enters components, assets and operations in groups: gold and paid zones, incremental upgrades,
 * then the airport and its unlocks.
 */
#include "game/economy/EconomyTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/economy/Airport.h"
#include "game/economy/AirportManager.h"
#include "game/economy/BuyableZone.h"
#include "game/economy/Demo_Incrementals.h"
#include "game/economy/GoldManager.h"
#include "game/economy/IncrementalButton.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/IncrementalData_BuyLine.h"
#include "game/economy/IncrementalData_LineMultiplier.h"
#include "game/economy/IncrementalData_NewSpot.h"
#include "game/economy/IncrementalManager.h"
#include "game/economy/IncrementalView.h"
#include "game/economy/NeedCurrency.h"
#include "game/economy/PlayerGold.h"
#include "game/economy/UnlockManager.h"
#include "game/economy/UnlockView.h"
#include "game/economy/Unlockable.h"
#include "game/economy/UpgradeView.h"

// The text names are separate from the C++ ones: renaming a class or method does not change its
// string, and data that uses the string depends on it staying the same. AirportLvl has no entry,
// being neither a component nor an asset but a plain value in AirportManager's list.
void RegisterEconomyTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<GoldManager>("GoldManager");
    _Types.RegisterComponent<PlayerGold>("PlayerGold");
    _Types.RegisterComponent<NeedCurrency>("NeedCurrency");
    _Types.RegisterComponent<BuyableZone>("BuyableZone");

    // These are registered as assets, not components: they are data that stands outside the
    // entities of a scene.
    _Types.RegisterAsset<IncrementalData>("IncrementalData");
    _Types.RegisterAsset<IncrementalData_BuyLine>("IncrementalData_BuyLine");
    _Types.RegisterAsset<IncrementalData_LineMultiplier>("IncrementalData_LineMultiplier");
    _Types.RegisterAsset<IncrementalData_NewSpot>("IncrementalData_NewSpot");
    _Types.RegisterComponent<IncrementalManager>("IncrementalManager");
    _Types.RegisterComponent<IncrementalButton>("IncrementalButton");
    _Types.RegisterComponent<UpgradeView>("UpgradeView");
    _Types.RegisterComponent<IncrementalView>("IncrementalView");
    _Types.RegisterComponent<Demo_Incrementals>("Demo_Incrementals");

    // Operations pair a name with a member function, so that a button can call it by name. Their
    // classes are registered above.
    _Types.RegisterOperation<IncrementalButton>("OnButtonTap", &IncrementalButton::OnButtonTap);
    _Types.RegisterOperation<UpgradeView>("OnNextDayBtnClick", &UpgradeView::OnNextDayBtnClick);

    _Types.RegisterComponent<AirportManager>("AirportManager");
    _Types.RegisterComponent<Airport>("Airport");
    _Types.RegisterComponent<UnlockManager>("UnlockManager");
    _Types.RegisterComponent<Unlockable>("Unlockable");
    _Types.RegisterComponent<UnlockView>("UnlockView");
    _Types.RegisterOperation<UnlockView>("OnClosed", &UnlockView::OnClosed);
}
