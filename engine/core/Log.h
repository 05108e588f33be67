#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class LogLevel
{
    INFO,
    WARNING,
    ERROR
};

struct LogLine
{
    LogLevel m_Level;
    std::string m_Text;
};

// The development log. Like the process's standard error it is process-wide, so free helpers that
// have no scene at hand can still report; by default lines go to stderr.
class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view _Text) { Write(LogLevel::INFO, _Text); }
    static void Warning(std::string_view _Text) { Write(LogLevel::WARNING, _Text); }
    static void Error(std::string_view _Text) { Write(LogLevel::ERROR, _Text); }
    static void Write(LogLevel _Level, std::string_view _Text);

    // Replaces the sink; returns the previous one so that a caller can restore it.
    static Sink SetSink(Sink _Sink);
    static void WriteToStderr(LogLevel _Level, std::string_view _Text);
    static const char* LevelName(LogLevel _Level);
};

// Collects every line written while it lives (tests assert the game's fixed messages word for word).
class LogCapture
{
public:
    explicit LogCapture(bool _AlsoPrint = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_Lines; }
    std::vector<std::string> Texts(LogLevel _Level) const;
    int Count(LogLevel _Level, std::string_view _Text) const;
    void Clear() { m_Lines.clear(); }

private:
    std::vector<LogLine> m_Lines;
    Log::Sink m_Previous;
    bool m_AlsoPrint;
};

} // namespace engine
