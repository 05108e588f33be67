/*
 * Wires a scene to its store, analytics, content and builder, and takes it down again in the
 * destructor while those are still alive.
 */
#include "SimWorld.h"

#include "game/GameTypes.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace
{
// Fills the registry while the constructor's initialiser list runs, so the game's types are
// registered before the content library receives it; m_Types has to stay declared ahead of
// m_Content.
engine::TypeRegistry& Registered(engine::TypeRegistry& _Types)
{
    RegisterGameTypes(_Types);
    return _Types;
}
} // namespace

SimWorld::SimWorld(const std::string& _ContentFolder, engine::IKeyValueStore& _Store)
    : m_Content(_ContentFolder, Registered(m_Types)), m_Store(_Store), m_Folder(_ContentFolder)
{
    m_Scene.SetStore(&m_Store);
    m_Scene.SetAnalytics(&m_Analytics);
    m_Scene.SetResources(&m_Content);
    m_Scene.SetBuilder(m_Content.MakeSceneBuilder());
}

SimWorld::~SimWorld()
{
    m_Scene.Quit();
    m_Scene.Unload();
}

std::set<std::string> SimWorld::LoadUpgradeKeys() const
{
    // The three the line manager acts on, and whatever other records the folder holds.
    std::set<std::string> keys = {"NEW_LINE", "LINE_MULTIPLIER", "BUY_SLOT"};
    const std::filesystem::path folder = std::filesystem::path(m_Folder) / "resources" / "UpgradeLine";
    std::error_code error;
    // With the error_code overload a missing folder gives an empty loop, and the three keys above
    // remain.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream file(entry.path());
        // Parsing without exceptions yields a discarded value for broken JSON, which is_object
        // then refuses.
        const nlohmann::json record = nlohmann::json::parse(file, nullptr, false);
        if (record.is_object() && record.contains("m_Key") && record["m_Key"].is_string())
            keys.insert(record["m_Key"].get<std::string>());
    }
    return keys;
}
