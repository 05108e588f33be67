// The figures' limbs, the belts' signs and the projected sizes the screenshot tests read.

#include "render/MeshFactory.h"
#include "render/Pictures.h"
#include "render/ProceduralMotion.h"
#include "render/ScreenBounds.h"
#include "render/StaticBatches.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using render::LimbPose;
using render::ProceduralMotion;

// Over a second of each state: the widest swing of each limb, and where it was at its extremes.
struct Swing
{
    float m_Low[4] = {1e9f, 1e9f, 1e9f, 1e9f};
    float m_High[4] = {-1e9f, -1e9f, -1e9f, -1e9f};
    bool m_Opposed =
        true; // the two legs, and each arm with its leg on the same side, never move the same way
};

Swing Sample(const char* _Controller, const char* _State)
{
    Swing swing;
    for (int i = 0; i < 60; ++i)
    {
        const LimbPose pose =
            ProceduralMotion::EvaluateLimbs(_Controller, _State, static_cast<float>(i) / 60.f, 0.f);
        for (int limb = 0; limb < 4; ++limb)
        {
            const float angle = ProceduralMotion::LimbAngle(pose, limb);
            swing.m_Low[limb] = std::min(swing.m_Low[limb], angle);
            swing.m_High[limb] = std::max(swing.m_High[limb], angle);
        }
        swing.m_Opposed =
            swing.m_Opposed && pose.m_LegL * pose.m_LegR <= 0.f && pose.m_ArmL * pose.m_LegL <= 0.f;
    }
    return swing;
}

TEST(FigureLimbs, WalksSwingLegsAndArmsInTurnAndCarryingHoldsBothArmsForward)
{
    struct Case
    {
        const char* m_Controller;
        const char* m_State;
    };
    for (const Case& walk : {Case{"Passenger", "Walk"}, Case{"Passenger", "Walk_Sad"}, Case{"Player", "Run"}})
    {
        const Swing swing = Sample(walk.m_Controller, walk.m_State);
        SCOPED_TRACE(walk.m_State);
        for (int limb = 0; limb < 4; ++limb)
            EXPECT_GT(swing.m_High[limb] - swing.m_Low[limb], 30.f) << "limb " << limb;
        EXPECT_TRUE(swing.m_Opposed);
    }
    // Carrying, walking or standing, both arms stay well forward (negative is forward) and the legs walk.
    for (const char* carry : {"BagageRun", "IdleWith"})
    {
        const Swing swing = Sample("Player", carry);
        SCOPED_TRACE(carry);
        EXPECT_LT(swing.m_High[0], -55.f);
        EXPECT_LT(swing.m_High[1], -55.f);
    }
    EXPECT_GT(Sample("Player", "BagageRun").m_High[2], 20.f);
    EXPECT_FLOAT_EQ(Sample("Player", "IdleWith").m_High[2], 0.f);
    // A scolding figure raises one arm above its shoulder and shakes it.
    const Swing angry = Sample("Passenger", "Angry");
    EXPECT_LT(angry.m_High[1], -100.f);
    EXPECT_GT(angry.m_High[1] - angry.m_Low[1], 15.f);
    // Stations and dogs have no limbs to move.
    const Swing station = Sample("Station", "Walk");
    EXPECT_FLOAT_EQ(station.m_High[0] - station.m_Low[0], 0.f);
}

TEST(FigureLimbs, OnlyTheFourLimbPivotsAreTurned)
{
    const std::pair<const char*, int> c_Names[] = {{"ArmL", 0},  {"ArmR", 1},  {"LegL", 2},   {"LegR", 3},
                                                   {"Arm", -1},  {"ArmX", -1}, {"LegLL", -1}, {"Head", -1},
                                                   {"armL", -1}, {"", -1}};
    for (const auto& [name, index] : c_Names)
        EXPECT_EQ(ProceduralMotion::LimbIndex(name), index) << name;
}

// Share of the sign's pixels near a colour, over its middle.
float Share(const render::Bitmap& _Sign, engine::Color _Colour)
{
    int near = 0, all = 0;
    for (int y = _Sign.GetHeight() / 4; y < _Sign.GetHeight() * 3 / 4; ++y)
        for (int x = _Sign.GetWidth() / 4; x < _Sign.GetWidth() * 3 / 4; ++x)
        {
            const engine::Color p = _Sign.GetPixel(x, y);
            near += std::abs(p.r - _Colour.r) + std::abs(p.g - _Colour.g) + std::abs(p.b - _Colour.b) < 0.25f;
            ++all;
        }
    return static_cast<float>(near) / static_cast<float>(all);
}

