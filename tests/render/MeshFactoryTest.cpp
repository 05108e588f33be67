#include "render/MeshFactory.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using render::MeshData;
using render::MeshFactory;

class MeshFactoryShapes : public ::testing::TestWithParam<std::string>
{
};

// Every mesh must fit the unit cube (the capsule is two units tall), index only its own vertices,
// carry unit normals, and give every vertex an offset in each blend shape.
TEST_P(MeshFactoryShapes, FitsTheUnitBoxWithValidIndicesNormalsAndShapes)
{
    const MeshData mesh = MeshFactory::Make(GetParam());
    ASSERT_FALSE(mesh.m_Vertices.empty());
    ASSERT_EQ(mesh.m_Indices.size() % 3, 0u);
    const float halfHeight = GetParam() == "capsule" ? 1.f : 0.5f;
    engine::Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshData::Vertex& v : mesh.m_Vertices)
    {
        lo = glm::min(lo, v.m_Position);
        hi = glm::max(hi, v.m_Position);
        EXPECT_NEAR(glm::length(v.m_Normal), 1.f, 1e-3f);
    }
    // Round meshes are inscribed: their facets may stay a little inside the box.
    EXPECT_LE(hi.x, 0.5f + 1e-3f);
    EXPECT_GE(lo.x, -0.5f - 1e-3f);
    EXPECT_GT(hi.x, 0.45f);
    EXPECT_LT(lo.x, -0.45f);
    EXPECT_LE(hi.y, halfHeight + 1e-3f);
    EXPECT_GE(lo.y, -halfHeight - 1e-3f);
    for (std::uint16_t index : mesh.m_Indices)
        EXPECT_LT(index, mesh.m_Vertices.size());
    ASSERT_EQ(mesh.m_BlendShapes.size(), 3u);
    for (const auto& shape : mesh.m_BlendShapes)
        EXPECT_EQ(shape.size(), mesh.m_Vertices.size());
}

INSTANTIATE_TEST_SUITE_P(AllMeshes, MeshFactoryShapes,
                         ::testing::Values("box", "rounded_box", "cylinder", "sphere", "capsule", "plane",
                                           "cone"));

TEST(MeshFactory, UnknownNameFallsBackToABox)
{
    EXPECT_FALSE(MeshFactory::IsKnown("rounded_bx"));
    const MeshData fallback = MeshFactory::Make("rounded_bx");
    EXPECT_EQ(fallback.m_Vertices.size(), MeshFactory::Box().m_Vertices.size());
    EXPECT_EQ(fallback.GetTriangleCount(), 12u);
}

TEST(MeshFactory, RoundedBoxKeepsFlatFacesAndRoundsItsCorners)
{
    const MeshData mesh = MeshFactory::RoundedBox(0.2f, 2);
    bool flatFaceCentre = false;
    float cornerReach = 0.f;
    for (const MeshData::Vertex& v : mesh.m_Vertices)
    {
        if (std::abs(v.m_Position.x - 0.5f) < 1e-4f && std::abs(v.m_Position.y) <= 0.31f &&
            std::abs(v.m_Position.z) <= 0.31f)
            flatFaceCentre = flatFaceCentre || glm::length(v.m_Normal - engine::Vec3(1, 0, 0)) < 1e-4f;
        cornerReach = std::max(cornerReach, glm::length(v.m_Position));
    }
    EXPECT_TRUE(flatFaceCentre);
    // A sharp corner would reach sqrt(0.75) = 0.866 from the centre.
    EXPECT_LT(cornerReach, 0.8f);
}

TEST(MeshFactory, BlendShapesApplyByWeightAndTheTallerOneKeepsTheBase)
{
    const MeshData mesh = MeshFactory::Box();
    const auto base = mesh.DeformedPositions({});
    const auto half = mesh.DeformedPositions({50.f});
    const auto full = mesh.DeformedPositions({100.f});
    float baseTop = -1.f, fullTop = -1.f, fullBottom = 1.f, halfTop = -1.f;
    for (std::size_t i = 0; i < base.size(); ++i)
    {
        baseTop = std::max(baseTop, base[i].y);
        halfTop = std::max(halfTop, half[i].y);
        fullTop = std::max(fullTop, full[i].y);
        fullBottom = std::min(fullBottom, full[i].y);
    }
    EXPECT_FLOAT_EQ(fullBottom, -0.5f);
    EXPECT_GT(fullTop, baseTop + 0.2f);
    EXPECT_NEAR(halfTop - baseTop, (fullTop - baseTop) * 0.5f, 1e-5f);
    // Weights beyond the mesh's shapes are ignored.
    EXPECT_EQ(mesh.DeformedPositions({0.f, 0.f, 0.f, 100.f, 100.f}).size(), base.size());
}
} // namespace

namespace
{
// Every triangle turns the same way about its outward normal, so that culling by winding hides exactly
// the faces turned away (see-through meshes rely on it).
TEST_P(MeshFactoryShapes, TrianglesWindTheSameWayAboutTheirNormals)
{
    const MeshData mesh = MeshFactory::Make(GetParam());
    int agreeing = 0;
    int opposing = 0;
    for (std::size_t t = 0; t + 2 < mesh.m_Indices.size(); t += 3)
    {
        const MeshData::Vertex& a = mesh.m_Vertices[mesh.m_Indices[t]];
        const MeshData::Vertex& b = mesh.m_Vertices[mesh.m_Indices[t + 1]];
        const MeshData::Vertex& c = mesh.m_Vertices[mesh.m_Indices[t + 2]];
        const engine::Vec3 face = glm::cross(b.m_Position - a.m_Position, c.m_Position - a.m_Position);
        if (glm::length(face) < 1e-7f)
            continue; // a degenerate sliver at a pole
        const float side = glm::dot(face, a.m_Normal + b.m_Normal + c.m_Normal);
        (side > 0.f ? agreeing : opposing) += 1;
    }
    // Counter-clockwise seen from outside.
    EXPECT_GT(agreeing, 0);
    EXPECT_EQ(opposing, 0) << agreeing << " one way, " << opposing << " the other";
}
} // namespace
