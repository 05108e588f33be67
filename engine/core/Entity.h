#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/math/MathTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

class Scene;

// A scene object: name, tag, active flag, a transform in its parent's space, ordered children (which it
// owns) and components (which it owns). Entities are made by the scene, never by `new`.
class Entity : public Object
{
public:
    ~Entity() override;

    Scene& GetScene() const { return *m_Scene; }
    const std::string& GetName() const { return m_Name; }
    void SetName(std::string _Name) { m_Name = std::move(_Name); }
    const std::string& GetTag() const { return m_Tag; }
    void SetTag(std::string _Tag) { m_Tag = std::move(_Tag); }
    bool CompareTag(std::string_view _Tag) const { return m_Tag == _Tag; }

    bool IsActiveSelf() const { return m_ActiveSelf; }
    // Kept on each entity and passed down the subtree when a flag or a parent changes: every component
    // asks it each step.
    bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool _Active);

    // Transform, local to the parent.
    Vec3 GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vec3 _Position)
    {
        m_LocalPosition = _Position;
        MarkWorldChanged();
    }
    Quat GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quat _Rotation);
    Vec3 GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vec3 _Scale)
    {
        m_LocalScale = _Scale;
        MarkWorldChanged();
    }
    Vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(Vec3 _Degrees);

    // Transform, in the world.
    Vec3 GetPosition() const;
    void SetPosition(Vec3 _Position);
    Quat GetRotation() const;
    void SetRotation(Quat _Rotation);
    void SetPositionAndRotation(Vec3 _Position, Quat _Rotation);
    Vec3 GetEulerAngles() const;
    void SetEulerAngles(Vec3 _Degrees);
    Vec3 GetLossyScale() const;
    Vec3 GetForward() const;
    Vec3 GetRight() const;
    Vec3 GetUp() const;
    Mat4 GetLocalToWorldMatrix() const;
    Mat4 GetWorldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 _Local) const;
    Vec3 InverseTransformPoint(Vec3 _World) const;
    Vec3 TransformDirection(Vec3 _Local) const;
    void Translate(Vec3 _WorldOffset) { SetPosition(GetPosition() + _WorldOffset); }
    // Changes each time the world transform may have changed since it was last read, so that what was
    // worked out from it (a collider's world box) can tell it is out of date.
    unsigned GetWorldVersion() const { return m_WorldVersion; }

    // Hierarchy.
    Entity* GetParent() const { return m_Parent; }
    // Moves this entity under _Parent (none: to the scene's roots), last among its children. With
    // _WorldPositionStays the world transform is kept, otherwise the local one.
    void SetParent(Entity* _Parent, bool _WorldPositionStays = true);
    std::size_t GetChildCount() const { return m_Children.size(); }
    Entity* GetChild(std::size_t _Index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int _Index);
    // A descendant by name, or a path of names separated by '/'.
    Entity* FindChild(std::string_view _Path) const;
    bool IsChildOf(const Entity* _Ancestor) const;

    // Components.
    template <class T, class... Args> T& AddComponent(Args&&... _Args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(_Args)...);
        T& added = *component;
        AddComponent(std::move(component), Component::TickFlagsOf<T>(), TypeNameOf<T>());
        return added;
    }
    // The path taken by content loading; _TypeName must outlive the component.
    Component& AddComponent(std::unique_ptr<Component> _Component, unsigned _TickFlags,
                            const std::string& _TypeName);

    template <class T> T* GetComponent() const
    {
        for (const auto& component : m_Components)
            if (!component->m_DestroyQueued)
                if (T* typed = component->template As<T>())
                    return typed;
        return nullptr;
    }
    // Appends this entity's components of type T to _Out.
    template <class T> void GetComponents(std::vector<T*>& _Out) const
    {
        for (const auto& component : m_Components)
            if (!component->m_DestroyQueued)
                if (T* typed = component->template As<T>())
                    _Out.push_back(typed);
    }
    // This entity's or a descendant's, depth first; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool _IncludeInactive = false) const
    {
        if (!_IncludeInactive && !IsActiveInHierarchy())
            return nullptr;
        return FindInTree<T>(_IncludeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool _IncludeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren(found, _IncludeInactive);
        return found;
    }
    // The same into _Out, which is emptied first, so that a caller asking every step keeps its storage.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& _Out, bool _IncludeInactive = false) const
    {
        _Out.clear();
        CollectInChildren(_Out, _IncludeInactive);
    }
    // This entity's or an ancestor's, nearest first.
    template <class T> T* GetComponentInParent(bool _IncludeInactive = false) const
    {
        // An entity is active in the hierarchy only if its parent is, so the active ones are the ancestors
        // above the topmost one switched off.
        const Entity* from = this;
        if (!_IncludeInactive && !m_ActiveInHierarchy)
            for (const Entity* entity = this; entity; entity = entity->m_Parent)
                if (!entity->m_ActiveSelf)
                    from = entity->m_Parent;
        for (const Entity* entity = from; entity; entity = entity->m_Parent)
            if (T* found = entity->GetComponent<T>())
                return found;
        return nullptr;
    }
    std::size_t GetComponentCount() const { return m_Components.size(); }
    Component* GetComponentAt(std::size_t _Index) const { return m_Components[_Index].get(); }

    // Queues this entity and its descendants for removal at the end of the frame.
    void Destroy();
    bool IsDestroyQueued() const { return m_DestroyQueued; }

private:
    friend class Scene;

    Entity(Scene& _Scene, std::string _Name) : m_Scene(&_Scene), m_Name(std::move(_Name)) {}

    // Below an active entity only each child's own flag is left to check.
    template <class T> T* FindInTree(bool _IncludeInactive) const
    {
        if (T* own = GetComponent<T>())
            return own;
        for (const auto& child : m_Children)
            if (_IncludeInactive || child->m_ActiveSelf)
                if (T* found = child->FindInTree<T>(_IncludeInactive))
                    return found;
        return nullptr;
    }
    template <class T> void CollectInChildren(std::vector<T*>& _Out, bool _IncludeInactive) const
    {
        if (!_IncludeInactive && !IsActiveInHierarchy())
            return;
        CollectInTree(_Out, _IncludeInactive);
    }
    // Below an active entity only each child's own flag is left to check.
    template <class T> void CollectInTree(std::vector<T*>& _Out, bool _IncludeInactive) const
    {
        GetComponents(_Out);
        for (const auto& child : m_Children)
            if (_IncludeInactive || child->m_ActiveSelf)
                child->CollectInTree(_Out, _IncludeInactive);
    }
    std::unique_ptr<Entity> DetachFromParent();
    // Works out the kept activity from the own flag and the parent's, and passes a change down; a child
    // whose answer does not change has nothing to change below it either.
    void RefreshActiveInHierarchy();

    // The world transform is worked out on demand and kept until this entity's local transform or an
    // ancestor's changes. A changed entity's descendants are all marked, so an entity already marked has
    // nothing left to mark below it.
    void MarkWorldChanged()
    {
        if (!m_WorldDirty)
            MarkTreeWorldChanged();
    }
    void MarkTreeWorldChanged();
    void UpdateWorld() const
    {
        if (m_WorldDirty)
            ComputeWorld();
    }
    void ComputeWorld() const;

    Scene* m_Scene;
    std::string m_Name;
    std::string m_Tag = "Untagged";
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_DestroyQueued = false;
    Vec3 m_LocalPosition{0.f, 0.f, 0.f};
    Quat m_LocalRotation{1.f, 0.f, 0.f, 0.f};
    Vec3 m_LocalScale{1.f, 1.f, 1.f};
    Entity* m_Parent = nullptr;
    std::vector<std::unique_ptr<Entity>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;

    mutable bool m_WorldDirty = true;
    mutable bool m_WorldToLocalDirty = true;
    unsigned m_WorldVersion = 0;
    mutable Mat4 m_LocalToWorld{1.f};
    mutable Mat4 m_WorldToLocal{1.f};
    mutable Quat m_WorldRotation{1.f, 0.f, 0.f, 0.f};
    mutable Vec3 m_LossyScale{1.f, 1.f, 1.f};
};

inline bool Component::IsActiveAndEnabled() const
{
    return m_Enabled && m_Entity->IsActiveInHierarchy();
}

} // namespace engine
