#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string>
#include <utility>

namespace engine
{

// An operation of one component, bound by name: what a button calls. Authored as
// {"ref": "id", "component": "Type", "operation": "Name"} ({"scene": "id"} for an object of the loaded
// scene); the loader checks that the type registered that operation and that the target has such a
// component. It reads as unset once its target is destroyed.
class UIAction
{
public:
    using Invoker = std::function<void(Component&)>;

    UIAction() = default;
    UIAction(Component* _Target, std::string _Operation, Invoker _Invoke)
        : m_Target(_Target), m_Operation(std::move(_Operation)), m_Invoke(std::move(_Invoke))
    {
    }
    // Binds a member operation from code.
    template <class T> static UIAction Bind(T& _Target, void (T::*_Operation)(), std::string _Name = {})
    {
        return UIAction(&_Target, std::move(_Name),
                        [_Operation](Component& _Component) { (static_cast<T&>(_Component).*_Operation)(); });
    }

    bool IsSet() const { return m_Target && m_Invoke; }
    Component* GetTarget() const { return m_Target.Get(); }
    const std::string& GetOperation() const { return m_Operation; }
    // Calls the operation; false (and nothing happens) when unset or its target is gone.
    bool Invoke() const
    {
        Component* target = m_Target.Get();
        if (!target || !m_Invoke)
            return false;
        m_Invoke(*target);
        return true;
    }

private:
    Handle<Component> m_Target;
    std::string m_Operation;
    Invoker m_Invoke;
};

} // namespace engine
