#pragma once

namespace engine
{

class IKeyValueStore;

// Keeps a scope of the store open for its own lifetime, so that the writes of one player action are
// committed once, together. A null store is allowed: nothing is then written anyway.
class StoreScope
{
public:
    explicit StoreScope(IKeyValueStore* _Store);
    ~StoreScope();
    StoreScope(const StoreScope&) = delete;
    StoreScope& operator=(const StoreScope&) = delete;

private:
    IKeyValueStore* m_Store;
};

} // namespace engine
