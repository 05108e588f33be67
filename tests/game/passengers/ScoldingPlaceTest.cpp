#include "PnjTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace
{

using bagcheck_test::PnjWorld;
using engine::Vec3;
using Result = LuggageManager::LuggageResult;

float Apart(Vec3 _A, Vec3 _B)
{
    return std::hypot(_A.x - _B.x, _A.z - _B.z);
}

// Near enough to scold face to face, far enough for the two bodies not to overlap.
constexpr float c_Beside = 1.5f;
constexpr float c_BodiesApart = 0.6f;

// The largest shipped desk set, one passenger per line, every piece rightly refused at once: each
// line's policeman must walk to its own passenger, whatever line it is.
TEST(ScoldingPlace, EveryLinesPolicemanScoldsBesideItsOwnPassenger)
{
    PnjWorld world;
    world.Build({1, 1, 1, 1}, false, "prefabs/lines/DeskSet_4");
    world.BuildDay();
    ASSERT_EQ(world.m_Lines->m_Lines.size(), 4u);
    ASSERT_EQ(world.m_Manager->GetPNJCount(), 4u);
    ASSERT_TRUE(world.RunUntil(
        [&]
        {
            for (int id = 0; id < 4; ++id)
                if (!world.IsAtFront(id))
                    return false;
            return true;
        },
        1.f / 30.f));
    for (int id = 0; id < 4; ++id)
        world.m_Manager->LuggageSended(world.Pnj(id)->GetLuggageId(), id, Result::LUGGAGE_NOTOK_NOTSEND);

    // Where each policeman and its passenger stand in the frame its scolding starts.
    std::map<int, Vec3> police;
    std::map<int, Vec3> passenger;
    const bool allScolded = world.RunUntil(
        [&]
        {
            for (int id = 0; id < 4; ++id)
            {
                const Policeman* policeman = world.m_Manager->GetPoliceman(id);
                if (policeman && policeman->MustScold() && !police.count(id))
                {
                    police[id] = policeman->GetEntity().GetPosition();
                    passenger[id] = world.Pnj(id)->GetEntity().GetPosition();
                }
            }
            return police.size() == 4;
        },
        1.f / 30.f, 3000);
    ASSERT_TRUE(allScolded) << police.size() << " of 4 scoldings started";

    for (int id = 0; id < 4; ++id)
    {
        const float apart = Apart(police[id], passenger[id]);
        EXPECT_LE(apart, c_Beside) << "line " << world.Pnj(id)->GetLine() << ": " << apart << " units";
        EXPECT_GE(apart, c_BodiesApart) << "line " << world.Pnj(id)->GetLine() << ": " << apart << " units";
        for (int other = id + 1; other < 4; ++other)
            EXPECT_GE(Apart(police[id], police[other]), c_BodiesApart)
                << "policemen " << id << " and " << other << " share a spot";
    }
}

} // namespace
