#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine
{

using SubscriptionId = std::uint64_t;

// A class-wide list of call-backs, raised in order of subscription. Two ways to leave, one per kind of
// subscriber: a call-back bound to an owner (a component or entity) leaves by itself the moment the
// scene starts destroying the owner, before its OnDestroy runs, so nothing raised later in the same
// destruction pass (by the other OnDestroy calls) reaches it; owners never unsubscribe by hand. A free
// call-back (a subscriber that is not a scene object, such as the audio or the colour names) leaves by hand
// with Unsubscribe(id). Leaving (or joining) during a raise is safe: removed call-backs are skipped at once,
// call-backs added during a raise wait for the next one.
template <class... Args> class Event
{
public:
    using Callback = std::function<void(Args...)>;

    SubscriptionId Subscribe(Callback _Callback) { return Add(nullptr, std::move(_Callback)); }
    SubscriptionId Subscribe(const Object* _Owner, Callback _Callback)
    {
        return Add(_Owner, std::move(_Callback));
    }

    void Unsubscribe(SubscriptionId _Id)
    {
        for (Entry& entry : m_Entries)
            if (entry.m_Id == _Id)
                entry.m_Removed = true;
        Compact();
    }

    // Removes every call-back the owner subscribed, for an owner that subscribes again; destruction
    // needs no call.
    void Unsubscribe(const Object* _Owner)
    {
        for (Entry& entry : m_Entries)
            if (entry.m_Owner && *entry.m_Owner == _Owner)
                entry.m_Removed = true;
        Compact();
    }

    bool HasSubscribers() const
    {
        for (const Entry& entry : m_Entries)
            if (entry.IsLive())
                return true;
        return false;
    }

    void Raise(Args... _Args)
    {
        ++m_RaiseDepth;
        const std::size_t count = m_Entries.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (!m_Entries[i].IsLive())
                continue;
            Callback callback = m_Entries[i].m_Callback; // the list may grow during the call
            callback(_Args...);
        }
        --m_RaiseDepth;
        Compact();
    }

    void Clear()
    {
        for (Entry& entry : m_Entries)
            entry.m_Removed = true;
        Compact();
    }

private:
    struct Entry
    {
        SubscriptionId m_Id;
        std::shared_ptr<Object*> m_Owner; // empty for free subscribers
        Callback m_Callback;
        bool m_Removed = false;

        bool IsLive() const { return !m_Removed && (!m_Owner || *m_Owner); }
    };

    SubscriptionId Add(const Object* _Owner, Callback _Callback)
    {
        const SubscriptionId id = ++m_NextId;
        m_Entries.push_back({id, _Owner ? _Owner->ListenerCell() : nullptr, std::move(_Callback)});
        return id;
    }

    void Compact()
    {
        if (m_RaiseDepth > 0)
            return;
        std::erase_if(m_Entries, [](const Entry& _Entry) { return !_Entry.IsLive(); });
    }

    std::vector<Entry> m_Entries;
    SubscriptionId m_NextId = 0;
    int m_RaiseDepth = 0;
};

} // namespace engine
