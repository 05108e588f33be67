/*
 * Checks how the game manager builds a day: which kinds are unlocked, which of them become the
 * rules, and when the last passenger ends it. The fixture puts four managers in a small scene over
 * a memory store, and kinds made in code take their values from the scene's random source. An
 * ordinary day needs GetUnlockedChara first, which fills the kinds' map and the draw pool, and
 * then GenerateRules, which takes rules from that pool. A tutorial day goes through
 * GenerateSpecificsRules instead. Later tests reach the same steps through a phase change. Seeds
 * and scripts both act on that one random source, so the moment they are set decides which draws
 * they govern.
 */
#include "game/core/GameManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/core/FSMManager.h"
#include "game/core/SaveManager.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/RuleMap.h"
#include "game/tutorial/TutoData.h"
#include "game/tutorial/TutoManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using Keys = std::vector<std::string>;

// A kind whose free draw takes one integer from the scene's random source, so that tests can script
// the values and see which object was drawn on.
class DrawnKind : public LuggageChara
{
public:
    // The copy takes the value and the list of draws along, so a draw made on the authored kind
    // before cloning would show up in the clone too.
    std::shared_ptr<LuggageChara> Clone() const override { return std::make_shared<DrawnKind>(*this); }
    void SetValue(int _Value) override { m_Value = _Value; }
    // A value that must not match is simply the next number, which Evaluate then rejects.
    void GenerateSpecificValue(int _OkValue, bool _Ok) override { m_Value = _Ok ? _OkValue : _OkValue + 1; }
    void GenerateDefaultValue() override { m_Value = 0; }
    int GetValue() const override { return m_Value; }
    void GenerateValue(bool _Change) override
    {
        // One integer per call keeps scripts easy to count: three unlocked kinds use three
        // scripted values. The range stays clear of -1, the mark of a kind nobody has drawn on.
        m_Value = Random().Range(100, 1000);
        m_Draws.push_back(_Change);
    }
    std::string GetStringValue() const override { return std::to_string(m_Value); }
    bool Evaluate(const LuggageChara& _Luggage) const override { return _Luggage.GetValue() == m_Value; }

    // Stays -1 until something sets or draws a value, which is how tests prove that an authored
    // kind was left untouched.
    int m_Value = -1;
    std::vector<bool> m_Draws; // the _Change argument of every free draw
};

Keys KeysOf(const RuleMap& _Rules)
{
    // Follows the map's own iteration order, which the tests rely on as the order in which the
    // rules were added: rules drawn as C, D, A come back as C, D, A.
    Keys keys;
    for (const auto& [key, rule] : _Rules)
        keys.push_back(key);
    return keys;
}

// The managers of the day set-up in a scene of their own; kinds are made in code. Nothing ticks unless a
// test asks, so the phase machine starts no day by itself.
class GameManagerTest : public testing::Test
{
protected:
    GameManagerTest()
    {
        // The scene gets a pointer to the fixture's store, so tests can write to it directly and
        // read back what the managers stored.
        m_Scene.SetStore(&m_Store);
        engine::Entity& managers = m_Scene.CreateEntity("Managers");
        m_Scene.BeginBuild();
        m_Save = &managers.AddComponent<SaveManager>();
        m_Fsm = &managers.AddComponent<FSMManager>();
        m_Game = &managers.AddComponent<GameManager>();
        m_Tuto = &managers.AddComponent<TutoManager>();
        m_Scene.EndBuild();
    }

    // A kind "Chara_<_Name>", authored as unlocked at start or not.
    std::shared_ptr<DrawnKind> Kind(const std::string& _Name, bool _UnlockAtStart = true)
    {
        auto kind = std::make_shared<DrawnKind>();
        // The full save key is what the rule maps, the hand-over text and the unlock flag go by,
        // so Kind("A") is looked up as Chara_A.
        kind->m_SaveKey = "Chara_" + _Name;
        kind->m_IsUnlockAtStart = _UnlockAtStart;
        return kind;
    }

