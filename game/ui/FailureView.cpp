/*
 * Loads the "Game" scene when the continue button is pressed.
 */
#include "game/ui/FailureView.h"

void FailureView::OnContinueButton()
{
    GetScene().LoadScene("Game");
}
