#pragma once

#include "engine/math/MathTypes.h"

// Receives the drags of a PositionController on the same object.
class IPositionController
{
public:
    virtual ~IPositionController() = default;
    virtual void OnStartMove(engine::Vec3 _Pos) = 0;
    // The drag since the last call, already scaled by the controller's sensitivity.
    virtual void OnMove(engine::Vec3 _Offset) = 0;
    virtual void OnEndMove(engine::Vec3 _Pos) = 0;
};
