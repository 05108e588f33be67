/*
 * Passes a component's requests on to its entity's scene; apart from SetEnabled and GetTypeName,
 * these methods need a component that is already attached.
 */
#include "engine/core/Component.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine
{

Scene& Component::GetScene() const
{
    return m_Entity->GetScene();
}

void Component::SetEnabled(bool _Enabled)
{
    if (m_Enabled == _Enabled)
        return;
    m_Enabled = _Enabled;
    // Before it is added to an entity a component has no scene to tell, so just the flag changes.
    if (m_Entity)
        m_Entity->GetScene().OnEnabledChanged();
}

RoutineHandle Component::StartRoutine(Routine _Routine)
{
    if (!m_Entity->IsActiveInHierarchy())
    {
        Log::Error("A routine cannot start on '" + m_Entity->GetName() + "': the object is inactive.");
        return {};
    }
    return GetScene().GetRoutines().Start(this, std::move(_Routine));
}

void Component::StopRoutine(const RoutineHandle& _Routine)
{
    GetScene().GetRoutines().Stop(_Routine);
}

void Component::StopAllRoutines()
{
    GetScene().GetRoutines().StopAll(this);
}

void Component::Destroy()
{
    GetScene().Destroy(*this);
}

const std::string& Component::GetTypeName() const
{
    // Used as long as AddComponent has not set a name.
    static const std::string s_Unknown = "Component";
    return m_TypeName ? *m_TypeName : s_Unknown;
}

} // namespace engine
