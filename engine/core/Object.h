#pragma once

#include <memory>

namespace engine
{

// Base of everything a weak handle can point at (entities and components). Each object owns a small
// shared cell holding its own address; the cell is emptied when the object is destroyed, so every
// handle taken earlier reads as none from then on.
class Object
{
public:
    Object() : m_Self(std::make_shared<Object*>(this)) {}
    virtual ~Object() { MarkDestroyed(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Object*>& SelfCell() const { return m_Self; }
    bool IsDestroyed() const { return *m_Self == nullptr; }

protected:
    void MarkDestroyed() { *m_Self = nullptr; }

private:
    std::shared_ptr<Object*> m_Self;
};

} // namespace engine
