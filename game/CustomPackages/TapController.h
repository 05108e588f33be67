#pragma once

#include "engine/math/MathTypes.h"
#include "game/CustomPackages/ITapController.h"
#include "game/CustomPackages/InputController.h"
#include "game/CustomPackages/InterfaceHandle.h"

// Reports taps to the ITapController on the same object, at the moment the press begins.
class TapController : public InputController
{
public:
    void Awake() override;
    void OnTouchDown() override;

private:
    // The tap point in the controller's coordinates; false for an unknown position type (or a world
    // position without a camera).
    bool GetTapPoint(engine::Vec3& _Point);

    InterfaceHandle<ITapController> m_TapController;
    engine::Vec3 m_PosBuffer{0.f, 0.f, 0.f};
};
