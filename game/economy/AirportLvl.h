#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Prefab.h"

namespace engine
{
class FieldVisitor;
}
class LuggageChara;

// One level of the airport, authored in the level list of the scene.
class AirportLvl
{
public:
    void Visit(engine::FieldVisitor& _Visitor);

    // Earning multiplier while this is the current level.
    float m_Mulitplier = 1.f;
    // Price of going from this level to the next.
    int m_UpgradePrice = 0;
    // The kind of check unlocked on reaching this level; none on the first level.
    engine::AssetRef<LuggageChara> m_UnlockedCurrChara;
    // The airport model shown while this is the current level.
    engine::Prefab m_Airport;
};
