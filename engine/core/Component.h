#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <string>
#include <type_traits>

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
    void SetEnabled(bool _Enabled) { m_Enabled = _Enabled; }
    bool IsActiveAndEnabled() const;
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

    Entity* m_Entity = nullptr;
    const std::string* m_TypeName = nullptr;
    unsigned m_TickFlags = TICK_NONE;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_DestroyQueued = false;
    bool m_DestroyCalled = false;
};

} // namespace engine