TEST(BeltSigns, EachSignShowsItsSymbolInWhiteOnItsColour)
{
    const render::Bitmap send = render::Pictures::MakeTexture("sign_send");
    const render::Bitmap refuse = render::Pictures::MakeTexture("sign_refuse");
    const engine::Color green(0.13f, 0.62f, 0.28f, 1.f), red(0.85f, 0.17f, 0.15f, 1.f),
        white(1.f, 1.f, 1.f, 1.f);
    EXPECT_GT(Share(send, green), 0.4f);
    EXPECT_LT(Share(send, red), 0.01f);
    EXPECT_GT(Share(refuse, red), 0.4f);
    EXPECT_LT(Share(refuse, green), 0.01f);
    // The symbols differ in shape too, not only in colour: a cross covers the middle, a tick does not
    // reach the top left.
    for (const render::Bitmap* sign : {&send, &refuse})
        EXPECT_GT(Share(*sign, white), 0.08f);
    const int mid = send.GetWidth() / 2;
    EXPECT_GT(refuse.GetPixel(mid, mid).g, 0.9f);
    EXPECT_LT(send.GetPixel(mid * 7 / 10, mid * 7 / 10).g, 0.8f);
    EXPECT_GT(refuse.GetPixel(mid * 7 / 10, mid * 7 / 10).g, 0.9f);
}

class ScreenBoundsTest : public ::testing::Test
{
protected:
    // A view from 10 units in front of the origin, looking at it along +Z, 90° tall, on a square screen.
    render::SceneView View() const
    {
        render::SceneView view;
        view.m_Position = engine::Vec3(0.f, 0.f, -10.f);
        view.m_FieldOfView = 90.f;
        view.m_Aspect = 1.f;
        return view;
    }

    engine::Entity& Part(engine::Entity* _Parent, const char* _Mesh, engine::Vec3 _Position,
                         engine::Vec3 _Scale)
    {
        engine::Entity& part = m_Scene.CreateEntity("part", _Parent);
        part.SetLocalPosition(_Position);
        part.SetLocalScale(_Scale);
        auto& renderer = part.AddComponent<engine::MeshRenderer>();
        renderer.m_Mesh = _Mesh;
        renderer.m_Materials.emplace_back();
        return part;
    }

    engine::Scene m_Scene;
    render::ScreenBounds m_Bounds;
};

TEST_F(ScreenBoundsTest, ABoxTwoUnitsTallTenUnitsAwayFillsATenthOfTheScreen)
{
    // At 10 units a 90° view spans 20 units: 2 units are a tenth of 1000 pixels.
    engine::Entity& root = m_Scene.CreateEntity("root");
    Part(&root, "box", engine::Vec3(0.f), engine::Vec3(1.f, 2.f, 0.f));
    const render::ScreenRect rect = m_Bounds.Of(root, View(), 1000, 1000);
    EXPECT_NEAR(rect.GetHeight(), 100.f, 0.5f);
    EXPECT_NEAR(rect.GetWidth(), 50.f, 0.5f);
    EXPECT_NEAR(rect.GetLongestSide(), 100.f, 0.5f);
    // y grows downwards from the top.
    EXPECT_NEAR(rect.m_MinY, 450.f, 0.5f);
}

TEST_F(ScreenBoundsTest, ChildrenBlendShapesAndHiddenPartsCountAsDrawn)
{
    engine::Entity& root = m_Scene.CreateEntity("root");
    // Flat along the view, so that no part of them is nearer the camera than another.
    engine::Entity& low = Part(&root, "sphere", engine::Vec3(0.f, -1.f, 0.f), engine::Vec3(1.f, 1.f, 0.f));
    Part(&low, "box", engine::Vec3(0.f, 3.f, 0.f), engine::Vec3(1.f));
    // From the sphere's bottom (y -1.5) to the child box's top (y 2.5): 4 units.
    EXPECT_NEAR(m_Bounds.Of(root, View(), 1000, 1000).GetHeight(), 200.f, 0.5f);
    // Grown taller by its blend shape, the box reaches 0.35 units higher.
    low.GetChild(0)->GetComponent<engine::MeshRenderer>()->SetBlendShapeWeight(
        render::MeshFactory::c_ShapeTaller, 100.f);
    EXPECT_NEAR(m_Bounds.Of(root, View(), 1000, 1000).GetHeight(), 217.5f, 0.5f);
    // A see-through overlay and an inactive part are not drawn, so they do not count.
    low.GetChild(0)->GetComponent<engine::MeshRenderer>()->m_Materials[0].SetFloat("_Alpha", 0.f);
    EXPECT_NEAR(m_Bounds.Of(root, View(), 1000, 1000).GetHeight(), 50.f, 0.5f);
    low.SetActive(false);
    EXPECT_TRUE(m_Bounds.Of(root, View(), 1000, 1000).m_Empty);
    EXPECT_FLOAT_EQ(m_Bounds.Of(root, View(), 1000, 1000).GetLongestSide(), 0.f);
}

