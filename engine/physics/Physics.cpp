#include "engine/physics/Physics.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine
{

namespace
{
bool IsLive(const Collider* _Collider)
{
    return _Collider && _Collider->IsActiveAndEnabled();
}

// The body that a collider moves with, if any.
const Rigidbody* BodyOf(const Collider& _Collider)
{
    return _Collider.GetEntity().GetComponentInParent<Rigidbody>();
}
} // namespace

void Physics::Add(Collider& _Collider)
{
    m_Colliders.emplace_back(&_Collider);
}

void Physics::Add(Rigidbody& _Body)
{
    m_Bodies.emplace_back(&_Body);
}

void Physics::Remove(Collider& _Collider)
{
    std::erase_if(m_Colliders,
                  [&_Collider](const Handle<Collider>& _Each) { return _Each.Get() == &_Collider; });
    std::erase_if(m_Contacts, [&_Collider](const Contact& _Each)
                  { return _Each.m_First.Get() == &_Collider || _Each.m_Second.Get() == &_Collider; });
}

void Physics::Remove(Rigidbody& _Body)
{
    std::erase_if(m_Bodies, [&_Body](const Handle<Rigidbody>& _Each) { return _Each.Get() == &_Body; });
}

void Physics::Clear()
{
    m_Colliders.clear();
    m_Bodies.clear();
    m_Contacts.clear();
}

void Physics::Compact()
{
    std::erase_if(m_Colliders, [](const Handle<Collider>& _Each) { return !_Each; });
    std::erase_if(m_Bodies, [](const Handle<Rigidbody>& _Each) { return !_Each; });
}

bool Physics::HitsSolid(const Entity& _Body, const std::vector<Collider*>& _Own) const
{
    for (const Handle<Collider>& handle : m_Colliders)
    {
        const Collider* solid = handle.Get();
        if (!IsLive(solid) || solid->m_IsTrigger || &solid->GetEntity() == &_Body ||
            solid->GetEntity().IsChildOf(&_Body))
            continue;
        for (const Collider* own : _Own)
            if (!own->m_IsTrigger && own->Overlaps(*solid))
                return true;
    }
    return false;
}

void Physics::Move(Rigidbody& _Body, float _Dt)
{
    const Vec3 delta = _Body.m_Velocity * _Dt;
    if (delta == Vec3(0.f))
        return;
    Entity& entity = _Body.GetEntity();
    const std::vector<Collider*> own = entity.GetComponentsInChildren<Collider>();
    // One axis at a time, so that a body blocked on one axis slides along the other.
    for (int axis : {0, 2, 1})
    {
        if (delta[axis] == 0.f)
            continue;
        const Vec3 before = entity.GetPosition();
        Vec3 after = before;
        after[axis] += delta[axis];
        entity.SetPosition(after);
        if (HitsSolid(entity, own))
            entity.SetPosition(before);
    }
}

void Physics::FindContacts(std::vector<Contact>& _Out) const
{
    // Each collider's body is looked up once, not once per pair: the pair test is quadratic.
    struct Live
    {
        Collider* m_Collider;
        const Rigidbody* m_Body;
    };
    std::vector<Live> live;
    live.reserve(m_Colliders.size());
    for (const Handle<Collider>& handle : m_Colliders)
        if (Collider* collider = handle.Get(); IsLive(collider))
            live.push_back({collider, BodyOf(*collider)});
    for (const Live& first : live)
    {
        if (!first.m_Body)
            continue;
        for (const Live& second : live)
        {
            if (second.m_Collider == first.m_Collider || second.m_Body == first.m_Body)
                continue;
            if (!first.m_Collider->m_IsTrigger && !second.m_Collider->m_IsTrigger)
                continue;
            // Two bodies meet from both sides: keep the pair once.
            if (second.m_Body && second.m_Collider < first.m_Collider)
                continue;
            if (first.m_Collider->Overlaps(*second.m_Collider))
                _Out.push_back({Handle<Collider>(first.m_Collider), Handle<Collider>(second.m_Collider)});
        }
    }
}

bool Physics::Contains(const std::vector<Contact>& _Contacts, const Collider* _A, const Collider* _B)
{
    return std::any_of(_Contacts.begin(), _Contacts.end(),
                       [_A, _B](const Contact& _Each)
                       {
                           return (_Each.m_First.Get() == _A && _Each.m_Second.Get() == _B) ||
                                  (_Each.m_First.Get() == _B && _Each.m_Second.Get() == _A);
                       });
}

void Physics::Notify(Collider& _First, Collider& _Second, bool _Enter)
{
    const Handle<Collider> first(&_First);
    const Handle<Collider> second(&_Second);
    for (const auto& [self, other] : {std::pair{first, second}, std::pair{second, first}})
    {
        if (!self || !other)
            return;
        Entity& entity = self->GetEntity();
        for (std::size_t i = 0; i < entity.GetComponentCount() && other; ++i)
        {
            Component* component = entity.GetComponentAt(i);
            if (!component->IsActiveAndEnabled())
                continue;
            if (_Enter)
                component->OnTriggerEnter(*other.Get());
            else
                component->OnTriggerExit(*other.Get());
        }
    }
}

void Physics::Step(float _Dt)
{
    Compact();
    for (const Handle<Rigidbody>& handle : std::vector<Handle<Rigidbody>>(m_Bodies))
        if (Rigidbody* body = handle.Get(); body && body->IsActiveAndEnabled())
            Move(*body, _Dt);

    std::vector<Contact> current;
    FindContacts(current);
    const std::vector<Contact> previous = std::move(m_Contacts);
    m_Contacts = current;
    for (const Contact& contact : previous)
    {
        Collider* first = contact.m_First.Get();
        Collider* second = contact.m_Second.Get();
        // Gone or switched off: it leaves without an exit.
        if (IsLive(first) && IsLive(second) && !Contains(current, first, second))
            Notify(*first, *second, false);
    }
    for (const Contact& contact : current)
        if (Collider* first = contact.m_First.Get();
            first && !Contains(previous, first, contact.m_Second.Get()))
            if (Collider* second = contact.m_Second.Get())
                Notify(*first, *second, true);
}

} // namespace engine