    // Authors the kinds, in order, as the manager's m_RulesGeneral.
    void Author(const std::vector<std::shared_ptr<DrawnKind>>& _Kinds)
    {
        // Cleared first, so that authoring again replaces the list instead of adding to it.
        m_Game->m_RulesGeneral.clear();
        // The manager shares the test's own objects, which lets a test look at the originals after
        // a day has been drawn.
        for (const auto& kind : _Kinds)
            m_Game->m_RulesGeneral.push_back(kind);
    }
    // Kinds "Chara_A", "Chara_B"... all unlocked at start.
    std::vector<std::shared_ptr<DrawnKind>> AuthorLetters(int _Count)
    {
        std::vector<std::shared_ptr<DrawnKind>> kinds;
        // One letter per kind, so a count of 4 gives Chara_A to Chara_D; counts beyond 26 would
        // run past the letters.
        for (int i = 0; i < _Count; ++i)
            kinds.push_back(Kind(std::string(1, static_cast<char>('A' + i))));
        Author(kinds);
        return kinds;
    }

    // The stored unlock flag of a kind, as the airport writes it.
    void StoreUnlockFlag(const std::string& _SaveKey, int _Value)
    {
        // The prefix goes before the whole save key, not in place of its own: Chara_B is stored
        // under Chara_Chara_B.
        m_Store.SetInt(SaveManager::c_LuggageCharaUnlockedState + _SaveKey, _Value);
    }
    void HandOver(const std::string& _Text) { m_Store.SetString(SaveManager::c_UnlockedCheckKey, _Text); }
    std::optional<std::string> StoredHandOver() const
    {
        // A key that was never written gives no value, so tests can tell an untouched store from
        // one where a text was written.
        if (!m_Store.HasKey(SaveManager::c_UnlockedCheckKey))
            return std::nullopt;
        return m_Store.GetString(SaveManager::c_UnlockedCheckKey);
    }

    // An ordinary day's rules, drawn with the given seed.
    void DrawDay(std::uint64_t _Seed)
    {
        // Seeded before the kinds are copied, because their values come from the same source as
        // the positions drawn later. One seed therefore fixes the whole day.
        m_Scene.GetRandom().SetSeed(_Seed);
        // Must come before GenerateRules: it refills the pool that the previous draw has used up.
        m_Game->GetUnlockedChara();
        m_Game->GenerateRules();
    }

    // Every rule of the day is the very object of the unlocked kinds' map.
    void ExpectRulesShared() const
    {
        for (const auto& [key, rule] : m_Game->GetRules())
        {
            ASSERT_NE(rule, nullptr) << key;
            // Compares addresses, not values, since a copy with an equal value would be a
            // different rule object. This holds for ordinary days; a tutorial day makes copies.
            EXPECT_EQ(rule.get(), m_Game->GetAllRules().Find(key)) << key;
        }
    }

    // Declared before the scene that points to it, so it is destroyed after the scene.
    engine::MemoryKeyValueStore m_Store;
    engine::Scene m_Scene;
    // These four do not own anything: they point at the components of the Managers entity and are
    // valid as long as the scene keeps it.
    SaveManager* m_Save = nullptr;
    FSMManager* m_Fsm = nullptr;
    GameManager* m_Game = nullptr;
    TutoManager* m_Tuto = nullptr;
};

// --- Unlocked kinds ---

struct UnlockCase
{
    const char* m_Name;
    bool m_UnlockAtStart;
    const char* m_FlagKey; // the stored key written, or none
    // Not used when there is no flag key.
    int m_FlagValue;
    bool m_Unlocked;
};

class UnlockedKindTest : public GameManagerTest, public testing::WithParamInterface<UnlockCase>
{
};

TEST_P(UnlockedKindTest, CountsAsUnlockedFromTheStartOrByItsStoredFlagOnly)
{
    const UnlockCase& c = GetParam();
    Author({Kind("Weapon", c.m_UnlockAtStart)});
    if (c.m_FlagKey)
        m_Store.SetInt(c.m_FlagKey, c.m_FlagValue);

    // The flag is looked up during this call, so it has to be in the store beforehand.
    m_Game->GetUnlockedChara();

    EXPECT_EQ(m_Game->GetAllRules().Contains("Chara_Weapon"), c.m_Unlocked);
    // The count also rules out a kind that got in under some other key.
    EXPECT_EQ(m_Game->GetAllRules().Count(), c.m_Unlocked ? 1u : 0u);
}

