#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace bagcheck_test
{

// A scene for one effect on one object of a non-uniform scale, so that an effect that mixes up the
// axes or forgets the object's own size shows.
class FxTestScene : public testing::Test
{
protected:
    static constexpr engine::Vec3 c_BaseScale{2.f, 4.f, 1.f};

    engine::Entity& AddObject(const std::string& _Name = "Object")
    {
        engine::Entity& entity = m_Scene.CreateEntity(_Name);
        entity.SetLocalScale(c_BaseScale);
        return entity;
    }
    void Tick(float _Dt, int _Frames = 1)
    {
        for (int i = 0; i < _Frames; ++i)
            m_Scene.Tick(_Dt);
    }
    std::size_t RunningRoutines() { return m_Scene.GetRoutines().RunningCount(); }

    engine::Scene m_Scene;
};

inline void ExpectScale(engine::Vec3 _Actual, engine::Vec3 _Expected, const std::string& _Where)
{
    constexpr float c_Tolerance = 1e-5f;
    EXPECT_NEAR(_Actual.x, _Expected.x, c_Tolerance) << _Where;
    EXPECT_NEAR(_Actual.y, _Expected.y, c_Tolerance) << _Where;
    EXPECT_NEAR(_Actual.z, _Expected.z, c_Tolerance) << _Where;
}

// Straight segments through (0, _Start), (0.5, _Peak), (1, _End): exact at the quarter steps.
inline engine::AnimationCurve ThreePointCurve(float _Start, float _Peak, float _End)
{
    const float up = (_Peak - _Start) * 2.f;
    const float down = (_End - _Peak) * 2.f;
    return engine::AnimationCurve({{0.f, _Start, up, up}, {0.5f, _Peak, up, down}, {1.f, _End, down, down}});
}

} // namespace bagcheck_test
