#pragma once

#include "engine/analytics/MemoryAnalytics.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/GameTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace bagcheck_test
{

// The game scene as the app loads it: the real content folder and every game type, with the store and
// analytics kept in memory. Hooks add test objects to every load, before or after the scene's own
// objects, inside the build (so they awake with the scene, in that order).
class GameSceneRig
{
public:
    using Hook = std::function<void(engine::Scene&)>;

    GameSceneRig() : m_Library(BAGCHECK_CONTENT_DIR, m_Types)
    {
        RegisterGameTypes(m_Types);
        m_Scene = std::make_unique<engine::Scene>();
        m_Scene->SetStore(&m_Store);
        m_Scene->SetAnalytics(&m_Analytics);
        m_Scene->SetResources(&m_Library);
        m_Scene->SetBuilder(
            [this, build = m_Library.MakeSceneBuilder()](engine::Scene& _Scene, const std::string& _Name)
            {
                if (m_BeforeBuild)
                    m_BeforeBuild(_Scene);
                const bool built = build(_Scene, _Name);
                if (built && m_AfterBuild)
                    m_AfterBuild(_Scene);
                return built;
            });
    }
    GameSceneRig(const GameSceneRig&) = delete;
    GameSceneRig& operator=(const GameSceneRig&) = delete;

    engine::Scene& Scene() { return *m_Scene; }
    engine::MemoryKeyValueStore& Store() { return m_Store; }
    const engine::ContentLibrary& Library() const { return m_Library; }
    void SetBeforeBuild(Hook _Hook) { m_BeforeBuild = std::move(_Hook); }
    void SetAfterBuild(Hook _Hook) { m_AfterBuild = std::move(_Hook); }

    bool LoadGameNow() { return m_Scene->LoadSceneNow("Game"); }
    // The way the game reloads itself: requested during a frame, applied at its end.
    void LoadGameAtEndOfFrame(float _Dt)
    {
        m_Scene->LoadScene("Game");
        m_Scene->Tick(_Dt);
    }
    void Tick(float _Dt, int _Frames = 1)
    {
        for (int i = 0; i < _Frames; ++i)
            m_Scene->Tick(_Dt);
    }
    // Destroys every object of the scene, with their destruction call-backs.
    void DestroyScene() { m_Scene.reset(); }

private:
    engine::TypeRegistry m_Types;
    engine::ContentLibrary m_Library;
    engine::MemoryKeyValueStore m_Store;
    engine::MemoryAnalytics m_Analytics;
    Hook m_BeforeBuild;
    Hook m_AfterBuild;
    std::unique_ptr<engine::Scene> m_Scene;
};

} // namespace bagcheck_test
