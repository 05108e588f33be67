#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/math/MathTypes.h"
#include "game/CustomPackages/IPositionController.h"
#include "game/CustomPackages/InputController.h"
#include "game/CustomPackages/InterfaceHandle.h"

// Reports drags in two or three dimensions to the IPositionController on the same object.
class PositionController : public InputController
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;

    void OnTouchDown() override;
    void OnTouch() override;
    void OnTouchUp() override;

    // The pointer in the controller's coordinates; leaves _Pos as it was for an unknown position type
    // (or a world position without a camera).
    void GetPos(engine::Vec3& _Pos) const;

    float m_Sensitivity = 1.f;

private:
    InterfaceHandle<IPositionController> m_PositionController;
    engine::Vec3 m_LastPos{0.f, 0.f, 0.f};
    engine::Vec3 m_PosBuffer{0.f, 0.f, 0.f};
};
