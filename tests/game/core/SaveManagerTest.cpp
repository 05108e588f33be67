/*
 * Checks how progress is turned into rows of a key-value store: the key and type of each write,
 * the default of each read, the bounds put on stored counts and the warnings for values that
 * cannot be used. A call on the SaveManager goes through the scene's store, here a recorder, and
 * on to an SQLite file in a temporary folder. Raw access skips the recorder, so rows planted by a
 * test do not count as writes of the operation under test. Most checks are tables of cases run by
 * one parameterised test per table. A restart is played by closing and reopening the file while
 * the scene and its SaveManager stay alive.
 */
#include "engine/store/TempFolder.h"
#include "platform/RawConnection.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/IKeyValueStore.h"
#include "game/core/SaveManager.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace
{

using bagcheck_test::TempFolder;
using platform::SqliteKeyValueStore;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using StoredValue = std::variant<int32_t, std::string>;

// One write as the recorder received it. The value's type takes part in the comparison: the
// integer 3 and the text "3" are different writes, because the variant compares which alternative
// it holds before the value.
struct StoreWrite
{
    std::string m_Key;
    StoredValue m_Value;

    bool operator==(const StoreWrite&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a matcher fails, so it has to stay in
// the namespace of StoreWrite. Texts are quoted so that an integer and a text of the same digits
// look different in the message.
void PrintTo(const StoreWrite& _Write, std::ostream* _Out)
{
    *_Out << _Write.m_Key << " = ";
    // get_if gives null when the variant holds the text, which leaves std::get in the other branch
    // with the alternative it asks for; it cannot throw there.
    if (const int32_t* number = std::get_if<int32_t>(&_Write.m_Value))
        *_Out << *number;
    else
        *_Out << '"' << std::get<std::string>(_Write.m_Value) << '"';
}

// Passes everything to the real store and notes every write, so that a test sees exactly which keys an
// operation wrote and with which type.
class RecordingStore : public engine::IKeyValueStore
{
public:
    // The store is borrowed, not owned. It has to be set before the first read, write or scope
    // call, since each of them goes straight through the pointer; null is only for the moment
    // between closing a file and opening it again.
    void SetInner(engine::IKeyValueStore* _Inner) { m_Inner = _Inner; }
    const std::vector<StoreWrite>& Writes() const { return m_Writes; }
    void ClearWrites() { m_Writes.clear(); }

    bool HasKey(std::string_view _Key) const override { return m_Inner->HasKey(_Key); }
    int32_t GetInt(std::string_view _Key, int32_t _Default) const override
    {
        return m_Inner->GetInt(_Key, _Default);
    }
    void SetInt(std::string_view _Key, int32_t _Value) override
    {
        // The key is copied because a string_view need not outlive the call. The write is noted as
        // it was asked for, before the real store handles it.
        m_Writes.push_back({std::string(_Key), _Value});
        m_Inner->SetInt(_Key, _Value);
    }
    std::string GetString(std::string_view _Key, std::string_view _Default) const override
    {
        return m_Inner->GetString(_Key, _Default);
    }
    void SetString(std::string_view _Key, std::string_view _Value) override
    {
        // The explicit std::string both copies the viewed characters and selects the text
        // alternative of the variant.
        m_Writes.push_back({std::string(_Key), std::string(_Value)});
        m_Inner->SetString(_Key, _Value);
    }
    // Scopes are passed on without being noted, so Writes shows which values were written but not
    // how they were grouped.
    void BeginScope() override { m_Inner->BeginScope(); }
    void EndScope() override { m_Inner->EndScope(); }

private:
    engine::IKeyValueStore* m_Inner = nullptr;
    std::vector<StoreWrite> m_Writes;
};

// A SaveManager in a scene whose store is an SQLite file in a fresh folder; Reopen closes the file and
// opens it again, as a restart of the game does.
class SaveManagerTest : public testing::Test
{
protected:
    // The order matters: the file is open and attached to the recorder before the scene gets the
    // recorder and before the SaveManager exists, so a read made during its creation already has a
    // store behind it.
    void SetUp() override
    {
        Open();
        m_Scene.SetStore(&m_Recording);
        m_Scene.CreateEntity("Managers").AddComponent<SaveManager>();
    }

    // Opens the same file name each time, so a second call in one test finds what the first
    // connection left there. It returns void because ASSERT_NE can only leave a void function.
    void Open()
    {
        std::string error;
        m_Store = SqliteKeyValueStore::Open(m_Folder / "progress.db", &error);
        ASSERT_NE(m_Store, nullptr) << error;
        m_Recording.SetInner(m_Store.get());
    }

    // Only the connection is renewed. A value held in the SaveManager itself would outlive this
    // call, so a test that wants proof from the file has to read through Raw as well.
    void Reopen()
    {
        // Detached first, so that the recorder does not point at a destroyed store while the file
        // is closed.
        m_Recording.SetInner(nullptr);
        // Open assigns to m_Store only after the new store has been made; without this reset the
        // old connection would still be open while the file is opened again.
        m_Store.reset();
        Open();
    }

    SaveManager& Save()
    {
        SaveManager* save = SaveManager::Instance();
        EXPECT_NE(save, nullptr);
        return *save;
    }

    // The store itself, behind the SaveManager's back.
    engine::IKeyValueStore& Raw() { return *m_Store; }

    // Members are destroyed in reverse order, so this order is part of the fixture: the scene goes
    // first while its store still exists, then the recorder, then the SQLite connection, and the
    // folder last, once its database file is closed.
    TempFolder m_Folder;
    std::unique_ptr<SqliteKeyValueStore> m_Store;
    RecordingStore m_Recording;
    // Built before the scene and before SetUp, so lines logged while the store is opened and the
    // SaveManager is created count in the tests that expect an empty log.
    engine::LogCapture m_Log;
    engine::Scene m_Scene;
};

// ---- Reads of a fresh store ----

struct DefaultCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores. It is a std::string because some names are put together at run time.
    std::string m_Name;
    // Returns int for flags too, as 0 or 1, so that one table can hold counts and flags.
    std::function<int(const SaveManager&)> m_Read;
    int m_Expected;
};

void PrintTo(const DefaultCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

// Adds the case parameter to the common fixture. Each table has a class of its own because a
// parameterised suite has a single parameter type.
class SaveManagerDefaults : public SaveManagerTest, public testing::WithParamInterface<DefaultCase>
{
};

// A missing key is an ordinary state: reading it must neither create the row nor log a warning,
// unlike a row whose value cannot be used.
TEST_P(SaveManagerDefaults, FreshStoreReadsTheDefaultAndWritesNothing)
{
    EXPECT_EQ(GetParam().m_Read(Save()), GetParam().m_Expected);
    EXPECT_THAT(m_Recording.Writes(), IsEmpty());
    EXPECT_THAT(m_Log.Lines(), IsEmpty());
}

// Gives 31 cases: seven listed by hand, two for each of four lines and two for each of eight
// kinds.
std::vector<DefaultCase> DefaultCases()
{
    std::vector<DefaultCase> cases = {
        {"Level", [](const SaveManager& _Save) { return _Save.GetLevel(); }, 1},
        {"Gold", [](const SaveManager& _Save) { return _Save.GetGoldAmount(); }, 0},
        {"AirportLvl", [](const SaveManager& _Save) { return _Save.GetAirportLvl(); }, 0},
        {"GoldSpent", [](const SaveManager& _Save) { return _Save.GetGoldSpent("Zone_Line1"); }, 0},
        {"NEW_LINE", [](const SaveManager& _Save) { return _Save.GetIncrementalStep("NEW_LINE"); }, 0},
        {"LINE_MULTIPLIER",
         [](const SaveManager& _Save) { return _Save.GetIncrementalStep("LINE_MULTIPLIER"); }, 0},
        {"BUY_SLOT", [](const SaveManager& _Save) { return _Save.GetIncrementalStep("BUY_SLOT"); }, 0},
    };
    for (int line = 0; line < 4; ++line)
    {
        const std::string index = std::to_string(line);
        cases.push_back({"LineSpotNb" + index,
                         [line](const SaveManager& _Save) { return _Save.GetLineSpotNb(line); }, 1});
        cases.push_back(
            {"LineStep" + index, [line](const SaveManager& _Save) { return _Save.GetLineStep(line); }, 0});
    }
    // The lambdas keep the bare pointers taken from this array. That holds after the function
    // returns because string literals live as long as the program.
    static const char* const c_Kinds[] = {"Chara_Dest", "Chara_Drugs",  "Chara_Heat",   "Chara_Shape",
                                          "Chara_Size", "Chara_Weapon", "Chara_Weight", "Chara_Color"};
    for (const char* kind : c_Kinds)
    {
        cases.push_back({std::string("Unlocked_") + kind,
                         [kind](const SaveManager& _Save) { return _Save.IsCharaUnlocked(kind) ? 1 : 0; },
                         0});
        cases.push_back({std::string("TutoDone_") + kind,
                         [kind](const SaveManager& _Save) { return _Save.IsTutoCharaDone(kind) ? 1 : 0; },
                         0});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SaveManager, SaveManagerDefaults, testing::ValuesIn(DefaultCases()),
                         [](const testing::TestParamInfo<DefaultCase>& _Info) { return _Info.param.m_Name; });

// Kept out of the table above because the hand-over is a text and the table's readers return int.
// Its default is the word "none", not an empty text.
TEST_F(SaveManagerTest, FreshStoreHasNoHandOver)
{
    EXPECT_EQ(Save().IsNewCheckUnlocked(), "none");
    EXPECT_THAT(m_Recording.Writes(), IsEmpty());
}

// ---- Each write: the raw key it makes, what reads it back, and that it survives a restart ----

struct WriteCase
{
    const char* m_Name;
    // Put in the raw store first, when the operation reads before it writes.
    std::optional<int32_t> m_Stored;
    // The operation under test; it must make exactly one write, an integer under m_Key.
    std::function<void(SaveManager&)> m_Write;
    std::function<int(const SaveManager&)> m_Read;
    // The complete key as it stands in the file, prefixes and line number included, so a change to
    // how keys are built fails here instead of orphaning stored progress.
    std::string m_Key;
    // Serves twice: as the value expected in the row and as the result expected from m_Read.
    int32_t m_Value;
};

void PrintTo(const WriteCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class SaveManagerWrites : public SaveManagerTest, public testing::WithParamInterface<WriteCase>
{
};

TEST_P(SaveManagerWrites, WritesOneIntegerUnderItsKeyAndReadsItBackAfterARestart)
{
    // A preset value goes in through Raw, past the recorder. Sent through the recorder, it would
    // appear as a second write and break the exact match below.
    const WriteCase& c = GetParam();
    if (c.m_Stored)
        Raw().SetInt(c.m_Key, *c.m_Stored);

    c.m_Write(Save());

    EXPECT_THAT(m_Recording.Writes(), ElementsAre(StoreWrite{c.m_Key, c.m_Value}));
    EXPECT_TRUE(Raw().HasKey(c.m_Key));
    // The default is a number that no case stores, so a missing row cannot pass for a right one. A
    // default of 0 would hide a lost row in SaveGoldAmountOverwrites, which stores 0.
    EXPECT_EQ(Raw().GetInt(c.m_Key, -12345), c.m_Value);
    EXPECT_EQ(c.m_Read(Save()), c.m_Value);

    // The same two reads are repeated on a new connection, which shows that the value reached the
    // file and not just the open store.
    Reopen();
    EXPECT_EQ(Raw().GetInt(c.m_Key, -12345), c.m_Value);
    EXPECT_EQ(c.m_Read(Save()), c.m_Value);
    EXPECT_THAT(m_Log.Lines(), IsEmpty());
}

const std::vector<WriteCase> c_WriteCases = {
    {"LevelUpFromAbsent", std::nullopt, [](SaveManager& _Save) { _Save.LevelUp(); },
     [](const SaveManager& _Save) { return _Save.GetLevel(); }, "Level", 2},
    {"LevelUpFromFive", 5, [](SaveManager& _Save) { _Save.LevelUp(); },
     [](const SaveManager& _Save) { return _Save.GetLevel(); }, "Level", 6},
    {"NextIncrementalStepFromAbsent", std::nullopt,
     [](SaveManager& _Save) { _Save.NextIncrementalStep("NEW_LINE"); },
     [](const SaveManager& _Save) { return _Save.GetIncrementalStep("NEW_LINE"); }, "NEW_LINE", 1},
    {"NextIncrementalStepFromThree", 3, [](SaveManager& _Save) { _Save.NextIncrementalStep("BUY_SLOT"); },
     [](const SaveManager& _Save) { return _Save.GetIncrementalStep("BUY_SLOT"); }, "BUY_SLOT", 4},
    {"SaveGoldAmount", std::nullopt, [](SaveManager& _Save) { _Save.SaveGoldAmount(1250); },
     [](const SaveManager& _Save) { return _Save.GetGoldAmount(); }, "Gold", 1250},
    {"SaveGoldAmountOverwrites", 99, [](SaveManager& _Save) { _Save.SaveGoldAmount(0); },
     [](const SaveManager& _Save) { return _Save.GetGoldAmount(); }, "Gold", 0},
    {"SaveAirportLvl", std::nullopt, [](SaveManager& _Save) { _Save.SaveAirportLvl(3); },
     [](const SaveManager& _Save) { return _Save.GetAirportLvl(); }, "AirportLvl", 3},
    {"SetCharaUnlockedPrefixesTheWholeSaveKey", std::nullopt,
     [](SaveManager& _Save) { _Save.SetCharaUnlocked("Chara_Weapon"); },
     [](const SaveManager& _Save) { return _Save.IsCharaUnlocked("Chara_Weapon") ? 1 : 0; },
     "Chara_Chara_Weapon", 1},
    {"SetTutoCharaDone", std::nullopt, [](SaveManager& _Save) { _Save.SetTutoCharaDone("Chara_Weapon"); },
     [](const SaveManager& _Save) { return _Save.IsTutoCharaDone("Chara_Weapon") ? 1 : 0; },
     "Tuto_Chara_Weapon", 1},
    {"SetLineSpotNbFirstLine", std::nullopt, [](SaveManager& _Save) { _Save.SetLineSpotNb(0, 3); },
     [](const SaveManager& _Save) { return _Save.GetLineSpotNb(0); }, "NbRankInLine_0", 3},
    {"SetLineSpotNbTwoDigitLine", std::nullopt, [](SaveManager& _Save) { _Save.SetLineSpotNb(12, 5); },
     [](const SaveManager& _Save) { return _Save.GetLineSpotNb(12); }, "NbRankInLine_12", 5},
    {"SetLineStepFirstLine", std::nullopt, [](SaveManager& _Save) { _Save.SetLineStep(0, 2); },
     [](const SaveManager& _Save) { return _Save.GetLineStep(0); }, "LineStep_0", 2},
    {"SetLineStepTwoDigitLine", std::nullopt, [](SaveManager& _Save) { _Save.SetLineStep(12, 4); },
     [](const SaveManager& _Save) { return _Save.GetLineStep(12); }, "LineStep_12", 4},
    {"SetGoldSpent", std::nullopt, [](SaveManager& _Save) { _Save.SetGoldSpent("Zone_Line1", 40); },
     [](const SaveManager& _Save) { return _Save.GetGoldSpent("Zone_Line1"); }, "GoldSpent_Zone_Line1", 40},
    // A hand-edited file at the top of the range: the count stays there rather than wrapping negative.
    {"LevelUpAtTheTopOfTheRange", std::numeric_limits<int32_t>::max(),
     [](SaveManager& _Save) { _Save.LevelUp(); }, [](const SaveManager& _Save) { return _Save.GetLevel(); },
     "Level", std::numeric_limits<int32_t>::max()},
    {"NextIncrementalStepAtTheTopOfTheRange", std::numeric_limits<int32_t>::max(),
     [](SaveManager& _Save) { _Save.NextIncrementalStep("NEW_LINE"); },
     [](const SaveManager& _Save) { return _Save.GetIncrementalStep("NEW_LINE"); }, "NEW_LINE",
     std::numeric_limits<int32_t>::max()},
};

INSTANTIATE_TEST_SUITE_P(SaveManager, SaveManagerWrites, testing::ValuesIn(c_WriteCases),
                         [](const testing::TestParamInfo<WriteCase>& _Info) { return _Info.param.m_Name; });

// ---- Reads of values put in the store by hand ----

struct ReadCase
{
    const char* m_Name;
    // Where the value is planted, which need not be the key that m_Read looks up: some cases store
    // under one key and expect another to keep its default.
    std::string m_Key;
    int32_t m_Stored;
    std::function<int(const SaveManager&)> m_Read;
    int m_Expected;
};

void PrintTo(const ReadCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class SaveManagerReads : public SaveManagerTest, public testing::WithParamInterface<ReadCase>
{
};

// The log is deliberately left out of the expectations: the two cases that store 0 below a lowest
// bound of 1 are corrected on reading, and such a correction is logged.
TEST_P(SaveManagerReads, ReadsTheStoredValue)
{
    Raw().SetInt(GetParam().m_Key, GetParam().m_Stored);
    EXPECT_EQ(GetParam().m_Read(Save()), GetParam().m_Expected);
    EXPECT_THAT(m_Recording.Writes(), IsEmpty());
}

const std::vector<ReadCase> c_ReadCases = {
    {"CharaFlagHoldingTwoIsUnset", "Chara_Chara_Weapon", 2,
     [](const SaveManager& _Save) { return _Save.IsCharaUnlocked("Chara_Weapon") ? 1 : 0; }, 0},
    {"CharaFlagHoldingOneIsSet", "Chara_Chara_Size", 1,
     [](const SaveManager& _Save) { return _Save.IsCharaUnlocked("Chara_Size") ? 1 : 0; }, 1},
    // The kind's save key alone is not its flag: the flag carries the prefix once more.
    {"CharaFlagWithoutThePrefixIsNotRead", "Chara_Weapon", 1,
     [](const SaveManager& _Save) { return _Save.IsCharaUnlocked("Chara_Weapon") ? 1 : 0; }, 0},
    {"TutoFlagHoldingTwoIsUnset", "Tuto_Chara_Size", 2,
     [](const SaveManager& _Save) { return _Save.IsTutoCharaDone("Chara_Size") ? 1 : 0; }, 0},
    {"TutoFlagHoldingOneIsSet", "Tuto_Chara_Size", 1,
     [](const SaveManager& _Save) { return _Save.IsTutoCharaDone("Chara_Size") ? 1 : 0; }, 1},
    {"TutoFlagHoldingMinusOneIsUnset", "Tuto_Chara_Size", -1,
     [](const SaveManager& _Save) { return _Save.IsTutoCharaDone("Chara_Size") ? 1 : 0; }, 0},
    // A stored value wins over the default, even one equal to another default, within its bounds: a line
    // has at least one place and the days count from 1.
    {"LineSpotNbStoredZeroIsItsLowestBound", "NbRankInLine_1", 0,
     [](const SaveManager& _Save) { return _Save.GetLineSpotNb(1); }, 1},
    {"LevelStoredZeroIsItsLowestBound", "Level", 0, [](const SaveManager& _Save) { return _Save.GetLevel(); },
     1},
    {"GoldSpentStoredZero", "GoldSpent_Zone_A", 0,
     [](const SaveManager& _Save) { return _Save.GetGoldSpent("Zone_A"); }, 0},
    {"OtherLineKeepsItsDefault", "NbRankInLine_1", 4,
     [](const SaveManager& _Save) { return _Save.GetLineSpotNb(10); }, 1},
    {"GoldSpentOfAnotherZone", "GoldSpent_Zone_A", 30,
     [](const SaveManager& _Save) { return _Save.GetGoldSpent("Zone_B"); }, 0},
};

INSTANTIATE_TEST_SUITE_P(SaveManager, SaveManagerReads, testing::ValuesIn(c_ReadCases),
                         [](const testing::TestParamInfo<ReadCase>& _Info) { return _Info.param.m_Name; });

// Every count is held within its bounds where it is read, the content's bounds given by the caller; the
// store keeps what it holds, and each key is warned of once however often it is read.
TEST_F(SaveManagerTest, CountsOutsideTheirBoundsReadAsTheNearestBoundWithOneWarningPerKey)
{
    const std::vector<ReadCase> cases = {
        {"Level", "Level", -3, [](const SaveManager& _Save) { return _Save.GetLevel(); }, 1},
        {"Gold", "Gold", -50, [](const SaveManager& _Save) { return _Save.GetGoldAmount(); }, 0},
        {"AirportLvl", "AirportLvl", 7, [](const SaveManager& _Save) { return _Save.GetAirportLvl(2); }, 2},
        {"LineSpotNbBelow", "NbRankInLine_1", 0,
         [](const SaveManager& _Save) { return _Save.GetLineSpotNb(1, 4); }, 1},
        {"Step", "NEW_LINE", 5,
         [](const SaveManager& _Save) { return _Save.GetIncrementalStep("NEW_LINE", 2); }, 2},
        {"LineStep", "LineStep_0", -1, [](const SaveManager& _Save) { return _Save.GetLineStep(0, 3); }, 0},
        {"LineSpotNb", "NbRankInLine_0", 9,
         [](const SaveManager& _Save) { return _Save.GetLineSpotNb(0, 4); }, 4},
    };
    for (const ReadCase& c : cases)
    {
        Raw().SetInt(c.m_Key, c.m_Stored);
        // Drops the warnings of the cases before, so that the count below belongs to this key
        // alone.
        m_Log.Clear();
        EXPECT_EQ(c.m_Read(Save()), c.m_Expected) << c.m_Name;
        EXPECT_EQ(c.m_Read(Save()), c.m_Expected) << c.m_Name << ", read again";
        // Stops the test when the count is wrong, since the next check reads element 0. One line
        // after two reads shows that the second read was silent.
        ASSERT_EQ(m_Log.Lines().size(), 1u) << c.m_Name;
        // For the airport case the whole text is "The stored value AirportLvl = 7 is out of range;
        // 2 is used instead."
        EXPECT_EQ(m_Log.Lines()[0].m_Text, "The stored value " + c.m_Key + " = " +
                                               std::to_string(c.m_Stored) + " is out of range; " +
                                               std::to_string(c.m_Expected) + " is used instead.")
            << c.m_Name;
        EXPECT_EQ(Raw().GetInt(c.m_Key, -12345), c.m_Stored) << c.m_Name << ": the store is left as it is";
    }
}

// ---- Values stored in a form the game cannot read ----

struct UnreadableCase
{
    const char* m_Name;
    const char* m_Key;
    // Two SQL expressions in column order, pasted into the statement as they are, so a text has to
    // bring its own quotes.
    const char* m_Sql; // the row's int_value and text_value
    // Returns text so that the numbers and the hand-over fit in one table.
    std::function<std::string(const SaveManager&)> m_Read;
    // Compared with the value read and also looked for in the warning. The warning shows a text in
    // quotes, so the hand-over case adds quotes to what it reads and expects them here.
    const char* m_Used;
};

void PrintTo(const UnreadableCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class SaveManagerUnreadable : public SaveManagerTest, public testing::WithParamInterface<UnreadableCase>
{
};

// A hand-edited or foreign value is read as the default, never silently: one warning names the key,
// however often it is read.
TEST_P(SaveManagerUnreadable, ReadsTheDefaultWithOneWarningNamingTheKey)
{
    {
        // Plain SQL is needed because the store's setters take only a 32-bit integer or a text and
        // could not make a fraction, a blob or a row with both columns null. The inner block
        // closes this second connection before the first read.
        bagcheck_test::RawConnection raw(m_Folder / "progress.db");
        // For GoldAsAFraction the values become ('Gold', 1.5, NULL). REPLACE lets the statement
        // work whether or not the key already has a row.
        raw.Exec(std::string("INSERT OR REPLACE INTO kv(key, int_value, text_value) VALUES('") +
                 GetParam().m_Key + "', " + GetParam().m_Sql + ")");
    }
    EXPECT_EQ(GetParam().m_Read(Save()), GetParam().m_Used);
    EXPECT_EQ(GetParam().m_Read(Save()), GetParam().m_Used);
    const std::vector<std::string> warnings = m_Log.Texts(engine::LogLevel::WARNING);
    // Exactly one warning for the two reads above; the test must stop otherwise, because the
    // checks below index the list.
    ASSERT_EQ(warnings.size(), 1u);
    // Only the beginning and the end of the message are fixed, by two substrings; the words
    // between them may differ from case to case.
    EXPECT_THAT(warnings[0], HasSubstr(std::string("The stored value ") + GetParam().m_Key + " is not one"));
    EXPECT_THAT(warnings[0], HasSubstr(std::string("; ") + GetParam().m_Used + " is used instead"));
    EXPECT_THAT(m_Recording.Writes(), IsEmpty());
}

// Shared by the seven gold cases, as text to match the table's reader type.
std::string Gold(const SaveManager& _Save)
{
    return std::to_string(_Save.GetGoldAmount());
}

// The first and third numbers lie just outside the 32-bit range, which ends at 2147483647 and
// -2147483648: they must give the default, not a wrapped or nearest value. The text '120' is not
// converted although it is all digits. The level case expects 1, which shows that the key's own
// default is used and not a general 0.
const std::vector<UnreadableCase> c_UnreadableCases = {
    {"GoldOf2To31", "Gold", "2147483648, NULL", Gold, "0"},
    {"GoldOfTheLargest64BitNumber", "Gold", "9223372036854775807, NULL", Gold, "0"},
    {"GoldBelowTheRange", "Gold", "-2147483649, NULL", Gold, "0"},
    {"GoldAsAText", "Gold", "NULL, '120'", Gold, "0"},
    {"GoldAsAFraction", "Gold", "1.5, NULL", Gold, "0"},
    {"GoldAsABlob", "Gold", "x'0102', NULL", Gold, "0"},
    {"GoldAsNull", "Gold", "NULL, NULL", Gold, "0"},
    {"LevelOfSeven", "Level", "NULL, 'seven'",
     [](const SaveManager& _Save) { return std::to_string(_Save.GetLevel()); }, "1"},
    {"AirportLevelAsAFraction", "AirportLvl", "2.5, NULL",
     [](const SaveManager& _Save) { return std::to_string(_Save.GetAirportLvl()); }, "0"},
    {"HandOverAsANumber", "UnlockedCheck", "3, NULL",
     [](const SaveManager& _Save) { return "\"" + _Save.IsNewCheckUnlocked() + "\""; }, "\"none\""},
};

INSTANTIATE_TEST_SUITE_P(SaveManager, SaveManagerUnreadable, testing::ValuesIn(c_UnreadableCases),
                         [](const testing::TestParamInfo<UnreadableCase>& _Info)
                         { return _Info.param.m_Name; });

// ---- The unlock hand-over, the one text entry ----

class SaveManagerHandOver : public SaveManagerTest, public testing::WithParamInterface<std::string>
{
};

// The word "none" is stored like any other text: the key then exists, although the result reads
// the same as in a fresh store.
TEST_P(SaveManagerHandOver, StoresTheTextAsGiven)
{
    Save().UnlockCheck(GetParam());

    EXPECT_THAT(m_Recording.Writes(), ElementsAre(StoreWrite{"UnlockedCheck", GetParam()}));
    EXPECT_TRUE(Raw().HasKey("UnlockedCheck"));
    // The fallback differs from all the parameters, so a missing row cannot be taken for a stored
    // text.
    EXPECT_EQ(Raw().GetString("UnlockedCheck", "<absent>"), GetParam());
    EXPECT_EQ(Save().IsNewCheckUnlocked(), GetParam());
    Reopen();
    EXPECT_EQ(Save().IsNewCheckUnlocked(), GetParam());
}

// The empty text (tutorial days) must read back empty, not as "none".
INSTANTIATE_TEST_SUITE_P(SaveManager, SaveManagerHandOver, testing::Values("Chara_Weapon", "none", ""),
                         [](const testing::TestParamInfo<std::string>& _Info)
                         { return _Info.param.empty() ? std::string("Empty") : _Info.param; });

// There is one entry, not a queue: the second call overwrites the kind, and nothing of it remains
// to be handed over.
TEST_F(SaveManagerTest, HandOverIsReplacedByTheLastWriter)
{
    Save().UnlockCheck("Chara_Heat");
    Save().UnlockCheck("none");
    EXPECT_EQ(Save().IsNewCheckUnlocked(), "none");
}

// ---- A whole session's progress across a restart ----

TEST_F(SaveManagerTest, ProgressSurvivesClosingAndReopeningTheStore)
{
    // Two calls take the level from its default of 1 to 3, so the second must build on what the
    // first stored.
    Save().LevelUp();
    Save().LevelUp();
    Save().SaveGoldAmount(340);
    Save().SaveAirportLvl(1);
    // The unlock and the tutorial flag are set for different kinds. The four flag checks after the
    // restart would fail if the two sorts of flag shared a key.
    Save().SetCharaUnlocked("Chara_Heat");
    Save().SetTutoCharaDone("Chara_Size");
    Save().SetLineSpotNb(1, 3);
    Save().SetLineStep(1, 2);
    Save().SetGoldSpent("Zone_Line2", 75);
    Save().NextIncrementalStep("LINE_MULTIPLIER");
    Save().UnlockCheck("Chara_Heat");

    Reopen();
    EXPECT_EQ(Save().GetLevel(), 3);
    EXPECT_EQ(Save().GetGoldAmount(), 340);
    EXPECT_EQ(Save().GetAirportLvl(), 1);
    EXPECT_TRUE(Save().IsCharaUnlocked("Chara_Heat"));
    EXPECT_FALSE(Save().IsCharaUnlocked("Chara_Size"));
    EXPECT_TRUE(Save().IsTutoCharaDone("Chara_Size"));
    EXPECT_FALSE(Save().IsTutoCharaDone("Chara_Heat"));
    EXPECT_EQ(Save().GetLineSpotNb(1), 3);
    EXPECT_EQ(Save().GetLineSpotNb(0), 1);
    EXPECT_EQ(Save().GetLineStep(1), 2);
    EXPECT_EQ(Save().GetGoldSpent("Zone_Line2"), 75);
    EXPECT_EQ(Save().GetIncrementalStep("LINE_MULTIPLIER"), 1);
    EXPECT_EQ(Save().IsNewCheckUnlocked(), "Chara_Heat");
    // Values written by the SaveManager itself must read back without any complaint about range or
    // form.
    EXPECT_THAT(m_Log.Lines(), IsEmpty());
}

// Uses its own scene instead of the fixture, whose SetUp would attach a store.
TEST(SaveManagerWithoutStore, ReadsDefaultsAndSaysWhyNothingIsKept)
{
    // Created before the scene, so that a line logged while the SaveManager is being added is
    // caught too.
    engine::LogCapture log;
    engine::Scene scene;
    SaveManager& save = scene.CreateEntity("Managers").AddComponent<SaveManager>();

    // Both writes are dropped without a crash. Nothing is remembered in memory either: the level
    // still reads 1 and not 2, and the hand-over still reads "none".
    save.LevelUp();
    save.UnlockCheck("Chara_Weapon");
    EXPECT_EQ(save.GetLevel(), 1);
    EXPECT_EQ(save.IsNewCheckUnlocked(), "none");
    EXPECT_FALSE(save.IsCharaUnlocked("Chara_Weapon"));
    // Without this the loop below would pass on an empty log. How many lines there are is left
    // open; each of them has to be this same error.
    ASSERT_FALSE(log.Lines().empty());
    for (const engine::LogLine& line : log.Lines())
    {
        EXPECT_EQ(line.m_Level, engine::LogLevel::ERROR);
        EXPECT_EQ(line.m_Text,
                  "SaveManager: the scene has no key-value store; progress is neither read nor kept.");
    }
}

} // namespace
