#pragma once

#include "engine/store/IKeyValueStore.h"

#include <string>

// The progress of a player with everything bought: the largest desk set, every queue place, the top
// airport level and every tutorial done, so the day is as heavy as the game makes one.
inline void StoreHeaviestProgress(engine::IKeyValueStore& _Store)
{
    _Store.SetInt("Level", 40);
    _Store.SetInt("NEW_LINE", 3);
    _Store.SetInt("AirportLvl", 6);
    for (const char* tuto :
         {"Tuto_Chara_Shape", "Tuto_Chara_Drugs", "Tuto_Chara_Weapon", "Tuto_Chara_Weight"})
        _Store.SetInt(tuto, 1);
    for (int line = 0; line < 4; ++line)
        _Store.SetInt("NbRankInLine_" + std::to_string(line), 5);
}
