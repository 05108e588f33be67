#pragma once

#include "engine/content/BuildContext.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/JsonPath.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// Reads authored fields from one JSON object into a component, asset or record, checking every value's
// type. Fields left out keep their defaults; a key that no field asked for is an error, so a typing
// mistake in a field name never goes unnoticed.
class JsonReader : public FieldVisitor
{
public:
    // _Ignored: a key of the object that belongs to its container ("type" of a component); nested records
    // have no such key. The reader keeps a copy of _Path, whose steps above must outlive it.
    JsonReader(const nlohmann::json& _Object, const JsonPath& _Path, BuildContext& _Context,
               const char* _Ignored = nullptr);
    // The same for an object at a path given as text.
    JsonReader(const nlohmann::json& _Object, std::string _JsonPath, BuildContext& _Context,
               const char* _Ignored = nullptr);
    ~JsonReader() override;
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // Reports keys that no field asked for; call after Visit. _Owner names the type in the message.
    bool Finish(std::string_view _Owner);

    bool IsReading() const override { return true; }
    bool Failed() const override { return m_Context.Failed(); }

    void Value(const char* _Name, bool& _Value) override;
    void Value(const char* _Name, int& _Value) override;
    void Value(const char* _Name, float& _Value) override;
    void Value(const char* _Name, std::string& _Value) override;
    void Value(const char* _Name, Vec2& _Value) override;
    void Value(const char* _Name, Vec3& _Value) override;
    void Value(const char* _Name, Vec4& _Value) override;
    void Value(const char* _Name, Quat& _Value) override;
    void Value(const char* _Name, AnimationCurve& _Value) override;

    void EntityReference(const char* _Name, Handle<Entity>& _Value) override;
    void ComponentReference(const char* _Name, ComponentSlot& _Slot) override;
    void AssetReference(const char* _Name, AssetSlot& _Slot) override;
    void TemplateReference(const char* _Name, Prefab& _Value) override;
    void ActionReference(const char* _Name, UIAction& _Value) override;
    void Refuse(const char* _Name, const std::string& _Message) override { Fail(PathOf(_Name), _Message); }

    bool BeginList(const char* _Name, std::size_t& _Count) override;
    void BeginElement(std::size_t _Index) override;
    void EndElement() override;
    void EndList() override;
    bool BeginRecord(const char* _Name) override;
    void EndRecord() override;

    // "the text \"fast\"", "a list of 2", ...: how a found value is named in messages.
    static std::string Describe(const nlohmann::json& _Value);
    // "a, b, c" ("none" for an empty list), for the known names a message offers.
    static std::string Join(const std::vector<std::string>& _Names);

private:
    struct Frame
    {
        const nlohmann::json* m_Node;
        JsonPath m_Path;
        std::size_t m_FirstAsked; // where its fields start in the context's m_AskedFields
    };

    Frame& Top() { return m_Nested.empty() ? m_Top : m_Nested.back(); }
    // _Step: the new frame's own part of the path; it is put under the current frame.
    void Push(const nlohmann::json& _Node, const JsonPath& _Step);
    void Pop();
    // The value of a field of the current object (or the current element when _Name is null); null when
    // absent.
    const nlohmann::json* Find(const char* _Name);
    // The path of that value, for messages.
    JsonPath PathOf(const char* _Name) { return _Name ? JsonPath(Top().m_Path, _Name) : Top().m_Path; }
    bool CheckUnknownKeys(const Frame& _Frame, std::string_view _Owner, const char* _Ignored);
    template <std::size_t N> bool ReadFloats(const char* _Name, float (&_Out)[N], std::size_t _Min = N);
    bool ReadNumber(const nlohmann::json& _Node, const JsonPath& _Path, float& _Out);
    // A curve tangent: a number, or "Infinity" / "-Infinity" for a step.
    bool ReadTangent(const nlohmann::json& _Node, const JsonPath& _Path, float& _Out);
    // Reads {"ref": id} / {"scene": id} / null; false when absent or on error.
    bool ReadEntityTarget(const char* _Name, std::string& _Target, bool& _InScene, bool& _IsNull);
    void Fail(const JsonPath& _Path, const std::string& _Message) { m_Context.Fail(_Path, _Message); }

    BuildContext& m_Context;
    std::string m_OwnPath; // the text of a path given as text
    Frame m_Top;
    std::vector<Frame> m_Nested; // records and lists inside the object, innermost last
    const char* m_Ignored;
};

} // namespace engine
