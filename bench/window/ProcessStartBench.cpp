// The figure a player waits for: from exec of the real program to its first presented frame at
// 540 × 960, as `bagcheck --startup-report` tells it (the launcher passes its clock reading in
// BAGCHECK_LAUNCHED_NS just before exec). Each counter is the median over the starts of one step
// (exec_to_main is the loading of the program's libraries; the steps after total ran alongside the
// others, on the loading thread); the benchmark's own time is the whole run, teardown included. Run it under
// a display: `xvfb-run -a`.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{
unsigned long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<unsigned long long>(now.tv_sec) * 1000000000ull +
           static_cast<unsigned long long>(now.tv_nsec);
}

// Runs the game for one frame and returns what it printed, empty if it failed.
std::string RunOnce(const std::string& _Store)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string launched = std::to_string(MonotonicNs());
        setenv("BAGCHECK_LAUNCHED_NS", launched.c_str(), 1);
        execl(BAGCHECK_GAME_BINARY, BAGCHECK_GAME_BINARY, "--frames", "1", "--seed", "1", "--store",
              _Store.c_str(), "--startup-report", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = read(out[0], buffer, sizeof(buffer))) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}

// The times of each step, in the order the game reports them.
using Steps = std::vector<std::pair<std::string, std::vector<double>>>;

// "startup: a=1.0 b=2.5 total=3.5 ms ..." into its steps.
bool ParseSteps(const std::string& _Text, Steps& _Steps)
{
    std::istringstream words(_Text);
    std::string word;
    if (!(words >> word) || word != "startup:")
        return false;
    while (words >> word)
    {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string name = word.substr(0, equals);
        auto step = std::find_if(_Steps.begin(), _Steps.end(),
                                 [&](const auto& _Step) { return _Step.first == name; });
        if (step == _Steps.end())
            step = _Steps.insert(_Steps.end(), {name, {}});
        step->second.push_back(std::strtod(word.c_str() + equals + 1, nullptr));
    }
    return std::any_of(_Steps.begin(), _Steps.end(),
                       [](const auto& _Step) { return _Step.first == "total"; });
}

double Median(std::vector<double> _Values)
{
    std::sort(_Values.begin(), _Values.end());
    const std::size_t middle = _Values.size() / 2;
    return _Values.size() % 2 ? _Values[middle] : (_Values[middle - 1] + _Values[middle]) / 2.0;
}

void BM_ProcessFirstFrame(benchmark::State& _State)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bagcheck-start-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string store = (folder / "progress.db").string();
    Steps steps;
    for (auto _ : _State)
    {
        if (!ParseSteps(RunOnce(store), steps))
        {
            _State.SkipWithError("the game did not report its start (run under xvfb-run -a)");
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    // Numbered, as the counters are listed by name.
    int order = 0;
    for (const auto& [step, values] : steps)
        _State.counters[(step == "total" ? "total" : std::to_string(++order) + "_" + step) + "_ms"] =
            Median(values);
}
BENCHMARK(BM_ProcessFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();
} // namespace
