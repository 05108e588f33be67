/*
 * Checks how a tutorial record remembers that it has been played, how it rejects inconsistent
 * authored data, and whether the shipped opening tutorial loads with the expected content. The
 * done-flag tests share a fixture whose scene carries an in-memory store and a SaveManager, so a
 * flag written through one record can be read back from the store or through another record. The
 * validation tests need no scene: each builds a sound record, lets its case break it in one way,
 * and then looks at the verdict and the message. The last test reads real content from disk
 * through the type registry and the content library.
 */
#include "game/tutorial/TutoData.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/GameTypes.h"
#include "game/core/SaveManager.h"
#include "game/luggage/LuggageShape.h"
#include "game/luggage/LuggageWeight.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace
{

using Step = TutoData::Step;
using testing::HasSubstr;

class TutoDataTest : public testing::Test
{
protected:
    // m_Tuto is never handed the scene or the store. The tests reach the flag through its methods
    // on one side and through m_Store on the other, under the key "Tuto_" plus m_CharaKey.
    TutoDataTest()
    {
        m_Scene.SetStore(&m_Store);
        engine::Entity& managers = m_Scene.CreateEntity("Managers");
        managers.AddComponent<SaveManager>();
        m_Tuto.m_CharaKey = "Chara_Weight";
    }

    // Declared before the scene, which is given its address: members are destroyed in reverse
    // order, so the store outlives the scene.
    engine::MemoryKeyValueStore m_Store;
    engine::Scene m_Scene;
    TutoData m_Tuto;
};

// Only the stored 1 counts as done.
class DoneFlagTest : public TutoDataTest,
                     public testing::WithParamInterface<std::pair<std::optional<int>, bool>>
{
};

TEST_P(DoneFlagTest, IsDoneOnlyWhenTheStoredFlagIsOne)
{
    const auto& [stored, done] = GetParam();
    // An empty optional leaves the key unwritten, which keeps "never stored" apart from a stored
    // 0. Both must read as not done.
    if (stored)
        m_Store.SetInt("Tuto_Chara_Weight", *stored);

    EXPECT_EQ(m_Tuto.IsDone(), done);
}

INSTANTIATE_TEST_SUITE_P(Flags, DoneFlagTest,
                         testing::Values(std::make_pair(std::optional<int>(), false),
                                         std::make_pair(std::optional<int>(0), false),
                                         std::make_pair(std::optional<int>(1), true),
                                         std::make_pair(std::optional<int>(2), false),
                                         std::make_pair(std::optional<int>(-1), false)));

TEST_F(TutoDataTest, SetDoneStateStoresOneUnderItsOwnKeyOnly)
{
    // A second record with another key, living in the same store, shows that the flag belongs to
    // the key and not to the store as a whole.
    TutoData other;
    other.m_CharaKey = "Chara_Drugs";

    m_Tuto.SetDoneState();

    // The fallback is 0, so a missing key fails here instead of passing as 1.
    EXPECT_EQ(m_Store.GetInt("Tuto_Chara_Weight", 0), 1);
    // Comparing the whole key list also catches a stray extra entry, which reading single keys
    // would miss.
    EXPECT_EQ(m_Store.Keys(), std::vector<std::string>{"Tuto_Chara_Weight"});
    EXPECT_TRUE(m_Tuto.IsDone());
    EXPECT_FALSE(other.IsDone());
}

// --- Validation of authored tutorials ---

struct ValidationCase
{
    const char* m_Name;
    // The two kinds are passed along with the record so that a case can rebuild its lists around
    // the same objects.
    std::function<void(TutoData&, const std::shared_ptr<LuggageChara>&, const std::shared_ptr<LuggageChara>&)>
        m_Break;
    const char* m_Error; // a part of the message, or none when the record is valid
};

class TutoValidationTest : public testing::TestWithParam<ValidationCase>
{
};

// A sound two-passenger day on shape and weight, which each case then breaks in one way.
TEST_P(TutoValidationTest, RejectsEachBrokenRecordWithAMessageNamingThePlace)
{
    auto shape = std::make_shared<LuggageShape>();
    shape->m_SaveKey = "Chara_Shape";
    auto weight = std::make_shared<LuggageWeight>();
    weight->m_SaveKey = "Chara_Weight";
    TutoData tuto;
    tuto.m_CharaKey = "Chara_Weight";
    tuto.m_DayRules = {{shape, 1}, {weight, 10}};
    // Passenger 1 lists weight before shape, the reverse of m_DayRules, and the unbroken record
    // must still pass, so the order of kinds within a piece is free. It also means that pop_back
    // on this passenger removes shape, which is why that case expects Chara_Shape in the message
    // for index 1.
    tuto.m_DayPnjSetup = {{{{shape, 0}, {weight, 5}}}, {{{weight, 20}, {shape, 1}}}};
    tuto.m_TutoSteps = {{Step::GET_LUGGAGE, nullptr},
                        {Step::CHECK_CHARA, weight},
                        {Step::LUGGAGE_OK, nullptr},
                        {Step::UPGRADE_AIRPORT, nullptr},
                        {Step::NEXT_DAY, nullptr}};
    const ValidationCase& c = GetParam();
    // The sound case passes nullptr, which makes an empty std::function; calling that would throw
    // std::bad_function_call.
    if (c.m_Break)
        c.m_Break(tuto, shape, weight);

    std::string error;
    const bool valid = tuto.Validate(error);

    if (!c.m_Error)
    {
        EXPECT_TRUE(valid) << error;
        return;
    }
    EXPECT_FALSE(valid);
    // A substring match ties each case to the place and the cause while leaving the rest of the
    // wording free to change.
    EXPECT_THAT(error, HasSubstr(c.m_Error));
}

INSTANTIATE_TEST_SUITE_P(
    Records, TutoValidationTest,
    testing::Values(
        ValidationCase{"Sound", nullptr, nullptr},
        ValidationCase{"RuleWithoutKind",
                       [](TutoData& _T, auto&, auto&) { _T.m_DayRules[1].m_Chara = nullptr; }, "m_DayRules"},
        ValidationCase{"SetupWithoutADayRule",
                       [](TutoData& _T, auto&, auto&) { _T.m_DayPnjSetup[1].m_PnjLuggageChara.pop_back(); },
                       "m_DayPnjSetup/1 does not list the day's rule Chara_Shape"},
        // Weight is no rule any more, yet every piece still lists it.
        ValidationCase{"SetupWithAKindThatIsNoRule",
                       [](TutoData& _T, auto&, auto&) { _T.m_DayRules.pop_back(); },
                       "m_DayPnjSetup/0 lists Chara_Weight, which is not among m_DayRules"},
        ValidationCase{"FirstPieceWithoutAShape",
                       [](TutoData& _T, auto&, auto& _Weight)
                       {
                           // Rules and passengers are replaced together so that they still agree
                           // with each other; the absent shape is then the one thing left to
                           // reject.
                           _T.m_DayRules = {{_Weight, 10}};
                           _T.m_DayPnjSetup = {{{{_Weight, 5}}}};
                       },
                       "Chara_Shape"},
        ValidationCase{"MachineStepWithoutItsMachine",
                       [](TutoData& _T, auto&, auto&) { _T.m_TutoSteps[1].m_LinkMachine = nullptr; },
                       "m_TutoSteps/1/m_LinkMachine"},
        ValidationCase{"UnknownStep",
                       [](TutoData& _T, auto&, auto&) { _T.m_TutoSteps[3].m_Step = static_cast<Step>(6); },
                       "m_TutoSteps/3/m_Step is 6"},
        ValidationCase{"NegativeStep",
                       [](TutoData& _T, auto&, auto&) { _T.m_TutoSteps[0].m_Step = static_cast<Step>(-1); },
                       "m_TutoSteps/0/m_Step is -1"}),
    [](const testing::TestParamInfo<ValidationCase>& _Info) { return std::string(_Info.param.m_Name); });

TEST(TutoContent, TheOpeningTutorialLoadsWithOneRuleTwoPassengersAndSixSteps)
{
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    engine::ContentLibrary library(BAGCHECK_CONTENT_DIR, types);
    engine::ContentError error;

    const engine::AssetRef<TutoData> opening = library.LoadAsset<TutoData>("data/tutorials/Opening", error);

    // A fatal check, because the lines below dereference the asset; the loader's error is printed
    // as the reason.
    ASSERT_NE(opening, nullptr) << error.ToString();
    EXPECT_EQ(opening->m_CharaKey, "Chara_Shape");
    // Fatal as well, since the next line reads element 0.
    ASSERT_EQ(opening->m_DayRules.size(), 1u);
    EXPECT_EQ(opening->m_DayRules[0].GetSaveKey(), "Chara_Shape");
    EXPECT_EQ(opening->m_DayPnjSetup.size(), 2u);
    EXPECT_EQ(opening->m_TutoSteps.size(), 6u);
    EXPECT_EQ(opening->m_TutoSteps.back().m_Step, Step::NEXT_DAY);
}

} // namespace
