/*
 * Enters the UI component types in the engine's type registry under text names, then the button
 * methods that can be called by name. RegisterUITypes is the way in and runs two helpers local to
 * this file, one for rule widgets and one for screens. The registry passed in is the only thing
 * they share, and no type is registered by both.
 */
#include "game/ui/UITypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/ColorBlindButton.h"
#include "game/ui/DayCompleteView.h"
#include "game/ui/EarningPop.h"
#include "game/ui/EdgeArrow.h"
#include "game/ui/FailureView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/MistakeView.h"
#include "game/ui/ProgressionView.h"
#include "game/ui/StartDayView.h"
#include "game/ui/SuccessView.h"
#include "game/ui/TopView.h"
#include "game/ui/TransitionView.h"
#include "game/ui/UIRule_Color.h"
#include "game/ui/UIRule_Destination.h"
#include "game/ui/UIRule_Drugs.h"
#include "game/ui/UIRule_Heat.h"
#include "game/ui/UIRule_Shape.h"
#include "game/ui/UIRule_Size.h"
#include "game/ui/UIRule_Weapon.h"
#include "game/ui/UIRule_Weight.h"
#include "game/ui/UI_Rules.h"

namespace
{
// Lists the concrete widgets only; their common base UIRule has no entry. The text name is
// separate from the class name, so renaming a class leaves its registered name as it was until the
// string is changed too.
void RegisterRuleWidgets(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<UIRule_Color>("UIRule_Color");
    _Types.RegisterComponent<UIRule_Destination>("UIRule_Destination");
    _Types.RegisterComponent<UIRule_Drugs>("UIRule_Drugs");
    _Types.RegisterComponent<UIRule_Heat>("UIRule_Heat");
    _Types.RegisterComponent<UIRule_Shape>("UIRule_Shape");
    _Types.RegisterComponent<UIRule_Size>("UIRule_Size");
    _Types.RegisterComponent<UIRule_Weapon>("UIRule_Weapon");
    _Types.RegisterComponent<UIRule_Weight>("UIRule_Weight");
    _Types.RegisterComponent<UI_Rules>("UI_Rules");
}

// Takes the screens together with components that are not views, such as EdgeArrow and EarningPop.
// A screen with an empty body, such as TransitionView, still needs its own line, because it is a
// distinct type with its own set of View events.
void RegisterScreens(engine::TypeRegistry& _Types)
{
    _Types.RegisterComponent<MainMenuView>("MainMenuView");
    _Types.RegisterComponent<StartDayView>("StartDayView");
    _Types.RegisterComponent<ProgressionView>("ProgressionView");
    _Types.RegisterComponent<MistakeView>("MistakeView");
    _Types.RegisterComponent<DayCompleteView>("DayCompleteView");
    _Types.RegisterComponent<EdgeArrow>("EdgeArrow");
    _Types.RegisterComponent<EarningPop>("EarningPop");
    _Types.RegisterComponent<ColorBlindButton>("ColorBlindButton");
    _Types.RegisterComponent<TopView>("TopView");
    _Types.RegisterComponent<TransitionView>("TransitionView");
    _Types.RegisterComponent<SuccessView>("SuccessView");
    _Types.RegisterComponent<FailureView>("FailureView");

    // An operation is registered for a type, so the same name can serve several: "OnClose" and
    // "OnContinueButton" each appear twice with different methods behind them. A new button method
    // needs a line here as well as its declaration.
    _Types.RegisterOperation<MainMenuView>("OnPlayButton", &MainMenuView::OnPlayButton);
    _Types.RegisterOperation<StartDayView>("OnClose", &StartDayView::OnClose);
    _Types.RegisterOperation<MistakeView>("OnClose", &MistakeView::OnClose);
    _Types.RegisterOperation<ColorBlindButton>("OnColorBlindButton", &ColorBlindButton::OnColorBlindButton);
    _Types.RegisterOperation<SuccessView>("OnContinueButton", &SuccessView::OnContinueButton);
    _Types.RegisterOperation<FailureView>("OnContinueButton", &FailureView::OnContinueButton);
}
} // namespace

void RegisterUITypes(engine::TypeRegistry& _Types)
{
    RegisterRuleWidgets(_Types);
    RegisterScreens(_Types);
}
