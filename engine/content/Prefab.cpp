/*
 * Builds copies of a referenced template by handing its data to the library it points to, which
 * must still exist by then.
 */
#include "engine/content/Prefab.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/TemplateData.h"
#include "engine/core/Log.h"

namespace engine
{

const std::string& Prefab::GetPath() const
{
    // Gives an empty reference something that lasts to return by reference.
    static const std::string s_None;
    return m_Data ? m_Data->m_Path : s_None;
}

Entity* Prefab::Instantiate(Scene& _Scene, Entity* _Parent) const
{
    if (!m_Data)
    {
        Log::Error("Cannot instantiate an empty template reference; set the field in the content.");
        return nullptr;
    }
    ContentError error;
    Entity* entity = m_Data->m_Library->Instantiate(*m_Data, _Scene, _Parent, error);
    if (!entity)
        Log::Error(error.ToString());
    return entity;
}

Entity* Prefab::Instantiate(Scene& _Scene, Vec3 _Position, Quat _Rotation, Entity* _Parent) const
{
    // Placed before the creation call-backs run, so that they see the final transform.
    _Scene.BeginBuild();
    Entity* entity = Instantiate(_Scene, _Parent);
    if (entity)
        entity->SetPositionAndRotation(_Position, _Rotation);
    // Reached on failure too, so that every BeginBuild is matched by its EndBuild.
    _Scene.EndBuild();
    return entity;
}

} // namespace engine
