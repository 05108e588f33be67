/*
 * Checks a store only through its interface, so one set of tests covers reads, writes, key
 * identity, type changes and nested scopes for each backend. The fixture asks the factory for a
 * store before each test and drops it afterwards, so the tests rely on every call yielding an
 * empty store. Reads mostly pass a default that differs from the stored value, which makes a
 * missed read show up as a wrong result.
 */
#pragma once

// What every key-value store must do, run against each backend: a backend's test file includes
// this header once and instantiates KeyValueStoreContract with a factory.

#include "engine/store/IKeyValueStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace bagcheck_test
{

struct StoreFactory
{
    std::string m_Name;
    // Hands ownership to the caller; a null result fails the test in SetUp before its body runs.
    std::function<std::unique_ptr<engine::IKeyValueStore>()> m_Make;
};

// GoogleTest builds the test names from this, so m_Name must be unique within one instantiation
// and hold only letters and digits.
inline std::string StoreFactoryName(const testing::TestParamInfo<StoreFactory>& _Info)
{
    return _Info.param.m_Name;
}

// Texts that break stores which paste text into queries, stop at a NUL byte, treat the empty text
// as "no value" or mangle non-ASCII bytes.
inline std::vector<std::string> TrickyTexts()
{
    using namespace std::string_literals;
    // The literal after \xA4 is split because a hex escape takes in every hex digit that follows,
    // and the "c" of "ck" is one. The s suffix keeps the length of "before\0after"; as a plain C
    // string it would end at the NUL.
    return {"",
            "none",
            "Chara_Chara_Weapon",
            "a'; DROP TABLE kv; --",
            "\"double\" and 'single' quotes",
            "?1 :key @key $key %s",
            "Gep\xC3\xA4"
            "ck \xE2\x9C\x88",
            "before\0after"s,
            "trailing space ",
            std::string(10000, 'x')};
}

class KeyValueStoreContract : public testing::TestWithParam<StoreFactory>
{
protected:
    void SetUp() override
    {
        m_Store = GetParam().m_Make();
        ASSERT_NE(m_Store, nullptr);
    }

    std::unique_ptr<engine::IKeyValueStore> m_Store;
};

TEST_P(KeyValueStoreContract, AbsentKeyYieldsTheDefaults)
{
    EXPECT_FALSE(m_Store->HasKey("Level"));
    EXPECT_EQ(m_Store->GetInt("Level"), 0);
    EXPECT_EQ(m_Store->GetInt("Level", 1), 1);
    EXPECT_EQ(m_Store->GetString("UnlockedCheck"), "");
    EXPECT_EQ(m_Store->GetString("UnlockedCheck", "none"), "none");
    EXPECT_FALSE(m_Store->HasKey("Level")) << "reading must not create the key";
}

TEST_P(KeyValueStoreContract, IntegersRoundTripOverTheWholeRange)
{
    const int32_t values[] = {
        0, 1, -1, 42, -42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    for (int32_t value : values)
    {
        m_Store->SetInt("Gold", value);
        EXPECT_TRUE(m_Store->HasKey("Gold"));
        // The default 7 is not among the values, so a lost write cannot pass for a stored one, not
        // even for 0.
        EXPECT_EQ(m_Store->GetInt("Gold", 7), value);
    }
}

TEST_P(KeyValueStoreContract, TextsAreStoredVerbatim)
{
    for (const std::string& text : TrickyTexts())
    {
        m_Store->SetString("UnlockedCheck", text);
        EXPECT_TRUE(m_Store->HasKey("UnlockedCheck"));
        EXPECT_EQ(m_Store->GetString("UnlockedCheck", "default"), text);
    }
}

TEST_P(KeyValueStoreContract, KeysAreStoredVerbatimAndKeptApart)
{
    m_Store->SetInt("Gold", 5);
    const std::vector<std::string> keys = TrickyTexts();
    // Each key gets its own number, 100 for the empty key up to 109 for the long one, so two keys
    // that were merged would return the later one's number.
    for (size_t i = 0; i < keys.size(); ++i)
        m_Store->SetInt(keys[i], static_cast<int32_t>(i) + 100);

    EXPECT_EQ(m_Store->GetInt("Gold"), 5);
    for (size_t i = 0; i < keys.size(); ++i)
    {
        EXPECT_TRUE(m_Store->HasKey(keys[i])) << "key #" << i;
        EXPECT_EQ(m_Store->GetInt(keys[i]), static_cast<int32_t>(i) + 100) << "key #" << i;
    }
    // Near misses of stored keys are other keys.
    EXPECT_FALSE(m_Store->HasKey("gold"));
    EXPECT_FALSE(m_Store->HasKey("Gold "));
    // Would exist if a key were cut at its NUL byte, since "before\0after" was stored.
    EXPECT_FALSE(m_Store->HasKey("before"));
    EXPECT_FALSE(m_Store->HasKey("Chara_"));
}

TEST_P(KeyValueStoreContract, WritingTheOtherTypeReplacesTheValue)
{
    m_Store->SetInt("Tuto_Chara_Weapon", 1);
    m_Store->SetString("Tuto_Chara_Weapon", "done");
    EXPECT_EQ(m_Store->GetString("Tuto_Chara_Weapon"), "done");
    // The old 1 must be gone: the key now holds a text, so the integer read falls back to -3.
    EXPECT_EQ(m_Store->GetInt("Tuto_Chara_Weapon", -3), -3);

    m_Store->SetInt("Tuto_Chara_Weapon", 2);
    EXPECT_EQ(m_Store->GetInt("Tuto_Chara_Weapon", -3), 2);
    EXPECT_EQ(m_Store->GetString("Tuto_Chara_Weapon", "dflt"), "dflt");
    EXPECT_TRUE(m_Store->HasKey("Tuto_Chara_Weapon"));
}

TEST_P(KeyValueStoreContract, ReadingTheOtherTypeYieldsTheDefault)
{
    m_Store->SetString("Level", "12");
    m_Store->SetInt("UnlockedCheck", 0);
    EXPECT_EQ(m_Store->GetInt("Level", 1), 1) << "a text is never parsed as a number";
    // A stored 0 is still an integer value, so the text read gives the default and not "0" or an
    // empty text.
    EXPECT_EQ(m_Store->GetString("UnlockedCheck", "none"), "none");
}

TEST_P(KeyValueStoreContract, WritesInNestedScopesReadBackAtOnceAndStayAfterTheOutermostEnds)
{
    m_Store->SetInt("Gold", 10);
    m_Store->BeginScope();
    m_Store->SetInt("Gold", 5);
    m_Store->BeginScope();
    m_Store->SetInt("NEW_LINE", 1);
    m_Store->SetString("UnlockedCheck", "Chara_Size");
    // Ends only the inner scope; the outer one stays open, and the next write to Gold still
    // belongs to it.
    m_Store->EndScope();
    EXPECT_EQ(m_Store->GetInt("Gold"), 5) << "inside the outer scope";
    EXPECT_EQ(m_Store->GetInt("NEW_LINE"), 1) << "after the inner scope ended";
    m_Store->SetInt("Gold", 4);
    m_Store->EndScope();

    EXPECT_EQ(m_Store->GetInt("Gold"), 4);
    EXPECT_EQ(m_Store->GetInt("NEW_LINE"), 1);
    EXPECT_EQ(m_Store->GetString("UnlockedCheck"), "Chara_Size");
    // A write after the scopes is kept at once, as before any.
    m_Store->SetInt("Gold", 3);
    EXPECT_EQ(m_Store->GetInt("Gold"), 3);
    // An end without a beginning changes nothing.
    m_Store->EndScope();
    EXPECT_EQ(m_Store->GetInt("Gold"), 3);
}

} // namespace bagcheck_test
