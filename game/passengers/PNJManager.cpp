/*
 * Creates the day's passengers, links each to a piece of luggage and carries out the verdict on
 * it. Passengers are generated first and luggage associated afterwards, because the association
 * walks the ids handed out during generation. A passenger reaching the front place has its luggage
 * offered by its line; the verdict then arrives through the onLuggageSend event, which pays,
 * counts, may send a policeman and starts the passenger on its way out. The passenger id ties it
 * all together: it is the key of both m_Pnj and m_Policemen.
 */
#include "game/passengers/PNJManager.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/CustomPackages/NodeAgent.h"
#include "game/core/GameManager.h"
#include "game/economy/GoldManager.h"
#include "game/luggage/Luggage.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJ.h"
#include "game/passengers/PNJLine.h"
#include "game/passengers/PathData.h"
#include "game/passengers/Policeman.h"
#include "game/player/Player.h"
#include "game/ui/TopView.h"

#include <string>

namespace
{
// Above this draw a passenger comes from the VIP templates.
constexpr float c_VIPThreshold = 0.9f;

// The new object's T; a template without one is destroyed at once and _Missing logged.
template <class T>
T* InstantiateWith(engine::Scene& _Scene, const engine::Prefab& _Template, const char* _Missing)
{
    // Callers get either a usable component or null. The faulty object is destroyed here, so no
    // caller has to clean up after a null.
    engine::Entity* entity = _Template.Instantiate(_Scene);
    T* component = entity ? entity->GetComponent<T>() : nullptr;
    if (!component)
    {
        if (entity)
            entity->Destroy();
        engine::Log::Error(_Missing);
    }
    return component;
}
} // namespace

void PNJManager::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_PnjPrefabs", m_PnjPrefabs);
    _Visitor.Field("m_VIPPnj", m_VIPPnj);
    _Visitor.Field("m_PolicemenPrefab", m_PolicemenPrefab);
}

void PNJManager::Awake()
{
    m_TopView = TopView::Instance();
    LuggageManager::onLuggageSend.Subscribe(
        this, [this](int _Index, int _PNJId, LuggageManager::LuggageResult _Result)
        { LuggageSended(_Index, _PNJId, _Result); });
}

TopView* PNJManager::GetTopView()
{
    // The view may not exist yet when Awake runs, so an empty handle is looked up again at each
    // use.
    if (!m_TopView)
        m_TopView = TopView::Instance();
    return m_TopView.Get();
}

void PNJManager::TakeLines()
{
    // Cleared first so that without a line manager the map is empty, rather than holding the lines
    // of an earlier desk set. It is a copy: a later purchase shows up only at the next generation.
    m_Lines.clear();
    if (LineManager* lines = LineManager::Instance())
        m_Lines = lines->m_Lines;
}

int PNJManager::GeneratePNJ()
{
    TakeLines();
    engine::Random& random = GetScene().GetRandom();
    int id = 0;
    for (const auto& [index, handle] : m_Lines)
    {
        PNJLine* line = handle.Get();
        const int places = line && line->m_Path ? line->m_Path->GetNbNode() : 0;
        for (int place = 0; place < places; ++place)
        {
            // The VIP draw comes first, then the template, then the passenger's own keys. A day without
            // VIP templates still gets its passenger, an ordinary one.
            const bool isVIP = random.Value() > c_VIPThreshold;
            if (MakePNJ(isVIP && !m_VIPPnj.empty() ? m_VIPPnj : m_PnjPrefabs, id, index))
                ++id;
        }
    }
    const int count = static_cast<int>(m_Pnj.size());
    if (TopView* view = GetTopView())
        view->SetPNJCount(std::to_string(count));
    return count;
}

void PNJManager::GenerateSpecificPnjCount(int _Count)
{
    TakeLines();
    int id = 0;
    for (int i = 0; i < _Count; ++i)
        if (MakePNJ(m_PnjPrefabs, id, 0))
            ++id;
    // A tutorial day counts down from its own passengers too, rather than showing the last day's
    // figure (or none) until the first verdict.
    UpdateView();
}

