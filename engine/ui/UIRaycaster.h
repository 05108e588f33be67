#pragma once

#include "engine/math/MathTypes.h"

#include <vector>

namespace engine
{

class Graphic;
class Scene;

// What the pointer hits: the drawn elements under a screen point that take input, that is active and
// enabled, marked as raycast targets, under groups that block input and are not fully transparent.
// Canvases are searched from the highest sort order down; inside a canvas, what is drawn later (later
// in the tree) lies on top.
class UIRaycaster
{
public:
    // Every hit, topmost first.
    static std::vector<Graphic*> RaycastAll(const Scene& _Scene, Vec2 _ScreenPoint);
    // The topmost hit, or none.
    static Graphic* Raycast(const Scene& _Scene, Vec2 _ScreenPoint);
    // Whether the current pointer position lies over any element that takes input.
    static bool IsPointerOverUI(Scene& _Scene);
};

} // namespace engine
