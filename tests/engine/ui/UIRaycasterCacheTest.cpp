// The scene's raycaster keeps its walk of the canvas trees between asks: every change to the tree must
// show in the very next ask, and so must every live value read along the way.

#include "UIRaycastReference.h"
#include "UITestScene.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRaycaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using bagcheck_test::NamesOf;
using bagcheck_test::ReferenceRaycastAll;
using bagcheck_test::UITestScene;
using engine::Entity;
using engine::Graphic;
using engine::UIGroup;
using engine::UIRaycaster;
using engine::Vec2;

namespace
{

using Names = std::vector<std::string>;

// Hits the button, the panel and the background, but not the overlap, which begins at x = 640.
const Vec2 c_Centre{540.f, 960.f};
// x = 700 lies on the panel (340 to 740) and on the overlap (640 to 740), but not on the button
// (490 to 590).
const Vec2 c_OverlapPoint{700.f, 960.f};

// A full-screen background with, on it, a panel and, on the panel, a button; a later sibling of the
// panel overlaps it at c_OverlapPoint.
struct Board
{
    Board()
        : m_Canvas(m_UI.MakeCanvas()),
          m_Background(m_UI.MakeImage("Background", m_Canvas, {{0.f, 0.f}, {}, {0.f, 0.f}, {1.f, 1.f}})),
          m_Panel(m_UI.MakeImage("Panel", m_Background, {{400.f, 400.f}})),
          m_Button(m_UI.MakeImage("Button", m_Panel, {{100.f, 100.f}})),
          m_Overlap(m_UI.MakeImage("Overlap", m_Background, {{100.f, 100.f}, {150.f, 0.f}}))
    {
    }

    engine::Scene& GetScene() { return m_UI.GetScene(); }
    Names Hits(Vec2 _Point) { return NamesOf(UIRaycaster::RaycastAll(GetScene(), _Point)); }

