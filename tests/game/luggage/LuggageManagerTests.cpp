/*
 * Checks how LuggageManager makes pieces for a day's rules, hands them to passengers, places them
 * in the world and judges them on the belt. A test describes the day through SetDay with the
 * unlocked kinds and the rule values, asks the manager for pieces, and compares their
 * characteristics with the rules through RuleCheck. Ids keep counting up across calls, so tests
 * that run many days note the count before a day to find its first new piece. The fixture gives
 * its world a fixed seed, and claims about odds are checked as averages with a tolerance. The
 * verdict tests also listen to two static events and must unsubscribe afterwards.
 */
#include "LuggageWorld.h"

#include "engine/math/Math.h"
#include "game/ui/MistakeView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <set>
#include <tuple>

namespace
{

using Result = LuggageManager::LuggageResult;
using testing::ElementsAre;
using testing::IsEmpty;

// Only an int or a bool picks GetLuggage; other arguments must not convert silently.
template <class T>
concept TakesLuggageArgument = requires(LuggageManager& _Manager, T _Argument)
{
    _Manager.GetLuggage(_Argument);
};
static_assert(TakesLuggageArgument<int>);
static_assert(TakesLuggageArgument<bool>);
// With ordinary conversions a char would be promoted to int and pick the lookup by id, while a
// pointer would become true and take a random piece. A size has to be cast to int by the caller,
// as the loops below do.
static_assert(!TakesLuggageArgument<std::size_t>);
static_assert(!TakesLuggageArgument<char>);
static_assert(!TakesLuggageArgument<Luggage*>);

class LuggageManagerTest : public testing::Test
{
protected:
    // The default argument lets GoogleTest construct the fixture without parameters. Another seed,
    // or an additional random draw in the code under test, shifts the results of the tests that
    // count outcomes.
    explicit LuggageManagerTest(std::uint64_t _Seed = 7) : m_World(_Seed) {}

    // The shape kind cannot be a member initializer like the others because it needs the loaded
    // models. Their order gives the shape values their meaning: 0 is the suitcase and 1 the
    // backpack.
    void SetUp() override
    {
        m_Models = {m_World.Load("prefabs/luggage/Model_Suitcase"),
                    m_World.Load("prefabs/luggage/Model_Backpack")};
        m_Shape = kinds::Shape(m_Models);
    }

    std::vector<Luggage*> AllLuggage()
    {
        std::vector<Luggage*> all;
        // Ids start at 0 without gaps, so the count is also the end of the id range.
        for (int id = 0; id < static_cast<int>(Manager().GetLuggageCount()); ++id)
            all.push_back(Manager().GetLuggage(id));
        return all;
    }

    // Judges a piece directly against the day's rules instead of asking the manager, so the
    // manager's own verdict is not used to confirm itself. A day without rules makes every piece
    // good.
    bool IsGood(const Luggage& _Luggage) const
    {
        return RuleCheck::PassesAll(m_World.m_Game->GetRules(), _Luggage.GetChara());
    }

    LuggageManager& Manager() { return *m_World.m_Manager; }

