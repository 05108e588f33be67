/*
 * Chooses the folder for the game's saved data from the environment, creates it on request, and
 * checks whether a path can serve as a store file. File system calls take an error_code, so their
 * failures become return values or a fallback path instead of exceptions. Default only computes a
 * path; EnsureExists is what creates it.
 */
#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine
{

namespace
{
constexpr const char* c_AppFolder = "bagcheck";
constexpr const char* c_FallbackFolder = "bagcheck-data";

// The variable's value when it is set to an absolute path, else an empty path.
std::filesystem::path AbsoluteFromEnv(const char* _Name)
{
    const char* value = std::getenv(_Name);
    // An unset variable gives null, which must not reach the path constructor.
    if (!value || !*value)
        return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

void SetError(std::string* _Error, std::string _Text)
{
    if (_Error)
        *_Error = std::move(_Text);
}
} // namespace

std::filesystem::path DataFolder::Default()
{
    std::filesystem::path xdgData = AbsoluteFromEnv("XDG_DATA_HOME");
    if (!xdgData.empty())
        return xdgData / c_AppFolder;

    std::filesystem::path home = AbsoluteFromEnv("HOME");
    if (!home.empty())
        return home / ".local" / "share" / c_AppFolder;

    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    // Without a readable current folder the result is the bare relative name, the only case where
    // it is not absolute.
    return error ? std::filesystem::path(c_FallbackFolder) : current / c_FallbackFolder;
}

bool DataFolder::EnsureExists(const std::filesystem::path& _Folder, std::string* _Error)
{
    std::error_code error;
    std::filesystem::create_directories(_Folder, error);
    if (error)
    {
        SetError(_Error, "Cannot create the data folder " + _Folder.string() + ": " + error.message());
        return false;
    }
    if (!std::filesystem::is_directory(_Folder, error))
    {
        SetError(_Error,
                 "The data folder " + _Folder.string() + " exists but is not a folder; move it away.");
        return false;
    }
    return true;
}

bool DataFolder::IsStoreFile(const std::filesystem::path& _File)
{
    std::error_code code;
    // Links are followed, so a link to a regular file passes; a failed query yields another type
    // and is refused.
    const std::filesystem::file_status status = std::filesystem::status(_File, code);
    return status.type() == std::filesystem::file_type::not_found ||
           status.type() == std::filesystem::file_type::regular;
}

} // namespace engine
