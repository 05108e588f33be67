/*
 * Checks the render data that luggage and its details write to: named material properties, blend
 * shape weights, and the same fields when they come from a template. The first two parts need only
 * the bare objects, while the last builds a LuggageWorld for its registered types and library.
 */
#include "LuggageWorld.h"

#include "engine/graphics/MeshRenderer.h"

#include <gtest/gtest.h>

namespace
{

TEST(MaterialTest, PropertiesAreSetAndReadByName)
{
    engine::Material material;
    EXPECT_FALSE(material.HasColor("_Color"));
    // A property that was not set gives back the caller's fallback, and asking for it must not
    // create an entry.
    EXPECT_EQ(material.GetColor("_Color", engine::Color(0.f, 0.f, 0.f, 1.f)),
              engine::Color(0.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(material.GetFloat("_Alpha", 1.f), 1.f);
    EXPECT_EQ(material.GetTexture("_MainTex"), "");

    material.SetColor("_Color", engine::Color(1.f, 0.f, 0.f, 1.f));
    material.SetColor("_Color", engine::Color(0.f, 1.f, 0.f, 1.f));
    material.SetFloat("_Alpha", 0.3f);
    material.SetFloat("_ScrollYSpeed", 2.f);
    material.SetTextureOffset("_MainTex", engine::Vec2(0.f, 0.5f));
    material.SetTexture("_MainTex", "xray_suitcase");

    // Setting the same name twice replaces the value in place, so one entry remains and it holds
    // the second colour.
    EXPECT_EQ(material.m_Colors.size(), 1u);
    EXPECT_EQ(material.GetColor("_Color"), engine::Color(0.f, 1.f, 0.f, 1.f));
    EXPECT_EQ(material.GetFloat("_Alpha"), 0.3f);
    EXPECT_EQ(material.GetFloat("_ScrollYSpeed"), 2.f);
    EXPECT_EQ(material.GetTexture("_MainTex"), "xray_suitcase");
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), engine::Vec2(0.f, 0.5f));
    // The offset was set before the texture under the same name; both must share one entry
    // whichever comes first.
    EXPECT_EQ(material.m_Textures.size(), 1u);
}

TEST(MeshRendererTest, BlendShapeWeightsGrowByIndexWithinBounds)
{
    engine::MeshRenderer renderer;
    EXPECT_EQ(renderer.GetBlendShapeWeight(3), 0.f);
    renderer.SetBlendShapeWeight(3, 100.f);
    // An index of -1 and one equal to the maximum both lie outside the range and must be ignored,
    // leaving the list as it was.
    renderer.SetBlendShapeWeight(-1, 50.f);
    renderer.SetBlendShapeWeight(engine::MeshRenderer::c_MaxBlendShapes, 50.f);
    EXPECT_EQ(renderer.GetBlendShapeWeight(3), 100.f);
    EXPECT_EQ(renderer.GetBlendShapeWeight(0), 0.f);
    EXPECT_EQ(renderer.GetBlendShapeWeight(-1), 0.f);
    // Setting index 3 grows the list to four weights, with 0 in the gaps; the reads and the
    // rejected writes add nothing.
    EXPECT_EQ(renderer.m_BlendShapeWeights.size(), 4u);
    EXPECT_EQ(renderer.GetMaterial(0), nullptr);
}

TEST(MeshRendererTest, IsAuthoredThroughItsFields)
{
    LuggageWorld world;
    engine::Entity* entity = world
                                 .Inline("tests/Renderer", R"({
        "name": "Scanner", "components": [{"type": "MeshRenderer", "m_Mesh": "cylinder",
          "m_BlendShapeWeights": [0, 25],
          "m_Materials": [
            {"m_Name": "Body", "m_Colors": [{"m_Name": "_Color", "m_Value": [0.5, 0.5, 0.5]}]},
            {"m_Name": "Screen", "m_Floats": [{"m_Name": "_ScrollYSpeed", "m_Value": 1.5}],
             "m_Textures": [{"m_Name": "_MainTex", "m_Texture": "xray", "m_Offset": [0, 0.25]}]}]}]})")
                                 .Instantiate(world.m_Scene);
    ASSERT_NE(entity, nullptr);
    const auto* renderer = entity->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->m_Mesh, "cylinder");
    ASSERT_EQ(renderer->GetMaterialCount(), 2u);
    // The template gives three numbers for the colour, and the missing alpha becomes 1.
    EXPECT_EQ(renderer->GetMaterial(0)->GetColor("_Color"), engine::Color(0.5f, 0.5f, 0.5f, 1.f));
    EXPECT_EQ(renderer->GetMaterial(1)->GetFloat("_ScrollYSpeed"), 1.5f);
    EXPECT_EQ(renderer->GetMaterial(1)->GetTexture("_MainTex"), "xray");
    EXPECT_EQ(renderer->GetMaterial(1)->GetTextureOffset("_MainTex"), engine::Vec2(0.f, 0.25f));
    // Weights are matched to shapes by position, so the second number in the template belongs to
    // index 1.
    EXPECT_EQ(renderer->GetBlendShapeWeight(1), 25.f);
}

} // namespace