// Only the exact value 1 unlocks a locked kind: 0 and 2 leave it locked. A kind unlocked at start
// ignores its flag, even a stored 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnlockedKindTest,
    testing::Values(UnlockCase{"AtStart", true, nullptr, 0, true},
                    UnlockCase{"AtStartWhateverTheFlag", true, "Chara_Chara_Weapon", 0, true},
                    UnlockCase{"LockedWithoutFlag", false, nullptr, 0, false},
                    UnlockCase{"LockedWithFlagOne", false, "Chara_Chara_Weapon", 1, true},
                    UnlockCase{"LockedWithFlagZero", false, "Chara_Chara_Weapon", 0, false},
                    UnlockCase{"LockedWithFlagTwo", false, "Chara_Chara_Weapon", 2, false},
                    // The flag carries the prefix before the whole save key.
                    UnlockCase{"LockedWithFlagUnderTheBareKey", false, "Chara_Weapon", 1, false}),
    [](const testing::TestParamInfo<UnlockCase>& _Info) { return std::string(_Info.param.m_Name); });

TEST_F(GameManagerTest, UnlockedKindsAreCopiedInAuthoredOrderEachWithItsOwnFreeDraw)
{
    auto a = Kind("A");
    auto locked = Kind("Locked", false);
    auto b = Kind("B", false);
    auto c = Kind("C");
    StoreUnlockFlag("Chara_B", 1);
    Author({a, locked, b, c});
    // Three values for four authored kinds: the locked one must take no draw. If it did, it would
    // use up 102 and B would end with 103.
    m_Scene.GetRandom().ScriptRange({101, 102, 103});

    m_Game->GetUnlockedChara();

    const RuleMap& all = m_Game->GetAllRules();
    EXPECT_THAT(KeysOf(all), ElementsAre("Chara_A", "Chara_B", "Chara_C"));
    std::vector<int> values;
    for (const auto& [key, rule] : all)
    {
        values.push_back(rule->GetValue());
        // The map hands out the base type, and the record of draws exists only in the test's kind.
        const auto* drawn = dynamic_cast<const DrawnKind*>(rule.get());
        ASSERT_NE(drawn, nullptr);
        EXPECT_THAT(drawn->m_Draws, ElementsAre(false)) << key << ": one free draw that keeps nothing";
    }
    EXPECT_THAT(values, ElementsAre(101, 102, 103));
    // The authored kinds are shared assets: neither drawn on nor handed out.
    for (const auto& kind : {a, locked, b, c})
    {
        EXPECT_EQ(kind->m_Value, -1) << kind->m_SaveKey;
        EXPECT_THAT(kind->m_Draws, IsEmpty()) << kind->m_SaveKey;
        EXPECT_NE(all.Find(kind->m_SaveKey), kind.get()) << kind->m_SaveKey;
    }
}

TEST_F(GameManagerTest, TheDrawPoolHoldsTheUnlockedKindsInAuthoredOrder)
{
    Author({Kind("A"), Kind("Locked", false), Kind("B"), Kind("C")});
    m_Game->m_NbRulesMax = 3;
    // Run before the script is set, so the kinds' own value draws do not use up the scripted
    // positions.
    m_Game->GetUnlockedChara();
    // Always the first position of what is left: the rules come out in pool order.
    m_Scene.GetRandom().ScriptRange({0, 0, 0});

    m_Game->GenerateRules();

    EXPECT_THAT(KeysOf(m_Game->GetRules()), ElementsAre("Chara_A", "Chara_B", "Chara_C"));
}

