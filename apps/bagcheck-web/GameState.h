#pragma once

#include "engine/core/Event.h"
#include "game/luggage/LuggageManager.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine
{
class IKeyValueStore;
class Scene;
} // namespace engine

// The game's state as one JSON object, for the page's tests:
//   {"frame": 120, "phase": "MAIN_MENU", "day": 1, "gold": 0, "airport": 0,
//    "stored": {"day": 1, "gold": 0}, "player": {"x": 0, "y": 0, "z": 0, "holding": false},
//    "texts": ["DAY 1", ...], "buttons": [{"operation": "OnPlayButton", "x": 270, "y": 800}, ...],
//    "offers": [{"x": 2, "z": 4}, ...], "drops": [{"x": 5, "z": 1, "belt": "send"}, ...],
//    "verdicts": ["OK_SEND", "OK_NOTSEND", ...]}
// "day", "gold" and "airport" are what the game holds now, "stored" what the store holds; "texts" are
// the texts drawn on screen; "buttons" are those a tap would press now, at their centres in CSS
// pixels from the canvas's top left corner; "offers" are the places on the ground where a piece waits
// that the avatar could take now; "drops" those where it could put down the piece it holds ("belt":
// "send", "refuse" or null for a machine); "verdicts" every verdict of this session, oldest first,
// as the kind of piece and where it went.
class GameState
{
public:
    GameState();
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    std::string Describe(const engine::Scene& _Scene, const engine::IKeyValueStore& _Store, int _Height,
                         double _PixelScale) const;

private:
    nlohmann::json Verdicts() const;

    engine::SubscriptionId m_VerdictId = 0;
    std::vector<LuggageManager::LuggageResult> m_Verdicts;
};
