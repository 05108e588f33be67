// A game stand-in for the durability test: it writes progress through the store for ever and
// reports each step on standard output once its writes have returned, until the test kills it.
//
//   store_writer <store file> <first step>
//
// Step i writes "Step<i>" (an integer for odd steps, a text for even ones), then "Last" = i, then
// the line "<i>\n".

#include "platform/sqlite/SqliteKeyValueStore.h"

#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

// One write(2) per line: nothing waits in a buffer that the kill would lose, and a line shorter than
// the pipe's atomic size arrives whole or not at all.
bool Report(int _Step)
{
    const std::string line = std::to_string(_Step) + "\n";
    return ::write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

} // namespace

int main(int _Argc, char** _Argv)
{
    if (_Argc != 3)
    {
        std::fprintf(stderr, "usage: store_writer <store file> <first step>\n");
        return 2;
    }
    // A write that fails logs an error; such a step must not be reported as done.
    bool failed = false;
    engine::Log::SetSink(
        [&failed](engine::LogLevel _Level, std::string_view _Text)
        {
            failed = failed || _Level == engine::LogLevel::ERROR;
            engine::Log::WriteToStderr(_Level, _Text);
        });
    std::string error;
    std::unique_ptr<platform::SqliteKeyValueStore> store =
        platform::SqliteKeyValueStore::Open(_Argv[1], &error);
    if (!store)
    {
        std::fprintf(stderr, "store_writer: %s\n", error.c_str());
        return 1;
    }
    for (int step = std::atoi(_Argv[2]);; ++step)
    {
        const std::string key = "Step" + std::to_string(step);
        if (step % 2)
            store->SetInt(key, step);
        else
            store->SetString(key, "progress " + std::to_string(step));
        store->SetInt("Last", step);
        if (failed || !Report(step))
            return 1;
    }
}
