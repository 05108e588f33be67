#include "game/passengers/PassengerTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/passengers/Desk.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJ.h"
#include "game/passengers/PNJLine.h"
#include "game/passengers/PNJManager.h"
#include "game/passengers/PathData.h"
#include "game/passengers/Policeman.h"

// The passengers' templates (content/prefabs/passengers/) expect the walker, the animator and the mesh
// renderer types to be registered as well, by the CustomPackages and engine registrations.
// The desk sets live in content/prefabs/lines/: DeskSet_1 to DeskSet_4 hold 1 to 4 lines, each set
// listing the lines of the one before first, in the same order, because every line reads its stored
// desk step and places by its index. All lines share one template (Line) and one path template
// (LinePath); lines stand 3.5 units apart along +X, their front places towards +Z. Each line carries
// the stations' DropZone and the tutorial's TutoDropZone.
void RegisterPassengerTypes(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<PNJ>("PNJ");
    _Types.RegisterComponent<Policeman>("Policeman");
    _Types.RegisterComponent<PNJManager>("PNJManager");

    _Types.RegisterComponent<PathData>("PathData");
    _Types.RegisterComponent<PNJLine>("PNJLine");
    _Types.RegisterComponent<Desk>("Desk");
    _Types.RegisterComponent<LineManager>("LineManager");
}
