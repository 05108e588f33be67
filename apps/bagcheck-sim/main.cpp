// Headless runner: plays the game scene without a window, with a fixed frame time.

#include "DayReport.h"
#include "PassengerFlow.h"
#include "SimOptions.h"

#include "engine/analytics/MemoryAnalytics.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameTypes.h"
#include "game/core/FSMManager.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::filesystem::path FreshStoreFile()
{
    const auto stamp =
        std::to_string(std::filesystem::file_time_type::clock::now().time_since_epoch().count());
    return std::filesystem::temp_directory_path() / ("bagcheck-sim-" + stamp + ".db");
}

std::string ContentFolder(const SimOptions& _Options)
{
    if (!_Options.m_Content.empty())
        return _Options.m_Content;
    if (const char* env = std::getenv("BAGCHECK_CONTENT"))
        return env;
    return BAGCHECK_CONTENT_DIR;
}

int Run(const SimOptions& _Options)
{
    const bool temporary = _Options.m_Store.empty();
    const std::filesystem::path storeFile =
        temporary ? FreshStoreFile() : std::filesystem::path(_Options.m_Store);
    std::string error;
    std::unique_ptr<platform::SqliteKeyValueStore> store =
        platform::SqliteKeyValueStore::Open(storeFile, &error);
    if (!store)
    {
        std::fprintf(stderr, "bagcheck-sim: the progress store cannot be opened: %s\n", error.c_str());
        return 1;
    }

    engine::TypeRegistry types;
    RegisterGameTypes(types);
    engine::ContentLibrary content(ContentFolder(_Options), types);
    engine::MemoryAnalytics analytics;
    engine::Scene scene;
    scene.GetRandom().SetSeed(_Options.m_Seed);
    scene.SetStore(store.get());
    scene.SetAnalytics(&analytics);
    scene.SetBuilder(content.MakeSceneBuilder());

    auto printPhase = [&scene](GamePhase _Old, GamePhase _New)
    {
        std::printf("%8.3f  phase %s -> %s\n", scene.GetTime().GetTime(), GamePhaseName(_Old),
                    GamePhaseName(_New));
    };
    const engine::SubscriptionId subscription = FSMManager::onGamePhaseChanged.Subscribe(printPhase);

    int status = 0;
    if (!scene.LoadSceneNow("Game"))
        status = 1;
    else
    {
        std::printf("scene '%s' loaded: %zu entities\n", scene.GetName().c_str(), scene.CountEntities());
        const auto frames = static_cast<long>(_Options.m_Seconds / _Options.m_Dt + 0.5);
        // The day is built in the first frame after each load.
        bool dayPending = _Options.m_DebugDay;
        PassengerFlow flow(stdout);
        for (long frame = 0; frame < frames; ++frame)
        {
            const int loads = scene.GetLoadCount();
            scene.Tick(static_cast<float>(_Options.m_Dt));
            if (dayPending)
                PrintDayReport(stdout);
            if (_Options.m_Flow)
                flow.AfterFrame();
            dayPending = _Options.m_DebugDay && scene.GetLoadCount() != loads;
        }
        std::printf("%8.3f  ran %ld frames\n", scene.GetTime().GetTime(), frames);
    }
    scene.Quit();
    scene.Unload();
    FSMManager::onGamePhaseChanged.Unsubscribe(subscription);
    store.reset();
    if (temporary)
    {
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(storeFile.string() + suffix, ignored);
    }
    return status;
}
} // namespace

int main(int _Argc, char** _Argv)
{
    SimOptions options;
    const std::vector<std::string> args(_Argv + 1, _Argv + _Argc);
    if (auto problem = SimOptions::Parse(args, options))
    {
        std::fprintf(stderr, "bagcheck-sim: %s\n%s", problem->c_str(), SimOptions::Usage());
        return 2;
    }
    if (options.m_Help)
    {
        std::printf("%s", SimOptions::Usage());
        return 0;
    }
    return Run(options);
}
