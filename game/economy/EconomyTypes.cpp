#include "game/economy/EconomyTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/economy/BuyableZone.h"
#include "game/economy/NeedCurrency.h"

void RegisterEconomyTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<NeedCurrency>("NeedCurrency");
    _Types.RegisterComponent<BuyableZone>("BuyableZone");
}
