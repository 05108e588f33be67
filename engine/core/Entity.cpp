/*
 * Keeps the entity tree with its activity and transforms. Each entity is owned by its parent's
 * child list or the scene's root list, and reparenting or reordering moves that ownership. The
 * local position, rotation and scale are the source: setters mark the world values as outdated,
 * and getters rebuild them on demand, parents first. Activity is instead brought up to date down
 * the tree at once, after which SetActive and SetParent tell the scene.
 */
#include "engine/core/Entity.h"

#include "engine/core/Scene.h"
#include "engine/math/Math.h"

#include <algorithm>

namespace engine
{

Entity::~Entity()
{
    // Children and components go first so that their handles are dead before ours.
    m_Children.clear();
    m_Components.clear();
}

void Entity::RefreshActiveInHierarchy()
{
    const bool active = m_ActiveSelf && (!m_Parent || m_Parent->m_ActiveInHierarchy);
    // The children depend on this result alone, so when it is unchanged the whole subtree can be
    // skipped.
    if (active == m_ActiveInHierarchy)
        return;
    m_ActiveInHierarchy = active;
    for (const auto& child : m_Children)
        child->RefreshActiveInHierarchy();
}

void Entity::SetActive(bool _Active)
{
    if (m_ActiveSelf == _Active)
        return;
    const bool parentActive = !m_Parent || m_Parent->IsActiveInHierarchy();
    m_ActiveSelf = _Active;
    RefreshActiveInHierarchy();
    m_Scene->MarkSubtreeChanged(*this);
    // Under an inactive parent just the entity's own flag has changed: it was inactive in the
    // hierarchy and still is, so there is nothing to activate or deactivate.
    if (!parentActive)
        return;
    if (_Active)
        m_Scene->OnActivated(*this);
    else
        m_Scene->OnDeactivated(*this);
}

void Entity::SetLocalRotation(Quat _Rotation)
{
    m_LocalRotation = glm::normalize(_Rotation);
    MarkWorldChanged();
}

Vec3 Entity::GetLocalEulerAngles() const
{
    return Math::ToEuler(m_LocalRotation);
}

void Entity::SetLocalEulerAngles(Vec3 _Degrees)
{
    m_LocalRotation = Math::Euler(_Degrees);
    MarkWorldChanged();
}

void Entity::MarkTreeWorldChanged()
{
    m_WorldDirty = true;
    ++m_WorldVersion;
    // The children's world transforms are built on this one, so they are outdated as well.
    for (const auto& child : m_Children)
        child->MarkWorldChanged();
}

void Entity::ComputeWorld() const
{
    const Mat4 local = Math::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    if (m_Parent)
    {
        // Goes up to the nearest ancestor that is still current before anything is combined here.
        m_Parent->UpdateWorld();
        m_LocalToWorld = m_Parent->m_LocalToWorld * local;
        m_WorldRotation = glm::normalize(m_Parent->m_WorldRotation * m_LocalRotation);
        // A product per axis that ignores rotation: a child turned 90 degrees about z under a
        // parent scaled (2, 1, 1) still reports (2, 1, 1). The matrix holds the real stretch.
        m_LossyScale = m_Parent->m_LossyScale * m_LocalScale;
    }
    else
    {
        m_LocalToWorld = local;
        m_WorldRotation = m_LocalRotation;
        m_LossyScale = m_LocalScale;
    }
    m_WorldDirty = false;
    // The inverse is left until someone asks for it.
    m_WorldToLocalDirty = true;
}

Mat4 Entity::GetLocalToWorldMatrix() const
{
    UpdateWorld();
    return m_LocalToWorld;
}

Mat4 Entity::GetWorldToLocalMatrix() const
{
    UpdateWorld();
    if (m_WorldToLocalDirty)
    {
        m_WorldToLocal = glm::inverse(m_LocalToWorld);
        m_WorldToLocalDirty = false;
    }
    return m_WorldToLocal;
}

Vec3 Entity::GetPosition() const
{
    // Needs the parent's matrix only, so the entity's own world values are not rebuilt.
    return m_Parent ? m_Parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Entity::SetPosition(Vec3 _Position)
{
    m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(_Position) : _Position;
    MarkWorldChanged();
}

Quat Entity::GetRotation() const
{
    UpdateWorld();
    return m_WorldRotation;
}

void Entity::SetRotation(Quat _Rotation)
{
    const Quat world = glm::normalize(_Rotation);
    // World is parent times local, so the parent's rotation is undone first: for a world turn of
    // 90 degrees about y under a parent turned 30, the local turn is 60.
    m_LocalRotation = m_Parent ? glm::normalize(glm::inverse(m_Parent->GetRotation()) * world) : world;
    MarkWorldChanged();
}

void Entity::SetPositionAndRotation(Vec3 _Position, Quat _Rotation)
{
    // Each of the two is solved against the parent alone, so setting one does not disturb the
    // other.
    SetPosition(_Position);
    SetRotation(_Rotation);
}

Vec3 Entity::GetEulerAngles() const
{
    return Math::ToEuler(GetRotation());
}

void Entity::SetEulerAngles(Vec3 _Degrees)
{
    SetRotation(Math::Euler(_Degrees));
}

Vec3 Entity::GetLossyScale() const
{
    UpdateWorld();
    return m_LossyScale;
}

Vec3 Entity::GetForward() const
{
    return Math::Forward(GetRotation());
}
Vec3 Entity::GetRight() const
{
    return Math::Right(GetRotation());
}
Vec3 Entity::GetUp() const
{
    return Math::Up(GetRotation());
}

Vec3 Entity::TransformPoint(Vec3 _Local) const
{
    UpdateWorld();
    return Math::TransformPoint(m_LocalToWorld, _Local);
}

Vec3 Entity::InverseTransformPoint(Vec3 _World) const
{
    // Called for its effect of refreshing m_WorldToLocal.
    GetWorldToLocalMatrix();
    return Math::TransformPoint(m_WorldToLocal, _World);
}

Vec3 Entity::TransformDirection(Vec3 _Local) const
{
    // Rotation only, so a direction keeps its length whatever the scale.
    return GetRotation() * _Local;
}

// Hands ownership to the caller; dropping the result destroys the entity and its subtree. It must
// be in its parent's or the scene's list when this is called.
std::unique_ptr<Entity> Entity::DetachFromParent()
{
    auto& siblings = m_Parent ? m_Parent->m_Children : m_Scene->RootList();
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& _Child) { return _Child.get() == this; });
    std::unique_ptr<Entity> self = std::move(*it);
    siblings.erase(it);
    m_Parent = nullptr;
    RefreshActiveInHierarchy();
    // Whoever takes it in next, its world transform is no longer the one kept.
    MarkWorldChanged();
    m_Scene->MarkSubtreeChanged(*this);
    return self;
}

