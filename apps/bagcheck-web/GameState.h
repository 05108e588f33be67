#pragma once

#include <string>

namespace engine
{
class IKeyValueStore;
class Scene;
} // namespace engine

// The game's state as one JSON object, for the page's tests:
//   {"frame": 120, "phase": "MAIN_MENU", "day": 1, "gold": 0, "airport": 0,
//    "stored": {"day": 1, "gold": 0}, "player": {"x": 0, "y": 0, "z": 0, "holding": false},
//    "texts": ["DAY 1", ...], "buttons": [{"operation": "OnPlayButton", "x": 270, "y": 800}, ...],
//    "offers": [{"x": 2, "z": 4}, ...]}
// "day", "gold" and "airport" are what the game holds now, "stored" what the store holds; "texts" are
// the texts drawn on screen; "buttons" are those a tap would press now, at their centres in CSS
// pixels from the canvas's top left corner; "offers" are the places on the ground where a piece waits
// that the avatar could take now.
class GameState
{
public:
    static std::string Describe(const engine::Scene& _Scene, const engine::IKeyValueStore& _Store,
                                int _Height, double _PixelScale);
};