TEST_F(GameManagerTest, EachCallStartsTheKindsAndThePoolAfresh)
{
    auto late = Kind("Late", false);
    Author({Kind("A"), late, Kind("B")});
    // More rules than kinds, so a day takes the whole pool. With two kinds the order is fixed as
    // well: A is the only position that can be drawn, and B is left.
    m_Game->m_NbRulesMax = 5;
    DrawDay(3);
    ASSERT_THAT(KeysOf(m_Game->GetRules()), ElementsAre("Chara_A", "Chara_B"));

    StoreUnlockFlag("Chara_Late", 1);
    // The same seed again, so the third rule comes from the new flag and the refilled pool and not
    // from a different draw.
    DrawDay(3);

    EXPECT_THAT(KeysOf(m_Game->GetAllRules()), ElementsAre("Chara_A", "Chara_Late", "Chara_B"));
    EXPECT_EQ(m_Game->GetRules().Count(), 3u) << "the pool drained by the first day was made again";
}

// --- Ordinary days ---

TEST_F(GameManagerTest, FiveKindsAndThreeRulesNeverDrawTheFifthKind)
{
    AuthorLetters(5);
    // A position is drawn below the last index of what is left: below 4, then 3, then 2. E stays
    // at that last index through all three draws, so it is out of reach until it is alone in the
    // pool.
    m_Game->m_NbRulesMax = 3;
    std::set<std::string> seen;
    for (std::uint64_t seed = 1; seed <= 400; ++seed)
    {
        DrawDay(seed);
        const Keys keys = KeysOf(m_Game->GetRules());
        ASSERT_EQ(keys.size(), 3u) << "seed " << seed;
        // A set drops duplicates, so a size of 3 means three different kinds.
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 3u) << "seed " << seed;
        EXPECT_FALSE(m_Game->GetRules().Contains("Chara_E")) << "seed " << seed;
        ExpectRulesShared();
        // Gathered over all the seeds, so a draw that also left out D, or favoured the front of
        // the pool alone, would show at the end.
        seen.insert(keys.begin(), keys.end());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Chara_A", "Chara_B", "Chara_C", "Chara_D"}))
        << "every other kind is drawn on some day";
}

TEST_F(GameManagerTest, TwoKindsAndThreeRulesDrawBothTheSecondAlwaysLast)
{
    AuthorLetters(2);
    // One more than there are kinds: the day must stop at two rules when the pool runs dry.
    m_Game->m_NbRulesMax = 3;
    for (std::uint64_t seed = 1; seed <= 100; ++seed)
    {
        DrawDay(seed);
        ASSERT_THAT(KeysOf(m_Game->GetRules()), ElementsAre("Chara_A", "Chara_B")) << "seed " << seed;
        ExpectRulesShared();
    }
}

TEST_F(GameManagerTest, TheRulesAreTheUnlockedKindsOwnObjectsWithTheirDrawnValues)
{
    AuthorLetters(3);
    m_Game->m_NbRulesMax = 3;
    // The script covers the three value draws and is then used up, so the positions come from the
    // random source. That is why the values are compared in any order.
    m_Scene.GetRandom().ScriptRange({500, 600, 700});
    m_Game->GetUnlockedChara();

    m_Game->GenerateRules();

    ExpectRulesShared();
    std::vector<int> values;
    for (const auto& [key, rule] : m_Game->GetRules())
        values.push_back(rule->GetValue());
    EXPECT_THAT(values, testing::UnorderedElementsAre(500, 600, 700));
}

// The draw itself, with scripted positions: the pool is Chara_A..Chara_D, all unlocked.
struct DrawCase
{
    const char* m_Name;
    int m_NbRulesMax;
    const char* m_HandOver; // stored "UnlockedCheck", or none
    // Positions within what is left of the pool at that moment, not within the authored list.
    std::vector<int> m_Draws;
    // In the order the rules are added, a handed-over kind first.
    Keys m_Rules;
};

class ScriptedDrawTest : public GameManagerTest, public testing::WithParamInterface<DrawCase>
{
};

