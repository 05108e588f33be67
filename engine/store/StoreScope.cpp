/*
 * Opens a scope on construction and ends it on destruction, so the store must outlive it.
 */
#include "engine/store/StoreScope.h"

#include "engine/store/IKeyValueStore.h"

namespace engine
{

StoreScope::StoreScope(IKeyValueStore* _Store) : m_Store(_Store)
{
    if (m_Store)
        m_Store->BeginScope();
}

StoreScope::~StoreScope()
{
    if (m_Store)
        m_Store->EndScope();
}

} // namespace engine