    // Comes first because the entities below are made in its scene. They belong to that scene, so
    // a reference must not be used once a change has destroyed its entity.
    UITestScene m_UI;
    Entity& m_Canvas;
    Entity& m_Background;
    Entity& m_Panel;
    Entity& m_Button;
    Entity& m_Overlap;
};

// One change made after the raycaster has walked the board, and what the next ask must answer.
struct ChangeCase
{
    const char* m_Name;
    std::function<void(Board&)> m_Change;
    Vec2 m_Point;
    // Entity names, topmost first. A name appears once for each graphic hit, so an entity with two
    // graphics is listed twice, and an empty list means a miss.
    Names m_Hits;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of the case instead of
// its raw bytes.
void PrintTo(const ChangeCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class RaycastAfterChange : public testing::TestWithParam<ChangeCase>
{
};

TEST_P(RaycastAfterChange, AnswersAsAFreshWalkWould)
{
    const ChangeCase& change = GetParam();
    Board board;
    board.GetScene().Tick(0.016f);
    // Walked once before the change, so a kept walk would be stale after it.
    ASSERT_FALSE(board.Hits(change.m_Point).empty());
    change.m_Change(board);
    // The answer is checked against the table and then against the reference walk, so a rule
    // misread in either one shows up as a difference.
    EXPECT_EQ(board.Hits(change.m_Point), change.m_Hits);
    EXPECT_EQ(board.Hits(change.m_Point), NamesOf(ReferenceRaycastAll(board.GetScene(), change.m_Point)));
    // Raycast has to agree with the first entry of RaycastAll. A null result is turned into an
    // empty name so that a miss can be compared too.
    const Graphic* top = UIRaycaster::Raycast(board.GetScene(), change.m_Point);
    EXPECT_EQ(top ? top->GetEntity().GetName() : std::string(),
              change.m_Hits.empty() ? "" : change.m_Hits[0]);

    // And once the frame has ended (queued destructions done).
    board.GetScene().Tick(0.016f);
    // Only the reference is asked here, since the end of the frame may change the answer given in
    // the table. In GroupQueuedForDestruction, for instance, the group is gone by now and the
    // panel and its button can be hit again.
    EXPECT_EQ(board.Hits(change.m_Point), NamesOf(ReferenceRaycastAll(board.GetScene(), change.m_Point)));
}

Entity& AddLabel(Board& _Board, Entity& _Parent)
{
    Entity& label = _Board.m_UI.MakeElement("Label", _Parent, {{50.f, 50.f}});
    label.AddComponent<engine::Text>();
    return label;
}

// Each case runs on a fresh board whose walk is already kept. Where a case calls Hits itself, it
// first prepares a state, asks so that the raycaster keeps a walk of that state, and only then
// makes the change under test.
const ChangeCase c_Changes[] = {
    {"Deactivated", [](Board& _B) { _B.m_Panel.SetActive(false); }, c_Centre, {"Background"}},
    {"Reactivated",
     [](Board& _B)
     {
         _B.m_Panel.SetActive(false);
         // The walk kept from this ask is one without the panel and its button, so the
         // reactivation has to bring both back.
         _B.Hits(c_Centre);
         _B.m_Panel.SetActive(true);
     },
     c_Centre,
     {"Button", "Panel", "Background"}},
    {"EntityQueuedForDestruction",
     [](Board& _B) { _B.m_Button.Destroy(); },
     c_Centre,
     {"Panel", "Background"}},
    {"ParentQueuedForDestruction", [](Board& _B) { _B.m_Panel.Destroy(); }, c_Centre, {"Background"}},
    {"EntityDestroyedAtOnce",
     [](Board& _B) { _B.GetScene().DestroyImmediate(_B.m_Panel); },
     c_Centre,
     {"Background"}},
    {"DestroyedAtOnceThenRemade",
     [](Board& _B)
     {
         _B.GetScene().DestroyImmediate(_B.m_Panel);
         // The replacement has the size and place of the destroyed panel and may even be given its
         // memory, so a check by address alone could take it for the old one. The button went with
         // its parent and must not come back.
         _B.m_UI.MakeImage("Remade", _B.m_Background, {{400.f, 400.f}});
     },
     c_Centre,
     {"Remade", "Background"}},
    {"GraphicQueuedForDestruction",
     [](Board& _B) { _B.m_Panel.GetComponent<Graphic>()->Destroy(); },
     c_Centre,
     {"Button", "Background"}},
    {"RectangleQueuedForDestruction",
     [](Board& _B) { _B.m_Button.GetComponent<engine::RectTransform>()->Destroy(); },
     c_Centre,
     {"Panel", "Background"}},
    {"CanvasEntityQueuedForDestruction", [](Board& _B) { _B.m_Canvas.Destroy(); }, c_Centre, {}},
    {"GraphicAddedToANewElement",
     [](Board& _B) { AddLabel(_B, _B.m_Button); },
     c_Centre,
     {"Label", "Button", "Panel", "Background"}},
    {"SecondGraphicOnAnElement",
     [](Board& _B) { _B.m_Panel.AddComponent<engine::Text>(); },
     c_Centre,
     {"Button", "Panel", "Panel", "Background"}},
    {"RectangleAddedToAGraphicWithout",
     [](Board& _B)
     {
         // Made by the scene and not by the UI helper, so that it starts without a RectTransform.
         // A graphic without a rectangle cannot be hit, and adding one later has to change that.
         Entity& bare = _B.GetScene().CreateEntity("Bare", &_B.m_Button);
         bare.AddComponent<engine::Image>();
         _B.Hits(c_Centre);
         bare.AddComponent<engine::RectTransform>().m_SizeDelta = {10.f, 10.f};
     },
     c_Centre,
     {"Bare", "Button", "Panel", "Background"}},
    {"Reparented",
     [](Board& _B) { _B.m_Button.SetParent(&_B.m_Overlap); },
     c_Centre,
     {"Panel", "Background"}},
    {"SiblingOrder",
     [](Board& _B) { _B.m_Overlap.SetSiblingIndex(0); },
     c_OverlapPoint,
     {"Panel", "Overlap", "Background"}},
    {"GroupAdded",
     [](Board& _B) { _B.m_Panel.AddComponent<UIGroup>().m_Alpha = 0.f; },
     c_Centre,
     {"Background"}},
    {"GroupAboveTheCanvasAdded",
     [](Board& _B)
     {
         // The holder lies above the root canvas and thus outside the canvas tree, yet its group
         // governs everything below. A canvas with a parent still counts as a root as long as no
         // canvas is above it.
         Entity& holder = _B.GetScene().CreateEntity("Holder");
         _B.m_Canvas.SetParent(&holder);
         _B.Hits(c_Centre);
         holder.AddComponent<UIGroup>().m_BlocksInput = false;
     },
     c_Centre,
     {}},
    {"GroupMadeTransparent",
     [](Board& _B)
     {
         UIGroup& group = _B.m_Panel.AddComponent<UIGroup>();
         _B.Hits(c_Centre);
         // The group was there when the walk was kept, so the tree has not changed, only a value
         // in it. Alpha therefore has to be read anew at each ask.
         group.m_Alpha = 0.f;
     },
     c_Centre,
     {"Background"}},
    {"GroupStopsBlocking",
     [](Board& _B)
     {
         UIGroup& group = _B.m_Panel.AddComponent<UIGroup>();
         _B.Hits(c_Centre);
         group.m_BlocksInput = false;
     },
     c_Centre,
     {"Background"}},
    {"GroupDisabled",
     [](Board& _B)
     {
         UIGroup& group = _B.m_Panel.AddComponent<UIGroup>();
         // The kept walk starts with the panel hidden, so disabling the group has to uncover the
         // panel and the button again.
         group.m_Alpha = 0.f;
         _B.Hits(c_Centre);
         group.SetEnabled(false);
     },
     c_Centre,
     {"Button", "Panel", "Background"}},
    // A group queued for destruction stands until it is removed at the end of the frame.
    {"GroupQueuedForDestruction",
     [](Board& _B)
     {
         UIGroup& group = _B.m_Panel.AddComponent<UIGroup>();
         group.m_Alpha = 0.f;
         _B.Hits(c_Centre);
         group.Destroy();
     },
     c_Centre,
     {"Background"}},
    {"GraphicDisabled",
     [](Board& _B) { _B.m_Button.GetComponent<Graphic>()->SetEnabled(false); },
     c_Centre,
     {"Panel", "Background"}},
    {"NoLongerARaycastTarget",
     [](Board& _B) { _B.m_Panel.GetComponent<Graphic>()->m_RaycastTarget = false; },
     c_Centre,
     {"Button", "Background"}},
    {"RectangleMoved",
     [](Board& _B) {
         // The button moves to x from 640 to 740, away from the centre at 540, while the panel
         // behind it stays.
         _B.m_Button.GetComponent<engine::RectTransform>()->m_AnchoredPosition = {150.f, 0.f};
     },
     c_Centre,
     {"Panel", "Background"}},
    {"ParentRectangleResized",
     [](Board& _B) {
         // The background stretches over the 1080 wide screen, so -800 leaves it 280 wide, from
         // 400 to 680. The point at 700 now misses it but still meets its children, which keep
         // their size and place: a parent that is missed must not rule them out.
         _B.m_Background.GetComponent<engine::RectTransform>()->m_SizeDelta = {-800.f, 0.f};
     },
     c_OverlapPoint,
     {"Overlap", "Panel"}},
    {"EntityScaled",
     [](Board& _B) {
         // Four times the width makes the button 400 wide, from 340 to 740, so it now reaches x =
         // 700. It stays below the overlap, which is a later sibling of its parent.
         _B.m_Button.SetLocalScale({4.f, 1.f, 1.f});
     },
     c_OverlapPoint,
     {"Overlap", "Button", "Panel", "Background"}},
    {"CanvasDisabled",
     [](Board& _B) { _B.m_Canvas.GetComponent<engine::Canvas>()->SetEnabled(false); },
     c_Centre,
     {}},
    {"ScreenShrunk",
     [](Board& _B) {
         // Halving both sides puts c_Centre on the far corner of the screen, where not even the
         // full-screen background is hit.
         _B.GetScene().GetInput().SetScreenSize({540.f, 960.f});
     },
     c_Centre,
     {}},
    {"SceneUnloaded", [](Board& _B) { _B.GetScene().Unload(); }, c_Centre, {}},
};

// The case names become test names, so they have to be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(UIRaycaster, RaycastAfterChange, testing::ValuesIn(c_Changes),
                         [](const testing::TestParamInfo<ChangeCase>& _Info)
                         { return std::string(_Info.param.m_Name); });

TEST(UIRaycasterCacheTest, ASortOrderChangeReordersCanvasesAtTheNextAsk)
{
    Board board;
    Entity& popup = board.m_UI.MakeCanvas("Popup", 5);
    board.m_UI.MakeImage("PopupCard", popup, {{50.f, 50.f}});
    EXPECT_EQ(board.Hits(c_Centre).front(), "PopupCard");
    // The order is a field written directly, with no call that could tell the raycaster, so it has
    // to be compared at each ask. 10 lifts the board above the popup's 5.
    board.m_Canvas.GetComponent<engine::Canvas>()->m_SortOrder = 10;
    EXPECT_EQ(board.Hits(c_Centre), (Names{"Button", "Panel", "Background", "PopupCard"}));
    EXPECT_EQ(UIRaycaster::Raycast(board.GetScene(), c_Centre)->GetEntity().GetName(), "Button");
    // Equal orders keep the scene order: the later canvas lies on top.
    popup.GetComponent<engine::Canvas>()->m_SortOrder = 10;
    EXPECT_EQ(board.Hits(c_Centre).front(), "PopupCard");
}

TEST(UIRaycasterCacheTest, ACanvasUnderAnotherIsPartOfItsTreeNotARootOfItsOwn)
{
    Board board;
    // It starts as a root and becomes part of the board's tree only when it gets a parent. If it
    // were still walked as a root too, InnerCard would be listed twice.
    Entity& inner = board.m_UI.MakeCanvas("Inner", 100);
    inner.SetParent(&board.m_Button, false);
    board.m_UI.MakeImage("InnerCard", inner, {{20.f, 20.f}});
    EXPECT_EQ(board.Hits(c_Centre), (Names{"InnerCard", "Button", "Panel", "Background"}));
    EXPECT_EQ(board.Hits(c_Centre), NamesOf(ReferenceRaycastAll(board.GetScene(), c_Centre)));
}

TEST(UIRaycasterCacheTest, EachSceneKeepsItsOwnWalk)
{
    Board first;
    Board second;
    // The boards are alike except for this, so a walk shared between scenes would give the wrong
    // answer for one of them.
    second.m_Panel.SetActive(false);
    EXPECT_EQ(first.Hits(c_Centre), (Names{"Button", "Panel", "Background"}));
    EXPECT_EQ(second.Hits(c_Centre), (Names{"Background"}));
}

// Random changes of every kind, each followed by asks at random points, against a fresh walk.
TEST(UIRaycasterCacheTest, RandomChangesAlwaysAnswerAsAFreshWalk)
{
    Board board;
    engine::Scene& scene = board.GetScene();
    // The fixed seed makes a failure come back at the same step, at least with the same standard
    // library, since the distributions may differ between implementations.
    std::mt19937 random(7);
    // The bounds are inclusive, hence the - 1. _Count must be at least 1, or the subtraction wraps
    // around.
    const auto pick = [&random](std::size_t _Count)
    { return std::uniform_int_distribution<std::size_t>(0, _Count - 1)(random); };
    const auto chance = [&random]() { return std::uniform_real_distribution<float>(0.f, 1.f)(random); };
    // Handles instead of pointers, because the steps below destroy entities, often along with
    // their children, and a handle can tell that its entity is gone.
    std::vector<engine::Handle<Entity>> elements = {&board.m_Background, &board.m_Panel, &board.m_Button,
                                                    &board.m_Overlap};
    // A second root canvas that stays empty: new images and moved elements only ever go into the
    // board's tree.
    board.m_UI.MakeCanvas("Second", 1);
    int made = 0;
    int asksWithHits = 0;
    int asksWithout = 0;
    for (int step = 0; step < 3000; ++step)
    {
        // Dead handles have to go before the next pick. The list cannot run empty, since the
        // background is never destroyed.
        std::erase_if(elements, [](const engine::Handle<Entity>& _Each) { return !_Each; });
        Entity& element = *elements[pick(elements.size())];
        // The background stays in place and hit, so that most asks meet something; its group can still hide
        // it.
        const bool isBackground = &element == &board.m_Background;
        // Numbers 0 to 10 are changes and 11 falls to the default, so on average one step in
        // twelve ends the frame. Until then queued destructions pile up, and the asks run with
        // them pending.
        switch (pick(12))
        {
        case 0:
            if (!isBackground)
                element.SetActive(!element.IsActiveSelf());
            break;
        case 1:
            // The graphic can be missing, because case 10 removes graphics from elements that live
            // on.
            if (Graphic* graphic = element.GetComponent<Graphic>(); graphic && !isBackground)
                graphic->m_RaycastTarget = !graphic->m_RaycastTarget;
            break;
        case 2:
            if (Graphic* graphic = element.GetComponent<Graphic>(); graphic && !isBackground)
                graphic->SetEnabled(!graphic->IsEnabled());
            break;
        case 3:
            // The first visit adds a group and later ones alter it. The background is not exempt,
            // so a group on it can hide the whole board.
            if (UIGroup* group = element.GetComponent<UIGroup>())
            {
                // One time in five the alpha is exactly 0, the value that makes everything below
                // the group impossible to hit; a random draw would almost never give it.
                group->m_Alpha = chance() < 0.2f ? 0.f : chance();
                group->m_BlocksInput = chance() < 0.8f;
                group->SetEnabled(chance() < 0.8f);
            }
            else
                element.AddComponent<UIGroup>();
            break;
        case 4:
            if (!isBackground)
                element.GetComponent<engine::RectTransform>()->m_AnchoredPosition = {
                    // Maps 0 to 1 onto an offset of -300 to 300.
                    chance() * 600.f - 300.f, chance() * 600.f - 300.f};
            break;
        case 5:
            element.SetSiblingIndex(static_cast<int>(pick(4)));
            break;
        case 6:
            if (!isBackground)
            {
                // The pick can be the element itself or one of its descendants, so this step
                // relies on SetParent coping with such a parent.
                Entity& parent = *elements[pick(elements.size())];
                element.SetParent(chance() < 0.2f ? &board.m_Canvas : &parent, false);
            }
            break;
        case 7:
            // The new image joins the list and can be changed, moved or destroyed later. About
            // 3000 / 12 = 250 are made in a run.
            elements.emplace_back(&board.m_UI.MakeImage("Made" + std::to_string(++made), element,
                                                        {{chance() * 800.f, chance() * 800.f}}));
            break;
        case 8:
            // Only about three in ten of these steps destroy anything. As each removal can take a
            // whole subtree along, the tree would otherwise hardly grow.
            if (!isBackground && chance() < 0.3f)
                element.Destroy();
            break;
        case 9:
            // The element reference dangles after this call, so nothing below the switch may use
            // it. Its handle is dropped at the start of the next step.
            if (!isBackground && chance() < 0.3f)
                scene.DestroyImmediate(element);
            break;
        case 10:
            if (Graphic* graphic = element.GetComponent<Graphic>();
                graphic && !isBackground && chance() < 0.3f)
                graphic->Destroy();
            break;
        default:
            scene.Tick(0.016f);
            break;
        }
        // The first ask meets the change, and the other two can meet the walk kept from the first.
        for (int ask = 0; ask < 3; ++ask)
        {
            const Vec2 point{chance() * 1080.f, chance() * 1920.f};
            const std::vector<Graphic*> expected = ReferenceRaycastAll(scene, point);
            // Compares pointers and not names, so the order and identity of each graphic have to
            // match.
            ASSERT_EQ(UIRaycaster::RaycastAll(scene, point), expected) << "step " << step;
            ASSERT_EQ(UIRaycaster::Raycast(scene, point), expected.empty() ? nullptr : expected.front())
                << "step " << step;
            // Both branches are int variables, so the conditional yields the variable itself and
            // the increment counts in the right one.
            ++(expected.empty() ? asksWithout : asksWithHits);
        }
    }
    // The walk must have met both hits and misses to prove anything.
    EXPECT_GT(asksWithHits, 1000) << asksWithout;
    // There are 3000 * 3 = 9000 asks in all. Each message prints the other count, so a failure
    // shows how they were split.
    EXPECT_GT(asksWithout, 1000) << asksWithHits;
}

} // namespace