TEST_F(ScreenBoundsTest, PartsBehindTheCameraAreLeftOut)
{
    engine::Entity& root = m_Scene.CreateEntity("root");
    Part(&root, "box", engine::Vec3(0.f), engine::Vec3(1.f, 1.f, 0.f));
    Part(&root, "box", engine::Vec3(0.f, 0.f, -20.f), engine::Vec3(100.f, 100.f, 1.f));
    EXPECT_NEAR(m_Bounds.Of(root, View(), 1000, 1000).GetHeight(), 50.f, 0.5f);
}

} // namespace

namespace
{
render::StaticBatches::Part StaticPart(const char* _Mesh, engine::Vec3 _At, engine::Color _Color)
{
    render::StaticBatches::Part part;
    part.m_Mesh = _Mesh;
    part.m_Model = engine::Math::TRS(_At, engine::Quat(1.f, 0.f, 0.f, 0.f), engine::Vec3(2.f));
    part.m_Color = _Color;
    return part;
}

TEST(StaticBatches, PartsOfOneLookShareAMeshInWorldSpaceAndEachLookHasItsOwn)
{
    const engine::Color grey(0.5f, 0.5f, 0.5f, 1.f), blue(0.2f, 0.3f, 0.6f, 1.f);
    const std::vector<render::StaticBatches::Part> parts = {
        StaticPart("box", engine::Vec3(10.f, 0.f, 0.f), grey),
        StaticPart("cylinder", engine::Vec3(0.f), blue),
        StaticPart("box", engine::Vec3(-10.f, 0.f, 4.f), grey)};
    const auto merged = render::StaticBatches::Merge(parts);
    ASSERT_EQ(merged.size(), 2u);
    const render::MeshData box = render::MeshFactory::Box();
    EXPECT_TRUE(merged[0].m_Look.SameLook(parts[0]));
    EXPECT_EQ(merged[0].m_Mesh.m_Vertices.size(), box.m_Vertices.size() * 2);
    EXPECT_EQ(merged[0].m_Mesh.GetTriangleCount(), box.GetTriangleCount() * 2);
    EXPECT_EQ(merged[0].m_Centre, engine::Vec3(0.f, 0.f, 2.f));
    // The second box's vertices are moved and scaled into the world, and its indices follow the first's.
    float lowest = 1e9f, highest = -1e9f;
    for (std::size_t i = box.m_Vertices.size(); i < merged[0].m_Mesh.m_Vertices.size(); ++i)
    {
        lowest = std::min(lowest, merged[0].m_Mesh.m_Vertices[i].m_Position.x);
        highest = std::max(highest, merged[0].m_Mesh.m_Vertices[i].m_Position.x);
    }
    EXPECT_FLOAT_EQ(lowest, -11.f);
    EXPECT_FLOAT_EQ(highest, -9.f);
    const auto [low, high] = std::minmax_element(merged[0].m_Mesh.m_Indices.begin() +
                                                     static_cast<std::ptrdiff_t>(box.m_Indices.size()),
                                                 merged[0].m_Mesh.m_Indices.end());
    EXPECT_EQ(*low, box.m_Vertices.size());
    EXPECT_EQ(*high, box.m_Vertices.size() * 2 - 1);
    EXPECT_TRUE(merged[1].m_Look.SameLook(parts[1]));
}

TEST(StaticBatches, ALookOfMoreVerticesThanAnIndexReachesIsSplit)
{
    const engine::Color grey(0.5f, 0.5f, 0.5f, 1.f);
    const std::size_t perSphere = render::MeshFactory::Sphere().m_Vertices.size();
    const std::size_t count = 65536 / perSphere + 5;
    std::vector<render::StaticBatches::Part> parts;
    for (std::size_t i = 0; i < count; ++i)
        parts.push_back(StaticPart("sphere", engine::Vec3(static_cast<float>(i), 0.f, 0.f), grey));
    const auto merged = render::StaticBatches::Merge(parts);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_LE(merged[0].m_Mesh.m_Vertices.size(), 65536u);
    EXPECT_EQ(merged[0].m_Mesh.m_Vertices.size() + merged[1].m_Mesh.m_Vertices.size(), perSphere * count);
    // Every index stays inside its own mesh.
    for (const auto& group : merged)
        for (std::uint16_t index : group.m_Mesh.m_Indices)
            ASSERT_LT(index, group.m_Mesh.m_Vertices.size());
}
} // namespace
