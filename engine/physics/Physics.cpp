#include "engine/physics/Physics.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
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

// Well above the rounding of the exact shape tests, relative to how far from the origin a box lies.
constexpr float c_BoxMargin = 1e-5f;

// The box widened so that a pair the exact test takes is never apart.
Bounds Padded(const Bounds& _Box)
{
    const Vec3 reach = glm::max(glm::abs(_Box.m_Min), glm::abs(_Box.m_Max));
    const float margin = c_BoxMargin * (1.f + std::max({reach.x, reach.y, reach.z}));
    return {_Box.m_Min - margin, _Box.m_Max + margin};
}
} // namespace

void Physics::Add(Collider& _Collider)
{
    Volume volume;
    volume.m_Handle = Handle<Collider>(&_Collider);
    m_Colliders.push_back(volume);
    m_LiveKnown = false;
}

void Physics::Add(Rigidbody& _Body)
{
    m_Bodies.push_back({Handle<Rigidbody>(&_Body), {}, 0});
}

void Physics::Remove(Collider& _Collider)
{
    std::erase_if(m_Colliders,
                  [&_Collider](const Volume& _Each) { return _Each.m_Handle.Get() == &_Collider; });
    m_LiveKnown = false;
    std::erase_if(m_Contacts, [&_Collider](const Contact& _Each)
                  { return _Each.m_First.Get() == &_Collider || _Each.m_Second.Get() == &_Collider; });
}

void Physics::Remove(Rigidbody& _Body)
{
    std::erase_if(m_Bodies, [&_Body](const Body& _Each) { return _Each.m_Handle.Get() == &_Body; });
}

void Physics::OnShapeChanged(const Collider& _Collider)
{
    for (Volume& volume : m_Colliders)
        if (volume.m_Handle.Get() == &_Collider)
            volume.m_Measured = false;
    m_LiveKnown = false;
}

void Physics::Clear()
{
    m_Colliders.clear();
    m_Bodies.clear();
    m_Contacts.clear();
    m_LiveKnown = false;
}

void Physics::Compact()
{
    // Nothing is freed without a change that touches its type first.
    const unsigned long long version = GetTreeVersion();
    if (version == m_CompactedAt)
        return;
    m_CompactedAt = version;
    if (std::erase_if(m_Colliders, [](const Volume& _Each) { return !_Each.m_Handle; }) > 0)
        m_LiveKnown = false;
    std::erase_if(m_Bodies, [](const Body& _Each) { return !_Each.m_Handle; });
}

bool Physics::IsLiveKnown() const
{
    return m_LiveKnown && m_LiveTreeVersion == GetTreeVersion() &&
           m_LiveEnableChanges == m_Scene.GetEnableChanges();
}

unsigned long long Physics::GetTreeVersion() const
{
    return m_Scene.GetTypesVersion<Collider, Rigidbody>();
}

void Physics::Refresh(Volume& _Volume)
{
    _Volume.m_Box = Padded(_Volume.m_Collider->GetBounds());
    // Read after the box: working it out brings the entity's world transform up to date.
    _Volume.m_WorldVersion = _Volume.m_Collider->GetEntity().GetWorldVersion();
    _Volume.m_Measured = true;
}

void Physics::RefreshMoved(Volume& _Volume)
{
    if (_Volume.m_Entity->GetWorldVersion() != _Volume.m_WorldVersion)
        Refresh(_Volume);
}

void Physics::GatherLive()
{
    if (IsLiveKnown())
        return;
    m_Live.clear();
    m_Solids.clear();
    // A collider's activity and body change only with a change that touches a collider or a body.
    const unsigned long long version = GetTreeVersion();
    m_LiveKnown = true;
    m_LiveTreeVersion = version;
    m_LiveEnableChanges = m_Scene.GetEnableChanges();
    for (Volume& volume : m_Colliders)
    {
        Collider* collider = volume.m_Handle.Get();
        if (volume.m_TreeVersion != version)
        {
            volume.m_ActiveInHierarchy = collider->GetEntity().IsActiveInHierarchy();
            volume.m_Body = BodyOf(*collider);
            volume.m_TreeVersion = version;
        }
        if (!volume.m_ActiveInHierarchy || !collider->IsEnabled())
            continue;
        volume.m_Collider = collider;
        volume.m_Entity = &collider->GetEntity();
        // Moves are caught where the boxes are used, shape changes are announced: only a new or
        // reshaped volume is measured here.
        if (!volume.m_Measured)
            Refresh(volume);
        volume.m_IsTrigger = collider->IsTrigger();
        m_Live.push_back(&volume);
        if (!volume.m_IsTrigger)
            m_Solids.push_back(&volume);
    }
}

