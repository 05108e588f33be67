#pragma once

#include "engine/input/Input.h"
#include "engine/math/MathTypes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine
{

// A timeline of input events replayed into Input, so whole days can be played without a person.
// Events are kept in time order; those at the same time keep the order they were added in.
class InputScript
{
public:
    enum class Kind
    {
        POINTER_DOWN,
        POINTER_MOVE,
        POINTER_UP,
        KEY
    };

    struct Event
    {
        double m_Time = 0.0;
        Kind m_Kind = Kind::POINTER_MOVE;
        Vec2 m_Position{0.f, 0.f};
        Key m_Key = Key::SPACE;
    };

    void AddPointer(double _Time, Kind _Kind, Vec2 _Position);
    void AddKey(double _Time, Key _Key);

    // One JSON object a line; blank lines are skipped. On a bad line nothing is added and _Error names
    // the line and what was expected.
    bool Parse(const std::string& _Text, std::string& _Error);

    // Feeds every event due by _Time that was not fed yet; call it before the scene samples the input.
    void Apply(Input& _Input, double _Time);

    const std::vector<Event>& GetEvents() const { return m_Events; }
    bool IsDone() const { return m_Next >= m_Events.size(); }

private:
    void Insert(const Event& _Event);
    static bool ParseLine(const std::string& _Line, Event& _Event, std::string& _Error);

    std::vector<Event> m_Events;
    std::size_t m_Next = 0;
};

} // namespace engine
