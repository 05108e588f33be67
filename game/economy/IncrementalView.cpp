/*
 * Runs the base screen's waking first, then looks up the manager.
 */
#include "game/economy/IncrementalView.h"

void IncrementalView::Awake()
{
    IncrementalScreen<IncrementalView>::Awake();
    m_IncrementalManager = IncrementalManager::Instance();
}
