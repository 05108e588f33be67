/*
 * Plays tutorials against the content documents and checks that a day which cannot be finished is
 * reported at the right step. The shipped content has to pass as it is. The other tests copy it to
 * a temporary folder, change one tutorial's JSON there and run the check on the copy, so the
 * source content stays untouched. Documents are read from disk after the edit, which is why an
 * edit has to come before the check. The last tests go through the whole validator instead.
 */
#include "TutorialReachability.h"
#include "ContentDocuments.h"
#include "ContentValidator.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The shipped content copied to a folder of its own, with one tutorial changed.
class TutorialContent
{
public:
    // The process id keeps test processes running side by side apart, and the counter separates
    // copies made within one process.
    TutorialContent()
        : m_Root(fs::temp_directory_path() /
                 ("bagcheck-tutorials-" + std::to_string(::getpid()) + "-" + std::to_string(s_Count++)))
    {
        // A leftover folder with the same name has to go first: without an overwrite option, the
        // copy below fails on files that already exist.
        fs::remove_all(m_Root);
        fs::copy(BAGCHECK_CONTENT_DIR, m_Root, fs::copy_options::recursive);
    }
    ~TutorialContent() { fs::remove_all(m_Root); }
    // A copied object would share the folder, and the first destructor to run would delete it
    // under the other.
    TutorialContent(const TutorialContent&) = delete;
    TutorialContent& operator=(const TutorialContent&) = delete;

    // Takes a path relative to the root and without its extension. Normalised because the tests
    // compare the result as text with the file name in a reported problem.
    std::string File(const std::string& _Path) const
    {
        return (m_Root / (_Path + ".json")).lexically_normal().string();
    }
    void Edit(const std::string& _Path, const std::function<void(Json&)>& _Change) const
    {
        Json document;
        {
            // The inner scope closes the input before the same file is truncated and written.
            std::ifstream in(File(_Path));
            document = Json::parse(in);
        }
        _Change(document);
        std::ofstream(File(_Path), std::ios::trunc) << document.dump(2);
    }
    std::vector<engine::ContentError> Check() const
    {
        ContentDocuments documents;
        engine::ContentError error;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this method has to
        // return a list.
        EXPECT_TRUE(documents.Read(m_Root, error)) << error.ToString();
        return TutorialReachability(documents).Check();
    }
    const fs::path& Root() const { return m_Root; }

private:
    static inline int s_Count = 0;
    fs::path m_Root;
};

// Without a link the m_LinkMachine key is left out altogether, not set to null; one case relies on
// that.
Json Step(int _Kind, const char* _Link = nullptr)
{
    Json step = {{"m_Step", _Kind}};
    if (_Link)
        step["m_LinkMachine"] = {{"asset", _Link}};
    return step;
}

std::string Describe(const std::vector<engine::ContentError>& _Problems)
{
    std::string text;
    for (const engine::ContentError& problem : _Problems)
        text += "  " + problem.ToString() + "\n";
    return text;
}

