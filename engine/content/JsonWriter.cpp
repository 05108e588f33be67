/*
 * Builds the JSON through a stack of pointers to the node being filled. Slot resolves a field
 * against the top of the stack; BeginList, BeginElement and BeginRecord push the node they open
 * and the End calls pop it, so the calls must nest exactly. A list grows only while it is itself
 * on top, so no pointer to one of its elements is in use when its storage moves.
 */
#include "engine/content/JsonWriter.h"

#include "engine/math/Math.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine
{

namespace
{
// The shortest decimal that reads back as the same float, so that 0.1f is written 0.1 and not
// 0.10000000149011612.
double Shortest(float _Value)
{
    // NaN equals nothing, so the search below could never match it; the JSON library writes a
    // non-finite number as null.
    if (!std::isfinite(_Value))
        return _Value;
    char text[32];
    // Nine digits identify any float, so only six to eight are worth trying. 16777215.f reads back
    // as 16777200 with six digits and 16777220 with seven, and matches with eight.
    for (int digits = 6; digits < 9; ++digits)
    {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(_Value));
        if (std::strtof(text, nullptr) == _Value)
            return std::strtod(text, nullptr);
    }
    // The widened value is exact: longer as text, but it still reads back as the same float.
    return _Value;
}

nlohmann::json Tangent(float _Value)
{
    // JSON has no literal for infinity, hence the text.
    if (std::isinf(_Value))
        return _Value > 0.f ? "Infinity" : "-Infinity";
    return Shortest(_Value);
}

template <class V> nlohmann::json NumberList(const V& _Vector)
{
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < V::length(); ++i)
        list.push_back(Shortest(_Vector[i]));
    return list;
}
} // namespace

// Keeps a pointer to _Object, which must outlive the writer. Keys already in an object stay unless
// a visited field has the same name.
JsonWriter::JsonWriter(nlohmann::json& _Object, IdOf _IdOf) : m_IdOf(std::move(_IdOf))
{
    if (!_Object.is_object())
        _Object = nlohmann::json::object();
    m_Frames.push_back(&_Object);
}

nlohmann::json& JsonWriter::Slot(const char* _Name)
{
    nlohmann::json& current = *m_Frames.back();
    // Indexing a null node by key turns it into an object, so a fresh list element can take named
    // fields directly.
    return _Name ? current[_Name] : current;
}

nlohmann::json JsonWriter::ReferenceTo(const Entity* _Entity) const
{
    if (!_Entity || !m_IdOf)
        return nullptr;
    const std::string id = m_IdOf(*_Entity);
    if (id.empty())
        return nullptr;
    return {{"ref", id}};
}

void JsonWriter::Value(const char* _Name, bool& _Value)
{
    Slot(_Name) = _Value;
}

void JsonWriter::Value(const char* _Name, int& _Value)
{
    Slot(_Name) = _Value;
}

void JsonWriter::Value(const char* _Name, float& _Value)
{
    Slot(_Name) = Shortest(_Value);
}

void JsonWriter::Value(const char* _Name, std::string& _Value)
{
    Slot(_Name) = _Value;
}

void JsonWriter::Value(const char* _Name, Vec2& _Value)
{
    Slot(_Name) = NumberList(_Value);
}

void JsonWriter::Value(const char* _Name, Vec3& _Value)
{
    Slot(_Name) = NumberList(_Value);
}

void JsonWriter::Value(const char* _Name, Vec4& _Value)
{
    Slot(_Name) = NumberList(_Value);
}

void JsonWriter::Value(const char* _Name, Quat& _Value)
{
    Slot(_Name) = NumberList(Math::ToEuler(_Value));
}

void JsonWriter::Value(const char* _Name, AnimationCurve& _Value)
{
    nlohmann::json keys = nlohmann::json::array();
    // A key at time 1 with value 2, a flat way in and a step out becomes [1.0, 2.0, 0.0,
    // "Infinity"].
    for (const Keyframe& key : _Value.Keys())
        keys.push_back({Shortest(key.m_Time), Shortest(key.m_Value), Tangent(key.m_InTangent),
                        Tangent(key.m_OutTangent)});
    Slot(_Name) = {{"keys", std::move(keys)}};
}

void JsonWriter::EntityReference(const char* _Name, Handle<Entity>& _Value)
{
    Slot(_Name) = ReferenceTo(_Value.Get());
}

void JsonWriter::ComponentReference(const char* _Name, ComponentSlot& _Slot)
{
    // The id names the entity alone; the component's type is not written.
    Slot(_Name) = ReferenceTo(_Slot.m_Current ? &_Slot.m_Current->GetEntity() : nullptr);
}

void JsonWriter::AssetReference(const char* _Name, AssetSlot& _Slot)
{
    // A record made in code has no path to name: it cannot be written as a reference.
    if (_Slot.m_Current && !_Slot.m_Current->GetAssetPath().empty())
        Slot(_Name) = {{"asset", _Slot.m_Current->GetAssetPath()}};
    else
        Slot(_Name) = nullptr;
}

void JsonWriter::TemplateReference(const char* _Name, Prefab& _Value)
{
    if (_Value && !_Value.GetPath().empty())
        Slot(_Name) = {{"template", _Value.GetPath()}};
    else
        Slot(_Name) = nullptr;
}

void JsonWriter::ActionReference(const char* _Name, UIAction& _Value)
{
    const Component* target = _Value.IsSet() ? _Value.GetTarget() : nullptr;
    nlohmann::json reference = ReferenceTo(target ? &target->GetEntity() : nullptr);
    // Without this test the two keys would turn a null reference into an object that has no "ref".
    if (!reference.is_null())
    {
        reference["component"] = target->GetTypeName();
        reference["operation"] = _Value.GetOperation();
    }
    Slot(_Name) = std::move(reference);
}

bool JsonWriter::BeginList(const char* _Name, std::size_t&)
{
    nlohmann::json& list = Slot(_Name);
    // Elements from an earlier write are dropped; the caller's count is left untouched.
    list = nlohmann::json::array();
    m_Frames.push_back(&list);
    return true;
}

void JsonWriter::BeginElement(std::size_t _Index)
{
    nlohmann::json& list = *m_Frames.back();
    // Skipped indexes are filled with null: index 2 of an empty list gives three elements. The
    // growth comes before the element's address is taken, as it can move them all.
    while (list.size() <= _Index)
        list.push_back(nullptr);
    m_Frames.push_back(&list[_Index]);
}

void JsonWriter::EndElement()
{
    m_Frames.pop_back();
}

void JsonWriter::EndList()
{
    m_Frames.pop_back();
}

bool JsonWriter::BeginRecord(const char* _Name)
{
    // With a null name the record is the list element itself, which then stands on the stack twice
    // until EndRecord.
    nlohmann::json& record = Slot(_Name);
    record = nlohmann::json::object();
    m_Frames.push_back(&record);
    return true;
}

void JsonWriter::EndRecord()
{
    m_Frames.pop_back();
}

} // namespace engine
