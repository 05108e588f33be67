#pragma once

#include "engine/core/Handle.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/Bounds.h"

#include <cstddef>
#include <vector>

namespace engine
{

class Collider;
class Rigidbody;
class Entity;
class Scene;

// The physics of one scene: kinematic bodies moved by velocity with sliding along solids, and trigger
// contacts found once per fixed step. Enter and exit call-backs go to every component of both entities.
// Like the engines players know, a volume that is deactivated or destroyed leaves without an exit.
class Physics
{
public:
    explicit Physics(const Scene& _Scene) : m_Scene(_Scene) {}

    void Add(Collider& _Collider);
    void Remove(Collider& _Collider);
    void Add(Rigidbody& _Body);
    void Remove(Rigidbody& _Body);

    // A collider's centre, shape or kind changed: it is looked at again at the next step.
    void OnShapeChanged(const Collider& _Collider);

    void Step(float _Dt);
    void Clear();
    std::size_t GetContactCount() const { return m_Contacts.size(); }

private:
    struct Contact
    {
        Handle<Collider> m_First;
        Handle<Collider> m_Second;
    };
    // A collider and what the steps worked out about it, kept while it still holds: whether its entity is
    // active and which body it moves with (until the scene's tree changes), and its world box (until its
    // entity moves or its shape changes). The box is padded so that it never turns away a pair that the
    // exact test would take.
    struct Volume
    {
        Handle<Collider> m_Handle;
        Collider* m_Collider = nullptr; // these two while the live lists hold
        const Entity* m_Entity = nullptr;
        unsigned long long m_TreeVersion = 0; // 0: not read yet (versions start at 1)
        bool m_ActiveInHierarchy = false;
        const Rigidbody* m_Body = nullptr; // compared, never followed
        bool m_Measured = false;
        unsigned m_WorldVersion = 0;
        bool m_IsTrigger = false;
        Bounds m_Box;
    };

    // A body and its own solids, kept while no change touched a collider (its own are those below it).
    struct Body
    {
        Handle<Rigidbody> m_Handle;
        std::vector<Collider*> m_Colliders;
        unsigned long long m_CollidersVersion = 0;
    };

    void GatherLive();
    // Whether the live lists of the last step still hold: no collider came, went, changed kind or was
    // switched, and no change touched a collider or a body.
    bool IsLiveKnown() const;
    static void Refresh(Volume& _Volume);
    // Measured again if its entity moved; between two measures only transforms and announced shapes change.
    static void RefreshMoved(Volume& _Volume);
    void Move(Body& _Body, float _Dt);
    bool HitsSolid(const Entity& _Body);
    void FindContacts(std::vector<Contact>& _Out);
    static bool Contains(const std::vector<Contact>& _Contacts, const Collider* _A, const Collider* _B);
    static void Notify(Collider& _First, Collider& _Second, bool _Enter);
    void Compact();

    // The versions of the scene's colliders and bodies: while they stay, no collider or body came or
    // went, and none changed activity or place in the tree.
    unsigned long long GetTreeVersion() const;

    const Scene& m_Scene;
    std::vector<Volume> m_Colliders; // in the order they were added
    std::vector<Body> m_Bodies;
    unsigned long long m_CompactedAt = 0;
    bool m_LiveKnown = false;
    unsigned long long m_LiveTreeVersion = 0;
    unsigned long long m_LiveEnableChanges = 0;
    std::vector<Contact> m_Contacts;

    // Kept from one step to the next while they hold (IsLiveKnown). From the start of the moves to the
    // end of the contact search no game code runs, so which colliders are live and whose they are
    // cannot change; only where they are.
    std::vector<Volume*> m_Live;
    std::vector<Volume*> m_Solids;
    std::vector<Collider*> m_Own;
    std::vector<Bounds> m_OwnBoxes;
    std::vector<Contact> m_Previous;
    std::vector<Contact> m_Current;
};

} // namespace engine
