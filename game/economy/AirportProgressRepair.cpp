/*
 * Brings the stored level, the zone's payment and the unlocked kinds back into agreement. The
 * caller runs CompletePaidLevel first and passes the level it returns to ForgetUnlocksAhead and
 * MarkKindOf. The object holds only references, so the SaveManager and the level list must outlive
 * it.
 */
#include "game/economy/AirportProgressRepair.h"

#include "engine/core/Log.h"
#include "game/core/SaveManager.h"
#include "game/economy/AirportLvl.h"
#include "game/luggage/LuggageChara.h"

#include <set>

AirportProgressRepair::AirportProgressRepair(SaveManager& _Save, const std::vector<AirportLvl>& _Levels)
    : m_Save(_Save), m_Levels(_Levels)
{
}

const AirportLvl* AirportProgressRepair::Level(int _Index) const
{
    if (_Index < 0 || _Index >= static_cast<int>(m_Levels.size()))
        return nullptr;
    return &m_Levels[static_cast<std::size_t>(_Index)];
}

int AirportProgressRepair::CompletePaidLevel(int _Level, const std::string& _ZoneKey)
{
    // With a price of 500 at index 1 and 500 stored for the zone, the zone goes to 0, index 2 is
    // stored and returned, and the warning speaks of levels 2 and 3. With 499, or at the last
    // level, the index comes back unchanged.
    const AirportLvl* level = Level(_Level);
    // A price of nothing is never paid by a coin, so it is never a level bought.
    if (!level || !Level(_Level + 1) || level->m_UpgradePrice <= 0 ||
        m_Save.GetGoldSpent(_ZoneKey) < level->m_UpgradePrice)
        return _Level;
    const int next = _Level + 1;
    m_Save.SetGoldSpent(_ZoneKey, 0);
    m_Save.SaveAirportLvl(next);
    engine::Log::Warning("The airport level " + std::to_string(_Level + 1) +
                         " was paid in full but the game stopped before the airport grew; it is level " +
                         std::to_string(next + 1) + " now.");
    return next;
}

void AirportProgressRepair::ForgetUnlocksAhead(int _Level)
{
    const std::string handedOver = m_Save.IsNewCheckUnlocked();
    // A kind also unlocked at a level reached is the player's.
    std::set<std::string> reached;
    // At index 1, a kind listed at levels 1 and 3 is kept, while one listed only at level 3 is
    // locked again.
    for (int index = 0; index <= _Level && Level(index); ++index)
        if (const LuggageChara* kind = Level(index)->m_UnlockedCurrChara.get())
            reached.insert(kind->m_SaveKey);
    std::string forgotten;
    for (int index = _Level + 1; index < static_cast<int>(m_Levels.size()); ++index)
    {
        const LuggageChara* kind = Level(index)->m_UnlockedCurrChara.get();
        if (!kind || kind->m_IsUnlockAtStart || reached.count(kind->m_SaveKey) > 0)
            continue;
        const bool marked = m_Save.IsCharaUnlocked(kind->m_SaveKey);
        const bool handed = handedOver == kind->m_SaveKey;
        if (!marked && !handed)
            continue;
        // No key is ever deleted; a flag other than 1 reads as not set.
        if (marked)
            m_Save.SetCharaLocked(kind->m_SaveKey);
        if (handed)
            m_Save.UnlockCheck(SaveManager::c_NoUnlockedCheck);
        forgotten += (forgotten.empty() ? "" : ", ") + kind->m_SaveKey;
    }
    if (!forgotten.empty())
        engine::Log::Warning("The store marks kinds unlocked that the airport level " +
                             std::to_string(_Level + 1) + " does not have yet (" + forgotten +
                             "); they are locked again until their level is reached.");
}

void AirportProgressRepair::MarkKindOf(int _Level)
{
    const AirportLvl* level = Level(_Level);
    // The kind of the first level is left out, since no unlock sequence leads to that level.
    const LuggageChara* kind = level && _Level >= 1 ? level->m_UnlockedCurrChara.get() : nullptr;
    // An unlocked kind is not handed over again, so repeated loads do not present it anew.
    if (!kind || kind->IsUnlocked())
        return;
    kind->UnlockChara();
    m_Save.UnlockCheck(kind->m_SaveKey);
}
