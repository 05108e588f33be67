// Feeds arbitrary bytes to the content loader as a template or a data asset file, with every type
// the game registers. The first byte picks the kind ('A' an asset, anything else a template); the
// rest is the file. Templates are only loaded (which checks every field and reference in a scene
// that never comes to life), never instantiated: creation call-backs are game logic, not loading.

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace
{

// Shared by every run: the registry, and a copy of the game's content that inputs may refer to.
struct Fixture
{
    engine::TypeRegistry m_Types;
    std::filesystem::path m_Root;

    Fixture()
    {
        RegisterGameTypes(m_Types);
        // Nothing is printed per run; libFuzzer's own output is what matters.
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        m_Root = base / ("bagcheck-fuzz-content-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
        for (const char* folder : {"data", "prefabs", "resources"})
            std::filesystem::copy(std::filesystem::path(BAGCHECK_CONTENT_DIR) / folder, m_Root / folder,
                                  std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(m_Root / "data" / "fuzz");
        std::filesystem::create_directories(m_Root / "prefabs" / "fuzz");
    }
    ~Fixture()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }

    static Fixture& Get()
    {
        static Fixture fixture;
        return fixture;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _Data, std::size_t _Size)
{
    Fixture& fixture = Fixture::Get();
    const bool asset = _Size > 0 && _Data[0] == 'A';
    const std::string path = asset ? "data/fuzz/Input" : "prefabs/fuzz/Input";
    {
        std::ofstream file(fixture.m_Root / (path + ".json"), std::ios::binary | std::ios::trunc);
        if (_Size > 1)
            file.write(reinterpret_cast<const char*>(_Data + 1), static_cast<std::streamsize>(_Size - 1));
    }
    // A fresh library each run: nothing of an earlier input is cached.
    engine::ContentLibrary library(fixture.m_Root, fixture.m_Types);
    engine::ContentError error;
    const bool loaded = asset ? library.LoadAsset(path, error) != nullptr
                              : static_cast<bool>(library.LoadTemplate(path, error));
    // A refused file always says why.
    if (!loaded && error.m_Message.empty())
        std::abort();
    return 0;
}