TEST_P(ScriptedDrawTest, DrawsPositionsBelowThePoolsLastAndStepsPastTheHandedOverKind)
{
    const DrawCase& c = GetParam();
    AuthorLetters(4);
    m_Game->m_NbRulesMax = c.m_NbRulesMax;
    if (c.m_HandOver)
        HandOver(c.m_HandOver);
    m_Game->GetUnlockedChara();
    // Set after the kinds have drawn their values, so the first number here is the first position
    // drawn from the pool.
    m_Scene.GetRandom().ScriptRange(c.m_Draws);

    m_Game->GenerateRules();

    EXPECT_THAT(KeysOf(m_Game->GetRules()), ElementsAreArray(c.m_Rules));
    ExpectRulesShared();
    // A leftover number would mean that fewer positions were drawn than the case describes.
    EXPECT_FALSE(m_Scene.GetRandom().HasScript()) << "every scripted draw was used";
}

// A handed-over kind becomes the first rule but stays in the pool. With Chara_C handed over and
// draws 1, 1: position 1 of A, B, C, D gives B; position 1 of A, C, D lands on C and steps on to
// D. The handed-over kind counts towards the maximum, yet it is given even when the maximum is 0;
// with a maximum of 1 nothing more is drawn.
INSTANTIATE_TEST_SUITE_P(
    Draws, ScriptedDrawTest,
    testing::Values(
        DrawCase{"FirstPositionEachTime", 3, nullptr, {0, 0, 0}, {"Chara_A", "Chara_B", "Chara_C"}},
        DrawCase{"FromTheBack", 3, nullptr, {2, 1, 0}, {"Chara_C", "Chara_B", "Chara_A"}},
        // The last kind comes once it is alone in the pool, where the empty range takes no draw.
        DrawCase{
            "AllFourTheLastOneLast", 4, nullptr, {1, 1, 0}, {"Chara_B", "Chara_C", "Chara_A", "Chara_D"}},
        DrawCase{"OneRule", 1, nullptr, {1}, {"Chara_B"}},
        // Landing on the handed-over kind takes the one after it, which may be the pool's last.
        DrawCase{
            "StepPastTheHandedOverKindToTheLast", 3, "Chara_C", {2, 0}, {"Chara_C", "Chara_D", "Chara_A"}},
        DrawCase{"StepPastTheHandedOverKindLater", 3, "Chara_C", {1, 1}, {"Chara_C", "Chara_B", "Chara_D"}},
        DrawCase{"StepPastAHandedOverFirstKind", 2, "Chara_A", {0}, {"Chara_A", "Chara_B"}},
        DrawCase{"HandedOverLastKindThenTheOthers",
                 4,
                 "Chara_D",
                 {0, 0, 0},
                 {"Chara_D", "Chara_A", "Chara_B", "Chara_C"}},
        DrawCase{"NoRuleAllowed", 0, nullptr, {}, {}}, DrawCase{"NegativeMaximum", -1, nullptr, {}, {}},
        DrawCase{"NoRuleAllowedButTheHandedOverOne", 0, "Chara_B", {}, {"Chara_B"}},
        DrawCase{"OneRuleAllowedTakenByTheHandedOverOne", 1, "Chara_B", {}, {"Chara_B"}}),
    [](const testing::TestParamInfo<DrawCase>& _Info) { return std::string(_Info.param.m_Name); });

TEST_F(GameManagerTest, TheDayAfterTheWeaponUnlockItsRuleComesFirstAndTheHandOverIsSpent)
{
    // Weapon stands third and Size holds the last place, so coming first on every seed can be due
    // to the hand-over alone.
    Author({Kind("Shape"), Kind("Color"), Kind("Weapon", false), Kind("Size", false)});
    StoreUnlockFlag("Chara_Weapon", 1);
    StoreUnlockFlag("Chara_Size", 1);
    m_Game->m_NbRulesMax = 3;
    for (std::uint64_t seed = 1; seed <= 100; ++seed)
    {
        // Written again for every seed, because each day spends it.
        HandOver("Chara_Weapon");
        // A new capture per seed, so that the count below covers this day's message and no other.
        engine::LogCapture log;

        DrawDay(seed);

        const Keys keys = KeysOf(m_Game->GetRules());
        ASSERT_EQ(keys.size(), 3u) << "seed " << seed;
        EXPECT_EQ(keys[0], "Chara_Weapon") << "seed " << seed;
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 3u) << "seed " << seed;
        ExpectRulesShared();
        EXPECT_EQ(log.Count(engine::LogLevel::INFO, "Chara_Weapon"), 1) << "seed " << seed;
        EXPECT_EQ(StoredHandOver(), "none") << "seed " << seed;
    }
}

