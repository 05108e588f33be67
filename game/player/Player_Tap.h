#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "game/CustomPackages/ITapController.h"

// Puts its object where a TapController reports a tap.
class Player_Tap : public engine::Component, public ITapController
{
public:
    void Awake() override;
    void OnTap(engine::Vec3 _Pos) override;

private:
    engine::Handle<engine::Entity> m_Transform;
};
