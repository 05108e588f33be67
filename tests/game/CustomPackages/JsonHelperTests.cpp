/*
 * Exercises JsonHelper in both directions: records become JSON text or files and are read back,
 * and broken input must give an empty result plus a single logged error instead of an exception.
 * Text tests call the conversion functions directly, with a parameterised table for unreadable
 * texts. File tests run in a folder of their own, made and removed around each test. A LogCapture
 * has to exist before the call being checked, and several tests create it only after their setup
 * saves so that it holds just the lines of interest.
 */
#include "game/CustomPackages/JsonHelper.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using engine::LogCapture;
using engine::LogLevel;
using testing::HasSubstr;
using testing::StartsWith;

struct Bag
{
    std::string m_Name;
    int m_Weight = 0;
    std::vector<std::string> m_Tags;

    bool operator==(const Bag&) const = default;
};

// The generated from_json looks up each key with at(), so a missing field throws instead of
// keeping its default. The RecordMissingAField case and the wrong-record file test depend on that.
// The macro has to stay in Bag's namespace, where argument-dependent lookup finds the functions.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Bag, m_Name, m_Weight, m_Tags)

std::ostream& operator<<(std::ostream& _Out, const Bag& _Bag)
{
    return _Out << _Bag.m_Name << "/" << _Bag.m_Weight << "/" << _Bag.m_Tags.size();
}

// A record whose own conversions refuse, as a hand-written from_json or to_json may.
struct Badge
{
    int m_Number = 0;
};

void to_json(nlohmann::json&, const Badge&)
{
    // A std::runtime_error is not one of the JSON library's own exceptions, so the helper must
    // catch more widely than those for the test below to pass.
    throw std::runtime_error("badges are not written");
}
void from_json(const nlohmann::json&, Badge&)
{
    throw std::runtime_error("badges are not read");
}

const std::vector<Bag> c_Bags = {{"red", 12, {"fragile"}}, {"blue", 3, {}}};

std::vector<std::string> Errors(const LogCapture& _Log)
{
    return _Log.Texts(LogLevel::ERROR);
}

// One error line and nothing else.
std::string OnlyError(const LogCapture& _Log)
{
    // Counts lines of every level, so a stray warning beside the error fails the test too.
    EXPECT_EQ(_Log.Lines().size(), 1u);
    const std::vector<std::string> errors = Errors(_Log);
    // Falls back to an empty string when the count is not one, which lets the caller's own checks
    // fail normally instead of indexing an empty vector.
    return errors.size() == 1 ? errors[0] : std::string();
}

TEST(JsonHelper, ToJsonArrayWrapsTheArrayIndentedByFour)
{
    EXPECT_EQ(JsonHelper::ToJsonArray(std::vector<int>{1, 2}),
              "{\n    \"array\": [\n        1,\n        2\n    ]\n}");
}

TEST(JsonHelper, WrappedTextReadsBackTheSameRecords)
{
    LogCapture log;
    EXPECT_EQ(JsonHelper::FromJsonArrayWithWrapper<Bag>(JsonHelper::ToJsonArray(c_Bags)), c_Bags);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonHelper, FromJsonArrayReadsABareArray)
{
    LogCapture log;
    const std::string text = R"([{"m_Name": "red", "m_Weight": 12, "m_Tags": ["fragile"]},
                                 {"m_Name": "blue", "m_Weight": 3, "m_Tags": []}])";
    EXPECT_EQ(JsonHelper::FromJsonArray<Bag>(text), c_Bags);
    // An empty array is valid input: the result is the same as after a failure, and only the
    // silent log tells them apart.
    EXPECT_TRUE(JsonHelper::FromJsonArray<Bag>("[]").empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonHelper, RecordThatRefusesToConvertIsLoggedNotThrown)
{
    LogCapture log;
    EXPECT_EQ(JsonHelper::ToJsonArray(std::vector<Badge>{{1}}), "");
    EXPECT_EQ(OnlyError(log), "Can't write JSON, the value can't be converted : badges are not written");

    // OnlyError counts every line held, so the write error must go before the read is checked.
    log.Clear();
    // The text parses as one empty object, so reading gets as far as from_json for element 0. The
    // path says /array/0 because the bare array is handled as if wrapped under that key.
    EXPECT_TRUE(JsonHelper::FromJsonArray<Badge>("[{}]").empty());
    EXPECT_EQ(OnlyError(log), "Can't read JSON from the text wrapped as { \"array\": ... } at /array/0 : "
                              "badges are not read");
}

// ---- Texts that do not read

struct BadTextCase
{
    // Also used as the suffix of the test's name, so it has to be unique and made of letters and
    // digits.
    std::string m_Name;
    bool m_Bare; // FromJsonArray, otherwise FromJsonArrayWithWrapper
    std::string m_Text;
    // Must match from the first character, while m_ErrorPart is only searched for, since the
    // parser's wording comes from the library.
    std::string m_ErrorStart;
    std::string m_ErrorPart;
};

