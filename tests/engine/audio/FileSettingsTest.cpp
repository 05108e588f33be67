/*
 * Checks integer settings stored as "key=value" lines, at three levels: the file-backed store, the
 * in-memory store and the text format itself. The file tests write in one object and read in
 * another, or plant a damaged file first, so that values have to pass through the disk. Both
 * stores must refuse the same bad keys.
 */
#include "engine/audio/FileSettings.h"
#include "engine/audio/MemorySettings.h"
#include "engine/audio/SettingsText.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

class FileSettingsTest : public testing::Test
{
protected:
    // The process id and test name keep tests that run at the same time out of each other's
    // folders. Removing the folder first clears what an aborted run may have left.
    FileSettingsTest()
        : m_Folder(fs::temp_directory_path() /
                   ("bagcheck-settings-" + std::to_string(::getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
    }
    ~FileSettingsTest() override { fs::remove_all(m_Folder); }

    fs::path File() const { return m_Folder / "settings.txt"; }
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before a store opens it.
    void Write(const std::string& _Text) const { std::ofstream(File()) << _Text; }

    fs::path m_Folder;
};

TEST_F(FileSettingsTest, AValueWrittenIsReadBackAfterARestart)
{
    {
        engine::FileSettings settings(File());
        EXPECT_EQ(settings.GetInt("sound_on", 1), 1) << "no file yet: the default";
        settings.SetInt("sound_on", 0);
        settings.SetInt("volume", -42);
    }
    engine::FileSettings reopened(File());
    EXPECT_EQ(reopened.GetInt("sound_on", 1), 0);
    EXPECT_EQ(reopened.GetInt("volume", 0), -42);
    EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
}

TEST_F(FileSettingsTest, DamagedLinesAreSkippedAndTheRestIsKept)
{
    // The bad lines have, in turn, no '=', letters after the number, a value beyond 32 bits, an
    // empty key and a space in the key. The last line ends in \r\n and must still read as 7.
    Write("sound_on=0\ngarbage\nvolume=12abc\nbig=99999999999\n=3\nbad key=1\nmusic=7\r\n");
    engine::FileSettings settings(File());
    EXPECT_EQ(settings.GetInt("sound_on", 1), 0);
    EXPECT_EQ(settings.GetInt("volume", 5), 5);
    EXPECT_EQ(settings.GetInt("big", 5), 5);
    EXPECT_EQ(settings.GetInt("music", 5), 7);
}

TEST_F(FileSettingsTest, KeysThatCouldBreakTheFileAreRefused)
{
    const std::vector<std::string> keys = {"", "a=b", "line\nbreak", "../up", "sp ace", std::string(65, 'k')};
    for (const std::string& key : keys)
    {
        SCOPED_TRACE(key);
        engine::FileSettings settings(File());
        settings.SetInt(key, 3);
        // Getting the default 9 back shows that the 3 was not even kept in memory.
        EXPECT_EQ(settings.GetInt(key, 9), 9);
        engine::MemorySettings memory;
        memory.SetInt(key, 3);
        EXPECT_EQ(memory.GetInt(key, 9), 9);
    }
    EXPECT_FALSE(fs::exists(File())) << "nothing was written";
}

TEST_F(FileSettingsTest, AnUnwritableFileWarnsAndKeepsTheValueForTheRun)
{
    engine::LogCapture log;
    engine::FileSettings settings(m_Folder / "missing-folder" / "settings.txt");
    settings.SetInt("sound_on", 0);
    EXPECT_EQ(settings.GetInt("sound_on", 1), 0);
    EXPECT_EQ(log.Texts(engine::LogLevel::WARNING).size(), 1u);
}

} // namespace

namespace
{

TEST(SettingsTextTest, FormattedValuesParseBackTheSame)
{
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus is applied.
    const engine::SettingsText::Values values = {{"a", 1}, {"sound_on", 0}, {"z.z-z", -2147483647 - 1}};
    const std::string text = engine::SettingsText::Format(values);
    EXPECT_EQ(text, "a=1\nsound_on=0\nz.z-z=-2147483648\n");
    EXPECT_EQ(engine::SettingsText::Parse(text), values);
    EXPECT_TRUE(engine::SettingsText::Parse("").empty());
    EXPECT_EQ(engine::SettingsText::Parse("a=1").at("a"), 1) << "the last line needs no line end";
}

} // namespace
