/*
 * Fills a parent entity with rule widgets, each made through the member function the caller picks.
 */
#include "game/ui/RuleListBuilder.h"

#include "engine/content/Prefab.h"
#include "engine/core/Entity.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/RuleMap.h"

void RuleListBuilder::Build(const RuleMap& _Rules, CreateWidget _Create, const engine::Prefab& _Separator,
                            engine::Entity& _Parent)
{
    std::size_t index = 0;
    for (const auto& [key, rule] : _Rules)
    {
        if (rule)
            ((*rule).*_Create)(_Parent);
        // With 3 rules the index reaches 1, 2 and 3, so a separator follows the first two only. A
        // null rule counts as well.
        if (++index < _Rules.Count())
            _Separator.Instantiate(_Parent.GetScene(), &_Parent);
    }
}
