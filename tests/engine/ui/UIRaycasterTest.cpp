/*
 * Checks which graphics lie under a point and in what order, topmost first. The fixture builds one
 * canvas with nested and overlapping images; the tests then change flags, groups or sort orders
 * and ask UIRaycaster for the whole list or for the front element alone. These changes go straight
 * to the components and no frame is ticked, so the raycaster has to work from the current state at
 * each query.
 */
#include "UITestScene.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRaycaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bagcheck_test::UITestScene;
using engine::Entity;
using engine::Graphic;
using engine::UIGroup;
using engine::UIRaycaster;
using engine::Vec2;

namespace
{

const Vec2 c_Centre{540.f, 960.f};
const Vec2 c_Corner{5.f, 5.f};

// Keeps the raycaster's own order, so comparing the names checks the stacking as well as the set
// of hits.
std::vector<std::string> HitNames(const engine::Scene& _Scene, Vec2 _Point)
{
    std::vector<std::string> names;
    for (const Graphic* hit : UIRaycaster::RaycastAll(_Scene, _Point))
        names.push_back(hit->GetEntity().GetName());
    return names;
}

// A full-screen background with, on it, a panel and, on the panel, a button; a later sibling of the
// panel overlaps it.
class RaycastTest : public testing::Test
{
protected:
    // Creation order sets the stacking: Overlap comes after Panel under the same parent and so
    // lies above it. In x, Panel spans 340 to 740, Button 490 to 590 and Overlap 640 to 740, so
    // Button and Overlap share no point.
    RaycastTest()
        : m_Canvas(m_UI.MakeCanvas()),
          m_Background(m_UI.MakeImage("Background", m_Canvas, {{0.f, 0.f}, {}, {0.f, 0.f}, {1.f, 1.f}})),
          m_Panel(m_UI.MakeImage("Panel", m_Background, {{400.f, 400.f}})),
          m_Button(m_UI.MakeImage("Button", m_Panel, {{100.f, 100.f}})),
          m_Overlap(m_UI.MakeImage("Overlap", m_Background, {{100.f, 100.f}, {150.f, 0.f}}))
    {
    }

    // Must stay first: the references below are initialised in declaration order by calls on it.
    UITestScene m_UI;
    Entity& m_Canvas;
    Entity& m_Background;
    Entity& m_Panel;
    Entity& m_Button;
    Entity& m_Overlap;
};

TEST_F(RaycastTest, LaterElementsLieOnTopOfEarlierOnesAndChildrenOnTopOfParents)
{
    EXPECT_EQ(HitNames(m_UI.GetScene(), c_Centre),
              (std::vector<std::string>{"Button", "Panel", "Background"}));
    // x is 700 here, inside Panel and Overlap but past Button's right edge at 590.
    EXPECT_EQ(HitNames(m_UI.GetScene(), c_Centre + Vec2(160.f, 0.f)),
              (std::vector<std::string>{"Overlap", "Panel", "Background"}));
    EXPECT_EQ(HitNames(m_UI.GetScene(), c_Corner), (std::vector<std::string>{"Background"}));
    EXPECT_EQ(UIRaycaster::Raycast(m_UI.GetScene(), c_Centre)->GetEntity().GetName(), "Button");
}

TEST_F(RaycastTest, NothingIsHitOffTheCanvas)
{
    EXPECT_TRUE(HitNames(m_UI.GetScene(), {-10.f, 50.f}).empty());
    EXPECT_EQ(UIRaycaster::Raycast(m_UI.GetScene(), {2000.f, 50.f}), nullptr);
}

TEST_F(RaycastTest, AGroupThatDoesNotBlockLetsThePointerThroughToWhatLiesBelow)
{
    // The group sits on Panel alone, yet its child Button drops out of the hits too.
    UIGroup& group = m_Panel.AddComponent<UIGroup>();
    group.m_BlocksInput = false;
    EXPECT_EQ(HitNames(m_UI.GetScene(), c_Centre), (std::vector<std::string>{"Background"}));
}

TEST_F(RaycastTest, AFullyTransparentGroupIsNotHit)
{
    m_Panel.AddComponent<UIGroup>().m_Alpha = 0.f;
    EXPECT_EQ(HitNames(m_UI.GetScene(), c_Centre), (std::vector<std::string>{"Background"}));
}

TEST_F(RaycastTest, ANonInteractableGroupStillBlocks)
{
    m_Panel.AddComponent<UIGroup>().m_Interactable = false;
    EXPECT_EQ(HitNames(m_UI.GetScene(), c_Centre),
              (std::vector<std::string>{"Button", "Panel", "Background"}));
}

TEST_F(RaycastTest, InactiveDisabledAndDecorativeElementsAreNotHit)
{
    // Three separate ways out of the hits: an inactive entity, a graphic that is no raycast target
    // and a disabled graphic. The first point lies on Button and Panel, the second on Overlap and
    // Panel.
    m_Button.SetActive(false);
    m_Panel.GetComponent<Graphic>()->m_RaycastTarget = false;
    m_Overlap.GetComponent<Graphic>()->SetEnabled(false);
    EXPECT_EQ(HitNames(m_UI.GetScene(), c_Centre), (std::vector<std::string>{"Background"}));
    EXPECT_EQ(HitNames(m_UI.GetScene(), c_Centre + Vec2(160.f, 0.f)),
              (std::vector<std::string>{"Background"}));
}

TEST_F(RaycastTest, AnInvisibleColourStillTakesHits)
{
    // The graphic's own alpha does not count, unlike a group's alpha of zero.
    m_Button.GetComponent<Graphic>()->m_Color.a = 0.f;
    EXPECT_EQ(UIRaycaster::Raycast(m_UI.GetScene(), c_Centre)->GetEntity().GetName(), "Button");
}

TEST_F(RaycastTest, AHigherSortOrderCanvasLiesOnTopWhateverItsPlaceInTheScene)
{
    Entity& popup = m_UI.MakeCanvas("Popup", 5);
    m_UI.MakeImage("PopupCard", popup, {{50.f, 50.f}});
    // The popup was created later, but 10 beats its 5; set back to 0, this canvas falls below it.
    m_Canvas.GetComponent<engine::Canvas>()->m_SortOrder = 10;
    EXPECT_EQ(HitNames(m_UI.GetScene(), c_Centre),
              (std::vector<std::string>{"Button", "Panel", "Background", "PopupCard"}));
    m_Canvas.GetComponent<engine::Canvas>()->m_SortOrder = 0;
    EXPECT_EQ(HitNames(m_UI.GetScene(), c_Centre).front(), "PopupCard");
}

TEST_F(RaycastTest, TextIsHitLikeAnImage)
{
    // Made without an image, so the Text is the only graphic on it that can be hit.
    Entity& label = m_UI.MakeElement("Label", m_Button, {{50.f, 50.f}});
    label.AddComponent<engine::Text>();
    EXPECT_EQ(HitNames(m_UI.GetScene(), c_Centre).front(), "Label");
}

TEST_F(RaycastTest, ThePointerIsOverTheInterfaceWhenAnyElementIsUnderIt)
{
    engine::Scene& scene = m_UI.GetScene();
    scene.GetInput().MovePointer(c_Centre);
    EXPECT_TRUE(UIRaycaster::IsPointerOverUI(scene));
    // The corner touches nothing but Background, so with that no longer a target the pointer is
    // over no element.
    m_Background.GetComponent<Graphic>()->m_RaycastTarget = false;
    scene.GetInput().MovePointer(c_Corner);
    EXPECT_FALSE(UIRaycaster::IsPointerOverUI(scene));
}

} // namespace
