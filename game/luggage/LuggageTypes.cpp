#include "game/luggage/LuggageTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/luggage/DrugDetail.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageColor.h"
#include "game/luggage/LuggageDestination.h"
#include "game/luggage/LuggageDrugs.h"
#include "game/luggage/LuggageHeat.h"
#include "game/luggage/LuggageManager.h"
#include "game/luggage/LuggageModel.h"
#include "game/luggage/LuggageShape.h"
#include "game/luggage/LuggageSize.h"
#include "game/luggage/LuggageWeapon.h"
#include "game/luggage/LuggageWeight.h"
#include "game/luggage/SizeDetail.h"
#include "game/luggage/WeightDetail.h"

// The authored kinds live in content/data/chara/. Choices made there:
// - shape and colour are available from the first day (every piece needs its shape for a model, and
//   colour is the easiest check to read without a machine); the six others come with airport levels;
// - the colour kind's key is "Chara_Color";
// - sizes are drawn in [40, 90) and weights in [5, 30), so a rule always leaves room on both sides.
// Model templates (content/prefabs/luggage/) use the blend shapes every procedural mesh carries (the
// renderer's MeshFactory): 0 grows the body upwards from its base, 1 widens it (the size detail picks
// one of these two for an oversized piece), 2 swells its middle (the weight detail's overloaded piece).
void RegisterLuggageTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterAsset<LuggageColor>("LuggageColor");
    _Types.RegisterAsset<LuggageDestination>("LuggageDestination");
    _Types.RegisterAsset<LuggageDrugs>("LuggageDrugs");
    _Types.RegisterAsset<LuggageHeat>("LuggageHeat");
    _Types.RegisterAsset<LuggageShape>("LuggageShape");
    _Types.RegisterAsset<LuggageSize>("LuggageSize");
    _Types.RegisterAsset<LuggageWeapon>("LuggageWeapon");
    _Types.RegisterAsset<LuggageWeight>("LuggageWeight");

    _Types.RegisterComponent<Luggage>("Luggage");
    _Types.RegisterComponent<LuggageModel>("LuggageModel");
    _Types.RegisterComponent<DrugDetail>("DrugDetail");
    _Types.RegisterComponent<SizeDetail>("SizeDetail");
    _Types.RegisterComponent<WeightDetail>("WeightDetail");
    _Types.RegisterComponent<LuggageManager>("LuggageManager");
}
