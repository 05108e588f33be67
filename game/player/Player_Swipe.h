#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/CustomPackages/ISwipeController.h"

// Slides its object sideways with the drags of a SwipeController; its height and depth stay those it
// was created with.
class Player_Swipe : public engine::Component, public ISwipeController
{
public:
    void Awake() override;

    void OnStartMove(float /*_Pos*/) override {}
    void OnMove(float _Offset) override;
    void OnEndMove(float /*_Pos*/) override {}

private:
    engine::Handle<engine::Entity> m_Transform;
    engine::Vec3 m_PosBuffer{0.f, 0.f, 0.f};
};
