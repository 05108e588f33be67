/*
 * Turns the game's events and the writes of the progress store into one stream of JSON events. All
 * of them leave through Emit, which stamps them with frame and time, writes them to the file if
 * one is open and hands them to the listeners. Two things are held back: a day until it has been
 * built, and a purchase until a gold write tells its price. AfterFrame settles both, so it has to
 * run after every frame.
 */
#include "EventLog.h"

#include "ObservedStore.h"

#include "engine/content/TemplateData.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/LuggageManager.h"
#include "game/luggage/RuleCheck.h"
#include "game/passengers/PNJ.h"
#include "game/passengers/PNJManager.h"
#include "game/tutorial/TutoData.h"
#include "game/tutorial/TutoManager.h"

#include "game/economy/AirportManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace
{
const std::string c_GoldKey = "Gold";
const std::string c_GoldSpentPrefix = "GoldSpent_";
const std::string c_UnlockPrefix = "Chara_";

nlohmann::json ValueOf(const std::string& _Text, bool _IsInt)
{
    // The store hands over text; an integer is turned back so that the log holds a JSON number and
    // not a string.
    if (_IsInt)
        return std::atoi(_Text.c_str());
    return _Text;
}

nlohmann::json Describe(const RuleMap& _Map)
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, chara] : _Map)
        list.push_back({{"key", key}, {"value", chara->GetValue()}, {"text", chara->GetStringValue()}});
    return list;
}

bool IsVip(const PNJ& _Pnj, const PNJManager& _Manager)
{
    // Matched by name: a passenger is a VIP when its entity bears the root name of one of the VIP
    // prefabs. An entity renamed after it was made would no longer match.
    for (const engine::Prefab& prefab : _Manager.m_VIPPnj)
        if (prefab && prefab.GetData() &&
            prefab.GetData()->m_Root.value("name", std::string()) == _Pnj.GetEntity().GetName())
            return true;
    return false;
}
} // namespace

long long EventLog::HeldBalance(long long _Stored)
{
    // For example -5 is held as 0, 250 stays 250 and 3000000000 becomes 2147483647.
    return std::clamp<long long>(_Stored, 0, std::numeric_limits<int>::max());
}

const char* EventLog::ResultName(int _Result)
{
    // The cases must keep to the numbers of LuggageManager::LuggageResult, as the verdict listener
    // casts the enum to int.
    switch (_Result)
    {
    case 0:
        return "LUGGAGE_OK_SEND";
    case 1:
        return "LUGGAGE_NOTOK_SEND";
    case 2:
        return "LUGGAGE_OK_NOTSEND";
    case 3:
        return "LUGGAGE_NOTOK_NOTSEND";
    default:
        return "?";
    }
}

EventLog::EventLog(engine::Scene& _Scene, ObservedStore& _Store, std::set<std::string> _UpgradeKeys)
    : m_Scene(_Scene), m_Store(_Store), m_UpgradeKeys(std::move(_UpgradeKeys))
{
    // This callback and the subscriptions below capture this, so the log must stay at one address
    // and detach itself before it goes.
    m_Store.SetObserver([this](std::string_view _Key, const std::string& _Value, const std::string& _Previous,
                               bool _Existed, bool _IsInt)
                        { OnStoreWrite(_Key, _Value, _Previous, _Existed, _IsInt); });
    m_PhaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
        [this](GamePhase _Old, GamePhase _New)
        {
            // The day is built by the game's own listener of this change, after this one.
            if (_New == GamePhase::MAIN_MENU)
                m_DayPending = true;
            Emit("phase", {{"old", GamePhaseName(_Old)}, {"new", GamePhaseName(_New)}});
        });
    m_VerdictSubscription = LuggageManager::onLuggageSend.Subscribe(
        [this](int _Id, int _PnjId, LuggageManager::LuggageResult _Result)
        {
            const int result = static_cast<int>(_Result);
            // Two separate questions: send tells which way the piece went, right whether that was
            // the correct choice. LUGGAGE_NOTOK_SEND is sent but wrong, LUGGAGE_NOTOK_NOTSEND is
            // refused and right.
            const bool send = _Result == LuggageManager::LuggageResult::LUGGAGE_OK_SEND ||
                              _Result == LuggageManager::LuggageResult::LUGGAGE_NOTOK_SEND;
            const bool right = _Result == LuggageManager::LuggageResult::LUGGAGE_OK_SEND ||
                               _Result == LuggageManager::LuggageResult::LUGGAGE_NOTOK_NOTSEND;
            Emit("verdict", {{"luggage", _Id},
                             {"passenger", _PnjId},
                             {"belt", send ? "send" : "refuse"},
                             {"result", ResultName(result)},
                             {"right", right}});
        });
    m_TutoSubscription = TutoManager::onTutoAdvance.Subscribe(
        [this](TutoData::Step _Step, const LuggageChara*)
        {
            const TutoManager* tuto = TutoManager::Instance();
            // A step of -1 means that there is no TutoManager to ask.
            Emit("tuto", {{"step", tuto ? tuto->GetCurrentStep() : -1}, {"name", TutoStepName(_Step)}});
        });
}