TEST_F(GameManagerTest, TheNextDayAfterTheHandOverIsAnOrdinaryDraw)
{
    Author({Kind("Shape"), Kind("Weapon", false), Kind("Color")});
    StoreUnlockFlag("Chara_Weapon", 1);
    // A single rule, so the hand-over fills the first day completely and the later days show one
    // free draw each.
    m_Game->m_NbRulesMax = 1;
    HandOver("Chara_Weapon");
    DrawDay(1);
    ASSERT_THAT(KeysOf(m_Game->GetRules()), ElementsAre("Chara_Weapon"));

    // Starts after the hand-over day, whose own message would otherwise break the check at the
    // end.
    engine::LogCapture log;
    for (std::uint64_t seed = 1; seed <= 50; ++seed)
    {
        DrawDay(seed);
        // With one rule and no hand-over the draw is among the first two kinds only.
        EXPECT_THAT(KeysOf(m_Game->GetRules()),
                    testing::AnyOf(ElementsAre("Chara_Shape"), ElementsAre("Chara_Weapon")))
            << "seed " << seed;
    }
    EXPECT_THAT(log.Texts(engine::LogLevel::INFO), IsEmpty());
}

// Texts that are no hand-over leave the day and the store alone.
class NoHandOverTest : public GameManagerTest, public testing::WithParamInterface<std::optional<std::string>>
{
};

TEST_P(NoHandOverTest, DrawsFreelyWritesNothingAndLogsNothing)
{
    AuthorLetters(2);
    m_Game->m_NbRulesMax = 3;
    if (GetParam())
        HandOver(*GetParam());
    // Counted after the text itself was stored, so any further write comes from drawing the day.
    const int writes = m_Store.WriteCount();
    engine::LogCapture log;

    DrawDay(5);

    // With two kinds a free draw has one outcome, whatever the seed, so the exact order can be
    // expected.
    EXPECT_THAT(KeysOf(m_Game->GetRules()), ElementsAre("Chara_A", "Chara_B"));
    EXPECT_EQ(m_Store.WriteCount(), writes);
    // Compares optionals: a key that was absent must still be absent, not merely hold some neutral
    // text.
    EXPECT_EQ(StoredHandOver(), GetParam());
    EXPECT_THAT(log.Lines(), IsEmpty());
}

// The last text differs from Chara_A only in its first letter's case, which is enough for it to be
// neither turned into a rule nor spent.
INSTANTIATE_TEST_SUITE_P(Texts, NoHandOverTest,
                         testing::Values(std::nullopt, std::optional<std::string>("none"),
                                         std::optional<std::string>(""),
                                         std::optional<std::string>("chara_A")));

TEST_F(GameManagerTest, AHandOverOfAKindThatIsNotUnlockedGivesNoRuleButIsStillSpent)
{
    Author({Kind("A"), Kind("B"), Kind("Weapon", false)});
    m_Game->m_NbRulesMax = 3;
    HandOver("Chara_Weapon");

    // The locked kind is not in the pool either, so the day falls back to a free draw of A and B,
    // in that fixed order.
    DrawDay(2);

    EXPECT_THAT(KeysOf(m_Game->GetRules()), ElementsAre("Chara_A", "Chara_B"));
    ExpectRulesShared();
    EXPECT_EQ(StoredHandOver(), "none");
}

// --- Tutorial days ---

