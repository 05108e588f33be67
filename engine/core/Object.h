#pragma once

#include <memory>

namespace engine
{

// Base of everything a weak handle can point at (entities and components). Each object owns a small
// shared cell holding its own address; the cell is emptied when the object is destroyed, so every
// handle taken earlier reads as none from then on. A second cell of the same kind stands for the
// object as an event subscriber: the scene empties it as soon as it starts destroying the object,
// while handles still reach it.
class Object
{
public:
    Object() : m_Self(std::make_shared<Object*>(this)) {}
    virtual ~Object()
    {
        StopListening();
        MarkDestroyed();
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Object*>& SelfCell() const { return m_Self; }
    bool IsDestroyed() const { return *m_Self == nullptr; }
    const std::shared_ptr<Object*>& ListenerCell() const { return m_Listener; }

protected:
    void MarkDestroyed() { *m_Self = nullptr; }
    void StopListening() { *m_Listener = nullptr; }

private:
    std::shared_ptr<Object*> m_Self;
    std::shared_ptr<Object*> m_Listener = std::make_shared<Object*>(this);
};

} // namespace engine
