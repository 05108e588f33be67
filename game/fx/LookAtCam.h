#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Entity;
}

// Turns its object to face the way the main camera looks (roll removed), every frame: world labels
// stay readable wherever the camera goes.
class LookAtCam : public engine::Component
{
public:
    void Awake() override;
    void Update() override;

    engine::Handle<engine::Entity> m_CameraTr;
};
