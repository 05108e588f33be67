/*
 * Loads the "Game" scene when the continue button is pressed.
 */
#include "game/ui/SuccessView.h"

void SuccessView::OnContinueButton()
{
    GetScene().LoadScene("Game");
}
