/*
 * Gives the type registry the names under which content can ask for the tutorial's types: TutoData
 * as an asset, the other three as components.
 */
#include "game/tutorial/TutorialTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/tutorial/TutoData.h"
#include "game/tutorial/TutoDropZone.h"
#include "game/tutorial/TutoManager.h"
#include "game/tutorial/TutoView.h"

void RegisterTutorialTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterAsset<TutoData>("TutoData");
    _Types.RegisterComponent<TutoManager>("TutoManager");
    _Types.RegisterComponent<TutoView>("TutoView");
    _Types.RegisterComponent<TutoDropZone>("TutoDropZone");
}
