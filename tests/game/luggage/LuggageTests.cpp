/*
 * Builds single pieces of luggage without using the manager to make them, and checks the model,
 * the paint and the one detail that may give a bad piece away. A test sets the day, clones kinds
 * with fixed values, puts them in a map and passes that to CreateLuggage, which does the building
 * and the draw. The day must be set first, because the choice of detail depends on both the
 * unlocked kinds and the rules. Draws are repeated many times so that a rare wrong result shows.
 */
#include "LuggageWorld.h"

#include "engine/math/Math.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class LuggageTest : public testing::Test
{
protected:
    void SetUp() override { m_Model = m_World.Load("prefabs/luggage/Model_Suitcase"); }

    // A piece of luggage made in place of the manager, with the given characteristics.
    Luggage& Make(const RuleMap& _Chara, const engine::Prefab& _Model, int _Id = 0)
    {
        engine::Entity& entity = m_World.m_Scene.CreateEntity("Luggage");
        Luggage& luggage = entity.AddComponent<Luggage>();
        luggage.CreateLuggage(_Id, _Model, _Chara);
        return luggage;
    }

    static std::shared_ptr<LuggageChara> With(const std::shared_ptr<LuggageChara>& _Kind, int _Value)
    {
        // The shared kind may also be unlocked or be a rule of the day, so the value goes on a
        // clone and the original stays unchanged.
        std::shared_ptr<LuggageChara> copy = _Kind->Clone();
        copy->SetValue(_Value);
        return copy;
    }

    static RuleMap Map(const std::vector<std::shared_ptr<LuggageChara>>& _Chara)
    {
        // Keyed by each kind's save key, the same key under which rules and details are found; two
        // entries of one kind would compete for it.
        RuleMap map;
        for (const auto& chara : _Chara)
            map.Add(chara->m_SaveKey, chara);
        return map;
    }

    LuggageWorld m_World;
    engine::Prefab m_Model;
    std::shared_ptr<LuggageChara> m_Color = kinds::Color(4);
    std::shared_ptr<LuggageChara> m_Drugs = kinds::YesNo<LuggageDrugs>();
    std::shared_ptr<LuggageChara> m_Size = kinds::Ranged<LuggageSize>(2, 9);
    std::shared_ptr<LuggageChara> m_Weight = kinds::Ranged<LuggageWeight>(2, 9);
};

