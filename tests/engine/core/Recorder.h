#pragma once

// A component that writes "<name>.<Callback>" to a shared log for every call-back the engine makes, so
// that tests assert the order of a frame instead of assuming it. A hook, run after each entry, lets a
// test act at a chosen point of the frame (destroy something in Update, start a routine in Start...).

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bagcheck_test
{

using CallLog = std::vector<std::string>;

class Recorder : public engine::Component
{
public:
    using Hook = std::function<void(Recorder&, std::string_view _Callback)>;

    Recorder(CallLog& _Log, std::string _Name, Hook _Hook = {})
        : m_Log(&_Log), m_Name(std::move(_Name)), m_Hook(std::move(_Hook))
    {
    }

    const std::string& GetName() const { return m_Name; }
    CallLog& GetLog() const { return *m_Log; }
    // Replaces the hook; safe from inside the hook itself.
    void SetHook(Hook _Hook) { m_Hook = std::move(_Hook); }
    // An extra entry "<name>.<what>", for what a hook observed.
    void Note(std::string_view _What) { m_Log->push_back(m_Name + "." + std::string(_What)); }

    void Awake() override { Record("Awake"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnTriggerEnter(engine::Collider&) override { Record("OnTriggerEnter"); }
    void OnTriggerExit(engine::Collider&) override { Record("OnTriggerExit"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationQuit() override { Record("OnApplicationQuit"); }

    // Filled by tests that check references are set before the creation call-backs.
    engine::Handle<Recorder> m_Other;

private:
    void Record(std::string_view _Callback)
    {
        Note(_Callback);
        if (m_Hook)
        {
            const Hook hook = m_Hook; // the hook may replace itself
            hook(*this, _Callback);
        }
    }

    CallLog* m_Log;
    std::string m_Name;
    Hook m_Hook;
};

// A new entity named _Name (under _Parent) holding a recorder of the same name.
inline Recorder& AddRecorder(engine::Scene& _Scene, CallLog& _Log, const std::string& _Name,
                             engine::Entity* _Parent = nullptr, Recorder::Hook _Hook = {})
{
    return _Scene.CreateEntity(_Name, _Parent).AddComponent<Recorder>(_Log, _Name, std::move(_Hook));
}

// Runs one frame and returns what was logged during it (the log itself keeps everything).
inline CallLog TickAndTake(engine::Scene& _Scene, CallLog& _Log, float _Dt)
{
    const std::size_t from = _Log.size();
    _Scene.Tick(_Dt);
    return CallLog(_Log.begin() + static_cast<std::ptrdiff_t>(from), _Log.end());
}

// What was logged since _From.
inline CallLog Since(const CallLog& _Log, std::size_t _From)
{
    return CallLog(_Log.begin() + static_cast<std::ptrdiff_t>(_From), _Log.end());
}

// The entries of one call-back ("OnDestroy"), in order.
inline CallLog Only(const CallLog& _Log, std::string_view _Callback)
{
    const std::string suffix = "." + std::string(_Callback);
    CallLog kept;
    for (const std::string& entry : _Log)
        if (entry.size() > suffix.size() &&
            entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0)
            kept.push_back(entry);
    return kept;
}

} // namespace bagcheck_test