std::ostream& operator<<(std::ostream& _Out, const BadTextCase& _Case)
{
    return _Out << _Case.m_Name;
}

class JsonHelperBadText : public testing::TestWithParam<BadTextCase>
{
};

TEST_P(JsonHelperBadText, GivesAnEmptyListAndOneError)
{
    const BadTextCase& c = GetParam();
    LogCapture log;

    const std::vector<Bag> bags = c.m_Bare ? JsonHelper::FromJsonArray<Bag>(c.m_Text)
                                           : JsonHelper::FromJsonArrayWithWrapper<Bag>(c.m_Text);

    EXPECT_TRUE(bags.empty());
    const std::string error = OnlyError(log);
    EXPECT_THAT(error, StartsWith(c.m_ErrorStart));
    EXPECT_THAT(error, HasSubstr(c.m_ErrorPart));
}

const std::string c_Text = "Can't read JSON from the text";
const std::string c_Wrapped = "Can't read JSON from the text wrapped as { \"array\": ... }";
const std::string c_GoodBag = R"({"m_Name": "red", "m_Weight": 1, "m_Tags": []})";

// In RecordMissingAField the record at index 0 is good and the one at index 1 lacks m_Weight,
// which gives the path /array/1. The good record is dropped as well, as the list must come back
// empty.
INSTANTIATE_TEST_SUITE_P(
    JsonHelper, JsonHelperBadText,
    testing::Values(
        BadTextCase{"UnfinishedBareArray", true, "[1, 2", c_Wrapped + " : ", "parse error"},
        BadTextCase{"UnfinishedWrapper", false, "{\"array\": [", c_Text + " : ", "parse error"},
        BadTextCase{"EmptyText", false, "", c_Text + " : ", "unexpected end of input"},
        BadTextCase{"TopLevelArray", false, "[" + c_GoodBag + "]",
                    c_Text + " : expected an object with the key \"array\", found array", ""},
        BadTextCase{"NoArrayKey", false, "{\"list\": []}",
                    c_Text + " : expected an object with the key \"array\", found an object without it", ""},
        BadTextCase{"ArrayKeyNotAnArray", false, "{\"array\": 3}",
                    c_Text + " at /array : expected an array, found number", ""},
        BadTextCase{"BareObject", true, c_GoodBag, c_Wrapped + " at /array : expected an array, found object",
                    ""},
        BadTextCase{"RecordMissingAField", false, "{\"array\": [" + c_GoodBag + ", {\"m_Name\": \"blue\"}]}",
                    c_Text + " at /array/1 : ", "m_Weight"},
        BadTextCase{"FieldOfTheWrongType", true, R"([{"m_Name": 5, "m_Weight": 1, "m_Tags": []}])",
                    c_Wrapped + " at /array/0 : ", "string"}),
    [](const testing::TestParamInfo<BadTextCase>& _Info) { return _Info.param.m_Name; });

// ---- Files

class JsonHelperFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        // Process id and test name together keep tests that run at the same time out of each
        // other's folder.
        m_Folder = std::filesystem::temp_directory_path() /
                   ("bagcheck-jsonhelper-" + std::to_string(::getpid()) + "-" + test);
        // A folder left by an earlier run with the same id would make the missing-file tests find
        // old files.
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
    }

    void TearDown() override
    {
        // The error_code overload keeps a failed clean-up from throwing after the test has
        // finished.
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }

    std::string PathOf(const std::string& _Name) const { return (m_Folder / _Name).string(); }

    static std::string TextOf(const std::string& _Path)
    {
        std::ifstream in(_Path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static void WriteFile(const std::string& _Path, const std::string& _Text)
    {
        std::ofstream(_Path) << _Text;
    }

    std::filesystem::path m_Folder;
};

TEST_F(JsonHelperFiles, SavedRecordLoadsBack)
{
    const std::string path = PathOf("bag.json");
    LogCapture log;

    EXPECT_TRUE(JsonHelper::Save(path, c_Bags[0], false));

    EXPECT_THAT(TextOf(path), HasSubstr("\n    \"m_Weight\": 12"));
    EXPECT_EQ(JsonHelper::Load<Bag>(path), c_Bags[0]);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JsonHelperFiles, SavedArrayIsTheWrappedTextAndLoadsBack)
{
    const std::string path = PathOf("bags.json");
    LogCapture log;

    EXPECT_TRUE(JsonHelper::SaveArray(path, c_Bags, false));

    EXPECT_EQ(TextOf(path), JsonHelper::ToJsonArray(c_Bags));
    EXPECT_EQ(JsonHelper::LoadArray<Bag>(path), c_Bags);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JsonHelperFiles, SavingWithoutAppendReplacesALongerFile)
{
    const std::string path = PathOf("bags.json");
    // Three records first and one afterwards: if the old content were not cut off, its tail would
    // follow the new text and parsing would fail.
    JsonHelper::SaveArray(path, std::vector<Bag>{c_Bags[0], c_Bags[1], c_Bags[0]}, false);
    JsonHelper::Save(PathOf("bag.json"), c_Bags[0], false);

    JsonHelper::SaveArray(path, std::vector<Bag>{c_Bags[1]}, false);
    JsonHelper::Save(PathOf("bag.json"), Bag{"x", 1, {}}, false);

    EXPECT_EQ(JsonHelper::LoadArray<Bag>(path), std::vector<Bag>{c_Bags[1]});
    // The extra parentheses keep the preprocessor from splitting the macro argument at the commas
    // inside the braces.
    EXPECT_EQ(JsonHelper::Load<Bag>(PathOf("bag.json")), (Bag{"x", 1, {}}));
}

TEST_F(JsonHelperFiles, MissingFilesGiveNothingAndLogNothing)
{
    LogCapture log;
    // A file that does not exist counts as no data, not as an error, unlike one that exists and
    // can't be read.
    EXPECT_EQ(JsonHelper::Load<Bag>(PathOf("none.json")), std::nullopt);
    EXPECT_TRUE(JsonHelper::LoadArray<Bag>(PathOf("none.json")).empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JsonHelperFiles, AppendedArrayFileNoLongerReadsBack)
{
    const std::string path = PathOf("bags.json");
    JsonHelper::SaveArray(path, c_Bags, false);
    LogCapture log;

    EXPECT_TRUE(JsonHelper::SaveArray(path, std::vector<Bag>{c_Bags[1]}, true));

    // Appending writes a second complete object right after the first, and two top-level values
    // are not one JSON document.
    EXPECT_EQ(TextOf(path),
              JsonHelper::ToJsonArray(c_Bags) + JsonHelper::ToJsonArray(std::vector<Bag>{c_Bags[1]}));
    EXPECT_TRUE(JsonHelper::LoadArray<Bag>(path).empty());
    const std::string error = OnlyError(log);
    EXPECT_THAT(error, StartsWith("Can't read JSON from the file " + path + " : "));
    EXPECT_THAT(error, HasSubstr("parse error"));
}

TEST_F(JsonHelperFiles, AppendedRecordFileNoLongerReadsBack)
{
    const std::string path = PathOf("bag.json");
    JsonHelper::Save(path, c_Bags[0], false);
    JsonHelper::Save(path, c_Bags[1], true);
    LogCapture log;

    EXPECT_EQ(JsonHelper::Load<Bag>(path), std::nullopt);
    EXPECT_THAT(OnlyError(log), StartsWith("Can't read JSON from the file " + path + " : "));
}

TEST_F(JsonHelperFiles, AppendingToAMissingFileCreatesIt)
{
    const std::string path = PathOf("bags.json");
    EXPECT_TRUE(JsonHelper::SaveArray(path, c_Bags, true));
    EXPECT_EQ(JsonHelper::LoadArray<Bag>(path), c_Bags);
}

TEST_F(JsonHelperFiles, FileWithTheWrongRecordLogsAndGivesNone)
{
    const std::string path = PathOf("bag.json");
    WriteFile(path, R"({"m_Name": "red"})");
    LogCapture log;

    EXPECT_EQ(JsonHelper::Load<Bag>(path), std::nullopt);

    const std::string error = OnlyError(log);
    EXPECT_THAT(error, StartsWith("Can't read JSON from the file " + path + " : "));
    EXPECT_THAT(error, HasSubstr("m_Weight"));
}

TEST_F(JsonHelperFiles, FolderInsteadOfAFileIsLoggedNotThrown)
{
    LogCapture log;
    // The path exists, so the quiet handling of missing files does not apply.
    EXPECT_TRUE(JsonHelper::LoadArray<Bag>(m_Folder.string()).empty());
    EXPECT_THAT(OnlyError(log),
                StartsWith("Can't read JSON from the file " + m_Folder.string() + " : the file can't be"));
}

TEST_F(JsonHelperFiles, FileInAMissingFolderIsNotWritten)
{
    const std::string path = PathOf("no/such/folder/bags.json");
    LogCapture log;

    EXPECT_FALSE(JsonHelper::SaveArray(path, c_Bags, false));

    EXPECT_THAT(OnlyError(log), StartsWith("Can't write JSON, the file can't be opened : " + path));
}

TEST_F(JsonHelperFiles, RecordThatRefusesToConvertWritesNoFile)
{
    const std::string path = PathOf("badges.json");
    LogCapture log;

    EXPECT_FALSE(JsonHelper::SaveArray(path, std::vector<Badge>{{1}}, false));

    // Conversion must come before the file is opened, or a refused record would leave an empty
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Errors(log).size(), 1u);
}

} // namespace
