/*
 * Drives the game one step after each frame, according to the phase of the FSMManager: it starts
 * the day from MAIN_MENU, judges offered luggage in GAME, and moves from UPGRADE to NEXT_DAY once
 * no passenger is left. PrintStates runs in all phases, because its answer decides the end of the
 * day as well as feeding the report. The managers are fetched anew on each call, so no pointer to
 * them is kept from one frame to the next.
 */
#include "PassengerFlow.h"

#include "engine/core/Scene.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/luggage/Luggage.h"
#include "game/luggage/LuggageManager.h"
#include "game/luggage/RuleCheck.h"
#include "game/passengers/LineManager.h"
#include "game/passengers/PNJ.h"
#include "game/passengers/PNJLine.h"
#include "game/passengers/PNJManager.h"
#include "game/stations/DropZone.h"

#include <string>

namespace
{
const char* StateName(PNJManager::State _State)
{
    switch (_State)
    {
    case PNJManager::State::ARRIVING:
        return "ARRIVING";
    case PNJManager::State::WAITING:
        return "WAITING";
    case PNJManager::State::ARRESTED:
        return "ARRESTED";
    case PNJManager::State::LEAVE:
        return "LEAVE";
    }
    return "?";
}
} // namespace

void PassengerFlow::AfterFrame()
{
    FSMManager* fsm = FSMManager::Instance();
    if (!fsm)
        return;
    // A freshly loaded scene builds its day in the first frame's starts.
    if (fsm->CurrentPhase() == GamePhase::MAIN_MENU && fsm->HasStarted())
        StartDay();
    else if (fsm->CurrentPhase() == GamePhase::GAME)
        JudgeOfferedLuggage();
    const bool everyoneGone = PrintStates();
    // Once the last passenger has walked off, end the day so that the next one is played too.
    if (fsm->CurrentPhase() == GamePhase::UPGRADE && everyoneGone)
        fsm->ChangePhase(GamePhase::NEXT_DAY);
}

void PassengerFlow::StartDay()
{
    // Setting the next report to the present time makes PrintStates, called later in the same
    // frame, print the day's first states at once.
    m_NextReport = engine::Scene::Loaded()->GetTime().GetTime();
    std::fprintf(m_Out, "%8.3f  the day starts\n", m_NextReport);
    FSMManager::Instance()->ChangePhase(GamePhase::GAME);
}

void PassengerFlow::JudgeOfferedLuggage()
{
    LineManager* lines = LineManager::Instance();
    LuggageManager* luggages = LuggageManager::Instance();
    GameManager* game = GameManager::Instance();
    if (!lines || !luggages || !game)
        return;
    engine::Scene& scene = *engine::Scene::Loaded();
    for (const auto& [index, line] : lines->m_Lines)
    {
        DropZone* zone = line && line->m_DropZone ? line->m_DropZone.Get() : nullptr;
        if (!zone || !zone->m_HasLuggage)
            continue;
        const int id = zone->TakeLuggage();
        Luggage* luggage = luggages->GetLuggage(id);
        if (!luggage)
            continue;
        const bool good = RuleCheck::PassesAll(game->GetRules(), luggage->GetChara());
        // Each judged piece uses up one value of the scene's random generator.
        const bool mistake = scene.GetRandom().Value() < m_MistakeChance;
        // The two flags differ in the cases that send a piece on: a good one judged rightly, or a
        // bad one judged by mistake. When they are equal, it is refused.
        const bool send = good != mistake;
        std::fprintf(m_Out, "%8.3f  line %d: luggage %d (%s) %s%s\n", scene.GetTime().GetTime(), index, id,
                     good ? "good" : "bad", send ? "sent on" : "refused", mistake ? " (a mistake)" : "");
        // The verdict comes before the destruction, while the piece still exists. The pointer is
        // used once more after this call, which must therefore leave the luggage alive.
        luggages->CheckBagage(id, send);
        luggage->GetEntity().Destroy();
    }
}

bool PassengerFlow::PrintStates()
{
    PNJManager* passengers = PNJManager::Instance();
    if (!passengers)
        return true;
    bool everyoneGone = true;
    std::string states;
    for (int id = 0; id < static_cast<int>(passengers->GetPNJCount()); ++id)
    {
        const PNJ* pnj = passengers->GetPNJ(id);
        // A null entry is a passenger who has left, so a day with a count of zero also counts as
        // everyone gone.
        everyoneGone = everyoneGone && !pnj;
        states += " " + std::to_string(id) + ":" + (pnj ? StateName(pnj->GetState()) : "gone");
    }
    const float now = engine::Scene::Loaded()->GetTime().GetTime();
    // The small tolerance absorbs rounding in the summed frame times: 2.99995 still counts as 3.
    if (now + 1e-4f >= m_NextReport)
    {
        // Adding to the planned time, not to the present one, keeps reports on a steady one-second
        // beat. After a long frame the overdue reports follow, one per frame.
        m_NextReport += 1.f;
        std::fprintf(m_Out, "%8.3f  passengers%s\n", now, states.empty() ? " none" : states.c_str());
    }
    return everyoneGone;
}
