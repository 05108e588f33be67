/*
 * Checks that limits declared beside a record's fields are enforced on reading and ignored on
 * writing. The same Visit method serves both directions: a JsonReader fills the fields and reports
 * a problem to its BuildContext, while a JsonWriter copies them into a JSON object. The tests need
 * no content files, as the JSON is built in place.
 */
#include "engine/content/BuildContext.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/JsonReader.h"
#include "engine/content/JsonWriter.h"
#include "engine/content/TypeRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{

using nlohmann::json;

// A record whose fields carry limits, as the game's declarations write them.
struct Limited
{
    int m_Places = 5;
    float m_Factor = 1.5f;
    std::vector<int> m_Steps = {0};

    void Visit(engine::FieldVisitor& _Visitor)
    {
        // Both ends belong to the range: the cases below accept 1 and 12 here, and 0 and 100 for
        // m_Factor.
        _Visitor.Field("m_Places", m_Places, engine::Within<int>{1, 12});
        _Visitor.Field("m_Factor", m_Factor, engine::Within<float>{0.f, 100.f});
        _Visitor.Field("m_Steps", m_Steps, engine::AtLeast{1});
    }
};

struct LimitCase
{
    const char* m_Json;
    // Empty: read without a problem.
    std::string m_Path;
    std::string m_Message;
};

TEST(FieldLimitsTest, AReaderRefusesAValueOutsideItsLimitsAtItsPath)
{
    // The empty object passes, so a missing field is no error. An empty m_Steps that is written
    // out does break its limit of one entry.
    const LimitCase cases[] = {
        {R"({"m_Places": 1, "m_Factor": 0, "m_Steps": [3]})", "", ""},
        {R"({"m_Places": 12, "m_Factor": 100})", "", ""},
        {R"({})", "", ""},
        {R"({"m_Places": 1000000000})", "/m_Places",
         "expected a whole number from 1 to 12, found 1000000000"},
        {R"({"m_Places": -3})", "/m_Places", "expected a whole number from 1 to 12, found -3"},
        {R"({"m_Factor": -1.5})", "/m_Factor", "expected a number from 0 to 100, found -1.5"},
        {R"({"m_Steps": []})", "/m_Steps", "expected at least one entry, found 0"},
        // The type comes first: a text is not a number out of range.
        {R"({"m_Places": "many"})", "/m_Places", "expected a whole number, found the text \"many\""},
    };
    engine::TypeRegistry types;
    engine::ContentLibrary library("no-content", types);
    for (const LimitCase& each : cases)
    {
        // Made anew for each case, so that an error from one cannot count for the next.
        engine::BuildContext context(library, nullptr, "limits.json");
        const json object = json::parse(each.m_Json);
        engine::JsonReader reader(object, "", context);
        Limited limited;
        limited.Visit(reader);
        reader.Finish("Limited");
        if (each.m_Path.empty() && each.m_Message.empty())
        {
            // The message after << is built only when the check fails, so m_Error is dereferenced
            // only when there is an error.
            EXPECT_FALSE(context.Failed()) << each.m_Json << ": " << context.m_Error->ToString();
            continue;
        }
        ASSERT_TRUE(context.Failed()) << each.m_Json;
        EXPECT_EQ(context.m_Error->m_JsonPath, each.m_Path) << each.m_Json;
        EXPECT_EQ(context.m_Error->m_Message, each.m_Message) << each.m_Json;
    }
}

// Limits bind what is read, not what a tool writes.
TEST(FieldLimitsTest, AWriterWritesWhatTheRecordHolds)
{
    Limited limited;
    // Both values break the limits in Visit: 40 is above 12, and the cleared list has fewer than
    // one entry.
    limited.m_Places = 40;
    limited.m_Steps.clear();
    json written = json::object();
    engine::JsonWriter writer(written);
    limited.Visit(writer);
    EXPECT_EQ(written["m_Places"], 40);
    EXPECT_TRUE(written["m_Steps"].empty());
}

} // namespace
