#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/math/MathTypes.h"
#include "game/CustomPackages/ISwipeController.h"
#include "game/CustomPackages/InputController.h"
#include "game/CustomPackages/InterfaceHandle.h"

// Reports horizontal drags to the ISwipeController on the same object.
class SwipeController : public InputController
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;

    void OnTouchDown() override;
    void OnTouch() override;
    void OnTouchUp() override;

    // The pointer's x in the controller's coordinates; leaves _Pos as it was for an unknown position
    // type (or a world position without a camera).
    void GetPos(float& _Pos);

    float m_Sensitivity = 1.f;

private:
    InterfaceHandle<ISwipeController> m_SwipeController;
    float m_LastPos = 0.f;
    float m_Pos = 0.f;
    engine::Vec3 m_PosBuffer{0.f, 0.f, 0.f};
};