bool PNJManager::MakePNJ(const std::vector<engine::Prefab>& _Templates, int _Id, int _Line)
{
    // The draw comes before the checks, so a failed attempt uses up a random number just like a
    // successful one. The result is used directly as an index: with four templates it must lie
    // between 0 and 3.
    const int drawn = GetScene().GetRandom().Range(0, static_cast<int>(_Templates.size()));
    auto found = m_Lines.find(_Line);
    PNJLine* line = found == m_Lines.end() ? nullptr : found->second.Get();
    if (_Templates.empty() || !line)
        return false;
    PNJ* pnj = InstantiateWith<PNJ>(GetScene(), _Templates[static_cast<std::size_t>(drawn)],
                                    "A passenger template has no PNJ component: check the passenger lists of "
                                    "the PNJManager.");
    if (!pnj)
        return false;
    pnj->GetEntity().SetParent(&line->GetEntity(), true);
    line->PlaceNewPNJ(*pnj);
    pnj->InitPNJ(_Id, _Line, line->m_NodeBeforeArrival);
    m_Pnj[_Id] = pnj;
    return true;
}

void PNJManager::AssociateLuggage(bool _Randomly)
{
    LuggageManager* luggages = LuggageManager::Instance();
    if (!luggages)
        return;
    const int count = static_cast<int>(m_Pnj.size());
    for (int id = 0; id < count; ++id)
    {
        PNJ* pnj = GetPNJ(id);
        if (!pnj)
            continue;
        // When no luggage is left the loop ends, and the remaining passengers keep the luggage id
        // -1 they started with.
        Luggage* luggage = luggages->GetLuggage(!_Randomly);
        if (!luggage)
            return;
        // The link goes both ways: the passenger's luggage id lets its line offer the right piece,
        // and the piece's passenger id leads from the luggage back to its owner.
        luggage->SetPnjId(id);
        pnj->SetLuggageID(luggage->GetId());
        engine::Entity& entity = luggage->GetEntity();
        entity.SetParent(&pnj->GetEntity(), true);
        entity.SetPosition(pnj->GetEntity().GetPosition());
    }
}

void PNJManager::ArrivedAtRankZero(int _Id)
{
    PNJ* pnj = GetPNJ(_Id);
    if (!pnj)
        return;
    // The luggage is offered through the line the passenger was generated for. If that line is
    // gone, the passenger still changes to WAITING but nothing is offered.
    pnj->SetState(State::WAITING);
    auto found = m_Lines.find(pnj->GetLine());
    if (found != m_Lines.end())
        if (PNJLine* line = found->second.Get())
            line->SetLuggage(pnj->GetLuggageId());
}

void PNJManager::LuggageSended(int /*_Index*/, int _PNJId, LuggageManager::LuggageResult _LuggageResult)
{
    PNJ* pnj = GetPNJ(_PNJId);
    if (!pnj)
        return;
    pnj->SetLuggageID(-1);
    using Result = LuggageManager::LuggageResult;
    // Right means good luggage sent or bad luggage held back. Any other result counts as a mistake
    // and earns nothing.
    const bool isRight =
        _LuggageResult == Result::LUGGAGE_OK_SEND || _LuggageResult == Result::LUGGAGE_NOTOK_NOTSEND;
    // Only bad luggage that was held back leads to an arrest. After a mistake the passenger leaves
    // by the exit path, even when its luggage was bad.
    const bool isArrest = _LuggageResult == Result::LUGGAGE_NOTOK_NOTSEND;
    if (isRight)
        PayForVerdict(*pnj);
    pnj->SetState(isArrest ? State::ARRESTED : State::LEAVE);
    if (isRight)
        ++m_NbPNJOk;
    else
        ++m_NbPNJNotOk;
    // The policeman comes before ValidatePNJ so that the passenger's walker already has the shared
    // path offset when it sets off on the arrest path.
    if (isArrest)
        SendPoliceman(*pnj, _PNJId);
    pnj->ValidatePNJ(isArrest);
    UpdateView();
    // Told last, when the tallies, the state and the displayed count already include this
    // passenger.
    if (GameManager* game = GameManager::Instance())
        game->DoneWithAPnj();
}

