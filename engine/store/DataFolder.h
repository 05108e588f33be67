#pragma once

#include <filesystem>
#include <string>

namespace engine
{

// Where the game keeps what it writes for the player (progress, analytics), following the XDG
// base-directory convention so that it lands where desktop users look for application data.
class DataFolder
{
public:
    // $XDG_DATA_HOME/bagcheck when that is an absolute path, else $HOME/.local/share/bagcheck when
    // HOME is absolute, else bagcheck-data in the current folder. Relative values are ignored, as
    // the convention asks, since they would move with the current folder.
    static std::filesystem::path Default();

    // Creates the folder and its missing parents. False, with the reason in _Error, when it cannot
    // be made or the path names something other than a folder.
    static bool EnsureExists(const std::filesystem::path& _Folder, std::string* _Error = nullptr);

    // Whether _File may serve as a progress file: a regular file, or nothing yet. A damaged store is
    // moved aside, so a device or a folder given there must be refused before it is opened.
    static bool IsStoreFile(const std::filesystem::path& _File);
};

} // namespace engine
