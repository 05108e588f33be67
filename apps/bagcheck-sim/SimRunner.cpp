/*
 * Plays the game without a window, frame by frame at a fixed time step, until the days, the time
 * limit or the script run out or something goes wrong. Run first checks the input files, then
 * opens the store, builds the world and attaches the day table and the invariant checker as
 * listeners of the event log. Each frame feeds input from the script or the bot, ticks the scene,
 * and then lets the log, the checker and the reports look at the result. At the end the scene is
 * shut down before the last checks, and the result is an exit code with its message in m_Error.
 */
#include "SimRunner.h"

#include "Bot.h"
#include "DayReport.h"
#include "EventLog.h"
#include "InvariantChecker.h"
#include "PassengerFlow.h"
#include "ProgressBar.h"
#include "ProgressPlot.h"
#include "SimWorld.h"

#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "game/audio/GameAudio.h"
#include "game/core/FSMManager.h"
#include "game/economy/GoldManager.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace
{
// A day that has not ended after this many game seconds is stuck.
constexpr double c_MaxDaySeconds = 1200.0;
// A script run goes on this long after its last event, so that what it started can finish.
constexpr double c_ScriptTailSeconds = 5.0;

// Makes up a name without creating the file. The process id keeps runs side by side apart, and the
// clock value keeps apart runs within one process.
std::filesystem::path FreshStoreFile()
{
    const auto stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    return std::filesystem::temp_directory_path() /
           ("bagcheck-sim-" + std::to_string(::getpid()) + "-" + stamp + ".db");
}

// The option wins over the environment variable, and that over the folder set at build time. Run
// blames a missing folder on the options only when --content named it.
std::string ContentFolder(const SimOptions& _Options)
{
    if (!_Options.m_Content.empty())
        return _Options.m_Content;
    if (const char* env = std::getenv("BAGCHECK_CONTENT"))
        return env;
    return BAGCHECK_CONTENT_DIR;
}

// Removes a temporary store and its SQLite companions when the run ends.
struct TemporaryFile
{
    std::filesystem::path m_Path;
    // An empty path means the player named the store, and nothing is removed. The error code keeps
    // remove from throwing inside a destructor; a companion file that does not exist is no error.
    ~TemporaryFile()
    {
        if (m_Path.empty())
            return;
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(m_Path.string() + suffix, ignored);
    }
};

// An empty file counts as read and gives an empty text; false means it could not be opened.
bool ReadFile(const std::string& _Path, std::string& _Text)
{
    std::ifstream file(_Path);
    if (!file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    _Text = text.str();
    return true;
}
} // namespace

// Returns the code it was given, so that a caller can record, print and return in one statement.
int SimRunner::Fail(int _Code, const std::string& _Message)
{
    m_Error = _Message;
    if (m_Err)
        std::fprintf(m_Err, "bagcheck-sim: %s\n", _Message.c_str());
    return _Code;
}

int SimRunner::Run()
{
    // The script is read and parsed before the store is opened, so a bad one leaves no progress
    // file behind.
    engine::InputScript script;
    if (!m_Options.m_Script.empty())
    {
        std::string text;
        std::string error;
        if (!ReadFile(m_Options.m_Script, text))
            return Fail(c_BadOptions, "the input script cannot be read: " + m_Options.m_Script);
        if (!script.Parse(text, error))
            return Fail(c_BadOptions, "the input script " + m_Options.m_Script + " is not valid: " + error);
    }
    // Finds an unwritable path before a long run instead of after it. Append mode leaves an
    // existing picture untouched, though a missing file is created empty.
    if (!m_Options.m_Plot.empty() && !std::ofstream(m_Options.m_Plot, std::ios::app))
        return Fail(c_BadOptions, "the plot cannot be written to " + m_Options.m_Plot);

    // Said of the folder itself: every file of it would fail to load one by one.
    if (std::error_code ignored; !std::filesystem::is_directory(ContentFolder(m_Options), ignored))
        return Fail(m_Options.m_Content.empty() ? c_GameError : c_BadOptions,
                    "the content folder " + ContentFolder(m_Options) + " does not exist or is not a folder");

    // Declared before the store, so it is destroyed after it: the files go once the store is
    // closed, on the early returns as well.
    TemporaryFile temporary;
    std::filesystem::path storeFile = m_Options.m_Store;
    if (m_Options.m_Store.empty())
        storeFile = temporary.m_Path = FreshStoreFile();
    std::string error;
    std::unique_ptr<platform::SqliteKeyValueStore> store =
        platform::SqliteKeyValueStore::Open(storeFile, &error);
    if (!store)
        return Fail(c_GameError, "the progress store cannot be opened: " + error);

    SimWorld world(ContentFolder(m_Options), *store);
    engine::Scene& scene = world.m_Scene;
    scene.GetRandom().SetSeed(m_Options.m_Seed);
    scene.GetInput().SetScreenSize(
        {static_cast<float>(m_Options.m_ScreenWidth), static_cast<float>(m_Options.m_ScreenHeight)});

    // Read before the game runs, because a continued store may already hold gold; the table and
    // the checker both count from this balance.
    const long long startGold = store->GetInt("Gold", 0);
    m_Table = DayTable(m_Options.m_Report ? m_Out : nullptr, startGold);
    InvariantChecker checker(startGold);
    EventLog log(scene, world.m_Store, world.LoadUpgradeKeys());
    if (!m_Options.m_Events.empty() && !log.OpenFile(m_Options.m_Events, error))
        return Fail(c_BadOptions, error);
    log.AddListener([this](const nlohmann::json& _Event) { m_Table.OnEvent(_Event); });
    // The checker is captured by reference, so it must stay declared before the log that holds
    // this listener.
    log.AddListener([&checker](const nlohmann::json& _Event) { checker.OnEvent(_Event); });
    if (m_Options.m_Flow || m_Options.m_DebugDay)
        log.AddListener(
            [this](const nlohmann::json& _Event)
            {
                if (m_Out && _Event.value("event", std::string()) == "phase")
                    std::fprintf(m_Out, "%8.3f  phase %s -> %s\n", _Event.value("t", 0.0),
                                 _Event.value("old", std::string()).c_str(),
                                 _Event.value("new", std::string()).c_str());
            });

    const bool scripted = !m_Options.m_Script.empty();
    std::unique_ptr<Bot> bot;
    // The bot's seed is derived from --seed, so the same option fixes both: seed 1 gives the bot
    // 2654435762. With --flow or a script there is no bot, and the pointer stays null.
    if (!scripted && !m_Options.m_Flow)
        bot = std::make_unique<Bot>(scene, m_Options.m_Accuracy, m_Options.m_Seed * 2654435761ull + 1,
                                    m_Options.m_Careless ? BotHabits::Careless() : BotHabits{});
    if (bot && m_Options.m_Dt > Bot::c_LongestFrame && m_Err)
        std::fprintf(m_Err,
                     "bagcheck-sim: warning: the bot plays frames of up to 0.2 s; with --dt %g it may "
                     "leave a day unfinished\n",
                     m_Options.m_Dt);
    PassengerFlow flow(m_Out ? m_Out : stdout);
    // m_Err is tested first because fileno needs a real stream.
    ProgressBar progress(m_Err, m_Err && ::isatty(::fileno(m_Err)) != 0);

    if (!scene.LoadSceneNow("Game"))
    {
        // The content's own error, naming the file and the JSON path, is in the log already.
        if (const auto& error = world.m_Content.GetLastError())
        {
            // Set directly instead of through Fail, which would print the message a second time.
            m_Error = error->ToString();
            return c_GameError;
        }
        return Fail(c_GameError, "the game scene cannot be loaded");
    }
    // The game's sounds are heard by a silent backend, so a run exercises them as a player's would.
    engine::SilentAudio audio;
    // Refers to audio, which is declared first so that it outlives this object.
    GameAudio sounds(scene, audio);

    const float dt = static_cast<float>(m_Options.m_Dt);
    // An empty script has no last event to read, so its tail counts from 0. With a last event at
    // 12 s the run goes on until at least 17 s.
    const double lastScripted = script.GetEvents().empty() ? 0.0 : script.GetEvents().back().m_Time;
    // A change of the load count is how the loop notices that the scene was loaded again and a new
    // day starts.
    int loads = scene.GetLoadCount();
    double dayStart = scene.GetTime().GetTimeExact();
    bool dayPending = m_Options.m_DebugDay;
    int code = c_Success;
    while (true)
    {
        const double now = scene.GetTime().GetTimeExact();
        // The script gets the time at which this frame will end, and both kinds of input come
        // before the tick so that the frame already sees them.
        if (scripted)
            script.Apply(scene.GetInput(), now + dt);
        else if (bot)
            bot->BeforeFrame();
        scene.Tick(dt);
        sounds.Observe();
        ++m_Frames;
        log.AfterFrame();
        // Looked up anew in each frame, and the checker gets a null pointer while there is no gold
        // manager.
        const GoldManager* gold = GoldManager::Instance();
        const long long balance = gold ? gold->GetKeptGold() : 0;
        checker.AfterFrame(gold ? &balance : nullptr);
        if (dayPending && m_Out)
            PrintDayReport(m_Out);
        if (m_Options.m_Flow)
            flow.AfterFrame();
        // Must come before loads is updated below, or the change would go unseen. The report is
        // thus printed after the first full frame that follows a reload, and for the first day
        // after the first frame.
        dayPending = m_Options.m_DebugDay && scene.GetLoadCount() != loads;

        const double after = scene.GetTime().GetTimeExact();
        m_GameSeconds = after;
        if (scene.GetLoadCount() != loads)
        {
            loads = scene.GetLoadCount();
            dayStart = after;
            audio.ClearPlayed(); // nobody reads a past day's sounds; a long run must not grow
        }
        // Tested before the normal ends, so a violation in the very last frame still fails the
        // run.
        if (checker.HasViolation())
        {
            code = Fail(c_GameError, "invariant violated: " + checker.GetViolation());
            break;
        }
        if (m_Table.GetFinishedDays() >= m_Options.m_Days)
            break;
        // The small tolerance keeps rounding in the summed frame times from adding one more frame.
        if (m_Options.m_Seconds && after + 1e-9 >= *m_Options.m_Seconds)
            break;
        if (scripted && script.IsDone() && after >= lastScripted + c_ScriptTailSeconds)
            break;
        // Script runs are exempt, as a timeline need not finish a day; dayStart moves on with each
        // reload.
        if (!scripted && after - dayStart > c_MaxDaySeconds)
        {
            const FSMManager* fsm = FSMManager::Instance();
            code = Fail(c_GameError, "the day did not end within " + std::to_string(int(c_MaxDaySeconds)) +
                                         " game seconds (phase " +
                                         (fsm ? GamePhaseName(fsm->CurrentPhase()) : "none") +
                                         (bot ? "; the bot was " + bot->GetActivity() : std::string()) + ")");
            break;
        }
        progress.Update(m_Table.GetFinishedDays(), m_Options.m_Days, after);
    }
    // The bar is erased before anything else is printed.
    progress.Clear();
    m_Table.Finish();
    scene.Quit();
    scene.Unload();
    // One more pass picks up the events that quitting and unloading cause. The stored gold is read
    // after that, so that whatever the shutdown saves is part of the checker's final comparison.
    log.AfterFrame();
    checker.AtEnd(store->GetInt("Gold", 0));
    // Only for a run that was fine so far, so that an earlier failure keeps its message.
    if (code == c_Success && checker.HasViolation())
        code = Fail(c_GameError, "invariant violated: " + checker.GetViolation());
    // A failed run is drawn too, with the rows it got. If the plot cannot be written, that error
    // replaces the earlier code and message.
    if (!m_Options.m_Plot.empty() && !ProgressPlot::Write(m_Options.m_Plot, m_Table.GetRows(), error))
        code = Fail(c_GameError, error);
    if (m_Out && !m_Options.m_Flow)
        std::fprintf(m_Out, "%d days played, %d right and %d wrong verdicts, %ld frames, %.1f game seconds\n",
                     m_Table.GetFinishedDays(), m_Table.GetRight(), m_Table.GetWrong(), m_Frames,
                     m_GameSeconds);
    return code;
}