TEST_F(GameManagerTest, ATutorialDayTakesItsValuesInItsOrderFromTheAuthoredKinds)
{
    auto shape = Kind("Shape");
    auto weight = Kind("Weight", false); // never unlocked
    auto color = Kind("Color");
    Author({shape, weight, color});
    m_Game->m_NbRulesMax = 3;
    HandOver("Chara_Color");
    // Leaves three rules and a filled map of unlocked kinds behind, which the tutorial day is
    // checked against below.
    DrawDay(1); // an earlier day's rules must not linger
    HandOver("Chara_Weight");

    TutoData day;
    auto unknown = Kind("Heat"); // not among the authored kinds
    // The order here is the order of the rules. Weight comes first with 12 although it is locked,
    // Heat is skipped because the manager has no such authored kind, and Shape follows with 2.
    day.m_DayRules = {{weight, 12}, {unknown, 1}, {shape, 2}};
    m_Game->GenerateSpecificsRules(day);

    const RuleMap& rules = m_Game->GetRules();
    EXPECT_THAT(KeysOf(rules), ElementsAre("Chara_Weight", "Chara_Shape"));
    // Asserted before the values are read, since a missing rule would otherwise be dereferenced.
    ASSERT_NE(rules.Find("Chara_Weight"), nullptr);
    ASSERT_NE(rules.Find("Chara_Shape"), nullptr);
    EXPECT_EQ(rules.Find("Chara_Weight")->GetValue(), 12);
    EXPECT_EQ(rules.Find("Chara_Shape")->GetValue(), 2);
    // Copies of the authored kinds: not the shared assets, not the unlocked kinds' objects.
    EXPECT_NE(rules.Find("Chara_Shape"), shape.get());
    // The earlier day already put a Shape object in the unlocked kinds' map, and setting the
    // tutorial value on it would change that map too.
    EXPECT_NE(rules.Find("Chara_Shape"), m_Game->GetAllRules().Find("Chara_Shape"));
    // Had the value been set on the authored kind, this would be 2 and would carry over into later
    // days.
    EXPECT_EQ(shape->m_Value, -1);
    EXPECT_EQ(weight->m_Value, -1);
    EXPECT_EQ(StoredHandOver(), "") << "a tutorial day clears a pending hand-over";
}

TEST_F(GameManagerTest, ATutorialDayWithoutRulesHasNone)
{
    AuthorLetters(3);
    m_Game->m_NbRulesMax = 3;
    // An ordinary day first, so that there are rules for the empty tutorial to clear.
    DrawDay(1);

    m_Game->GenerateSpecificsRules(TutoData{});

    EXPECT_TRUE(m_Game->GetRules().Empty());
    EXPECT_EQ(StoredHandOver(), "");
}

// --- The day's set-up through the phase machine ---

std::shared_ptr<TutoData> MakeTuto(const std::string& _CharaKey, int _Passengers)
{
    auto tuto = std::make_shared<TutoData>();
    // The tutorial counts as done when the store holds 1 under Tuto_ followed by this key, as in
    // Tuto_Chara_Shape.
    tuto->m_CharaKey = _CharaKey;
    // Default passengers will do, as these tests look at how many there are and not at what they
    // carry.
    tuto->m_DayPnjSetup.resize(static_cast<std::size_t>(_Passengers));
    tuto->m_TutoSteps = {{TutoData::Step::GET_LUGGAGE, nullptr}};
    return tuto;
}

TEST_F(GameManagerTest, MainMenuBuildsATutorialDayFromTheChosenTutorial)
{
    auto shape = Kind("Shape");
    Author({shape, Kind("Color")});
    auto tuto = MakeTuto("Chara_Shape", 3);
    tuto->m_DayRules = {{shape, 1}};
    m_Tuto->m_TutoList = {tuto};
    HandOver("Chara_Color");

    // Nothing has ticked, so the machine is already in MAIN_MENU and has not announced it. Asking
    // for the same phase announces it all the same, and the day is built before the call returns.
    m_Fsm->ChangePhase(GamePhase::MAIN_MENU);

    EXPECT_TRUE(m_Game->MustUseTuto());
    EXPECT_EQ(m_Game->GetCurrentTuto(), tuto.get());
    EXPECT_EQ(m_Game->GetNbPNJForTheDay(), 3);
    EXPECT_THAT(KeysOf(m_Game->GetRules()), ElementsAre("Chara_Shape"));
    EXPECT_EQ(m_Game->GetRules().Find("Chara_Shape")->GetValue(), 1);
    // The unlocked kinds are gathered on a tutorial day as well, though its rules do not come from
    // them.
    EXPECT_THAT(KeysOf(m_Game->GetAllRules()), ElementsAre("Chara_Shape", "Chara_Color"));
    EXPECT_EQ(StoredHandOver(), "");
}

