/*
 * Times single integer writes and reads of the SQLite store against a real database file. Each
 * benchmark builds its own BenchStore, skips with the open error when there is no store, and keeps
 * just the SetInt or GetInt call inside the timed loop.
 */
#include "platform/sqlite/SqliteKeyValueStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

namespace
{

// A store file in a fresh temporary folder, removed afterwards.
class BenchStore
{
public:
    BenchStore()
    {
        std::random_device seed;
        m_Folder = std::filesystem::temp_directory_path() / ("bagcheck-bench-" + std::to_string(seed()));
        m_Store = platform::SqliteKeyValueStore::Open(m_Folder / "progress.db", &m_Error);
    }
    ~BenchStore()
    {
        // Closes the database before its folder is deleted; left to member destruction, the store
        // would still be open during remove_all.
        m_Store.reset();
        // With an error_code, a failed removal is not thrown out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }

    platform::SqliteKeyValueStore* Store() const { return m_Store.get(); }
    const std::string& Error() const { return m_Error; }

private:
    std::filesystem::path m_Folder;
    std::string m_Error;
    std::unique_ptr<platform::SqliteKeyValueStore> m_Store;
};

// One save as the game makes it: a committed, synced transaction on the real file system.
void BM_SqliteIntWrite(benchmark::State& _State)
{
    BenchStore bench;
    if (!bench.Store())
    {
        _State.SkipWithError(bench.Error().c_str());
        return;
    }
    int32_t gold = 0;
    for (auto _ : _State)
        bench.Store()->SetInt("Gold", ++gold);
}
// Wall time, because waiting for the disk uses hardly any CPU time.
BENCHMARK(BM_SqliteIntWrite)->UseRealTime();

void BM_SqliteIntRead(benchmark::State& _State)
{
    BenchStore bench;
    if (!bench.Store())
    {
        _State.SkipWithError(bench.Error().c_str());
        return;
    }
    bench.Store()->SetInt("Gold", 125);
    for (auto _ : _State)
        benchmark::DoNotOptimize(bench.Store()->GetInt("Gold"));
}
BENCHMARK(BM_SqliteIntRead);

} // namespace
