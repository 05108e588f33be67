#pragma once

#include "engine/content/Prefab.h"
#include "engine/core/Handle.h"
#include "game/core/SingletonMB.h"
#include "game/luggage/LuggageManager.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class PNJ;
class PNJLine;
class Policeman;
class TopView;

// The day's passengers: makes them on their lines, pairs them with the day's luggage, and settles each
// one after its verdict (counters, leaving or arrest by a policeman, the top bar, the day flow).
class PNJManager : public SingletonMB<PNJManager>
{
public:
    enum class State : std::int32_t
    {
        ARRIVING = 0,
        WAITING = 1,
        ARRESTED = 2,
        LEAVE = 3,
    };

    void Visit(engine::FieldVisitor& _Visitor) override;
    void Awake() override;

    // An ordinary day: one passenger per bought place of every line, about one in ten a VIP. Returns
    // how many were made.
    int GeneratePNJ();
    // A tutorial day: _Count ordinary passengers, all on line 0.
    void GenerateSpecificPnjCount(int _Count);
    // Pairs every passenger with a piece of luggage still to give. True takes them in list order, false
    // at random: the flag reads the other way round, and the day set-up relies on it.
    void AssociateLuggage(bool _Randomly);

    // Handler of LuggageManager::onLuggageSend; _Index (the luggage id) is not needed.
    void LuggageSended(int _Index, int _PNJId, LuggageManager::LuggageResult _LuggageResult);
    void ArrivedAtRankZero(int _Id);
    void PNJReachScoldingPoint(int _PNJId);
    void PolicemanHasScolded(int _PNJId);
    // Removes every policeman still in the world; the table keeps their entries.
    void DestroyPolicemen();
    // The top bar shows the passengers still to judge (the game's name: it updates TopView).
    void UpdateView();

    // None for an id never made, or once the passenger has left the world.
    PNJ* GetPNJ(int _Id) const;
    Policeman* GetPoliceman(int _PNJId) const;
    std::size_t GetPNJCount() const { return m_Pnj.size(); }
    std::size_t GetPolicemanCount() const { return m_Policemen.size(); }
    int GetNbPNJOk() const { return m_NbPNJOk; }
    int GetNbPNJNotOk() const { return m_NbPNJNotOk; }

    std::vector<engine::Prefab> m_PnjPrefabs;
    std::vector<engine::Prefab> m_VIPPnj;
    std::vector<engine::Prefab> m_PolicemenPrefab;

private:
    void TakeLines();
    // A passenger from a template of _Templates, on line _Line's queue, stored under _Id; false when
    // none could be made (no template, no such line).
    bool MakePNJ(const std::vector<engine::Prefab>& _Templates, int _Id, int _Line);
    // The gold of a right verdict goes to the avatar, whose coins fly from its last drop target.
    void PayForVerdict(const PNJ& _PNJ);
    void SendPoliceman(PNJ& _PNJ, int _PNJId);
    // The top bar screen, looked up once.
    TopView* GetTopView();

    std::map<int, engine::Handle<PNJ>> m_Pnj;
    std::map<int, engine::Handle<Policeman>> m_Policemen;
    std::map<int, engine::Handle<PNJLine>> m_Lines;
    engine::Handle<TopView> m_TopView;
    int m_NbPNJOk = 0;
    int m_NbPNJNotOk = 0;
};