void Entity::SetParent(Entity* _Parent, bool _WorldPositionStays)
{
    // Going under itself or a descendant would close a loop in the tree.
    if (_Parent == m_Parent || _Parent == this || (_Parent && _Parent->IsChildOf(this)))
        return;
    // Read while the old parent is still in place, as all four depend on it.
    const bool wasActive = IsActiveInHierarchy();
    const Vec3 position = GetPosition();
    const Quat rotation = GetRotation();
    const Vec3 scale = GetLossyScale();

    std::unique_ptr<Entity> self = DetachFromParent();
    m_Parent = _Parent;
    (_Parent ? _Parent->m_Children : m_Scene->RootList()).push_back(std::move(self));
    RefreshActiveInHierarchy();

    // Otherwise the local values stay, and the entity takes up the same place relative to its new
    // parent.
    if (_WorldPositionStays)
    {
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 parentScale = _Parent ? _Parent->GetLossyScale() : Vec3(1.f);
        // World scale 4 under a parent of scale 2 gives local scale 2; an axis where the parent's
        // scale is zero takes the world value undivided.
        m_LocalScale = Vec3(parentScale.x != 0.f ? scale.x / parentScale.x : scale.x,
                            parentScale.y != 0.f ? scale.y / parentScale.y : scale.y,
                            parentScale.z != 0.f ? scale.z / parentScale.z : scale.z);
        MarkWorldChanged();
    }
    // Only the net change is reported: an entity moved between two inactive parents may count as
    // active while detached, yet the scene hears nothing of it.
    const bool isActive = IsActiveInHierarchy();
    if (isActive && !wasActive)
        m_Scene->OnActivated(*this);
    else if (!isActive && wasActive)
        m_Scene->OnDeactivated(*this);
}

Entity* Entity::GetChild(std::size_t _Index) const
{
    return _Index < m_Children.size() ? m_Children[_Index].get() : nullptr;
}

int Entity::GetSiblingIndex() const
{
    const auto& siblings = m_Parent ? m_Parent->m_Children : m_Scene->RootList();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

void Entity::SetSiblingIndex(int _Index)
{
    auto& siblings = m_Parent ? m_Parent->m_Children : m_Scene->RootList();
    const int from = GetSiblingIndex();
    // Out-of-range indexes go to the nearest end: with three siblings, 10 becomes 2 and -5 becomes
    // 0.
    const int to = std::clamp(_Index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < 0 || from == to)
        return;
    std::unique_ptr<Entity> self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // The index counts after the removal, so it is the final place: moving A to 2 in A, B, C
    // leaves B, C, then inserts A at the end.
    siblings.insert(siblings.begin() + to, std::move(self));
    m_Scene->MarkSubtreeChanged(*this);
}

Entity* Entity::FindChild(std::string_view _Path) const
{
    const std::size_t slash = _Path.find('/');
    const std::string_view head = _Path.substr(0, slash);
    for (const auto& child : m_Children)
    {
        if (child->m_Name != head)
            continue;
        if (slash == std::string_view::npos)
            return child.get();
        // Siblings may share a name, so when the rest of the path fails under one, the next is
        // tried.
        if (Entity* found = child->FindChild(_Path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

bool Entity::IsChildOf(const Entity* _Ancestor) const
{
    // Starts at the parent, so an entity is not a child of itself.
    for (const Entity* entity = m_Parent; entity; entity = entity->m_Parent)
        if (entity == _Ancestor)
            return true;
    return false;
}

Component& Entity::AddComponent(std::unique_ptr<Component> _Component, unsigned _TickFlags,
                                const std::string& _TypeName)
{
    Component& added = *_Component;
    added.m_Entity = this;
    added.m_TickFlags = _TickFlags;
    // Only the address is kept, so the string must outlive the component.
    added.m_TypeName = &_TypeName;
    // The component itself does not move with its pointer, so the reference taken above stays
    // good. Its fields are set before the scene hears of it.
    m_Components.push_back(std::move(_Component));
    m_Scene->MarkComponentChanged(added);
    m_Scene->OnComponentAdded(added);
    return added;
}

void Entity::Destroy()
{
    m_Scene->Destroy(*this);
}

} // namespace engine
