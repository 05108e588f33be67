#pragma once

#include "engine/core/Component.h"

// A demonstration: shows the IncrementalView screen when it starts.
class Demo_Incrementals : public engine::Component
{
public:
    void Start() override;
};
