/*
 * Calls Show on the IncrementalView instance at start, or does nothing without one.
 */
#include "game/economy/Demo_Incrementals.h"

#include "game/economy/IncrementalView.h"

void Demo_Incrementals::Start()
{
    if (IncrementalView* view = IncrementalView::Instance())
        view->Show();
}
