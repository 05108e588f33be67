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

// The physics of one scene: kinematic bodies moved by velocity with sliding along solids, and trigger
// contacts found once per fixed step. Enter and exit call-backs go to every component of both entities.
// Like the engines players know, a volume that is deactivated or destroyed leaves without an exit.
class Physics
{
public:
    void Add(Collider& _Collider);
    void Remove(Collider& _Collider);
    void Add(Rigidbody& _Body);
    void Remove(Rigidbody& _Body);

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
        Collider* m_Collider = nullptr; // these two during a step only
        const Entity* m_Entity = nullptr;
        bool m_TreeRead = false;
        unsigned long long m_TreeGeneration = 0;
        bool m_ActiveInHierarchy = false;
        const Rigidbody* m_Body = nullptr; // compared, never followed
        bool m_Measured = false;
        unsigned m_WorldVersion = 0;
        Vec3 m_Center{0.f};
        Vec3 m_ShapeSize{0.f};
        Bounds m_Box;
    };

    void GatherLive();
    static void Refresh(Volume& _Volume);
    // Within a step only the entities' transforms can have changed.
    static void RefreshMoved(Volume& _Volume);
    void Move(Rigidbody& _Body, float _Dt);
    bool HitsSolid(const Entity& _Body);
    void FindContacts(std::vector<Contact>& _Out);
    static bool Contains(const std::vector<Contact>& _Contacts, const Collider* _A, const Collider* _B);
    static void Notify(Collider& _First, Collider& _Second, bool _Enter);
    void Compact();

    std::vector<Volume> m_Colliders; // in the order they were added
    std::vector<Handle<Rigidbody>> m_Bodies;
    std::vector<Contact> m_Contacts;

    // Kept between steps only for their storage. From the start of the moves to the end of the contact
    // search no game code runs, so which colliders are live and whose they are cannot change; only
    // where they are.
    std::vector<Volume*> m_Live;
    std::vector<Volume*> m_Solids;
    std::vector<Collider*> m_Own;
    std::vector<Bounds> m_OwnBoxes;
    std::vector<Contact> m_Previous;
    std::vector<Contact> m_Current;
};

} // namespace engine
