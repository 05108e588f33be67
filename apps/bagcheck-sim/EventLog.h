#pragma once

#include "engine/core/Event.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Scene;
}

class ObservedStore;

// The run's event log: one JSON object per event, with the frame number and game time. It listens to
// the game's class-wide events, to every write of the progress store, and reads the scene once a day
// has been built. Gold changes take their cause from the write before them: a zone's "GoldSpent_" key
// is an airport payment, an upgrade's key a purchase, anything else an earning.
class EventLog
{
public:
    using Listener = std::function<void(const nlohmann::json&)>;

    EventLog(engine::Scene& _Scene, ObservedStore& _Store, std::set<std::string> _UpgradeKeys);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Also writes every event to this file, one a line; false (with the reason) when it cannot.
    bool OpenFile(const std::string& _Path, std::string& _Error);
    void AddListener(Listener _Listener) { m_Listeners.push_back(std::move(_Listener)); }
    // Call after every frame: the day's events once it is built, and a purchase whose price never came.
    void AfterFrame();
    long GetCount() const { return m_Count; }

    static const char* ResultName(int _Result);
    // The balance the game holds for a stored one: clamped into [0, 2^31 - 1] (text reads as 0).
    static long long HeldBalance(long long _Stored);

private:
    void Emit(const char* _Kind, nlohmann::json _Fields);
    void OnStoreWrite(std::string_view _Key, const std::string& _Value, const std::string& _Previous,
                      bool _Existed, bool _IsInt);
    void OnGold(const std::string& _Value, const std::string& _Previous, bool _Existed);
    void EmitDay();
    void FlushPurchase();

    engine::Scene& m_Scene;
    ObservedStore& m_Store;
    std::set<std::string> m_UpgradeKeys;
    std::vector<Listener> m_Listeners;
    std::ofstream m_File;
    long m_Count = 0;

    engine::SubscriptionId m_PhaseSubscription = 0;
    engine::SubscriptionId m_VerdictSubscription = 0;
    engine::SubscriptionId m_TutoSubscription = 0;
    bool m_DayPending = false;

    // The last write before a "Gold" write in the same frame, for the gold change's cause.
    std::string m_LastKey;
    long m_LastKeyFrame = -1;
    // A purchase waits for its "Gold" write to learn its price.
    bool m_PurchasePending = false;
    nlohmann::json m_Purchase;
};
