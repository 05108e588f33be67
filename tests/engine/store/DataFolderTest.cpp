/*
 * Checks which folder engine::DataFolder picks by default from XDG_DATA_HOME and HOME, and how it
 * creates a folder on disk. Each row of a table sets both variables through ScopedEnv, calls
 * Default() and compares the path. The creation tests work inside a TempFolder, which takes their
 * files away afterwards.
 */
#include "engine/store/DataFolder.h"

#include "engine/store/ScopedEnv.h"
#include "engine/store/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace
{

using bagcheck_test::ScopedEnv;
using bagcheck_test::TempFolder;

struct DefaultCase
{
    const char* m_Name;
    std::optional<std::string> m_XdgDataHome;
    std::optional<std::string> m_Home;
    // Empty: the current folder's fallback.
    std::string m_Expected;
};

class DataFolderDefault : public testing::TestWithParam<DefaultCase>
{
};

TEST_P(DataFolderDefault, FollowsTheXdgConvention)
{
    const DefaultCase& param = GetParam();
    // Both guards must live until Default() has run, since each restores the old value when it
    // leaves scope. A nullopt unsets the variable, which is a separate case from setting it to the
    // empty text.
    ScopedEnv xdg("XDG_DATA_HOME", param.m_XdgDataHome);
    ScopedEnv home("HOME", param.m_Home);

    const std::filesystem::path expected = param.m_Expected.empty()
                                               ? std::filesystem::current_path() / "bagcheck-data"
                                               : std::filesystem::path(param.m_Expected);
    EXPECT_EQ(engine::DataFolder::Default(), expected);
}

// A variable counts only when it holds an absolute path: "data" and the empty text fall through to
// HOME, and the relative HOME "ann" falls through to the current folder.
INSTANTIATE_TEST_SUITE_P(
    Environments, DataFolderDefault,
    testing::Values(
        DefaultCase{"XdgWins", "/xdg/data", "/home/ann", "/xdg/data/bagcheck"},
        DefaultCase{"XdgWithoutHome", "/xdg/data/", std::nullopt, "/xdg/data/bagcheck"},
        DefaultCase{"HomeWhenXdgUnset", std::nullopt, "/home/ann", "/home/ann/.local/share/bagcheck"},
        DefaultCase{"HomeWhenXdgEmpty", "", "/home/ann", "/home/ann/.local/share/bagcheck"},
        DefaultCase{"HomeWhenXdgRelative", "data", "/home/ann", "/home/ann/.local/share/bagcheck"},
        DefaultCase{"CurrentFolderWithoutEither", std::nullopt, std::nullopt, ""},
        DefaultCase{"CurrentFolderWhenHomeRelative", std::nullopt, "ann", ""}),
    [](const testing::TestParamInfo<DefaultCase>& _Info) { return std::string(_Info.param.m_Name); });

TEST(DataFolder, EnsureExistsCreatesMissingParentsAndAcceptsAnExistingFolder)
{
    TempFolder temp;
    const std::filesystem::path folder = temp / "a" / "b" / "bagcheck";
    std::string error;
    EXPECT_TRUE(engine::DataFolder::EnsureExists(folder, &error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(engine::DataFolder::EnsureExists(folder, &error)) << error;
}

TEST(DataFolder, EnsureExistsRefusesAPathTakenByAFile)
{
    TempFolder temp;
    const std::filesystem::path file = temp / "bagcheck";
    std::ofstream(file) << "not a folder";

    // The first path is the file itself and the second would need that file as its parent, so
    // neither can become a folder.
    for (const std::filesystem::path& folder : {file, file / "inside"})
    {
        std::string error;
        EXPECT_FALSE(engine::DataFolder::EnsureExists(folder, &error)) << folder;
        EXPECT_THAT(error, testing::HasSubstr(folder.string()));
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << "the file must be left as it was";
    EXPECT_FALSE(engine::DataFolder::EnsureExists(file)) << "the error text is optional";
}

} // namespace
