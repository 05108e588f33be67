#pragma once

#include "ObservedStore.h"

#include "engine/analytics/MemoryAnalytics.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"

#include <set>
#include <string>

// Everything the game scene runs on without a window: the game's types, the content folder, the
// progress store (observed, so that every write is logged), analytics kept in memory, and the scene
// wired to all of them. The app and the simulator's tests build the world the same way.
class SimWorld
{
public:
    SimWorld(const std::string& _ContentFolder, engine::IKeyValueStore& _Store);
    ~SimWorld();
    SimWorld(const SimWorld&) = delete;
    SimWorld& operator=(const SimWorld&) = delete;

    // The keys of the stepped upgrades, from their records.
    std::set<std::string> LoadUpgradeKeys() const;

    engine::TypeRegistry m_Types;
    engine::ContentLibrary m_Content;
    engine::MemoryAnalytics m_Analytics;
    ObservedStore m_Store;
    engine::Scene m_Scene;

private:
    std::string m_Folder;
};
