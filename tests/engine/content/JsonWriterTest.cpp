/*
 * Tests JsonWriter, which turns objects with a Visit function into the JSON of the content files.
 * One path is a round trip: write a component of the fixture scene, read the result into a new
 * one, compare the two and write again. The other compares the written JSON with literal text,
 * field by field or as a whole. References to entities depend on a lookup from entity to id;
 * without one, or for an entity it does not know, null is written. The fixture builds the scene
 * "Main" and keeps its entities by id for both directions.
 */
#include "ContentTypes.h"

#include "engine/content/BuildContext.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EntityBuilder.h"
#include "engine/content/JsonReader.h"
#include "engine/content/JsonWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

namespace
{

using bagcheck_test::AllFields;
using bagcheck_test::ContentFixtures;
using bagcheck_test::MakeTestTypes;
using bagcheck_test::Mood;
using bagcheck_test::Probe;
using bagcheck_test::Size;
using bagcheck_test::Step;
using engine::ContentError;
using engine::Entity;
using engine::JsonWriter;
using engine::Math;
using nlohmann::json;

// JSON has no number for infinity, so the writer must give such a tangent as the string "Infinity"
// or "-Infinity".
constexpr float c_Infinity = std::numeric_limits<float>::infinity();

class JsonWriterTest : public testing::Test
{
protected:
    // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so the tests may
    // use these entities without checking them again.
    void SetUp() override
    {
        ContentError error;
        ASSERT_TRUE(m_Library.BuildScene(m_Scene, "Main", error)) << error.ToString();
        for (const char* id :
             {"player", "player/hands", "player/hands/tip", "player/grip", "helper", "helper/hands"})
        {
            m_Entities[id] = m_Scene.FindById(id);
            ASSERT_NE(m_Entities[id], nullptr) << id;
        }
        ASSERT_NE(Player(), nullptr);
    }

    // Main's content ids, as a tool that knows the file would give them.
    JsonWriter::IdOf IdLookup() const
    {
        // The lambda captures the fixture, so it must not outlive the test. It searches the map by
        // address, and an entity that is not listed gives an empty string, which ends up as null
        // in the JSON. Both returns must have the same type, as the lambda's return type is
        // deduced from them.
        return [this](const Entity& _Entity)
        {
            for (const auto& [id, entity] : m_Entities)
                if (entity == &_Entity)
                    return id;
            return std::string();
        };
    }

    // Reads _Written into _Into the way the loader reads a component of Main.
    void Read(const json& _Written, engine::Component& _Into)
    {
        engine::BuildContext context(m_Library, &m_Scene, "written");
        // The ids go in before the references are resolved, so that {"ref": "helper"} can find its
        // entity. This is the reverse of IdLookup over the same map.
        for (const auto& [id, entity] : m_Entities)
            context.m_Ids.emplace(id, entity);
        engine::JsonReader reader(_Written, "", context);
        _Into.Visit(reader);
        reader.Finish(_Into.GetTypeName());
        // Comes after Visit, which has to see the references first. The call-back knows no names
        // and answers nullptr, so the ids filled in above are what the references have to go by.
        engine::EntityBuilder(context).ResolveReferences([](const std::string&) { return nullptr; });
        // An ASSERT in a helper returns from the helper only, and the test that called it goes on.
        // The message is evaluated only on failure, when there is an error to follow.
        ASSERT_FALSE(context.Failed()) << context.m_Error->ToString();
    }

    AllFields* Player() const { return m_Entities.at("player")->GetComponent<AllFields>(); }

