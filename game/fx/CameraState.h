#pragma once

#include <cstdint>

// What the main camera frames.
enum class CameraState : std::int32_t
{
    IN_GAME = 0,
    UPGRADE_LINES = 1,
    UPGRADE_AIRPORT = 2,
};
