#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeName.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/UIAction.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine
{

class FieldVisitor;

// A reference field to a component of some type: how to find one on an entity and how to store it.
struct ComponentSlot
{
    // The same for every field of one component type; plain functions, so that a reference waiting to be
    // filled carries two pointers rather than copies of call-backs.
    struct Type
    {
        const std::string& (*m_Name)();
        // The component of the type on an entity, or none.
        Component* (*m_Find)(Entity& _Entity);
        // Stores a component that m_Find returned (or none) into the field.
        void (*m_Store)(void* _Field, Component* _Found);
    };

    const Type& m_Type;
    void* m_Field;
    Component* m_Current = nullptr;

    const std::string& GetTypeName() const { return m_Type.m_Name(); }
    void Set(Component* _Found) const { m_Type.m_Store(m_Field, _Found); }
};

// A reference field to a data asset of some type.
struct AssetSlot
{
    const std::string& m_TypeName;
    // Stores the asset when it has the field's type; false otherwise.
    std::function<bool(const std::shared_ptr<const Asset>&)> m_Set;
    std::shared_ptr<const Asset> m_Current;
};

// Limits an authored field keeps beyond its type, written beside its declaration: a reader refuses a value
// outside them at the field's JSON path, so that content the game cannot play never loads.
template <class T> struct Within
{
    T m_Min;
    T m_Max;
};
// The least number of entries of a list.
struct AtLeast
{
    std::size_t m_Count;
};

namespace detail
{
template <class T> struct IsVector : std::false_type
{
};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type
{
};
template <class T> struct IsHandle : std::false_type
{
};
template <class T> struct IsHandle<Handle<T>> : std::true_type
{
    using Type = T;
};
template <class T> struct IsAssetRef : std::false_type
{
};
template <class T>
struct IsAssetRef<std::shared_ptr<const T>> : std::bool_constant<std::is_base_of_v<Asset, T>>
{
    using Type = T;
};
template <class T, class = void> struct HasVisit : std::false_type
{
};
template <class T>
struct HasVisit<T, std::void_t<decltype(std::declval<T&>().Visit(std::declval<FieldVisitor&>()))>>
    : std::true_type
{
};
} // namespace detail

// Walks the authored fields of a component, asset or record: each class lists them once in Visit,
// by their authored names, and readers, validators and writers all go through that one list.
// A null name means the current list element. Names are string literals: a reader keeps the pointers
// until it has checked the object for unknown keys.
class FieldVisitor
{
public:
    virtual ~FieldVisitor() = default;
    virtual bool IsReading() const = 0;
    // Once a visitor has failed, later fields are skipped.
    virtual bool Failed() const = 0;

    template <class T> void Field(const char* _Name, T& _Value)
    {
        if (Failed())
            return;
        if constexpr (std::is_enum_v<T>)
        {
            int raw = static_cast<int>(_Value);
            Value(_Name, raw);
            if (IsReading())
                _Value = static_cast<T>(raw);
        }
        else if constexpr (detail::IsVector<T>::value)
            List(_Name, _Value);
        else if constexpr (detail::IsHandle<T>::value)
            Reference(_Name, _Value);
        else if constexpr (detail::IsAssetRef<T>::value)
            AssetField(_Name, _Value);
        else if constexpr (std::is_same_v<T, Prefab>)
            TemplateReference(_Name, _Value);
        else if constexpr (std::is_same_v<T, UIAction>)
            ActionReference(_Name, _Value);
        else if constexpr (detail::HasVisit<T>::value)
        {
            if (BeginRecord(_Name))
            {
                _Value.Visit(*this);
                EndRecord();
            }
        }
        else
            Value(_Name, _Value);
    }

    template <class T> void Field(const char* _Name, T& _Value, Within<T> _Limits)
    {
        static_assert(std::is_arithmetic_v<T>, "a range limits a number");
        Field(_Name, _Value);
        if (IsReading() && !Failed() && (_Value < _Limits.m_Min || _Limits.m_Max < _Value))
            Refuse(_Name, "expected " + std::string(std::is_integral_v<T> ? "a whole number" : "a number") +
                              " from " + NumberText(_Limits.m_Min) + " to " + NumberText(_Limits.m_Max) +
                              ", found " + NumberText(_Value));
    }
    template <class T, class A> void Field(const char* _Name, std::vector<T, A>& _List, AtLeast _Limit)
    {
        Field(_Name, _List);
        if (IsReading() && !Failed() && _List.size() < _Limit.m_Count)
            Refuse(_Name, "expected at least " +
                              (_Limit.m_Count == 1 ? std::string("one entry")
                                                   : std::to_string(_Limit.m_Count) + " entries") +
                              ", found " + std::to_string(_List.size()));
    }
    // A reader stops at the field _Name of the current object (the current element when null) with
    // _Message, for a value its class cannot use; other visitors pass it by.
    virtual void Refuse(const char* /*_Name*/, const std::string& /*_Message*/) {}

    virtual void Value(const char* _Name, bool& _Value) = 0;
    virtual void Value(const char* _Name, int& _Value) = 0;
    virtual void Value(const char* _Name, float& _Value) = 0;
    virtual void Value(const char* _Name, std::string& _Value) = 0;
    virtual void Value(const char* _Name, Vec2& _Value) = 0;
    virtual void Value(const char* _Name, Vec3& _Value) = 0;
    virtual void Value(const char* _Name, Vec4& _Value) = 0;
    // Authored as Euler angles in degrees.
    virtual void Value(const char* _Name, Quat& _Value) = 0;
    virtual void Value(const char* _Name, AnimationCurve& _Value) = 0;

    virtual void EntityReference(const char* _Name, Handle<Entity>& _Value) = 0;
    virtual void ComponentReference(const char* _Name, ComponentSlot& _Slot) = 0;
    virtual void AssetReference(const char* _Name, AssetSlot& _Slot) = 0;
    virtual void TemplateReference(const char* _Name, Prefab& _Value) = 0;
    // A component's operation bound by name (buttons); visitors that do not handle it skip the field.
    virtual void ActionReference(const char* /*_Name*/, UIAction& /*_Value*/) {}

    // Lists: a reader sets _Count; false when the field is absent (the list is left as it is).
    virtual bool BeginList(const char* _Name, std::size_t& _Count) = 0;
    virtual void BeginElement(std::size_t _Index) = 0;
    virtual void EndElement() = 0;
    virtual void EndList() = 0;
    // Nested records: false when the field is absent.
    virtual bool BeginRecord(const char* _Name) = 0;
    virtual void EndRecord() = 0;

protected:
    // Whole numbers in plain decimal, others in their shortest usual form.
    template <class T> static std::string NumberText(T _Number)
    {
        if constexpr (std::is_integral_v<T>)
            return std::to_string(_Number);
        else
        {
            char text[32];
            std::snprintf(text, sizeof text, "%g", static_cast<double>(_Number));
            return text;
        }
    }

private:
    template <class T, class A> void List(const char* _Name, std::vector<T, A>& _List)
    {
        std::size_t count = _List.size();
        if (!BeginList(_Name, count))
            return;
        if (IsReading())
            _List.assign(count, T{});
        for (std::size_t i = 0; i < count && !Failed(); ++i)
        {
            BeginElement(i);
            if constexpr (std::is_same_v<T, bool>)
            {
                bool element = _List[i];
                Field(nullptr, element);
                _List[i] = element;
            }
            else
                Field(nullptr, _List[i]);
            EndElement();
        }
        EndList();
    }

    template <class T> void Reference(const char* _Name, Handle<T>& _Value)
    {
        if constexpr (std::is_same_v<T, Entity>)
            EntityReference(_Name, _Value);
        else
        {
            static_assert(std::is_base_of_v<Component, T>,
                          "a reference field holds an entity or a component");
            static constexpr ComponentSlot::Type s_Type{&TypeNameOf<T>, &FindOn<T>, &StoreInto<T>};
            ComponentSlot slot{s_Type, &_Value, _Value.Get()};
            ComponentReference(_Name, slot);
        }
    }

    template <class T> static Component* FindOn(Entity& _Entity) { return _Entity.GetComponent<T>(); }
    // What it stores was found as a T by FindOn<T>, so no cast needs to check it again.
    template <class T> static void StoreInto(void* _Field, Component* _Found)
    {
        *static_cast<Handle<T>*>(_Field) = Handle<T>(static_cast<T*>(_Found));
    }

    template <class T> void AssetField(const char* _Name, std::shared_ptr<const T>& _Value)
    {
        AssetSlot slot{TypeNameOf<T>(),
                       [&_Value](const std::shared_ptr<const Asset>& _Asset)
                       {
                           auto typed = std::dynamic_pointer_cast<const T>(_Asset);
                           if (_Asset && !typed)
                               return false;
                           _Value = typed;
                           return true;
                       },
                       _Value};
        AssetReference(_Name, slot);
    }
};

} // namespace engine
