#include "MachineWorld.h"

#include "engine/core/Log.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/core/FSMManager.h"
#include "game/stations/DisplayDestination.h"
#include "game/stations/DisplayDrug.h"
#include "game/stations/DisplayScanner.h"
#include "game/stations/DisplaySize.h"
#include "game/stations/DisplayWeight.h"
#include "game/stations/DropZone.h"
#include "game/tutorial/TutoDropZone.h"
#include "game/tutorial/TutoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bagcheck_test
{
namespace
{

using Step = TutoData::Step;

// A day whose rules are every kind a machine reads, so that a piece can carry any of them or go without
// one: the machines' world and its kinds, with the shape and the scanners' flags besides.
class UnreadPieceWorld : public MachineWorld
{
protected:
    UnreadPieceWorld()
    {
        m_Shape = kinds::Shape(
            {m_World.Load("prefabs/luggage/Model_Suitcase"), m_World.Load("prefabs/luggage/Model_Backpack")});
        m_Weapon = kinds::YesNo<LuggageWeapon>();
        m_Heat = kinds::YesNo<LuggageHeat>();
        m_World.SetDay({m_Shape, m_Size, m_Weight, m_Drugs, m_Destination, m_Weapon, m_Heat},
                       {{m_Shape, 1},
                        {m_Size, 60},
                        {m_Weight, 30},
                        {m_Drugs, 1},
                        {m_Destination, 0},
                        {m_Weapon, 1},
                        {m_Heat, 1}});
    }

    // A suitcase that breaks no rule, carrying every kind but _Lacks (none: every kind).
    int MakePieceWithout(const std::string& _Lacks = {})
    {
        std::vector<TutoData::CharaValue> values;
        const std::pair<std::shared_ptr<LuggageChara>, int> all[] = {
            {m_Shape, 0},       {m_Size, 30},  {m_Weight, 20}, {m_Drugs, 0},
            {m_Destination, 1}, {m_Weapon, 0}, {m_Heat, 0}};
        for (const auto& [kind, value] : all)
            if (kind->m_SaveKey != _Lacks)
                values.push_back({kind, value});
        return m_World.MakePiece(std::move(values));
    }

    // A machine from its template in content/prefabs/stations/, its zones shown as in GAME.
    DisplayLuggageInfo& MakeMachine(const std::string& _Template)
    {
        DisplayLuggageInfo& machine = Make<DisplayLuggageInfo>(_Template);
        m_Phases->ChangePhase(GamePhase::GAME);
        Tick();
        return machine;
    }

    // A tutorial that checks at _Machine and then sends the piece on.
    void StartTutoAt(std::shared_ptr<LuggageChara> _Machine)
    {
        StartTuto({MachineStep(Step::CHECK_CHARA, std::move(_Machine)), MachineStep(Step::LUGGAGE_OK)});
    }

    std::shared_ptr<LuggageShape> m_Shape;
    std::shared_ptr<LuggageWeapon> m_Weapon;
    std::shared_ptr<LuggageHeat> m_Heat;
};

DropZone& InputOf(DisplayLuggageInfo& _Machine)
{
    return *_Machine.m_TutoDropZone->m_DropZone;
}

// Where the machine hands pieces out: the scanner's output zone, every other machine's only zone.
DropZone& OutputOf(DisplayLuggageInfo& _Machine)
{
    if (auto* scanner = dynamic_cast<DisplayScanner*>(&_Machine))
        return *scanner->m_TargetZone;
    return InputOf(_Machine);
}

bool IsBusy(DisplayLuggageInfo& _Machine)
{
    if (auto* gauge = dynamic_cast<DisplayGauge*>(&_Machine))
        return gauge->IsAnalyzing();
    if (auto* destination = dynamic_cast<DisplayDestination*>(&_Machine))
        return destination->IsAnalyzing();
    if (auto* dog = dynamic_cast<DisplayDrug*>(&_Machine))
        return dog->IsAnalyzing();
    if (auto* scanner = dynamic_cast<DisplayScanner*>(&_Machine))
        return scanner->m_IsDisplaying;
    ADD_FAILURE() << "not a machine this test knows";
    return false;
}

std::string FaceReading(const engine::Text* _Value, const engine::Image* _Picto)
{
    if (_Value && _Value->GetEntity().IsActiveSelf())
        return "the value \"" + _Value->m_Text + "\"";
    if (_Picto && !_Picto->GetEntity().IsActiveSelf())
        return "no pictogram";
    return {};
}

std::string ScreenReading(engine::MeshRenderer* _Renderer, int _Index, const std::string& _Idle)
{
    const engine::Material* screen = _Renderer->GetMaterial(static_cast<std::size_t>(_Index));
    const std::string shown = screen ? screen->GetTexture("_MainTex") : std::string();
    return shown == _Idle ? std::string() : "the picture " + shown;
}

// What the machine shows of a piece; empty while it shows what it shows at rest.
std::string ReadingOf(DisplayLuggageInfo& _Machine)
{
    if (auto* size = dynamic_cast<DisplaySize*>(&_Machine))
        return FaceReading(size->m_SizeValueText.Get(), size->m_SizePictoImage.Get());
    if (auto* weight = dynamic_cast<DisplayWeight*>(&_Machine))
        return FaceReading(weight->m_WeightValueText.Get(), weight->m_WeightPictoImage.Get());
    if (auto* destination = dynamic_cast<DisplayDestination*>(&_Machine))
        return FaceReading(destination->m_DestValueText.Get(), destination->m_DestPictoImage.Get());
    if (auto* dog = dynamic_cast<DisplayDrug*>(&_Machine))
    {
        if (!dog->m_DogAnimator->GetHistory().empty())
            return "the dog's " + dog->m_DogAnimator->GetHistory().back();
        return ScreenReading(dog->m_ScreenRenderer.Get(), dog->m_ScreenMatIndex, dog->m_ScreenBaseTexture);
    }
    if (auto* scanner = dynamic_cast<DisplayScanner*>(&_Machine))
    {
        const engine::Material* belt = scanner->m_ConveyorBeltRenderer->GetMaterial(
            static_cast<std::size_t>(scanner->m_ConveyorBeltMatIndex));
        if (belt && belt->GetFloat(DisplayScanner::c_ScrollSpeedProperty) != 0.f)
            return "the belt running";
        return ScreenReading(scanner->m_ScreenRenderer.Get(), scanner->m_ScreenMatIndex,
                             scanner->m_PictoTexture);
    }
    ADD_FAILURE() << "not a machine this test knows";
    return {};
}

struct UnreadCase
{
    const char* m_Name;
    const char* m_Template;
    const char* m_Lacks; // the save key the piece goes without
};

class UnreadPieceTest : public UnreadPieceWorld, public testing::WithParamInterface<UnreadCase>
{
};

// Every machine's one rule for a piece without a characteristic it reads: no reading, the piece straight
// back where the machine hands pieces out, nothing logged, the machine free for the next piece.
TEST_P(UnreadPieceTest, ComesStraightBackWithoutAReading)
{
    DisplayLuggageInfo& machine = MakeMachine(GetParam().m_Template);
    DropZone& input = InputOf(machine);
    DropZone& output = OutputOf(machine);
    const int id = MakePieceWithout(GetParam().m_Lacks);
    const int next = MakePieceWithout();
    engine::LogCapture log;

    ASSERT_TRUE(input.CanDropLuggage(id));
    input.DropLuggage(id);
    std::string reading;
    bool busy = false;
    for (int frame = 0; frame < static_cast<int>(8.f / c_Frame); ++frame)
    {
        Tick();
        busy = busy || IsBusy(machine);
        if (reading.empty())
            reading = ReadingOf(machine);
    }
    EXPECT_FALSE(busy);
    EXPECT_EQ(reading, "");
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().m_Text;

    EXPECT_TRUE(output.HasLuggage());
    EXPECT_EQ(output.m_LuggageId, id);
    EXPECT_TRUE(output.CanTakeLuggage());
    if (&input != &output)
    {
        EXPECT_FALSE(input.HasLuggage());
    }
    const engine::Vec3 at = m_World.m_Manager->GetLuggage(id)->GetEntity().GetPosition();
    const engine::Vec3 give = output.m_GiveSpot->GetPosition();
    EXPECT_NEAR(at.x, give.x, 1e-4f);
    EXPECT_NEAR(at.y, give.y, 1e-4f);
    EXPECT_NEAR(at.z, give.z, 1e-4f);

    // Once the player has it, the next piece is read as usual.
    EXPECT_EQ(output.TakeLuggage(), id);
    ASSERT_TRUE(input.CanDropLuggage(next));
    input.SetLuggageHolded(next);
    machine.GiveLuggage(next);
    EXPECT_TRUE(IsBusy(machine));
}

INSTANTIATE_TEST_SUITE_P(Machines, UnreadPieceTest,
                         testing::Values(UnreadCase{"SizeGauge", "GaugeSize", "Chara_Size"},
                                         UnreadCase{"WeightScale", "ScaleWeight", "Chara_Weight"},
                                         UnreadCase{"Destination", "DestinationDisplay", "Chara_Dest"},
                                         UnreadCase{"Dog", "DogDrug", "Chara_Drugs"},
                                         UnreadCase{"WeaponScanner", "ScannerWeapon", "Chara_Weapon"},
                                         UnreadCase{"WeaponScannerNoShape", "ScannerWeapon", "Chara_Shape"},
                                         UnreadCase{"HeatScanner", "ScannerHeat", "Chara_Heat"},
                                         UnreadCase{"HeatScannerNoShape", "ScannerHeat", "Chara_Shape"}),
                         [](const auto& _Info) { return std::string(_Info.param.m_Name); });

struct UnreadTutoCase
{
    const char* m_Name;
    const char* m_Template;
    const char* m_Lacks;
    bool m_Passes; // the drop passes the machine's check step
};

class UnreadTutoTest : public UnreadPieceWorld, public testing::WithParamInterface<UnreadTutoCase>
{
protected:
    std::shared_ptr<LuggageChara> KindOf(const std::string& _Template) const
    {
        if (_Template == "DogDrug")
            return m_Drugs;
        if (_Template == "ScaleWeight")
            return m_Weight;
        return m_Weapon;
    }
};

// On the machine's own step the dog and the scale take the drop as the check, whatever the piece holds;
// the weapon scanner only a piece that carries a weapon flag. Passed or not, the piece comes back where
// the player can take it, and a step not passed can still be passed with another drop.
TEST_P(UnreadTutoTest, TheStepStaysPassableAndThePieceCanBeTaken)
{
    const UnreadTutoCase& row = GetParam();
    DisplayLuggageInfo& machine = MakeMachine(row.m_Template);
    StartTutoAt(KindOf(row.m_Template));
    DropZone& input = InputOf(machine);
    DropZone& output = OutputOf(machine);
    const int id = MakePieceWithout(row.m_Lacks);

    ASSERT_TRUE(input.CanDropLuggage(id));
    input.DropLuggage(id);
    Tick(static_cast<int>(2.f / c_Frame));
    EXPECT_EQ(m_Tuto->GetCurrentStep(), row.m_Passes ? 1 : 0);
    EXPECT_TRUE(output.HasLuggage());
    EXPECT_EQ(output.m_LuggageId, id);
    EXPECT_TRUE(output.CanTakeLuggage());
    if (row.m_Passes)
        return;
    output.TakeLuggage();
    const int next = MakePieceWithout();
    ASSERT_TRUE(input.CanDropLuggage(next));
    input.DropLuggage(next);
    Tick(static_cast<int>(1.f / c_Frame));
    EXPECT_EQ(m_Tuto->GetCurrentStep(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, UnreadTutoTest,
    testing::Values(UnreadTutoCase{"Dog", "DogDrug", "Chara_Drugs", true},
                    UnreadTutoCase{"WeightScale", "ScaleWeight", "Chara_Weight", true},
                    UnreadTutoCase{"WeaponScannerNoShape", "ScannerWeapon", "Chara_Shape", true},
                    UnreadTutoCase{"WeaponScannerNoWeapon", "ScannerWeapon", "Chara_Weapon", false}),
    [](const auto& _Info) { return std::string(_Info.param.m_Name); });

} // namespace
} // namespace bagcheck_test