void PNJManager::PayForVerdict(const PNJ& _PNJ)
{
    const GoldManager* gold = GoldManager::Instance();
    Player* player = Player::Instance();
    if (!gold || !player)
        return;
    auto found = m_Lines.find(_PNJ.GetLine());
    const PNJLine* line = found == m_Lines.end() ? nullptr : found->second.Get();
    // A line removed meanwhile (a new desk set) pays at the base desk step.
    const float lineMultiplier = line ? line->GetMultiplier() : 1.f;
    // Two factors go into the earning: the passenger's own multiplier and that of its line's
    // current desk step.
    player->EarnMoney(gold->CalculateEarning(_PNJ.m_GoldMultiplier, lineMultiplier));
}

void PNJManager::SendPoliceman(PNJ& _PNJ, int _PNJId)
{
    // As in MakePNJ, the draw is made even when the list is empty.
    const int drawn = GetScene().GetRandom().Range(0, static_cast<int>(m_PolicemenPrefab.size()));
    if (m_PolicemenPrefab.empty())
        return;
    Policeman* policeman = InstantiateWith<Policeman>(
        GetScene(), m_PolicemenPrefab[static_cast<std::size_t>(drawn)],
        "A policeman template has no Policeman component: check the policemen list "
        "of the PNJManager.");
    if (!policeman)
        return;
    // The id must be set before PlacePoliceman, which uses it to find the arrested passenger and,
    // through it, the line's policeman path.
    policeman->Init(_PNJId);
    // Both keep the same side of their paths, so that they meet face to face.
    if (NodeAgent* agent = policeman->GetNodeAgent())
    {
        agent->GenerateOffset();
        if (NodeAgent* walker = _PNJ.GetNodeAgent())
            walker->SetPathOffset(agent->GetPathOffset());
    }
    if (LineManager* lines = LineManager::Instance())
        lines->PlacePoliceman(*policeman);
    // Stored under the passenger's id, so that PNJReachScoldingPoint can find the policeman
    // waiting for that passenger.
    m_Policemen[_PNJId] = policeman;
}

void PNJManager::PNJReachScoldingPoint(int _PNJId)
{
    // First half of the meeting: the passenger's arrival is passed to its policeman. If none was
    // made, nothing happens here.
    if (Policeman* policeman = GetPoliceman(_PNJId))
        policeman->PNJReachedScoldingPoint();
}

void PNJManager::PolicemanHasScolded(int _PNJId)
{
    // Second half of the meeting: once the scolding is over, the passenger's walker continues
    // along its path.
    if (PNJ* pnj = GetPNJ(_PNJId))
        if (NodeAgent* walker = pnj->GetNodeAgent())
            walker->ResumePath();
}

void PNJManager::DestroyPolicemen()
{
    // Only the entities are destroyed; the map keeps its entries, which is why each handle is
    // checked before use.
    for (const auto& [id, handle] : m_Policemen)
        if (Policeman* policeman = handle.Get())
            policeman->GetEntity().Destroy();
}

void PNJManager::UpdateView()
{
    // Passengers stay in m_Pnj after their verdict, so both tallies are subtracted: 5 passengers
    // with 2 right and 1 wrong verdicts leave 2.
    const int left = static_cast<int>(m_Pnj.size()) - m_NbPNJNotOk - m_NbPNJOk;
    if (TopView* view = GetTopView())
        view->SetPNJCount(std::to_string(left));
}

PNJ* PNJManager::GetPNJ(int _Id) const
{
    // An unknown id and a passenger that no longer exists both give null, so callers need only one
    // check.
    auto found = m_Pnj.find(_Id);
    return found == m_Pnj.end() ? nullptr : found->second.Get();
}

Policeman* PNJManager::GetPoliceman(int _PNJId) const
{
    auto found = m_Policemen.find(_PNJId);
    return found == m_Policemen.end() ? nullptr : found->second.Get();
}
