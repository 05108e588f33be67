/*
 * Builds small UI trees in a scene and checks the flat list of draw items that the renderer's draw
 * list makes from them. The fixture owns a scene with one canvas; tests hang elements on it, set
 * their components, then collect the screen items and compare boxes, colours, sprites and order.
 * Items are built afresh at each collection, so a test must finish its changes first and collect
 * again to see later ones. The last test needs no scene, since it asks directly for the style of a
 * sprite name.
 */
#include "render/UIDrawList.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"

#include <gtest/gtest.h>

namespace
{
using engine::Vec2;
using render::UIDrawItem;
using render::UIDrawList;

// A 1080 × 1920 canvas on a 540 × 960 screen: half a pixel per canvas unit.
class UIDrawListTest : public ::testing::Test
{
protected:
    // The screen size fixes the scale the tests count on: 540 / 1080 and 960 / 1920 both give 0.5.
    // Another size here would change the expected boxes and font size below.
    UIDrawListTest()
    {
        m_Scene.GetInput().SetScreenSize(Vec2(540.f, 960.f));
        m_Canvas = &m_Scene.CreateEntity("Canvas");
        m_Canvas->AddComponent<engine::Canvas>();
        m_Canvas->AddComponent<engine::RectTransform>();
    }

    // With both anchors and the pivot at the lower left, _Position is the offset from the parent's
    // lower left corner and _Size is the element's whole size. A null _Parent puts the element
    // directly on the fixture's canvas.
    engine::Entity& Element(const std::string& _Name, engine::Entity* _Parent, Vec2 _Position, Vec2 _Size)
    {
        engine::Entity& entity = m_Scene.CreateEntity(_Name, _Parent ? _Parent : m_Canvas);
        auto& rect = entity.AddComponent<engine::RectTransform>();
        rect.m_AnchorMin = rect.m_AnchorMax = Vec2(0.f, 0.f);
        rect.m_Pivot = Vec2(0.f, 0.f);
        rect.m_AnchoredPosition = _Position;
        rect.m_SizeDelta = _Size;
        return entity;
    }

    // Joins the layers in the order Build returns them, which is what lets a test check the order
    // between canvases. Layers placed in the world are left out.
    std::vector<UIDrawItem> Items()
    {
        std::vector<UIDrawItem> items;
        for (const render::UILayer& layer : UIDrawList::Build(m_Scene))
            if (!layer.m_InWorld)
                items.insert(items.end(), layer.m_Items.begin(), layer.m_Items.end());
        return items;
    }

    engine::Scene m_Scene;
    // Points into m_Scene, which owns the entity.
    engine::Entity* m_Canvas = nullptr;
};

// The panel spans 100 to 500 by 200 to 500 canvas units, so 50 to 250 by 100 to 250 pixels. The
// label sits at its parent's corner, so it starts at 50 too, and its 200 units end it at 150.
TEST_F(UIDrawListTest, PlacesElementsInScreenPixels)
{
    engine::Entity& panel = Element("Panel", nullptr, Vec2(100.f, 200.f), Vec2(400.f, 300.f));
    panel.AddComponent<engine::Image>();
    engine::Entity& label = Element("Label", &panel, Vec2(0.f, 0.f), Vec2(200.f, 100.f));
    auto& text = label.AddComponent<engine::Text>();
    text.m_Text = "DAY 1";
    text.m_FontSize = 96.f;

    const std::vector<UIDrawItem> items = Items();
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_Kind, UIDrawItem::Kind::PANEL);
    EXPECT_FLOAT_EQ(items[0].m_Box.m_Min.x, 50.f);
    EXPECT_FLOAT_EQ(items[0].m_Box.m_Min.y, 100.f);
    EXPECT_FLOAT_EQ(items[0].m_Box.m_Max.x, 250.f);
    EXPECT_FLOAT_EQ(items[0].m_Box.m_Max.y, 250.f);
    // The child is placed in its parent and drawn after it, with its font scaled like the canvas.
    EXPECT_EQ(items[1].m_Kind, UIDrawItem::Kind::TEXT);
    EXPECT_EQ(items[1].m_Text, "DAY 1");
    EXPECT_FLOAT_EQ(items[1].m_FontSize, 48.f);
    EXPECT_FLOAT_EQ(items[1].m_Box.m_Min.x, 50.f);
    EXPECT_FLOAT_EQ(items[1].m_Box.m_Max.x, 150.f);
}

