/*
 * Reads timed pointer and key events, one JSON object a line, and feeds them into Input as time
 * passes. Parse, AddPointer and AddKey all go through Insert, which keeps the events not yet fed
 * in time order. Apply walks that order with m_Next, the index of the first event still to feed,
 * so no event is fed twice.
 */
#include "engine/input/InputScript.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace engine
{

namespace
{

bool ReadPointerKind(const std::string& _Name, InputScript::Kind& _Kind)
{
    if (_Name == "down")
        _Kind = InputScript::Kind::POINTER_DOWN;
    else if (_Name == "move")
        _Kind = InputScript::Kind::POINTER_MOVE;
    else if (_Name == "up")
        _Kind = InputScript::Kind::POINTER_UP;
    else
        return false;
    return true;
}

bool ReadKey(const std::string& _Name, Key& _Key)
{
    if (_Name == "Space")
        _Key = Key::SPACE;
    else if (_Name == "U")
        _Key = Key::U;
    else
        return false;
    return true;
}

} // namespace

void InputScript::AddPointer(double _Time, Kind _Kind, Vec2 _Position)
{
    Event event;
    event.m_Time = _Time;
    event.m_Kind = _Kind;
    event.m_Position = _Position;
    Insert(event);
}

void InputScript::AddKey(double _Time, Key _Key)
{
    Event event;
    event.m_Time = _Time;
    event.m_Kind = Kind::KEY;
    event.m_Key = _Key;
    Insert(event);
}

// Searches only from m_Next on, since an insert before it would shift the list and make Apply feed
// an old event again. With events at 1, 2 and 5 and the first two fed, one added at 0.5 lands at
// index 2 and goes out first at the next Apply.
void InputScript::Insert(const Event& _Event)
{
    // After every event at the same time, so same-time events replay in the order they were added.
    const auto at = std::upper_bound(m_Events.begin() + static_cast<std::ptrdiff_t>(m_Next), m_Events.end(),
                                     _Event.m_Time,
                                     [](double _Time, const Event& _Each) { return _Time < _Each.m_Time; });
    m_Events.insert(at, _Event);
}

bool InputScript::ParseLine(const std::string& _Line, Event& _Event, std::string& _Error)
{
    // With exceptions turned off, malformed JSON comes back as a discarded value and is reported
    // like the other errors.
    const nlohmann::json object = nlohmann::json::parse(_Line, nullptr, false);
    if (object.is_discarded() || !object.is_object())
    {
        _Error = "expected one JSON object";
        return false;
    }
    const auto time = object.find("t");
    if (time == object.end() || !time->is_number() || time->get<double>() < 0.0)
    {
        _Error = "expected \"t\": a time in seconds, not negative";
        return false;
    }
    _Event.m_Time = time->get<double>();
    const auto pointer = object.find("pointer");
    const auto key = object.find("key");
    // Equal means both are present or both are missing; either way the line does not name a single
    // kind of event.
    if ((pointer == object.end()) == (key == object.end()))
    {
        _Error = "expected either \"pointer\" or \"key\"";
        return false;
    }
    if (key != object.end())
    {
        _Event.m_Kind = Kind::KEY;
        if (!key->is_string() || !ReadKey(key->get<std::string>(), _Event.m_Key))
        {
            _Error = "expected \"key\": \"Space\" or \"U\"";
            return false;
        }
        return true;
    }
    if (!pointer->is_string() || !ReadPointerKind(pointer->get<std::string>(), _Event.m_Kind))
    {
        _Error = "expected \"pointer\": \"down\", \"move\" or \"up\"";
        return false;
    }
    const auto x = object.find("x");
    const auto y = object.find("y");
    if (x == object.end() || y == object.end() || !x->is_number() || !y->is_number())
    {
        _Error = "expected \"x\" and \"y\": the pointer's position in pixels";
        return false;
    }
    _Event.m_Position = Vec2(x->get<float>(), y->get<float>());
    return true;
}

bool InputScript::Parse(const std::string& _Text, std::string& _Error)
{
    // Events are collected here and inserted only once every line has parsed, so a bad last line
    // leaves the timeline untouched.
    std::vector<Event> parsed;
    std::istringstream lines(_Text);
    std::string line;
    // Blank lines are counted too, so the number in an error matches the line in the text.
    for (int number = 1; std::getline(lines, line); ++number)
    {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        Event event;
        std::string what;
        if (!ParseLine(line, event, what))
        {
            _Error = "line " + std::to_string(number) + ": " + what;
            return false;
        }
        parsed.push_back(event);
    }
    for (const Event& each : parsed)
        Insert(each);
    return true;
}

void InputScript::Apply(Input& _Input, double _Time)
{
    // Events due in one call merge in Input until it is sampled: a down and an up both show, but
    // only the last pointer position remains. m_Next does not move back, so a smaller _Time
    // replays nothing.
    for (; m_Next < m_Events.size() && m_Events[m_Next].m_Time <= _Time; ++m_Next)
    {
        const Event& event = m_Events[m_Next];
        switch (event.m_Kind)
        {
        case Kind::POINTER_DOWN:
            _Input.PressPrimary(event.m_Position);
            break;
        case Kind::POINTER_MOVE:
            _Input.MovePointer(event.m_Position);
            break;
        case Kind::POINTER_UP:
            _Input.ReleasePrimary(event.m_Position);
            break;
        case Kind::KEY:
            _Input.PressKey(event.m_Key);
            break;
        }
    }
}

} // namespace engine
