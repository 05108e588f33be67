/*
 * Passes every log line to one process-wide sink and lets a capture object stand in for that sink
 * while it lives. The sink starts as the stderr writer; setting another hands back the old one,
 * which a capture keeps and restores when destroyed. Captures that overlap must therefore end in
 * reverse order of creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine
{

namespace
{
Log::Sink& CurrentSink()
{
    static Log::Sink s_Sink = &Log::WriteToStderr;
    return s_Sink;
}
} // namespace

void Log::Write(LogLevel _Level, std::string_view _Text)
{
    // An empty sink drops the line, as calling an empty std::function would throw.
    if (const Sink& sink = CurrentSink())
        sink(_Level, _Text);
}

Log::Sink Log::SetSink(Sink _Sink)
{
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(_Sink);
    return previous;
}

const char* Log::LevelName(LogLevel _Level)
{
    switch (_Level)
    {
    case LogLevel::INFO:
        return "info";
    case LogLevel::WARNING:
        return "warning";
    case LogLevel::ERROR:
        return "error";
    }
    return "?";
}

void Log::WriteToStderr(LogLevel _Level, std::string_view _Text)
{
    // The precision bounds the read, since a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(_Level), static_cast<int>(_Text.size()), _Text.data());
}

LogCapture::LogCapture(bool _AlsoPrint) : m_AlsoPrint(_AlsoPrint)
{
    m_Previous = Log::SetSink(
        [this](LogLevel _Level, std::string_view _Text)
        {
            m_Lines.push_back({_Level, std::string(_Text)});
            if (m_AlsoPrint)
                Log::WriteToStderr(_Level, _Text);
        });
}

LogCapture::~LogCapture()
{
    Log::SetSink(std::move(m_Previous));
}

std::vector<std::string> LogCapture::Texts(LogLevel _Level) const
{
    std::vector<std::string> texts;
    for (const LogLine& line : m_Lines)
        if (line.m_Level == _Level)
            texts.push_back(line.m_Text);
    return texts;
}

int LogCapture::Count(LogLevel _Level, std::string_view _Text) const
{
    int count = 0;
    for (const LogLine& line : m_Lines)
        if (line.m_Level == _Level && line.m_Text == _Text)
            ++count;
    return count;
}

} // namespace engine