TEST(TutorialReachabilityTest, EveryShippedTutorialCanBePlayedToItsEnd)
{
    ContentDocuments documents;
    engine::ContentError error;
    ASSERT_TRUE(documents.Read(BAGCHECK_CONTENT_DIR, error));
    const auto problems = TutorialReachability(documents).Check();
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// Steps of the opening day (two passengers: one sent on, one refused) and of the drugs day.
const char* const c_Opening = "data/tutorials/Opening";
const char* const c_Drugs = "data/tutorials/Drugs";
// Used by the case that changes a passenger's luggage rather than the steps.
const char* const c_Weapon = "data/tutorials/Weapon";

struct StallCase
{
    // Becomes part of the test's name, so it has to be unique here and made of letters, digits or
    // underscores.
    const char* m_Name;
    const char* m_File;
    // Has to cause exactly one problem, because the test rejects follow-on messages too.
    std::function<void(Json&)> m_Break;
    // Compared whole; its step index counts from zero in the list as it stands after the edit.
    const char* m_JsonPath;
    // Only a fragment of the message, so the wording around it can change.
    const char* m_Words;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside StallCase; otherwise
// failures print the raw bytes of the struct.
void PrintTo(const StallCase& _Case, std::ostream* _Out)
{
    *_Out << _Case.m_Name;
}

class TutorialReachabilityStallTest : public testing::TestWithParam<StallCase>
{
};

TEST_P(TutorialReachabilityStallTest, NamesTheStepWhereTheDayStalls)
{
    const StallCase& c = GetParam();
    TutorialContent content;
    content.Edit(c.m_File, c.m_Break);
    const auto problems = content.Check();
    // ASSERT stops here on an empty list, before problems[0] is read below.
    ASSERT_EQ(problems.size(), 1u) << "one message per problem:\n" << Describe(problems);
    EXPECT_EQ(problems[0].m_File, content.File(c.m_File));
    EXPECT_EQ(problems[0].m_JsonPath, c.m_JsonPath);
    EXPECT_NE(problems[0].m_Message.find(c.m_Words), std::string::npos) << problems[0].m_Message;
}

// A list that ends too soon is expected at /m_TutoSteps itself, a step that cannot be played at
// its index, and a wrong machine at that step's m_LinkMachine.
INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialReachabilityStallTest,
    testing::Values(
        // Paid into the airport, the next-day button hides until a NEXT_DAY step shows it again.
        StallCase{"PaymentWithoutNextDay", c_Opening,
                  [](Json& _D) { _D["m_TutoSteps"].erase(_D["m_TutoSteps"].size() - 1); }, "/m_TutoSteps",
                  "next-day button stays hidden"},
        StallCase{"StepAfterNextDay", c_Opening, [](Json& _D) { _D["m_TutoSteps"].push_back(Step(4)); },
                  "/m_TutoSteps/6", "never reached"},
        StallCase{"PaymentWhilePassengersWait", c_Opening,
                  [](Json& _D) {
                      // Steps 0 and 2 deal with the first passenger only, so the payment at index
                      // 2 comes while the second still waits.
                      _D["m_TutoSteps"] = {Step(0), Step(2), Step(4), Step(5)};
                  },
                  "/m_TutoSteps/2", "passenger 2 of 2 is still to be judged"},
        StallCase{"StepsEndDuringPlay", c_Opening,
                  [](Json& _D) {
                      _D["m_TutoSteps"] = {Step(0), Step(2)};
                  },
                  "/m_TutoSteps", "judge 1 of the 2 passengers"},
        StallCase{"MachineBeforeThePiece", c_Drugs, [](Json& _D) { _D["m_TutoSteps"].erase(0); },
                  "/m_TutoSteps/0", "no piece is in hand"},
        StallCase{"TakingTwiceWithoutAVerdict", c_Opening,
                  [](Json& _D)
                  { _D["m_TutoSteps"] = {Step(0), Step(0), Step(2), Step(0), Step(3), Step(5)}; },
                  "/m_TutoSteps/1", "still in hand"},
        // The opening day is played at the first level, which has no drug dog.
        StallCase{"MachineNotYetInTheAirport", c_Opening,
                  [](Json& _D) {
                      // Apart from the machine step at index 1 this order can be played: 0 and 2
                      // for one passenger, 0 and 3 for the other, then 4 and 5. The link is thus
                      // the only problem.
                      _D["m_TutoSteps"] = {
                          Step(0), Step(1, "data/chara/Drugs"), Step(2), Step(0), Step(3), Step(4), Step(5)};
                  },
                  "/m_TutoSteps/1/m_LinkMachine", "no machine for Chara_Drugs"},
        StallCase{"MachineThatDoesNotReport", c_Drugs,
                  [](Json& _D) { _D["m_TutoSteps"][1] = Step(1, "data/chara/Size"); },
                  "/m_TutoSteps/1/m_LinkMachine", "does not report"},
        StallCase{"MachineStepWithoutItsKind", c_Drugs, [](Json& _D) { _D["m_TutoSteps"][1] = Step(1); },
                  "/m_TutoSteps/1/m_LinkMachine", "needs the kind"},
        StallCase{"ScannerForAPieceWithoutAWeapon", c_Weapon,
                  [](Json& _D)
                  {
                      // Both pieces carry the weapon kind; the first one loses it.
                      _D["m_DayPnjSetup"][0]["m_PnjLuggageChara"].erase(1);
                  },
                  "/m_TutoSteps/1/m_LinkMachine", "does not list it"},
        StallCase{"PassengerStepInTheUpgradePhase", c_Drugs,
                  [](Json& _D) { _D["m_TutoSteps"].insert(_D["m_TutoSteps"].end() - 1, Step(0)); },
                  "/m_TutoSteps/6", "all judged before it"}),
    [](const testing::TestParamInfo<StallCase>& _Info) { return std::string(_Info.param.m_Name); });

// A day that pays into the airport and then shows the next-day button ends whatever the player buys
// first: purchases wait for the payment step, and with no gold, or at the top level, the step passes
// unpaid. Nothing is reported, and the validator's run stays clean.
TEST(TutorialReachabilityTest, APaymentStepFollowedByNextDayNeverStalls)
{
    TutorialContent content;
    content.Edit(c_Drugs,
                 [](Json& _D) {
                     // The drugs day has seven steps, so the two payments land at indexes 6 and 7
                     // and the former last step moves to 8.
                     _D["m_TutoSteps"].insert(_D["m_TutoSteps"].end() - 1, {Step(4), Step(4)});
                 });
    EXPECT_TRUE(content.Check().empty()) << Describe(content.Check());
    EXPECT_TRUE(ContentValidator(content.Root()).Validate().empty());
}

TEST(TutorialReachabilityTest, TheValidatorReportsWhereATutorialStalls)
{
    TutorialContent content;
    // The same edit as PaymentWithoutNextDay, this time seen through the validator.
    content.Edit(c_Opening, [](Json& _D) { _D["m_TutoSteps"].erase(_D["m_TutoSteps"].size() - 1); });
    const auto problems = ContentValidator(content.Root()).Validate();
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix:
    // file, JSON path, then the message. The closing colon makes sure the path ends at the list
    // and has no step index.
    EXPECT_EQ(problems[0].ToString().rfind(content.File(c_Opening) + ": /m_TutoSteps: ", 0), 0u)
        << problems[0].ToString();
}

} // namespace
