/*
 * Draws from a list of the permitted indices, so one draw is enough.
 */
#include "game/luggage/CharaDraw.h"

#include "engine/core/Random.h"

#include <vector>

int CharaDraw::IndexOtherThan(engine::Random& _Random, int _Count, int _Excluded)
{
    std::vector<int> others;
    for (int index = 0; index < _Count; ++index)
        if (index != _Excluded)
            others.push_back(index);
    if (others.empty())
        return _Count > 0 ? 0 : _Excluded;
    // With _Count 4 and _Excluded 1 the list is 0, 2, 3, so position 1 gives index 2.
    return others[static_cast<std::size_t>(_Random.Range(0, static_cast<int>(others.size())))];
}