EventLog::~EventLog()
{
    // The store and the game's class-wide events can outlive this log, and would otherwise call
    // into a destroyed object. The store must still exist here.
    m_Store.SetObserver(nullptr);
    FSMManager::onGamePhaseChanged.Unsubscribe(m_PhaseSubscription);
    LuggageManager::onLuggageSend.Unsubscribe(m_VerdictSubscription);
    TutoManager::onTutoAdvance.Unsubscribe(m_TutoSubscription);
}

bool EventLog::OpenFile(const std::string& _Path, std::string& _Error)
{
    // An earlier log at this path is emptied.
    m_File.open(_Path, std::ios::out | std::ios::trunc);
    if (!m_File)
    {
        _Error = "the event log cannot be written to " + _Path;
        return false;
    }
    return true;
}

void EventLog::Emit(const char* _Kind, nlohmann::json _Fields)
{
    nlohmann::json event = {{"frame", m_Scene.GetTime().GetFrameCount()},
                            {"t", m_Scene.GetTime().GetTimeExact()},
                            {"event", _Kind}};
    // A field named like a stamp would overwrite it, so no event may use "frame", "t" or "event"
    // as a field of its own.
    for (auto& [key, value] : _Fields.items())
        event[key] = std::move(value);
    // Counts each event, with or without an open file.
    ++m_Count;
    // Each line is flushed, so that a run that is killed keeps every event up to its end.
    if (m_File.is_open())
        m_File << event.dump() << '\n' << std::flush;
    // A listener must not call AddListener from here: a growing vector would invalidate this loop.
    for (const Listener& listener : m_Listeners)
        listener(event);
}

void EventLog::AfterFrame()
{
    // Before the day's events, so that a purchase made ahead of the new day is still counted in
    // the old day's row by a listener such as DayTable.
    FlushPurchase();
    if (m_DayPending)
    {
        m_DayPending = false;
        EmitDay();
    }
}

// Emits the day first, then its passengers, then its luggage. The order matters to DayTable, which
// counts passengers into the row that the "day" event opens.
void EventLog::EmitDay()
{
    const GameManager* game = GameManager::Instance();
    const engine::IKeyValueStore& store = m_Store;
    const TutoData* tuto = game ? game->GetCurrentTuto() : nullptr;
    // Stands in for the rules when there is no GameManager, so the events below need no case of
    // their own.
    const RuleMap empty;
    const RuleMap& rules = game ? game->GetRules() : empty;
    // The level the airport plays at: a stored one beyond the last is held at the last.
    const AirportManager* airport = AirportManager::Instance();
    // "tutorial" is null on an ordinary day; DayTable takes only a string and leaves its field
    // empty.
    Emit("day", {{"day", store.GetInt("Level", 1)},
                 {"airport", airport ? airport->GetCurrAirportLvl() : store.GetInt("AirportLvl", 0)},
                 {"tutorial", tuto ? nlohmann::json(tuto->m_CharaKey) : nlohmann::json(nullptr)},
                 {"rules", Describe(rules)}});
    if (const PNJManager* passengers = PNJManager::Instance())
        for (int id = 0; id < static_cast<int>(passengers->GetPNJCount()); ++id)
            if (const PNJ* pnj = passengers->GetPNJ(id))
                Emit("passenger", {{"id", id}, {"line", pnj->GetLine()}, {"vip", IsVip(*pnj, *passengers)}});
    if (LuggageManager* luggages = LuggageManager::Instance())
        for (int id = 0; id < static_cast<int>(luggages->GetLuggageCount()); ++id)
            if (const Luggage* piece = luggages->GetLuggage(id))
                Emit("luggage", {{"id", id},
                                 {"passenger", piece->GetPNJId()},
                                 {"chara", Describe(piece->GetChara())},
                                 {"good", RuleCheck::PassesAll(rules, piece->GetChara())}});
}

