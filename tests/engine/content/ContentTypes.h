/*
 * Gives the content tests their fixture path, their component and asset types and a registry that
 * knows them. Each type hands its authored fields to a FieldVisitor in Visit, and the same
 * function serves a reader that fills the fields and a writer that turns them into JSON. The
 * components copy what they find during Awake into separate members, so a test can check later
 * what was already in place at that moment. NoteCallback writes the log lines that AwakeNotes
 * picks out of a capture.
 */
#pragma once

// The component and asset types the content tests' files name, with every kind of authored field, and a
// note in the log for every creation call-back so that tests see what awoke and when.

#include "engine/content/Asset.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/Prefab.h"
#include "engine/content/TemplateData.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bagcheck_test
{

// The fixture content of these tests, beside this file (never the game's content folder).
inline std::filesystem::path ContentFixtures()
{
    // __FILE__ is the path the compiler was given, so the source tree must still be reachable from
    // where the tests run.
    return std::filesystem::path(__FILE__).parent_path() / "data";
}

// The lines the test types wrote for their creation call-backs: "Awake Probe Helper", ...
inline std::vector<std::string> AwakeNotes(const engine::LogCapture& _Capture)
{
    std::vector<std::string> notes;
    // rfind with position 0 can match only at the start, which makes it a prefix test: "Awake
    // Probe Helper" is kept and "OnDestroy Probe Helper" is dropped. The notes stay in the order
    // in which the capture returns them.
    for (const std::string& text : _Capture.Texts(engine::LogLevel::INFO))
        if (text.rfind("Awake ", 0) == 0)
            notes.push_back(text);
    return notes;
}

// Joins call-back, type name and entity name with single spaces. AwakeNotes relies on the word
// "Awake" and the space after it. The component must already belong to an entity.
inline void NoteCallback(const engine::Component& _Component, const char* _Callback)
{
    engine::Log::Info(std::string(_Callback) + " " + _Component.GetTypeName() + " " +
                      _Component.GetEntity().GetName());
}

// Written to JSON as its number, so ANGRY becomes 1. Reordering the values changes what existing
// content means.
enum class Mood
{
    CALM,
    ANGRY,
    SLEEPY
};

class Size : public engine::Asset
{
public:
    engine::Vec2 m_Range{0.f, 0.f};
    std::string m_SaveKey;
    engine::AssetRef<Size> m_Next;
    engine::Prefab m_Ui;
    // Only so that a test can show that a data asset refuses references to scene objects.
    engine::Handle<engine::Entity> m_Owner;

    // The strings are the keys in the content files, so renaming one breaks the files that use it.
    // A member that is not passed here is neither read nor written.
    void Visit(engine::FieldVisitor& _Visitor) override
    {
        _Visitor.Field("m_Range", m_Range);
        _Visitor.Field("m_SaveKey", m_SaveKey);
        _Visitor.Field("m_Next", m_Next);
        _Visitor.Field("m_Ui", m_Ui);
        _Visitor.Field("m_Owner", m_Owner);
    }
    // Equal ends are accepted, so the default {0, 0} is valid, as is {20, 40}; {40, 20} is
    // rejected with a message in _Error. On success _Error is left untouched.
    bool Validate(std::string& _Error) const override
    {
        if (m_Range.x <= m_Range.y)
            return true;
        _Error = "m_Range must go from small to large";
        return false;
    }
};

class Paint : public engine::Asset
{
public:
    engine::Color m_Color{1.f, 1.f, 1.f, 1.f};

    void Visit(engine::FieldVisitor& _Visitor) override { _Visitor.Field("m_Color", m_Color); }
};

// A nested value rather than a registered type: its JSON object carries no "type", and Visit needs
// no base class. Tests fill it by position, as in Step{"a", {1, 2}, {3}}, so the order of the
// members matters.
struct Step
{
    std::string m_Label;
    engine::Vec2 m_Range{0.f, 0.f};
    std::vector<int> m_Weights;

    void Visit(engine::FieldVisitor& _Visitor)
    {
        _Visitor.Field("m_Label", m_Label);
        _Visitor.Field("m_Range", m_Range);
        _Visitor.Field("m_Weights", m_Weights);
    }
};

// Holds a Step, which makes an object within an object within the component.
struct Plan
{
    int m_Priority = 0;
    Step m_First;

    void Visit(engine::FieldVisitor& _Visitor)
    {
        _Visitor.Field("m_Priority", m_Priority);
        _Visitor.Field("m_First", m_First);
    }
};

class Probe : public engine::Component
{
public:
    int m_Value = 0;
    engine::Handle<engine::Entity> m_Other;

    // What Awake saw.
    std::string m_OtherNameInAwake;
    engine::Vec3 m_PositionInAwake{0.f, 0.f, 0.f};

    void Visit(engine::FieldVisitor& _Visitor) override
    {
        _Visitor.Field("m_Value", m_Value);
        _Visitor.Field("m_Other", m_Other);
    }
    // Tests the handle before following it, so an unset m_Other leaves an empty name. The position
    // is copied because the entity may move after Awake.
    void Awake() override
    {
        NoteCallback(*this, "Awake");
        m_OtherNameInAwake = m_Other ? m_Other->GetName() : "";
        m_PositionInAwake = GetEntity().GetPosition();
    }
    void OnDestroy() override { NoteCallback(*this, "OnDestroy"); }
    // An operation for a button to bind.
    void Ping() { ++m_Pings; }
    // Counts the calls of Ping. It is not passed to Visit, so it does not appear in the content.
    int m_Pings = 0;
};

class AllFields : public engine::Component
{
public:
    AllFields()
    {
        // Set in code so that a test can see an authored null clear them.
        m_NoSize = std::make_shared<const Size>();
        m_NoCoin = engine::Prefab(std::make_shared<const engine::TemplateData>());
    }

    bool m_Flag = false;
    int m_Count = 0;
    float m_Speed = 0.f;
    std::string m_Label;
    engine::Vec2 m_Range{0.f, 0.f};
    engine::Vec3 m_Offset{0.f, 0.f, 0.f};
    engine::Color m_Tint{0.f, 0.f, 0.f, 0.f};
    engine::Color m_Glow{0.f, 0.f, 0.f, 0.f};
    engine::Quat m_Turn{1.f, 0.f, 0.f, 0.f};
    engine::AnimationCurve m_Curve;
    Mood m_Mood = Mood::CALM;
    std::vector<int> m_Numbers;
    std::vector<Step> m_Steps;
    Plan m_Plan;
    engine::Handle<engine::Entity> m_Target;
    engine::Handle<Probe> m_Probe;
    engine::AssetRef<Size> m_Size;
    std::vector<engine::AssetRef<Size>> m_Sizes;
    engine::Prefab m_Coin;
    // The m_No... fields are the counterparts that content sets to null. The two handles start
    // empty, while the constructor fills the asset and the prefab.
    engine::Handle<engine::Entity> m_NoTarget;
    engine::Handle<Probe> m_NoProbe;
    engine::AssetRef<Size> m_NoSize;
    engine::Prefab m_NoCoin;

    // What Awake saw through the references.
    int m_ProbeValueInAwake = -1;
    std::string m_TargetNameInAwake;

    // A new authored field needs a line here as well as a member. The two ...InAwake members are
    // left out because they are results, not content.
    void Visit(engine::FieldVisitor& _Visitor) override
    {
        _Visitor.Field("m_Flag", m_Flag);
        _Visitor.Field("m_Count", m_Count);
        _Visitor.Field("m_Speed", m_Speed);
        _Visitor.Field("m_Label", m_Label);
        _Visitor.Field("m_Range", m_Range);
        _Visitor.Field("m_Offset", m_Offset);
        _Visitor.Field("m_Tint", m_Tint);
        _Visitor.Field("m_Glow", m_Glow);
        _Visitor.Field("m_Turn", m_Turn);
        _Visitor.Field("m_Curve", m_Curve);
        _Visitor.Field("m_Mood", m_Mood);
        _Visitor.Field("m_Numbers", m_Numbers);
        _Visitor.Field("m_Steps", m_Steps);
        _Visitor.Field("m_Plan", m_Plan);
        _Visitor.Field("m_Target", m_Target);
        _Visitor.Field("m_Probe", m_Probe);
        _Visitor.Field("m_Size", m_Size);
        _Visitor.Field("m_Sizes", m_Sizes);
        _Visitor.Field("m_Coin", m_Coin);
        _Visitor.Field("m_NoTarget", m_NoTarget);
        _Visitor.Field("m_NoProbe", m_NoProbe);
        _Visitor.Field("m_NoSize", m_NoSize);
        _Visitor.Field("m_NoCoin", m_NoCoin);
    }
    // Reads through both references, so they have to be resolved before Awake runs to be seen
    // here. A probe that is missing gives -1, which a test can tell from a probe whose m_Value is
    // still the default 0.
    void Awake() override
    {
        NoteCallback(*this, "Awake");
        m_ProbeValueInAwake = m_Probe ? m_Probe->m_Value : -1;
        m_TargetNameInAwake = m_Target ? m_Target->GetName() : "";
    }
};

// The root component of the test templates.
class Linker : public engine::Component
{
public:
    engine::Handle<engine::Entity> m_Part;
    engine::Handle<Probe> m_PartProbe;
    engine::Handle<engine::Entity> m_Manager;
    engine::Prefab m_Template;

    // What Awake saw.
    engine::Vec3 m_PositionInAwake{0.f, 0.f, 0.f};
    engine::Quat m_RotationInAwake{1.f, 0.f, 0.f, 0.f};
    bool m_PartSetInAwake = false;

    void Visit(engine::FieldVisitor& _Visitor) override
    {
        _Visitor.Field("m_Part", m_Part);
        _Visitor.Field("m_PartProbe", m_PartProbe);
        _Visitor.Field("m_Manager", m_Manager);
        _Visitor.Field("m_Template", m_Template);
    }
    // Records the transform and whether m_Part was set at this moment; a placement or a link made
    // later would not show in these members.
    void Awake() override
    {
        NoteCallback(*this, "Awake");
        m_PositionInAwake = GetEntity().GetPosition();
        m_RotationInAwake = GetEntity().GetRotation();
        m_PartSetInAwake = static_cast<bool>(m_Part);
    }
    void OnDestroy() override { NoteCallback(*this, "OnDestroy"); }
};

// The strings are the names that "type" takes in the files. Step and Plan are not registered
// because they occur only inside the fields of other types. The registry is returned by value, so
// each fixture has its own.
inline engine::TypeRegistry MakeTestTypes()
{
    engine::TypeRegistry types;
    types.RegisterComponent<AllFields>("AllFields");
    types.RegisterComponent<Probe>("Probe");
    types.RegisterComponent<Linker>("Linker");
    types.RegisterAsset<Size>("Size");
    types.RegisterAsset<Paint>("Paint");
    return types;
}

} // namespace bagcheck_test
