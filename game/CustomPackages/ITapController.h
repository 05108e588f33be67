#pragma once

#include "engine/math/MathTypes.h"

// Receives the taps of a TapController on the same object.
class ITapController
{
public:
    virtual ~ITapController() = default;
    virtual void OnTap(engine::Vec3 _Pos) = 0;
};
