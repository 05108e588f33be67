#pragma once

#include "game/economy/IncrementalScreen.h"

// A screen that only lists upgrade buttons, without the panel, the next-day button or the tutorial
// hooks. The game registers nothing into it; Demo_Incrementals shows it.
class IncrementalView : public IncrementalScreen<IncrementalView>
{
public:
    void Awake() override;
};
