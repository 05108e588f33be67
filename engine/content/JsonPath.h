#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine
{

// Where a value sits in a JSON document ("/entities/0/components/1/m_Speed"), spelled out only when an
// error names it: loading walks thousands of fields and reports at most one. Each step lives on the
// stack of the code that walks down and points at the step above it, which must outlive it; keys are
// not copied either.
class JsonPath
{
public:
    // The document itself (empty), or a place given as text.
    explicit JsonPath(std::string_view _Text = {}) : m_Text(_Text) {}
    // A key of the object at _Parent.
    JsonPath(const JsonPath& _Parent, std::string_view _Key) : m_Parent(&_Parent), m_Text(_Key), m_IsKey(true)
    {
    }
    // An element of the list at _Parent.
    JsonPath(const JsonPath& _Parent, std::size_t _Index)
        : m_Parent(&_Parent), m_Index(_Index), m_IsIndex(true)
    {
    }

    std::string ToString() const;

private:
    friend class JsonReader; // its frames move in memory, and it points them at each other again

    const JsonPath* m_Parent = nullptr;
    std::string_view m_Text; // a key, or text put as it is after the parent (the whole of a first step)
    std::size_t m_Index = 0;
    bool m_IsKey = false;
    bool m_IsIndex = false;
};

} // namespace engine