bool Physics::HitsSolid(const Entity& _Body)
{
    m_OwnBoxes.clear();
    for (const Collider* own : m_Own)
        m_OwnBoxes.push_back(Padded(own->GetBounds()));
    for (Volume* each : m_Solids)
    {
        Volume& solid = *each;
        // Bodies moved earlier in this step carry their solids along.
        RefreshMoved(solid);
        bool checkedOwner = false;
        for (std::size_t i = 0; i < m_Own.size(); ++i)
        {
            if (m_OwnBoxes[i].IsApartFrom(solid.m_Box))
                continue;
            if (!checkedOwner)
            {
                if (solid.m_Entity == &_Body || solid.m_Entity->IsChildOf(&_Body))
                    break;
                checkedOwner = true;
            }
            if (m_Own[i]->Overlaps(*solid.m_Collider))
                return true;
        }
    }
    return false;
}

void Physics::Move(Body& _Body, float _Dt)
{
    const Rigidbody& body = *_Body.m_Handle.Get();
    const Vec3 delta = body.m_Velocity * _Dt;
    if (delta == Vec3(0.f))
        return;
    Entity& entity = body.GetEntity();
    const unsigned long long version = m_Scene.GetTypeVersion<Collider>();
    if (_Body.m_CollidersVersion != version)
    {
        entity.GetComponentsInChildren(_Body.m_Colliders);
        _Body.m_CollidersVersion = version;
    }
    // Its solids stop it, switched off or not.
    m_Own.clear();
    for (Collider* own : _Body.m_Colliders)
        if (!own->IsTrigger())
            m_Own.push_back(own);
    // One axis at a time, so that a body blocked on one axis slides along the other.
    for (int axis : {0, 2, 1})
    {
        if (delta[axis] == 0.f)
            continue;
        const Vec3 before = entity.GetPosition();
        Vec3 after = before;
        after[axis] += delta[axis];
        entity.SetPosition(after);
        if (!m_Own.empty() && HitsSolid(entity))
            entity.SetPosition(before);
    }
}

void Physics::FindContacts(std::vector<Contact>& _Out)
{
    for (Volume* volume : m_Live)
        RefreshMoved(*volume);
    for (const Volume* firstLive : m_Live)
    {
        const Volume& first = *firstLive;
        if (!first.m_Body)
            continue;
        for (const Volume* secondLive : m_Live)
        {
            const Volume& second = *secondLive;
            // Tests on the records alone, the box first: most pairs end there without a look at the
            // colliders.
            if (second.m_Collider == first.m_Collider || second.m_Body == first.m_Body ||
                first.m_Box.IsApartFrom(second.m_Box))
                continue;
            if (!first.m_IsTrigger && !second.m_IsTrigger)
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
    GatherLive();
    for (Body& body : m_Bodies)
        if (const Rigidbody* each = body.m_Handle.Get(); each && each->IsActiveAndEnabled())
            Move(body, _Dt);
    FindContacts(m_Current);

    // The call-backs may add and remove colliders (and so edit m_Contacts): walk copies.
    m_Previous.swap(m_Contacts);
    m_Contacts = m_Current;
    for (const Contact& contact : m_Previous)
    {
        Collider* first = contact.m_First.Get();
        Collider* second = contact.m_Second.Get();
        // Gone or switched off: it leaves without an exit.
        if (IsLive(first) && IsLive(second) && !Contains(m_Current, first, second))
            Notify(*first, *second, false);
    }
    for (const Contact& contact : m_Current)
        if (Collider* first = contact.m_First.Get();
            first && !Contains(m_Previous, first, contact.m_Second.Get()))
            if (Collider* second = contact.m_Second.Get())
                Notify(*first, *second, true);
    m_Previous.clear();
    m_Current.clear();
}

} // namespace engine
