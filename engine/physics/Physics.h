#pragma once

#include "engine/core/Handle.h"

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

    void Move(Rigidbody& _Body, float _Dt);
    bool HitsSolid(const Entity& _Body, const std::vector<Collider*>& _Own) const;
    void FindContacts(std::vector<Contact>& _Out) const;
    static bool Contains(const std::vector<Contact>& _Contacts, const Collider* _A, const Collider* _B);
    static void Notify(Collider& _First, Collider& _Second, bool _Enter);
    void Compact();

    std::vector<Handle<Collider>> m_Colliders;
    std::vector<Handle<Rigidbody>> m_Bodies;
    std::vector<Contact> m_Contacts;
};

} // namespace engine
