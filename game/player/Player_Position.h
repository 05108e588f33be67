#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/CustomPackages/IPositionController.h"

// Moves its object with the drags of a PositionController: to the press, along the drag, and to the
// release.
class Player_Position : public engine::Component, public IPositionController
{
public:
    void Awake() override;

    void OnStartMove(engine::Vec3 _Pos) override;
    void OnMove(engine::Vec3 _Offset) override;
    void OnEndMove(engine::Vec3 _Pos) override;

private:
    engine::Handle<engine::Entity> m_Transform;
};
