#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine
{

// An animation controller driven by named triggers, as data: the game fires triggers, the renderer
// turns the current state into procedural motion (walk bob, idle sway, a pulse).
class Animator : public Component
{
public:
    void Visit(FieldVisitor& _Visitor) override { _Visitor.Field("m_Controller", m_Controller); }

    void SetTrigger(const std::string& _Name);
    // The last trigger fired (the state the renderer shows), empty before the first.
    const std::string& GetState() const { return m_State; }
    // Game time when the current state began, for the renderer's timing.
    float GetStateTime() const { return m_StateTime; }
    // Every trigger fired, in order; kept short (the most recent ones) for long sessions.
    const std::vector<std::string>& GetHistory() const { return m_History; }
    int GetTriggerCount() const { return m_TriggerCount; }

    // Names the procedural motion set the renderer uses ("Passenger", "Station", ...).
    std::string m_Controller;

private:
    static constexpr std::size_t c_HistoryLength = 16;

    std::string m_State;
    float m_StateTime = 0.f;
    std::vector<std::string> m_History;
    int m_TriggerCount = 0;
};

} // namespace engine
