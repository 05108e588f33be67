#pragma once

#include "engine/content/FieldVisitor.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine
{

// Writes the authored fields of a component, asset or record into a JSON object, in the form JsonReader
// reads back: the same keys, vectors and colours as lists, rotations as Euler degrees, curves as
// {"keys": [[time, value, inTangent, outTangent], ...]} (a step's infinite tangent as "Infinity"), assets
// as {"asset": path}, templates as {"template": path}. Entity and component references become
// {"ref": id} through the given lookup (bound operations with their component type and name); without one,
// or for an object it gives no id, they are null.
class JsonWriter : public FieldVisitor
{
public:
    // The content id of an entity ("player/hands"); empty when it has none.
    using IdOf = std::function<std::string(const Entity&)>;

    // Fields are added to _Object, which becomes an object if it is not one.
    explicit JsonWriter(nlohmann::json& _Object, IdOf _IdOf = {});

    // The fields of anything with Visit(FieldVisitor&), as a new object.
    template <class T> static nlohmann::json Write(T& _Visited, IdOf _IdOf = {})
    {
        nlohmann::json object = nlohmann::json::object();
        JsonWriter writer(object, std::move(_IdOf));
        _Visited.Visit(writer);
        return object;
    }

    bool IsReading() const override { return false; }
    bool Failed() const override { return false; }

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
    // {"ref": id, "component": type, "operation": name}, or null as for other references.
    void ActionReference(const char* _Name, UIAction& _Value) override;

    bool BeginList(const char* _Name, std::size_t& _Count) override;
    void BeginElement(std::size_t _Index) override;
    void EndElement() override;
    void EndList() override;
    bool BeginRecord(const char* _Name) override;
    void EndRecord() override;

private:
    // Where a field goes: a key of the current object, or the current list element when _Name is null.
    nlohmann::json& Slot(const char* _Name);
    nlohmann::json ReferenceTo(const Entity* _Entity) const;

    std::vector<nlohmann::json*> m_Frames;
    IdOf m_IdOf;
};

} // namespace engine
