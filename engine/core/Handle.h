#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace engine
{

// A weak reference to an entity or component: reads as none once its object is destroyed. This is the
// only kind of reference kept across frames.
template <class T> class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* _Object)
    {
        if (_Object)
        {
            m_Cell = static_cast<const Object*>(_Object)->SelfCell();
            m_Offset = _Object;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& _Other) : Handle(static_cast<T*>(_Other.Get()))
    {
    }

    T* Get() const { return (m_Cell && *m_Cell) ? m_Offset : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& _Other) const { return Get() == _Other.Get(); }
    bool operator==(const T* _Other) const { return Get() == _Other; }
    void Reset() { *this = Handle(); }

private:
    std::shared_ptr<Object*> m_Cell;
    T* m_Offset = nullptr; // the T address, valid only while the cell still holds the object
};

} // namespace engine