// Five elements leave one item: the screen has a group but nothing to draw, and the hidden, empty
// and invisible ones are dropped. The group's 0.5 multiplies the image's 0.8 to give 0.4, while
// red stays at 1.
TEST_F(UIDrawListTest, GroupsFadeWhatTheyHoldAndHiddenOrEmptyElementsAreSkipped)
{
    engine::Entity& screen = Element("Screen", nullptr, Vec2(0.f), Vec2(1080.f, 1920.f));
    screen.AddComponent<engine::UIGroup>().m_Alpha = 0.5f;
    auto& image = Element("Image", &screen, Vec2(0.f), Vec2(10.f)).AddComponent<engine::Image>();
    image.m_Color = engine::Color(1.f, 0.f, 0.f, 0.8f);
    Element("Hidden", &screen, Vec2(0.f), Vec2(10.f))
        .AddComponent<engine::Image>()
        .GetEntity()
        .SetActive(false);
    Element("Empty", &screen, Vec2(0.f), Vec2(10.f)).AddComponent<engine::Text>();
    engine::Entity& invisible = Element("Invisible", nullptr, Vec2(0.f), Vec2(10.f));
    invisible.AddComponent<engine::UIGroup>().m_Alpha = 0.f;
    invisible.AddComponent<engine::Image>();

    const std::vector<UIDrawItem> items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].m_Color.a, 0.4f);
    EXPECT_FLOAT_EQ(items[0].m_Color.r, 1.f);
}

// The canvas with the higher order is created first, so creation order alone would give the card
// before the pill and fail.
TEST_F(UIDrawListTest, CanvasesDrawInSortOrder)
{
    m_Canvas->GetComponent<engine::Canvas>()->m_SortOrder = 5;
    Element("Top", nullptr, Vec2(0.f), Vec2(10.f)).AddComponent<engine::Image>().m_Sprite = "ui/Card";
    engine::Entity& lower = m_Scene.CreateEntity("Lower");
    lower.AddComponent<engine::Canvas>().m_SortOrder = 1;
    lower.AddComponent<engine::RectTransform>();
    Element("Bottom", &lower, Vec2(0.f), Vec2(10.f)).AddComponent<engine::Image>().m_Sprite = "ui/Pill";

    const std::vector<UIDrawItem> items = Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_Sprite, "ui/Pill");
    EXPECT_EQ(items[1].m_Sprite, "ui/Card");
}

TEST_F(UIDrawListTest, ButtonsThatCannotBeUsedAreGreyed)
{
    engine::Entity& play = Element("Play", nullptr, Vec2(0.f), Vec2(600.f, 200.f));
    play.AddComponent<engine::Image>().m_Color = engine::Color(1.f, 0.72f, 0.1f, 1.f);
    auto& button = play.AddComponent<engine::Button>();
    // Copied out, because the list is a temporary and the button changes before the second build.
    const UIDrawItem usable = Items().at(0);
    button.m_Interactable = false;
    const UIDrawItem greyed = Items().at(0);
    EXPECT_FLOAT_EQ(usable.m_Color.r, 1.f);
    // Bounds rather than exact values: red must fall from 1 and blue rise from 0.1, which pulls
    // the colour towards grey without fixing the tint.
    EXPECT_LT(greyed.m_Color.r, 0.9f);
    EXPECT_GT(greyed.m_Color.b, 0.2f);
}

TEST(UIDrawListStyle, SpritesMapToTheirShapes)
{
    struct Case
    {
        const char* m_Sprite;
        UIDrawItem::Kind m_Kind;
        bool m_Rounded;
    };
    const Case cases[] = {
        {"", UIDrawItem::Kind::PANEL, false},
        {"ui/Button", UIDrawItem::Kind::PANEL, true},
        {"ui/Pill", UIDrawItem::Kind::PANEL, true},
        {"ui/Card", UIDrawItem::Kind::PANEL, true},
        {"ui/Band", UIDrawItem::Kind::PANEL, true},
        {"picto/Weapon", UIDrawItem::Kind::PICTOGRAM, false},
        {"ui/Coin", UIDrawItem::Kind::PICTOGRAM, false},
        // A camera window has a rounded backdrop behind its picture.
        {"camera/ShowcaseCamera", UIDrawItem::Kind::CAMERA, true},
    };
    for (const Case& c : cases)
    {
        const UIDrawList::Style style = UIDrawList::StyleOf(c.m_Sprite, Vec2(200.f, 100.f), 1.f);
        EXPECT_EQ(style.m_Kind, c.m_Kind) << c.m_Sprite;
        // Only whether there is a radius is compared here. The pill's exact radius is checked
        // after the loop: half its height of 90 is 45, even at a length of 400.
        EXPECT_EQ(style.m_Radius > 0.f, c.m_Rounded) << c.m_Sprite;
    }
    // A pill is round at its ends whatever its length.
    EXPECT_FLOAT_EQ(UIDrawList::StyleOf("ui/Pill", Vec2(400.f, 90.f), 1.f).m_Radius, 45.f);
}
} // namespace