    LuggageWorld m_World;
    std::vector<engine::Prefab> m_Models;
    std::shared_ptr<LuggageChara> m_Shape;
    // Four colours mean the values 0 to 3. The one-in-four odds in the colour and shape test rest
    // on this number.
    std::shared_ptr<LuggageChara> m_Color = kinds::Color(4);
    std::shared_ptr<LuggageChara> m_Destination = kinds::Destination(3);
    std::shared_ptr<LuggageChara> m_Drugs = kinds::YesNo<LuggageDrugs>();
    std::shared_ptr<LuggageChara> m_Weapon = kinds::YesNo<LuggageWeapon>();
    std::shared_ptr<LuggageChara> m_Size = kinds::Ranged<LuggageSize>(2, 9);
};

TEST_F(LuggageManagerTest, TwoPassengersGetOneGoodAndOneBadPieceInRandomOrder)
{
    m_World.SetDay({m_Shape, m_Color, m_Size}, {{m_Color, 1}, {m_Size, 5}});
    // Collects both outcomes: it reaches size 2 only if the good piece came first on some days and
    // second on others.
    std::set<bool> firstIsGood;
    for (int day = 0; day < 40; ++day)
    {
        const std::size_t before = Manager().GetLuggageCount();
        Manager().GenerateLuggage(2);
        ASSERT_EQ(Manager().GetLuggageCount(), before + 2);
        const bool first = IsGood(*Manager().GetLuggage(static_cast<int>(before)));
        const bool second = IsGood(*Manager().GetLuggage(static_cast<int>(before) + 1));
        // One of the two must pass and the other fail; two good or two bad pieces would make these
        // values equal.
        EXPECT_NE(first, second) << "day " << day;
        firstIsGood.insert(first);
    }
    EXPECT_EQ(firstIsGood.size(), 2u);
}

TEST_F(LuggageManagerTest, PiecesTakeTheIdsInOrderAndWaitHiddenToBeGiven)
{
    m_World.SetDay({m_Shape, m_Color}, {{m_Color, 1}});
    Manager().GenerateLuggage(5);
    ASSERT_EQ(Manager().GetLuggageCount(), 5u);
    EXPECT_EQ(Manager().GetLuggagesToGiveCount(), 5u);
    for (int id = 0; id < 5; ++id)
    {
        Luggage* luggage = Manager().GetLuggage(id);
        ASSERT_NE(luggage, nullptr);
        EXPECT_EQ(luggage->GetId(), id);
        // No passenger has been assigned yet; the verdict tests set this id through SetPnjId.
        EXPECT_EQ(luggage->GetPNJId(), -1);
        EXPECT_FALSE(luggage->GetEntity().IsActiveSelf());
        // Comparing addresses shows that the lookup returns the piece's own characteristics and
        // not a copy.
        EXPECT_EQ(&Manager().GetLuggageChara(id), &luggage->GetChara());
    }
    // Five pieces have the ids 0 to 4, so 5 is the first unknown one. It gives a null pointer here
    // and an empty set from GetLuggageChara, which callers can still iterate.
    EXPECT_EQ(Manager().GetLuggage(5), nullptr);
    EXPECT_TRUE(Manager().GetLuggageChara(5).Empty());
}

TEST_F(LuggageManagerTest, NoPassengerMakesNothingAndOnePassengerOnePieceEitherWay)
{
    m_World.SetDay({m_Shape, m_Color}, {{m_Color, 1}});
    Manager().GenerateLuggage(0);
    // A negative passenger count must behave like zero rather than wrap around to a huge number of
    // pieces.
    Manager().GenerateLuggage(-3);
    EXPECT_EQ(Manager().GetLuggageCount(), 0u);
    int good = 0;
    const int days = 200;
    for (int day = 0; day < days; ++day)
    {
        Manager().GenerateLuggage(1);
        ASSERT_EQ(Manager().GetLuggageCount(), static_cast<std::size_t>(day + 1));
        // The day number doubles as the id, since the two calls above made nothing and each day
        // adds one piece.
        good += IsGood(*Manager().GetLuggage(day));
    }
    // A lone piece cannot be both the sure good and the sure bad one, so it is good at even odds.
    // 200 days give 100 good pieces on average with a standard deviation of about 7, which puts
    // the margin of 30 beyond four deviations.
    EXPECT_NEAR(good, days / 2, 30);
}

TEST_F(LuggageManagerTest, OverManyDaysEveryBadPieceFailsARuleAndHalfTheOthersAreBad)
{
    m_World.SetDay({m_Shape, m_Color, m_Destination, m_Drugs, m_Size},
                   {{m_Destination, 1}, {m_Drugs, 1}, {m_Size, 4}});
    int bad = 0, pieces = 0;
    for (int day = 0; day < 100; ++day)
    {
        const int first = static_cast<int>(Manager().GetLuggageCount());
        Manager().GenerateLuggage(10);
        int goodToday = 0;
        for (int id = first; id < first + 10; ++id)
            goodToday += IsGood(*Manager().GetLuggage(id));
        // Holds for each single day, not just on average: a day of ten has a piece that passes and
        // a piece that fails.
        EXPECT_GE(goodToday, 1);
        EXPECT_LE(goodToday, 9);
        bad += 10 - goodToday;
        pieces += 10;
    }
    // One sure good, one sure bad, eight at even odds: half of all pieces are bad on average.
    EXPECT_NEAR(static_cast<double>(bad) / pieces, 0.5, 0.05);
}

TEST_F(LuggageManagerTest, GoodPiecesPassEveryRuleAndRuleLessKindsTakeTheirDefault)
{
    // A size rule at the range's lower bound leaves good luggage exactly that size.
    m_World.SetDay({m_Shape, m_Color, m_Drugs, m_Size}, {{m_Size, 2}, {m_Color, 3}});
    for (int i = 0; i < 100; ++i)
    {
        Luggage* luggage = Manager().CreateOkLuggage();
        ASSERT_NE(luggage, nullptr);
        EXPECT_TRUE(IsGood(*luggage));
        EXPECT_EQ(luggage->GetChara().Find("Chara_Size")->GetValue(), 2);
        // Drugs is unlocked but has no rule today, so its value must be the default 0 and not a
        // random one.
        EXPECT_EQ(luggage->GetChara().Find("Chara_Drugs")->GetValue(), 0);
        EXPECT_THAT(ShownDetails(*luggage), IsEmpty());
    }
}

TEST_F(LuggageManagerTest, CharacteristicsFollowTheUnlockedKindsInOrderAndTheModelTheShape)
{
    m_World.SetDay({m_Color, m_Shape, m_Drugs}, {{m_Drugs, 1}});
    // Indexed by the shape value, so the order must match m_Models.
    const char* modelNames[] = {"SuitcaseModel", "BackpackModel"};
    for (int i = 0; i < 20; ++i)
    {
        // Alternates between the two ways of making a piece, so the order of the characteristics
        // and the choice of model are checked for both.
        Luggage* luggage = i % 2 ? Manager().CreateOkLuggage() : Manager().CreateNonOkLuggage();
        std::vector<std::string> keys;
        for (const auto& [key, chara] : luggage->GetChara())
        {
            keys.push_back(key);
            EXPECT_EQ(chara->m_SaveKey, key);
        }
        // The order is that of the kinds given to SetDay, with colour before shape, and
        // ElementsAre fails if it changes.
        EXPECT_THAT(keys, ElementsAre("Chara_Color", "Chara_Shape", "Chara_Drugs"));
        const int shape = luggage->GetChara().Find("Chara_Shape")->GetValue();
        ASSERT_NE(luggage->GetModel(), nullptr);
        EXPECT_EQ(luggage->GetModel()->GetEntity().GetName(), modelNames[shape]);
        // The day's rule objects are never the luggage's.
        EXPECT_NE(luggage->GetChara().Find("Chara_Drugs"), m_World.m_Game->GetRules().Find("Chara_Drugs"));
    }
}

TEST_F(LuggageManagerTest, BadPiecesBreakOneYesOrNoRuleAndPassTheOthers)
{
    m_World.SetDay({m_Shape, m_Drugs, m_Weapon}, {{m_Drugs, 1}, {m_Weapon, 1}});
    int drugsBroken = 0;
    const int pieces = 400;
    for (int i = 0; i < pieces; ++i)
    {
        Luggage* luggage = Manager().CreateNonOkLuggage();
        const bool drugs = luggage->GetChara().Find("Chara_Drugs")->GetValue() == 1;
        const bool weapon = luggage->GetChara().Find("Chara_Weapon")->GetValue() == 1;
        // Both rules have the value 1, so breaking just one leaves 0 and 1 or 1 and 0. Equal
        // values would mean that both rules passed or both were broken.
        EXPECT_NE(drugs, weapon);
        drugsBroken += drugs;
    }
    // 400 even choices give 200 on average with a standard deviation of 10, so 50 leaves five
    // deviations of room.
    EXPECT_NEAR(drugsBroken, pieces / 2, 50);
}

TEST_F(LuggageManagerTest, ColourAndShapeRulesAmongFiveKindsAreEachMadeToFailHalfTheTime)
{
    m_World.SetDay({m_Shape, m_Color, m_Destination, m_Drugs, m_Size}, {{m_Color, 1}, {m_Shape, 0}});
    int colorFails = 0, shapeFails = 0, bad = 0;
    for (int day = 0; day < 300; ++day)
    {
        const int first = static_cast<int>(Manager().GetLuggageCount());
        Manager().GenerateLuggage(8);
        for (int id = first; id < first + 8; ++id)
        {
            const Luggage& luggage = *Manager().GetLuggage(id);
            if (IsGood(luggage))
                continue;
            // A colour or shape rule names the forbidden value: a piece fails by having it, as the
            // blue and green clones in the IsCharaOk test also show for colour.
            const bool color = luggage.GetChara().Find("Chara_Color")->GetValue() == 1;
            const bool shape = luggage.GetChara().Find("Chara_Shape")->GetValue() == 0;
            EXPECT_TRUE(color || shape);
            colorFails += color;
            shapeFails += shape;
            ++bad;
        }
    }
    // Made to fail half the time each; otherwise a free draw fails one colour in four, one shape in two.
    EXPECT_NEAR(static_cast<double>(colorFails) / bad, 0.5 + 0.5 / 4, 0.04);
    // The two expected shares are 0.625 and 0.75. They add up to more than 1 because a piece made
    // to fail one rule can fail the other by its free draw, and is then counted in both.
    EXPECT_NEAR(static_cast<double>(shapeFails) / bad, 0.5 + 0.5 / 2, 0.04);
}

TEST_F(LuggageManagerTest, ADayWithoutRulesMakesOnlyPassingLuggage)
{
    // With no rule to break, even the piece that would otherwise be the sure bad one has to pass.
    m_World.SetDay({m_Shape, m_Color}, {});
    Manager().GenerateLuggage(6);
    for (Luggage* luggage : AllLuggage())
        EXPECT_TRUE(IsGood(*luggage));
}

TEST_F(LuggageManagerTest, TutorialLuggageTakesTheListedValuesAndKeepsThePreviousModel)
{
    // The first setup differs from the rules in all three values, so the pieces must come from the
    // setups and not from a draw based on the rules.
    m_World.SetDay({m_Shape, m_Color, m_Drugs}, {{m_Color, 2}, {m_Shape, 0}, {m_Drugs, 1}});
    TutoData day;
    day.m_DayPnjSetup.push_back({{{m_Shape, 1}, {m_Color, 3}, {m_Drugs, 0}}});
    // This passenger lists no shape, so the piece gets no shape characteristic and has to reuse
    // the model of the piece before it.
    day.m_DayPnjSetup.push_back({{{m_Color, 2}, {m_Drugs, 1}}});
    day.m_DayPnjSetup.push_back({{{m_Drugs, 1}, {m_Shape, 0}, {m_Color, 1}}});
    Manager().GenerateSpecificLuggage(day);

    ASSERT_EQ(Manager().GetLuggageCount(), 3u);
    const auto values = [this](int _Id)
    {
        std::vector<std::pair<std::string, int>> found;
        for (const auto& [key, chara] : Manager().GetLuggageChara(_Id))
            found.emplace_back(key, chara->GetValue());
        return found;
    };
    using Pair = std::pair<std::string, int>;
    EXPECT_THAT(values(0),
                ElementsAre(Pair{"Chara_Shape", 1}, Pair{"Chara_Color", 3}, Pair{"Chara_Drugs", 0}));
    EXPECT_THAT(values(1), ElementsAre(Pair{"Chara_Color", 2}, Pair{"Chara_Drugs", 1}));
    EXPECT_THAT(values(2),
                ElementsAre(Pair{"Chara_Drugs", 1}, Pair{"Chara_Shape", 0}, Pair{"Chara_Color", 1}));
    EXPECT_EQ(Manager().GetLuggage(0)->GetModel()->GetEntity().GetName(), "BackpackModel");
    // Reuses the backpack of piece 0. The third piece lists shape 0 and so switches to the
    // suitcase.
    EXPECT_EQ(Manager().GetLuggage(1)->GetModel()->GetEntity().GetName(), "BackpackModel");
    EXPECT_EQ(Manager().GetLuggage(2)->GetModel()->GetEntity().GetName(), "SuitcaseModel");

    // Tutorial passengers receive the pieces in setup order.
    EXPECT_EQ(Manager().GetLuggage(false)->GetId(), 0);
    EXPECT_EQ(Manager().GetLuggage(false)->GetId(), 1);
    EXPECT_EQ(Manager().GetLuggage(false)->GetId(), 2);
    EXPECT_EQ(Manager().GetLuggage(false), nullptr);
}

TEST_F(LuggageManagerTest, RandomTakesHandOutEveryPieceOnceInShuffledOrder)
{
    m_World.SetDay({m_Shape, m_Color}, {{m_Color, 1}});
    // Six pieces come out in id order once in 720 even shuffles, so a single ordered day proves
    // nothing. One day out of order among the ten is enough.
    bool anyShuffled = false;
    for (int day = 0; day < 10; ++day)
    {
        const int first = static_cast<int>(Manager().GetLuggageCount());
        Manager().GenerateLuggage(6);
        std::vector<int> taken;
        // The loop relies on the null pointer returned once no piece is left to give.
        while (Luggage* luggage = Manager().GetLuggage(true))
            taken.push_back(luggage->GetId());
        std::vector<int> expected(6);
        std::iota(expected.begin(), expected.end(), first);
        anyShuffled = anyShuffled || taken != expected;
        // Sorting comes after the order has been compared. The sorted ids must then equal the full
        // range, which exposes a piece given twice as well as one left out.
        std::sort(taken.begin(), taken.end());
        EXPECT_EQ(taken, expected);
        EXPECT_EQ(Manager().GetLuggagesToGiveCount(), 0u);
    }
    EXPECT_TRUE(anyShuffled);
}

TEST_F(LuggageManagerTest, IsCharaOkIsFalseForAKindThatIsNoRule)
{
    m_World.SetDay({m_Shape, m_Color, m_Drugs}, {{m_Color, 1}});
    // Values are set on clones because m_Color is also the kind registered for the day.
    auto blue = m_Color->Clone();
    blue->SetValue(1);
    auto green = m_Color->Clone();
    green->SetValue(2);
    auto clean = m_Drugs->Clone();
    clean->SetValue(0);
    EXPECT_FALSE(Manager().IsCharaOk(*blue));
    EXPECT_TRUE(Manager().IsCharaOk(*green));
    // Drugs is unlocked but has no rule, and its 0 is the default value; the answer is still
    // false, so it cannot be read as "this value breaks a rule".
    EXPECT_FALSE(Manager().IsCharaOk(*clean));
}

TEST_F(LuggageManagerTest, PlacedLuggageIsShownUnderTheParentAndDroppedWhereItIs)
{
    m_World.SetDay({m_Shape, m_Color}, {{m_Color, 1}});
    Manager().GenerateLuggage(2);
    engine::Entity& hands = m_World.m_Scene.CreateEntity("Hands");
    // The parent is both moved and turned, so local and world poses differ. With a parent at the
    // origin, mixing them up would go unnoticed.
    hands.SetPosition(engine::Vec3(2.f, 1.f, 0.5f));
    hands.SetEulerAngles(engine::Vec3(0.f, 90.f, 0.f));
    Manager().PlaceLuggage(hands, engine::Vec3(0.f, -0.3f, 0.3f), engine::Vec3(0.f, 90.f, 0.f), 1);

    engine::Entity& placed = Manager().GetLuggage(1)->GetEntity();
    EXPECT_TRUE(placed.IsActiveSelf());
    EXPECT_EQ(placed.GetParent(), &hands);
    EXPECT_EQ(placed.GetLocalPosition(), engine::Vec3(0.f, -0.3f, 0.3f));
    // Rotations are compared by the angle between them, which tolerates rounding in the
    // quaternion.
    EXPECT_LT(engine::Math::Angle(placed.GetLocalRotation(), engine::Math::Euler(0.f, 90.f, 0.f)), 0.01f);
    EXPECT_FALSE(Manager().GetLuggage(0)->GetEntity().IsActiveSelf());

    // The world position must be read before the drop removes the parent. A drop that merely kept
    // the local values would leave the piece near the origin at (0, -0.3, 0.3) instead of beside
    // the hands.
    const engine::Vec3 world = placed.GetPosition();
    Manager().PlayerDropLuggage(1);
    EXPECT_EQ(placed.GetParent(), nullptr);
    EXPECT_LT(glm::length(placed.GetPosition() - world), 1e-5f);
}

// ---- verdicts

struct VerdictCase
{
    bool m_Good;
    bool m_SendingBelt;
    Result m_Expected;
    // True exactly when the belt does not suit the piece, that is when m_Good and m_SendingBelt
    // differ.
    bool m_ShowsMistake;
};

// Takes the parameter through WithParamInterface because LuggageManagerTest already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class VerdictTest : public LuggageManagerTest, public testing::WithParamInterface<VerdictCase>
{
protected:
    // The base SetUp has to run first, since m_Shape is null until then and SetDay below uses it.
    void SetUp() override
    {
        LuggageManagerTest::SetUp();
        engine::Entity& screen = m_World.m_Scene.CreateEntity("MistakeView");
        m_Mistake = &screen.AddComponent<MistakeView>();
        m_World.SetDay({m_Shape, m_Color, m_Drugs}, {{m_Color, 1}, {m_Drugs, 1}});
        m_Shows = 0;
        // Both events are static and outlive the test. The mistake view's address serves as the
        // subscriber key, and TearDown needs the same pointer to remove these entries.
        MistakeView::OnShow.Subscribe(m_Mistake, [this] { ++m_Shows; });
        LuggageManager::onLuggageSend.Subscribe(m_Mistake, [this](int _Id, int _PnjId, Result _Result)
                                                { m_Verdicts.emplace_back(_Id, _PnjId, _Result); });
    }

    // The callbacks capture this fixture, so leaving them subscribed would let a later test call
    // into a destroyed object.
    void TearDown() override
    {
        MistakeView::OnShow.Unsubscribe(m_Mistake);
        LuggageManager::onLuggageSend.Unsubscribe(m_Mistake);
    }

    MistakeView* m_Mistake = nullptr;
    int m_Shows = 0;
    std::vector<std::tuple<int, int, Result>> m_Verdicts;
};

TEST_P(VerdictTest, JudgesTheLuggageOnTheBelt)
{
    const VerdictCase& test = GetParam();
    // Takes id 0, so the piece under judgement has id 1 and a verdict that names the first piece
    // by mistake is noticed.
    Manager().CreateOkLuggage();
    Luggage* luggage = test.m_Good ? Manager().CreateOkLuggage() : Manager().CreateNonOkLuggage();
    ASSERT_EQ(IsGood(*luggage), test.m_Good);
    // Passenger 7 differs from piece id 1, so swapped ids in the event would show up.
    luggage->SetPnjId(7);

    Manager().CheckBagage(1, test.m_SendingBelt);

    // The match is on the whole list, so a second verdict for the same check would fail too.
    EXPECT_THAT(m_Verdicts, ElementsAre(std::make_tuple(1, 7, test.m_Expected)));
    EXPECT_EQ(m_Shows, test.m_ShowsMistake ? 1 : 0);
    EXPECT_EQ(m_Mistake->IsVisible(), test.m_ShowsMistake);
}

INSTANTIATE_TEST_SUITE_P(FourResults, VerdictTest,
                         testing::Values(VerdictCase{true, true, Result::LUGGAGE_OK_SEND, false},
                                         VerdictCase{false, true, Result::LUGGAGE_NOTOK_SEND, true},
                                         VerdictCase{true, false, Result::LUGGAGE_OK_NOTSEND, true},
                                         VerdictCase{false, false, Result::LUGGAGE_NOTOK_NOTSEND, false}));

TEST_F(LuggageManagerTest, AVerdictWithoutListenersOrForAnUnknownIdIsHarmless)
{
    m_World.SetDay({m_Shape, m_Color}, {{m_Color, 1}});
    Manager().GenerateLuggage(2);
    Manager().CheckBagage(0, true);
    Manager().CheckBagage(1, false);
    int raised = 0;
    // Subscribed after the two checks above, so those ran without this listener. The counter then
    // starts at zero for the unknown id, where just 0 and 1 exist.
    LuggageManager::onLuggageSend.Subscribe(m_World.m_Manager, [&raised](int, int, Result) { ++raised; });
    Manager().CheckBagage(9, true);
    EXPECT_EQ(raised, 0);
    // The callback refers to a local variable, so it has to be removed before the test returns.
    LuggageManager::onLuggageSend.Unsubscribe(m_World.m_Manager);
}

} // namespace