    // Declared first and therefore destroyed last, so notes written while the scene is torn down
    // are captured too.
    engine::LogCapture m_Log; // keeps the test types' call-back notes out of the output
    // Must come before m_Library, which is constructed from it.
    engine::TypeRegistry m_Types = MakeTestTypes();
    engine::ContentLibrary m_Library{ContentFixtures(), m_Types};
    engine::Scene m_Scene;
    // Plain pointers to entities that belong to m_Scene.
    std::map<std::string, Entity*> m_Entities;
};

TEST_F(JsonWriterTest, WrittenFieldsReadBackIntoAnEqualComponent)
{
    const AllFields& original = *Player();
    const json written = JsonWriter::Write(*Player(), IdLookup());
    // Stands outside the scene, so no Awake runs on it. Its constructor fills m_NoSize and
    // m_NoCoin, so the checks below that they are empty prove that a written null clears a field.
    AllFields copy;
    Read(written, copy);

    EXPECT_EQ(copy.m_Flag, original.m_Flag);
    EXPECT_EQ(copy.m_Count, original.m_Count);
    EXPECT_EQ(copy.m_Speed, original.m_Speed);
    EXPECT_EQ(copy.m_Label, original.m_Label);
    EXPECT_EQ(copy.m_Range, original.m_Range);
    EXPECT_EQ(copy.m_Offset, original.m_Offset);
    EXPECT_EQ(copy.m_Tint, original.m_Tint);
    EXPECT_EQ(copy.m_Glow, original.m_Glow);
    // Rotations are written as three angles and come back with rounding. A quaternion and its
    // negative are the same rotation, hence the absolute value: the dot product is near 1 or -1
    // when they agree.
    EXPECT_NEAR(std::abs(glm::dot(copy.m_Turn, original.m_Turn)), 1.f, 1e-5f);
    // The sizes are asserted before the loop, because it indexes both lists with one counter.
    ASSERT_EQ(copy.m_Curve.Keys().size(), original.m_Curve.Keys().size());
    for (std::size_t i = 0; i < original.m_Curve.Keys().size(); ++i)
    {
        const engine::Keyframe& a = copy.m_Curve.Keys()[i];
        const engine::Keyframe& b = original.m_Curve.Keys()[i];
        EXPECT_EQ(a.m_Time, b.m_Time);
        EXPECT_EQ(a.m_Value, b.m_Value);
        // Compared exactly, which also holds for infinite tangents: infinity equals itself, while
        // a difference of two infinities is not a number and would fail a tolerance.
        EXPECT_EQ(a.m_InTangent, b.m_InTangent);
        EXPECT_EQ(a.m_OutTangent, b.m_OutTangent) << "key " << i;
    }
    EXPECT_EQ(copy.m_Mood, original.m_Mood);
    EXPECT_EQ(copy.m_Numbers, original.m_Numbers);
    ASSERT_EQ(copy.m_Steps.size(), original.m_Steps.size());
    for (std::size_t i = 0; i < original.m_Steps.size(); ++i)
    {
        EXPECT_EQ(copy.m_Steps[i].m_Label, original.m_Steps[i].m_Label);
        EXPECT_EQ(copy.m_Steps[i].m_Range, original.m_Steps[i].m_Range);
        EXPECT_EQ(copy.m_Steps[i].m_Weights, original.m_Steps[i].m_Weights);
    }
    EXPECT_EQ(copy.m_Plan.m_Priority, original.m_Plan.m_Priority);
    EXPECT_EQ(copy.m_Plan.m_First.m_Label, original.m_Plan.m_First.m_Label);
    EXPECT_EQ(copy.m_Plan.m_First.m_Range, original.m_Plan.m_First.m_Range);
    EXPECT_EQ(copy.m_Target, original.m_Target);
    // Two empty handles are equal as well, so the comparison alone would pass if neither were set.
    EXPECT_TRUE(copy.m_Target);
    EXPECT_EQ(copy.m_Probe, original.m_Probe);
    EXPECT_TRUE(copy.m_Probe);
    EXPECT_EQ(copy.m_Size, original.m_Size);
    EXPECT_EQ(copy.m_Sizes, original.m_Sizes);
    EXPECT_EQ(copy.m_Coin.GetData(), original.m_Coin.GetData());
    EXPECT_FALSE(copy.m_NoTarget);
    EXPECT_FALSE(copy.m_NoProbe);
    EXPECT_EQ(copy.m_NoSize, nullptr);
    EXPECT_FALSE(copy.m_NoCoin);

    // Writing the copy again catches what the list above leaves out, such as the weights of
    // m_Plan.m_First.
    EXPECT_EQ(JsonWriter::Write(copy, IdLookup()), written) << written.dump(2);
}

TEST_F(JsonWriterTest, WritesTheFormsTheContentUses)
{
    AllFields fields;
    // As a double this float is about 0.10000000149, so the check below passes only if the writer
    // shortens it to 0.1.
    fields.m_Speed = 0.1f;
    fields.m_Tint = {1.f, 0.5f, 0.25f, 1.f};
    fields.m_Turn = Math::Euler(0.f, 90.f, 0.f);
    // Each key is time, value, in tangent and out tangent, the same order as in the written array.
    fields.m_Curve = engine::AnimationCurve({{0.f, 0.f, 0.f, c_Infinity}, {1.f, 1.f, -c_Infinity, 0.5f}});
    fields.m_Mood = Mood::ANGRY;
    fields.m_Steps = {Step{"a", {1.f, 2.f}, {3}}};
    fields.m_Plan.m_Priority = 2;
    ContentError error;
    fields.m_Size = m_Library.LoadAsset<Size>("data/sizes/Medium", error);
    fields.m_Coin = m_Library.LoadTemplate("prefabs/Pair", error);
    fields.m_Target = m_Scene.FindById("player/hands");
    fields.m_Probe = m_Entities.at("helper")->GetComponent<Probe>();
    // Made after SetUp and absent from m_Entities, so IdLookup has no id for it.
    fields.m_NoTarget = &m_Scene.CreateEntity("MadeInCode");

    const json written = JsonWriter::Write(fields);
    EXPECT_EQ(written["m_Speed"], json(0.1)) << "the shortest decimal of the float";
    // Nobody set this field: defaults are written out and not skipped.
    EXPECT_EQ(written["m_Count"], json(0));
    EXPECT_EQ(written["m_Tint"], json::parse("[1, 0.5, 0.25, 1]"));
    // The quaternion becomes three angles in degrees. The tolerance below allows for the rounding
    // of the conversion there and back.
    ASSERT_EQ(written["m_Turn"].size(), 3u);
    EXPECT_NEAR(written["m_Turn"][0].get<double>(), 0., 1e-3);
    EXPECT_NEAR(written["m_Turn"][1].get<double>(), 90., 1e-3);
    EXPECT_NEAR(written["m_Turn"][2].get<double>(), 0., 1e-3);
    EXPECT_EQ(written["m_Curve"],
              json::parse(R"({"keys": [[0, 0, 0, "Infinity"], [1, 1, "-Infinity", 0.5]]})"));
    EXPECT_EQ(written["m_Mood"], json(1));
    EXPECT_EQ(written["m_Steps"], json::parse(R"([{"m_Label": "a", "m_Range": [1, 2], "m_Weights": [3]}])"));
    // Inner objects are written in full too, with the untouched members of m_First at their
    // defaults.
    EXPECT_EQ(
        written["m_Plan"],
        json::parse(R"({"m_Priority": 2, "m_First": {"m_Label": "", "m_Range": [0, 0], "m_Weights": []}})"));
    EXPECT_EQ(written["m_Size"], json::parse(R"({"asset": "data/sizes/Medium"})"));
    EXPECT_EQ(written["m_Sizes"], json::array());
    EXPECT_EQ(written["m_NoSize"], json()) << "a record made in code has no path";
    EXPECT_EQ(written["m_Coin"], json::parse(R"({"template": "prefabs/Pair"})"));
    EXPECT_EQ(written["m_NoCoin"], json()) << "nor has a template made in code";
    // Without a lookup, references cannot be named.
    EXPECT_EQ(written["m_Target"], json());
    EXPECT_EQ(written["m_Probe"], json());

    // The same component with a lookup: the two known entities now become refs. m_Probe is a
    // handle to a component, yet its ref gives the id of the entity that carries it.
    const json named = JsonWriter::Write(fields, IdLookup());
    EXPECT_EQ(named["m_Target"], json::parse(R"({"ref": "player/hands"})"));
    EXPECT_EQ(named["m_Probe"], json::parse(R"({"ref": "helper"})"));
    EXPECT_EQ(named["m_NoTarget"], json()) << "an entity without an id";
}

TEST_F(JsonWriterTest, AnAssetWritesAsItsFileWithoutTheType)
{
    ContentError error;
    const auto medium = m_Library.LoadAsset<Size>("data/sizes/Medium", error);
    ASSERT_TRUE(medium) << error.ToString();
    // The loaded record is const, while Visit is not, so a copy is written.
    Size copy = *medium;
    const json written = JsonWriter::Write(copy);
    EXPECT_EQ(written, json::parse(R"({"m_Range": [20, 40], "m_SaveKey": "Chara_Medium",
                                       "m_Next": {"asset": "data/sizes/Large"}, "m_Ui": {"template": "prefabs/Pair"},
                                       "m_Owner": null})"));

    Size again;
    // An asset is read without a scene. Its m_Owner is null here, so there is no reference to an
    // entity to resolve.
    engine::BuildContext context(m_Library, nullptr, "written");
    engine::JsonReader reader(written, "", context);
    again.Visit(reader);
    EXPECT_TRUE(reader.Finish("Size")) << context.m_Error->ToString();
    EXPECT_EQ(again.m_Range, medium->m_Range);
    EXPECT_EQ(again.m_Next, medium->m_Next);
    EXPECT_EQ(again.m_Ui.GetData(), medium->m_Ui.GetData());
}

TEST_F(JsonWriterTest, FieldsJoinAnExistingObject)
{
    // The writer adds to the object it is given and keeps what is there, so a caller can put
    // "type" in first. The order of keys does not matter to the comparison.
    json object = {{"type", "Probe"}};
    Probe probe;
    probe.m_Value = 5;
    JsonWriter writer(object);
    probe.Visit(writer);
    EXPECT_EQ(object, json::parse(R"({"type": "Probe", "m_Value": 5, "m_Other": null})"));
}

// A bound operation names its target, the target's type and the operation.
TEST_F(JsonWriterTest, AnActionWritesItsTargetTypeAndOperation)
{
    // A local struct with a plain Visit is enough for Write; it needs neither a component base nor
    // registration.
    struct Clickable
    {
        engine::UIAction m_OnClick;
        engine::UIAction m_OnHold;
        void Visit(engine::FieldVisitor& _Visitor)
        {
            _Visitor.Field("m_OnClick", m_OnClick);
            _Visitor.Field("m_OnHold", m_OnHold);
        }
    } clickable;
    Probe& helper = *m_Entities.at("helper")->GetComponent<Probe>();
    // The operation's name is passed beside the member pointer, as C++ cannot recover it from the
    // pointer. It is the text that appears under "operation".
    clickable.m_OnClick = engine::UIAction::Bind(helper, &Probe::Ping, "Ping");

    EXPECT_EQ(JsonWriter::Write(clickable, IdLookup()),
              json::parse(R"({"m_OnClick": {"ref": "helper", "component": "Probe", "operation": "Ping"},
                              "m_OnHold": null})"));
    // Without an id for the target the whole action becomes null, not an object that lacks its
    // "ref".
    EXPECT_EQ(JsonWriter::Write(clickable)["m_OnClick"], json());
}

} // namespace