void EventLog::OnStoreWrite(std::string_view _Key, const std::string& _Value, const std::string& _Previous,
                            bool _Existed, bool _IsInt)
{
    // Each write gives a plain "store" event, and some keys a second one that tells what the write
    // means.
    const std::string key(_Key);
    Emit("store", {{"key", key}, {"value", ValueOf(_Value, _IsInt)}});
    // The last two branches report changes only: an airport level written again with the same
    // value gives no "airport" event, and a kind is unlocked once, when its value turns to "1".
    if (key == c_GoldKey)
        OnGold(_Value, _Previous, _Existed);
    else if (m_UpgradeKeys.count(key) != 0)
    {
        // A purchase still waiting when the next one comes is sent without a price, or it would be
        // overwritten and lost.
        FlushPurchase();
        m_PurchasePending = true;
        // The step is the value just written for the upgrade. The whole object is assigned anew,
        // which also restores it after Emit has moved it away.
        m_Purchase = {{"upgrade", key}, {"step", std::atoi(_Value.c_str())}};
    }
    else if (key == "AirportLvl" && (!_Existed || _Previous != _Value))
        Emit("airport", {{"level", std::atoi(_Value.c_str())}});
    else if (key.rfind(c_UnlockPrefix, 0) == 0 && _Value == "1" && _Previous != "1")
        Emit("unlock", {{"kind", key.substr(c_UnlockPrefix.size())}});
    // Remembered only after the branches above, so that OnGold sees the key written before "Gold"
    // and not "Gold" itself.
    m_LastKey = key;
    m_LastKeyFrame = m_Scene.GetTime().GetFrameCount();
}

void EventLog::OnGold(const std::string& _Value, const std::string& _Previous, bool _Existed)
{
    const long long balance = std::strtoll(_Value.c_str(), nullptr, 10);
    // The change the game made, from the balance it held rather than what the store held before.
    const long long before = _Existed ? HeldBalance(std::strtoll(_Previous.c_str(), nullptr, 10)) : 0;
    // With a stored -20, held as 0, a new balance of 100 is a change of 100 and not 120. On the
    // first write the whole balance counts as the change.
    const long long change = balance - before;
    // A "GoldSpent_" write explains a payment only when it is the last write before this one and
    // fell in the same frame; an older one says nothing about this change.
    const bool sameFrame = m_LastKeyFrame == m_Scene.GetTime().GetFrameCount();
    std::string cause = "earning";
    // Only a change that does not raise the balance can be a price: from 500 to 350 the change is
    // -150 and the price 150. An earning that comes in between leaves the purchase waiting.
    if (m_PurchasePending && change <= 0)
    {
        m_Purchase["price"] = -change;
        // The purchase goes out ahead of its "gold" event, so listeners know what was bought when
        // the balance changes.
        Emit("purchase", std::move(m_Purchase));
        m_PurchasePending = false;
        cause = "purchase";
    }
    else if (sameFrame && m_LastKey.rfind(c_GoldSpentPrefix, 0) == 0 && change <= 0)
        cause = "airport";
    Emit("gold", {{"change", change}, {"balance", balance}, {"cause", cause}});
}

void EventLog::FlushPurchase()
{
    if (!m_PurchasePending)
        return;
    // A null price marks a purchase that no gold write followed in time, as distinct from a price
    // of 0.
    m_Purchase["price"] = nullptr;
    Emit("purchase", std::move(m_Purchase));
    m_PurchasePending = false;
}
