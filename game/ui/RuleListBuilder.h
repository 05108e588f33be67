#pragma once

namespace engine
{
class Entity;
class Prefab;
} // namespace engine
class LuggageChara;
class RuleMap;

// The rule lists of the start-of-day card and the in-game bar. Static functions only: no state.
class RuleListBuilder
{
public:
    // Which of a kind's two widgets the list shows.
    using CreateWidget = engine::Entity* (LuggageChara::*)(engine::Entity& _Parent) const;

    RuleListBuilder() = delete;

    // One widget per rule under _Parent, in the map's order, with a copy of _Separator between two widgets.
    static void Build(const RuleMap& _Rules, CreateWidget _Create, const engine::Prefab& _Separator,
                      engine::Entity& _Parent);
};
