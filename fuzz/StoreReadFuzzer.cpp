// Feeds arbitrary bytes to the desktop store as the file it opens, then reads the game's keys from
// it and writes one: a damaged or hostile progress file must be moved aside or read as defaults,
// never crash the game.

#include "engine/core/Log.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

namespace
{

// Keys the seeds hold, as the game names them, plus ones no seed has.
constexpr const char* c_Keys[] = {
    "Gold", "Level",   "AirportLvl",           "UnlockedCheck", "Tuto_Chara_Size", "Chara_Chara_Heat",
    "",     "missing", "a'; DROP TABLE kv; --"};

// The folder each run's file is written to, on a memory file system when there is one; removed at
// exit.
struct Folder
{
    std::filesystem::path m_Path;

    Folder()
    {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        m_Path = base / ("bagcheck-fuzz-store-" + std::to_string(::getpid()));
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _Data, std::size_t _Size)
{
    static const Folder run;
    const std::filesystem::path& folder = run.m_Path;
    std::error_code ignored;
    // Moved-aside files and journals of the last run go.
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / "progress.db";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(_Data), static_cast<std::streamsize>(_Size));
    }
    std::string error;
    std::unique_ptr<platform::SqliteKeyValueStore> store = platform::SqliteKeyValueStore::Open(file, &error);
    // A file given to the store is either opened or moved aside for a fresh one; here nothing else
    // (a lock, a full disk) can stand in the way.
    if (!store)
    {
        std::fprintf(stderr, "the store was not opened: %s\n", error.c_str());
        std::abort();
    }
    for (const char* key : c_Keys)
    {
        store->HasKey(key);
        store->GetInt(key, -1);
        store->GetString(key, "default");
    }
    store->SetInt("Gold", 12);
    if (store->GetInt("Gold") != 12)
        std::abort();
    return 0;
}
