#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine
{

class Entity;
class Scene;
class FieldVisitor;
class Collider;

// Which per-step call-backs a component type overrides, so that the scene ticks only those.
enum TickFlags : unsigned
{
    TICK_NONE = 0,
    TICK_FIXED_UPDATE = 1u << 0u,
    TICK_UPDATE = 1u << 1u,
    TICK_LATE_UPDATE = 1u << 2u,
};

// A behaviour attached to an entity. Override the call-backs you need, as public members, so that the
// scene can see which ones a type has.
class Component : public Object
{
public:
    ~Component() override = default;

    Entity& GetEntity() const { return *m_Entity; }
    Scene& GetScene() const;

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool _Enabled);
    // Defined with Entity, whose kept activity it reads.
    inline bool IsActiveAndEnabled() const;
    bool HasAwoken() const { return m_Awoken; }
    bool HasStarted() const { return m_Started; }

    // Authored fields, declared once by their authored names; loading, validating and writing use it.
    virtual void Visit(FieldVisitor&) {}

    // Call-backs, in the order of the frame.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // The entity, or one of its parents, was deactivated; its routines end right after.
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // Routines owned by this component; they end when it is destroyed or its entity deactivated.
    RoutineHandle StartRoutine(Routine _Routine);
    void StopRoutine(const RoutineHandle& _Routine);
    void StopAllRoutines();

    // Queues this component's removal at the end of the frame.
    void Destroy();

    const std::string& GetTypeName() const;

    // This component as a T (its own type, a base or an interface it implements), or none. A component
    // never changes type, so each answer is kept on it and later asks cost a few pointer compares.
    template <class T> T* As() const
    {
        Component* self = const_cast<Component*>(this);
        if constexpr (c_Downcasts<T>)
            if (&typeid(*this) == &typeid(T))
                return static_cast<T*>(self);
        const std::type_info* type = &typeid(T);
        for (const CastAnswer& answer : m_CastAnswers)
            if (answer.m_Type == type)
                return static_cast<T*>(answer.m_Result);
        T* found = dynamic_cast<T*>(self);
        RememberCast(type, const_cast<void*>(static_cast<const void*>(found)));
        return found;
    }

    template <class T> static constexpr unsigned TickFlagsOf()
    {
        unsigned flags = TICK_NONE;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            flags |= TICK_FIXED_UPDATE;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            flags |= TICK_UPDATE;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            flags |= TICK_LATE_UPDATE;
        return flags;
    }

private:
    friend class Entity;
    friend class Scene;

    // The exact type is told by its type_info alone when Component is a plain base of T.
    template <class T> static constexpr bool c_Downcasts = requires(Component* _Component)
    {
        static_cast<T*>(_Component);
    };

    struct CastAnswer
    {
        const std::type_info* m_Type = nullptr;
        void* m_Result = nullptr;
    };
    // Enough for the handful of types one component is asked for in a frame (its bases, the physics
    // and UI queries); past that the oldest answer is asked again.
    static constexpr std::size_t c_CastAnswers = 4;

    void RememberCast(const std::type_info* _Type, void* _Result) const
    {
        m_CastAnswers[m_NextCastAnswer] = {_Type, _Result};
        m_NextCastAnswer = static_cast<unsigned char>((m_NextCastAnswer + 1) % c_CastAnswers);
    }

    static constexpr std::size_t c_NoTypeIndex = ~std::size_t{0};

    Entity* m_Entity = nullptr;
    const std::string* m_TypeName = nullptr;
    // The scene's index of this component's exact type, looked up on the first scan that sees it.
    mutable std::size_t m_TypeIndex = c_NoTypeIndex;
    unsigned m_TickFlags = TICK_NONE;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_DestroyQueued = false;
    bool m_DestroyCalled = false;
    mutable unsigned char m_NextCastAnswer = 0;
    mutable std::array<CastAnswer, c_CastAnswers> m_CastAnswers{};
};

} // namespace engine