TEST_F(GameManagerTest, MainMenuBuildsAnOrdinaryDayOnceEveryTutorialIsDone)
{
    Author({Kind("Shape"), Kind("Weapon", false), Kind("Color")});
    StoreUnlockFlag("Chara_Weapon", 1);
    m_Game->m_NbRulesMax = 2;
    m_Tuto->m_TutoList = {MakeTuto("Chara_Shape", 2)};
    // Marks the only tutorial as done, which leaves none to choose and makes the day an ordinary
    // one.
    m_Store.SetInt("Tuto_Chara_Shape", 1);
    HandOver("Chara_Weapon");

    m_Fsm->ChangePhase(GamePhase::MAIN_MENU);

    EXPECT_FALSE(m_Game->MustUseTuto());
    EXPECT_EQ(m_Game->GetCurrentTuto(), nullptr);
    EXPECT_EQ(m_Game->GetNbPNJForTheDay(), 0) << "no passengers are made yet";
    const Keys keys = KeysOf(m_Game->GetRules());
    ASSERT_EQ(keys.size(), 2u);
    // The second rule depends on the draw, so only the handed-over first one is named.
    EXPECT_EQ(keys[0], "Chara_Weapon");
    ExpectRulesShared();
    EXPECT_EQ(StoredHandOver(), "none");
}

// The day's last passenger moves the game to the upgrades, once.
class DoneWithAPnjTest : public GameManagerTest, public testing::WithParamInterface<int>
{
};

TEST_P(DoneWithAPnjTest, RequestsUpgradeExactlyOnceOnTheLastPassenger)
{
    const int passengers = GetParam();
    Author({Kind("Shape")});
    m_Tuto->m_TutoList = {MakeTuto("Chara_Shape", passengers)};
    // Builds the day and with it the number of passengers that the calls below count towards.
    m_Fsm->ChangePhase(GamePhase::MAIN_MENU);
    ASSERT_EQ(m_Game->GetNbPNJForTheDay(), passengers);
    std::vector<GamePhase> requested;
    // Subscribed after the main menu was announced, so the list starts with what the calls below
    // request. The call-back refers to a local list and the event is shared by the whole class, so
    // it must be unsubscribed before the test returns.
    const engine::SubscriptionId id = FSMManager::onGamePhaseChanged.Subscribe(
        [&](GamePhase, GamePhase _New) { requested.push_back(_New); });

    std::vector<int> upgradeAt;
    // Two calls more than there are passengers, to show that passing the total requests nothing
    // again.
    for (int call = 1; call <= passengers + 2; ++call)
    {
        // The list grows inside DoneWithAPnj, so comparing sizes tells which call made the
        // request.
        const std::size_t before = requested.size();
        m_Game->DoneWithAPnj();
        EXPECT_EQ(m_Game->GetNbPNJDoneForTheDay(), call);
        if (requested.size() > before)
            upgradeAt.push_back(call);
    }
    FSMManager::onGamePhaseChanged.Unsubscribe(id);

    // With no passengers the first call already brings the count to 1, past the total of 0, so the
    // upgrades are never requested and the phase stays MAIN_MENU.
    if (passengers == 0)
        EXPECT_THAT(requested, IsEmpty());
    else
    {
        EXPECT_THAT(requested, ElementsAre(GamePhase::UPGRADE));
        EXPECT_THAT(upgradeAt, ElementsAre(passengers));
    }
    EXPECT_EQ(m_Fsm->CurrentPhase(), passengers == 0 ? GamePhase::MAIN_MENU : GamePhase::UPGRADE);
}

INSTANTIATE_TEST_SUITE_P(Passengers, DoneWithAPnjTest, testing::Values(0, 1, 2, 3));

} // namespace
