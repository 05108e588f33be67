#pragma once

#include "game/ui/View.h"

// Ends a scene with a continue button that plays the game scene again.
class SuccessView : public View<SuccessView>
{
public:
    void OnContinueButton();
};
