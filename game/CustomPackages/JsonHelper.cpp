/*
 * Does the untemplated work behind the JSON helpers: parsing, dumping, and reading and writing
 * whole files through C stdio. Failures come back as an empty optional or false after an error is
 * logged, except for a file that does not exist, which gives false without a message.
 */
#include "game/CustomPackages/JsonHelper.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace JsonHelper::Detail
{

namespace
{
// Replays a text that failed to parse, only to learn why: the non-throwing parse says nothing more.
class ParseErrorCatcher : public nlohmann::json_sax<nlohmann::json>
{
public:
    std::string m_Reason = "not valid JSON";

    // The value handlers accept everything and return true, which tells the parser to go on until
    // it meets the error.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& _Error) override
    {
        m_Reason = ReasonOf(_Error.what());
        // False stops the parser, so the first error is the one reported.
        return false;
    }
};

std::string ErrnoText()
{
    // Reads the current errno, so call it before any other library call that could change it.
    return std::strerror(errno);
}
} // namespace

std::optional<nlohmann::json> Parse(const std::string& _Text, const std::string& _Source)
{
    // The last argument turns exceptions off: a bad text gives a discarded value instead of a
    // throw.
    nlohmann::json json = nlohmann::json::parse(_Text, nullptr, false);
    if (!json.is_discarded())
        return json;
    ParseErrorCatcher catcher;
    nlohmann::json::sax_parse(_Text, &catcher);
    LogReadError(_Source, "", catcher.m_Reason);
    return std::nullopt;
}

std::string Dump(const nlohmann::json& _Json)
{
    return _Json.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LogReadError(const std::string& _Source, const std::string& _Pointer, const std::string& _Reason)
{
    std::string text = "Can't read JSON from " + _Source;
    if (!_Pointer.empty())
        text += " at " + _Pointer;
    text += " : " + _Reason;
    engine::Log::Error(text);
}

void LogWriteError(const std::string& _Reason)
{
    engine::Log::Error("Can't write JSON, " + _Reason);
}

// nlohmann's texts start with their id, "[json.exception.type_error.302] ", which says nothing to a reader.
std::string ReasonOf(const char* _What)
{
    std::string reason = _What;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (reason.rfind("[json.exception.", 0) == 0)
    {
        const std::size_t end = reason.find("] ");
        // Skips the bracket and the space as well: "[json.exception.out_of_range.403] key 'a' not
        // found" becomes "key 'a' not found".
        if (end != std::string::npos)
            reason.erase(0, end + 2);
    }
    return reason;
}

std::string FileSource(const std::string& _filePath)
{
    return "the file " + _filePath;
}

bool ReadText(const std::string& _filePath, std::string& _Text)
{
    // Cleared first, so that an ENOENT left by an earlier call cannot pass for a missing file.
    errno = 0;
    std::FILE* file = std::fopen(_filePath.c_str(), "r");
    if (file == nullptr)
    {
        if (errno != ENOENT)
            LogReadError(FileSource(_filePath), "", "the file can't be opened (" + ErrnoText() + ")");
        return false;
    }
    // Emptied only once the file is open; when opening fails, the caller's text is left as it was.
    _Text.clear();
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        _Text.append(buffer, read);
    // fread gives 0 both at the end of the file and on an error; only ferror tells them apart.
    const bool failed = std::ferror(file) != 0;
    // Taken before fclose, which may change errno.
    const std::string reason = failed ? ErrnoText() : std::string();
    std::fclose(file);
    if (failed)
        LogReadError(FileSource(_filePath), "", "the file can't be read (" + reason + ")");
    return !failed;
}

bool WriteText(const std::string& _filePath, const std::string& _Text, bool _Append)
{
    errno = 0;
    std::FILE* file = std::fopen(_filePath.c_str(), _Append ? "a" : "w");
    if (file == nullptr)
    {
        LogWriteError("the file can't be opened : " + _filePath + " (" + ErrnoText() + ")");
        return false;
    }
    const bool written = std::fwrite(_Text.data(), 1, _Text.size(), file) == _Text.size();
    // Closing flushes what stdio still buffers, so a full disk may show only here. The file is
    // closed even after a short write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
    {
        LogWriteError("the file can't be written : " + _filePath);
        return false;
    }
    return true;
}

} // namespace JsonHelper::Detail
