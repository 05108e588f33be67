// Each verdict lights the belt the piece went on, at once, and gives it back its own colours within a
// fraction of a second; the other belt stays as it is.

#include "game/fx/VerdictFlash.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/luggage/LuggageManager.h"
#include "game/stations/ConveyorBelt.h"

#include <gtest/gtest.h>

namespace
{
using Result = LuggageManager::LuggageResult;
constexpr float c_Frame = 0.05f;
const engine::Color c_Rubber{0.2f, 0.2f, 0.24f, 1.f};

class VerdictFlashTest : public testing::Test
{
protected:
    // A frame runs before a verdict is raised, so the flash has been through one update with both
    // belts present.
    VerdictFlashTest()
    {
        m_Send = MakeBelt("Send", true);
        m_Refuse = MakeBelt("Refuse", false);
        m_Flash = &m_Scene.CreateEntity("Flash").AddComponent<VerdictFlash>();
        m_Scene.Tick(c_Frame);
    }

    // The renderer sits on a child of the belt, so the flash has to look below the entity that
    // carries ConveyorBelt. m_GoodLuggage marks the belt for pieces sent on.
    engine::MeshRenderer* MakeBelt(const char* _Name, bool _Send)
    {
        engine::Entity& belt = m_Scene.CreateEntity(_Name);
        belt.AddComponent<ConveyorBelt>().m_GoodLuggage = _Send;
        auto& renderer = m_Scene.CreateEntity("Body", &belt).AddComponent<engine::MeshRenderer>();
        // Two materials, of which the first alone gets "_Color"; the second shows that a flash
        // adds no colour where there was none.
        renderer.m_Materials.resize(2);
        renderer.m_Materials[0].SetColor("_Color", c_Rubber);
        // A material without a colour of its own is left so.
        return &renderer;
    }

    static engine::Color ColorOf(const engine::MeshRenderer& _Renderer)
    {
        return _Renderer.GetMaterial(0)->GetColor("_Color");
    }

    // The scene owns the entities and components; the pointers below merely refer into it.
    engine::Scene m_Scene;
    engine::MeshRenderer* m_Send = nullptr;
    engine::MeshRenderer* m_Refuse = nullptr;
    VerdictFlash* m_Flash = nullptr;
};

TEST_F(VerdictFlashTest, TheBeltOfTheVerdictFlashesAndComesBack)
{
    // The belt follows from SEND or NOTSEND; whether the decision was right (OK or NOTOK) must not
    // change it.
    const struct
    {
        Result m_Result;
        bool m_Send;
    } cases[] = {{Result::LUGGAGE_OK_SEND, true},
                 {Result::LUGGAGE_NOTOK_SEND, true},
                 {Result::LUGGAGE_OK_NOTSEND, false},
                 {Result::LUGGAGE_NOTOK_NOTSEND, false}};
    for (const auto& entry : cases)
    {
        // The event is static, so no LuggageManager is needed in the scene. The colours are read
        // before the next Tick: lighting has to happen inside Raise.
        LuggageManager::onLuggageSend.Raise(0, 0, entry.m_Result);
        engine::MeshRenderer* lit = entry.m_Send ? m_Send : m_Refuse;
        engine::MeshRenderer* other = entry.m_Send ? m_Refuse : m_Send;
        EXPECT_GT(ColorOf(*lit).r, c_Rubber.r + 0.3f) << static_cast<int>(entry.m_Result);
        EXPECT_EQ(ColorOf(*other), c_Rubber);
        EXPECT_FALSE(lit->GetMaterial(1)->HasColor("_Color"));
        m_Scene.Tick(c_Frame);
        const float fading = ColorOf(*lit).r;
        // The bound is 0.2 + 0.6 * 0.8 = 0.68, the red of a 0.6 blend towards full; one frame
        // later it must already be lower.
        EXPECT_LT(fading, c_Rubber.r + 0.6f * (1.f - c_Rubber.r));
        // With the frame above this makes nine, 0.45 s since the verdict. The next case relies on
        // the colours being back.
        for (int i = 0; i < 8; ++i)
            m_Scene.Tick(c_Frame);
        EXPECT_EQ(ColorOf(*lit), c_Rubber);
    }
}

TEST_F(VerdictFlashTest, AVerdictDuringAFlashGivesTheFirstBeltItsColoursBack)
{
    LuggageManager::onLuggageSend.Raise(0, 0, Result::LUGGAGE_OK_SEND);
    m_Scene.Tick(c_Frame);
    LuggageManager::onLuggageSend.Raise(1, 1, Result::LUGGAGE_NOTOK_NOTSEND);
    // No frame has run since the second verdict, so Raise itself must restore the first belt.
    EXPECT_EQ(ColorOf(*m_Send), c_Rubber);
    EXPECT_GT(ColorOf(*m_Refuse).r, c_Rubber.r);
    // Twice on the same belt: it never keeps a flashed colour as its own.
    LuggageManager::onLuggageSend.Raise(2, 2, Result::LUGGAGE_NOTOK_NOTSEND);
    for (int i = 0; i < 10; ++i)
        m_Scene.Tick(c_Frame);
    EXPECT_EQ(ColorOf(*m_Refuse), c_Rubber);
}

TEST(VerdictFlashCurve, BrightAtOnceAndGoneAtTheEnd)
{
    // The arguments are the time since the verdict, the duration and the peak: the full peak at 0,
    // nothing at the duration, falling in between.
    EXPECT_FLOAT_EQ(VerdictFlash::StrengthAt(0.f, 0.35f, 0.6f), 0.6f);
    EXPECT_FLOAT_EQ(VerdictFlash::StrengthAt(0.35f, 0.35f, 0.6f), 0.f);
    EXPECT_LT(VerdictFlash::StrengthAt(0.2f, 0.35f, 0.6f), VerdictFlash::StrengthAt(0.1f, 0.35f, 0.6f));
}

} // namespace