TEST_F(LuggageTest, BuildsTheModelUnderItAndKeysItsDetails)
{
    m_World.SetDay({m_Color, m_Drugs}, {{m_Drugs, 1}});
    Luggage& luggage = Make(Map({With(m_Color, 0), With(m_Drugs, 0)}), m_Model, 3);

    ASSERT_NE(luggage.GetModel(), nullptr);
    const engine::Entity& model = luggage.GetModel()->GetEntity();
    EXPECT_EQ(model.GetParent(), &luggage.GetEntity());
    EXPECT_EQ(model.GetLocalPosition(), engine::Vec3(0.f));
    // The identity rotation, with w given first: the model sits on the luggage without any turn of
    // its own.
    EXPECT_EQ(model.GetLocalRotation(), engine::Quat(1.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(luggage.GetId(), 3);
    EXPECT_EQ(luggage.GetLineId(), -1);
    std::vector<std::string> keys;
    for (const auto& [key, detail] : luggage.GetLuggageDetails())
        keys.push_back(key);
    // Size and weight are listed although the piece has neither: the details come from the model,
    // not from the characteristics. Their order is left open.
    EXPECT_THAT(keys, UnorderedElementsAre("Chara_Drugs", "Chara_Size", "Chara_Weight"));
    EXPECT_THAT(ShownDetails(luggage), IsEmpty());
}

TEST_F(LuggageTest, PassengerIsNoneRightAfterCreation)
{
    m_World.SetDay({m_Color}, {{m_Color, 1}});
    engine::Entity& entity = m_World.m_Scene.CreateEntity("Luggage");
    Luggage& luggage = entity.AddComponent<Luggage>();
    // Set before creation on purpose: CreateLuggage must wipe the passenger, while one set
    // afterwards has to stay.
    luggage.SetPnjId(4);
    luggage.CreateLuggage(0, m_Model, Map({With(m_Color, 2)}));
    EXPECT_EQ(luggage.GetPNJId(), -1);
    luggage.SetPnjId(5);
    luggage.SetLineId(1);
    EXPECT_EQ(luggage.GetPNJId(), 5);
    EXPECT_EQ(luggage.GetLineId(), 1);
}

TEST_F(LuggageTest, OnlyFailingRuleWithoutADetailShowsNothing)
{
    // Colour fails and has no detail; drugs, size and weight have details and count in the draw, but are
    // not rules of the day and are never shown.
    m_World.SetDay({m_Color, m_Drugs, m_Size, m_Weight}, {{m_Color, 1}});
    for (int i = 0; i < 50; ++i)
    {
        Luggage& luggage =
            Make(Map({With(m_Color, 1), With(m_Drugs, 1), With(m_Size, 8), With(m_Weight, 8)}), m_Model);
        EXPECT_THAT(ShownDetails(luggage), IsEmpty());
    }
}

TEST_F(LuggageTest, PassingLuggageShowsNothing)
{
    // The piece below sits on the passing side of each rule: drugs 0 against 1, size 5 at its
    // limit of 5, weight 2 under its limit of 5.
    m_World.SetDay({m_Color, m_Drugs, m_Size, m_Weight}, {{m_Drugs, 1}, {m_Size, 5}, {m_Weight, 5}});
    for (int i = 0; i < 50; ++i)
    {
        Luggage& luggage =
            Make(Map({With(m_Color, 1), With(m_Drugs, 0), With(m_Size, 5), With(m_Weight, 2)}), m_Model);
        EXPECT_THAT(ShownDetails(luggage), IsEmpty());
    }
}

TEST_F(LuggageTest, TwoFailingRulesWithDetailsShowExactlyOneAtEvenOdds)
{
    m_World.SetDay({m_Color, m_Drugs, m_Size}, {{m_Drugs, 1}, {m_Size, 5}});
    int drugs = 0, sizes = 0;
    const int runs = 400;
    for (int i = 0; i < runs; ++i)
    {
        Luggage& luggage = Make(Map({With(m_Color, 0), With(m_Drugs, 1), With(m_Size, 7)}), m_Model);
        const std::vector<std::string> shown = ShownDetails(luggage);
        // Both rules fail and both have a detail, yet one at most may show. Stopping here also
        // protects the access to shown[0].
        ASSERT_EQ(shown.size(), 1u);
        drugs += shown[0] == "Chara_Drugs";
        sizes += shown[0] == "Chara_Size";
    }
    EXPECT_EQ(drugs + sizes, runs);
    // 400 even draws have a standard deviation of 10, so 50 leaves five deviations on either side.
    EXPECT_NEAR(drugs, runs / 2, 50);
}

TEST_F(LuggageTest, RuleLessKindsWithDetailsDiluteTheDraw)
{
    // Rules drugs and colour; the piece holds drugs; size and weight are unlocked but not rules: the
    // draw spans three candidates and the drug overlay shows one time in three.
    m_World.SetDay({m_Color, m_Drugs, m_Size, m_Weight}, {{m_Drugs, 1}, {m_Color, 3}});
    int drugs = 0;
    const int runs = 600;
    for (int i = 0; i < runs; ++i)
    {
        Luggage& luggage =
            Make(Map({With(m_Color, 0), With(m_Drugs, 1), With(m_Size, 3), With(m_Weight, 3)}), m_Model);
        const std::vector<std::string> shown = ShownDetails(luggage);
        // An empty result is expected about two times in three, when the draw lands on size or
        // weight.
        ASSERT_LE(shown.size(), 1u);
        if (!shown.empty())
        {
            EXPECT_EQ(shown[0], "Chara_Drugs");
            ++drugs;
        }
    }
    // One in three of 600 is 200, with a standard deviation of about 11.5, so the margin is over
    // four deviations.
    EXPECT_NEAR(drugs, runs / 3, 50);
}

TEST_F(LuggageTest, ColourPaintsTheBodyWhetherOrNotItIsARule)
{
    // With drugs as the only rule the colour is just a characteristic, and value 2 must still
    // paint the body with entry 2 of the colour list.
    for (bool colorIsRule : {true, false})
    {
        if (colorIsRule)
            m_World.SetDay({m_Color, m_Drugs}, {{m_Color, 0}});
        else
            m_World.SetDay({m_Color, m_Drugs}, {{m_Drugs, 1}});
        Luggage& luggage = Make(Map({With(m_Color, 2), With(m_Drugs, 0)}), m_Model);
        const engine::MeshRenderer* body = luggage.GetModel()->m_Renderer.Get();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetMaterial(0)->GetColor("_Color"),
                  std::dynamic_pointer_cast<LuggageColor>(m_Color)->m_Colors[2].m_Color)
            << "colour is a rule: " << colorIsRule;
    }
}

TEST_F(LuggageTest, WithoutAColourTheBodyKeepsItsAuthoredColour)
{
    m_World.SetDay({m_Drugs}, {{m_Drugs, 1}});
    Luggage& luggage = Make(Map({With(m_Drugs, 0)}), m_Model);
    // This grey comes from the suitcase's content template, so repainting the template means
    // changing the value here too.
    EXPECT_EQ(luggage.GetModel()->m_Renderer->GetMaterial(0)->GetColor("_Color"),
              engine::Color(0.62f, 0.62f, 0.64f, 1.f));
}

TEST_F(LuggageTest, AModelWithoutDetailsOrNoModelAtAllIsValid)
{
    m_World.SetDay({m_Color, m_Drugs}, {{m_Drugs, 1}});
    const engine::Prefab bare = m_World.Inline("tests/BareModel", R"({
        "name": "Bare", "components": [{"type": "LuggageModel", "m_Renderer": {"ref": "body"}}],
        "children": [{"id": "body", "name": "Body", "components": [{"type": "MeshRenderer", "m_Materials": [{}]}]}]})");
    // The drugs value breaks the rule, but this model has no detail to show it; the body is
    // painted all the same.
    Luggage& plain = Make(Map({With(m_Color, 1), With(m_Drugs, 1)}), bare);
    EXPECT_THAT(plain.GetLuggageDetails(), IsEmpty());
    EXPECT_EQ(plain.GetModel()->m_Renderer->GetMaterial(0)->GetColor("_Color"),
              std::dynamic_pointer_cast<LuggageColor>(m_Color)->m_Colors[1].m_Color);

    // An empty prefab gives no model, so there is nothing to paint or show, but the piece keeps
    // its two characteristics and can still be judged.
    Luggage& modelless = Make(Map({With(m_Color, 1), With(m_Drugs, 1)}), engine::Prefab());
    EXPECT_EQ(modelless.GetModel(), nullptr);
    EXPECT_EQ(modelless.GetChara().Count(), 2u);
}

} // namespace
