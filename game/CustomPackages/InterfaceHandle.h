#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"

// A weak reference to a component through one of the interfaces it implements: reads as none once the
// component is destroyed, like any handle.
template <class I> class InterfaceHandle
{
public:
    InterfaceHandle() = default;

    // The first component of _Entity that implements I, or none.
    static InterfaceHandle On(const engine::Entity& _Entity)
    {
        InterfaceHandle handle;
        handle.m_Component = dynamic_cast<engine::Component*>(_Entity.GetComponent<I>());
        return handle;
    }

    I* Get() const { return dynamic_cast<I*>(m_Component.Get()); }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    engine::Handle<engine::Component> m_Component;
};
