/*
 * Runs a day from its building to its storing, driven by the phase changes it subscribes to in
 * Awake. Entering MAIN_MENU picks either a tutorial day or a drawn one, then creates its rules,
 * passengers and luggage in that order. DoneWithAPnj counts passengers until the day's total is
 * reached and asks for UPGRADE. NEXT_DAY stores the progress and reloads the scene. The steps
 * share m_UnlockedRules, a pool that drawing uses up, and m_AllRules, which holds each unlocked
 * kind with its value.
 */
#include "game/core/GameManager.h"

#include "engine/analytics/IAnalytics.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/store/StoreScope.h"
#include "game/core/FSMManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/AirportManager.h"
#include "game/economy/IncrementalManager.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/LuggageManager.h"
#include "game/passengers/PNJManager.h"
#include "game/tutorial/TutoData.h"
#include "game/tutorial/TutoManager.h"
#include "game/tutorial/TutoView.h"
#include "game/ui/MistakeView.h"
#include "game/ui/ProgressionView.h"
#include "game/ui/StartDayView.h"

void GameManager::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_RulesGeneral", m_RulesGeneral, engine::AtLeast{1});
    // A day needs a rule to make bad luggage from, and there is at most one rule per kind.
    _Visitor.Field("m_NbRulesMax", m_NbRulesMax, engine::Within<int>{1, c_MostRules});
}

void GameManager::Awake()
{
    m_StartDayView = StartDayView::Instance();
    m_ProgressionView = ProgressionView::Instance();
    m_MistakeView = MistakeView::Instance();
    // Subscribing in Awake comes before FSMManager::Start announces the first phase, which is what
    // builds the day.
    FSMManager::onGamePhaseChanged.Subscribe(this, [this](GamePhase _Old, GamePhase _New)
                                             { OnGamePhaseChanged(_Old, _New); });
}

void GameManager::OnGamePhaseChanged(GamePhase, GamePhase _NewPhase)
{
    engine::IAnalytics* analytics = GetScene().GetAnalytics();
    switch (_NewPhase)
    {
    case GamePhase::MAIN_MENU:
        // Init comes before BuildDay, so the day is built on the airport as Init leaves it.
        if (AirportManager* airport = AirportManager::Instance())
            airport->Init();
        BuildDay();
        if (analytics)
            analytics->MainMenuLoaded();
        break;
    case GamePhase::GAME:
        if (TutoManager* tuto = TutoManager::Instance(); tuto && tuto->IsTutoOnGoing())
        {
            tuto->HideZone();
            if (TutoView* view = TutoView::Instance())
                view->Show();
        }
        if (analytics)
        {
            // Without a save manager the day is reported as level 1, the same number a fresh save
            // gives.
            analytics->LevelStarted(SaveManager::Instance() ? SaveManager::Instance()->GetLevel() : 1);
            analytics->GameplayStarted();
        }
        break;
    case GamePhase::UPGRADE:
        if (IncrementalManager* incremental = IncrementalManager::Instance())
            incremental->Refresh();
        break;
    case GamePhase::UNLOCK:
        break;
    case GamePhase::NEXT_DAY:
        if (analytics)
            analytics->LevelCompleted();
        // Comes last, since it loads the scene anew.
        EndOfDay();
        break;
    }
}

void GameManager::BuildDay()
{
    // Must come first: the tutorial choice reads m_UnlockedRules and GenerateRules removes entries
    // from it.
    GetUnlockedChara();
    TutoManager* tuto = TutoManager::Instance();
    m_CurrentTuto = tuto ? tuto->MustUseTuto(m_UnlockedRules) : nullptr;
    LuggageManager* luggage = LuggageManager::Instance();
    PNJManager* passengers = PNJManager::Instance();
    if (m_CurrentTuto)
    {
        m_MustUseTuto = true;
        GenerateSpecificsRules(*m_CurrentTuto);
        // A tutorial day has one passenger for each entry of m_DayPnjSetup.
        m_NbPNJForTheDay = static_cast<int>(m_CurrentTuto->m_DayPnjSetup.size());
        if (passengers)
            passengers->GenerateSpecificPnjCount(m_NbPNJForTheDay);
        if (luggage)
            luggage->GenerateSpecificLuggage(*m_CurrentTuto);
    }
    else
    {
        GenerateRules();
        // The passenger manager decides the number, and the luggage is then made for that same
        // number, so passengers come first.
        if (passengers)
            m_NbPNJForTheDay = passengers->GeneratePNJ();
        if (luggage)
            luggage->GenerateLuggage(m_NbPNJForTheDay);
    }
    // The flag reads the other way round: a tutorial day hands the luggage out in order.
    if (passengers)
        passengers->AssociateLuggage(m_MustUseTuto);
    if (IncrementalManager* incremental = IncrementalManager::Instance())
        incremental->Init();
}

void GameManager::GetUnlockedChara()
{
    m_UnlockedRules.clear();
    m_AllRules.Clear();
    for (const engine::AssetRef<LuggageChara>& kind : m_RulesGeneral)
    {
        if (!kind || !kind->IsUnlocked())
            continue;
        // Two clones per kind: this one goes into the pool, which only supplies keys to the draw,
        // while the one below gets a value and is found by its key. Cloning leaves the authored
        // asset untouched.
        m_UnlockedRules.push_back(kind->Clone());
        std::shared_ptr<LuggageChara> rule = kind->Clone();
        rule->GenerateValue(false);
        m_AllRules.Add(rule->m_SaveKey, rule);
    }
}

void GameManager::GenerateRules()
{
    m_Rules.Clear();
    SaveManager* save = SaveManager::Instance();
    const std::string handedOver = save ? save->IsNewCheckUnlocked() : SaveManager::c_NoUnlockedCheck;
    // A check unlocked earlier is handed over through the store by its key and takes the first
    // place among the day's rules. It is cleared once read, so that it leads one day only; a key
    // not among the unlocked kinds is cleared without adding a rule.
    if (handedOver.find("Chara") != std::string::npos)
    {
        engine::Log::Info(handedOver);
        if (std::shared_ptr<LuggageChara> rule = m_AllRules.Get(handedOver))
            m_Rules.Add(handedOver, rule);
        save->UnlockCheck(SaveManager::c_NoUnlockedCheck);
    }
    // The pool size is fixed before the loop, as erasing shrinks the vector. With 5 kinds
    // unlocked, one handed over and a limit of 3, two more are drawn.
    const std::size_t pool = m_UnlockedRules.size();
    std::size_t count = m_Rules.Count();
    engine::Random& random = GetScene().GetRandom();
    while (count < pool && static_cast<int>(count) < m_NbRulesMax && !m_UnlockedRules.empty())
    {
        // The draw excludes the pool's last position, as designed: that kind comes only when it is alone.
        auto i = static_cast<std::size_t>(random.Range(0, static_cast<int>(m_UnlockedRules.size()) - 1));
        // The handed-over kind is still in the pool, so a draw that hits it moves on to its
        // neighbour.
        if (m_Rules.Contains(m_UnlockedRules[i]->m_SaveKey))
            ++i;
        // The move may pass the end of the pool; the day then keeps the rules it has.
        if (i >= m_UnlockedRules.size())
            break;
        const std::string key = m_UnlockedRules[i]->m_SaveKey;
        m_Rules.Add(key, m_AllRules.Get(key));
        // Erasing prevents a second draw of the kind and keeps the others in their authored order.
        m_UnlockedRules.erase(m_UnlockedRules.begin() + static_cast<long>(i));
        ++count;
    }
    if (StartDayView* view = m_StartDayView.Get())
        view->GenerateRulesUI(m_Rules);
    if (ProgressionView* view = m_ProgressionView.Get())
        view->GenerateRulesUI(m_Rules);
}

void GameManager::GenerateSpecificsRules(const TutoData& _Data)
{
    m_Rules.Clear();
    // Rules follow the tutorial's order and take its fixed values. Whether a kind is unlocked is
    // not asked, and a key that matches no authored kind adds nothing.
    for (const TutoData::CharaValue& rule : _Data.m_DayRules)
        for (const engine::AssetRef<LuggageChara>& kind : m_RulesGeneral)
            if (kind && rule.GetSaveKey() == kind->m_SaveKey)
            {
                // The value is set on a clone, because the authored asset is shared with later
                // days.
                std::shared_ptr<LuggageChara> copy = kind->Clone();
                copy->SetValue(rule.GetValue());
                m_Rules.Add(copy->m_SaveKey, copy);
            }
    if (SaveManager* save = SaveManager::Instance())
        save->UnlockCheck("");
    if (StartDayView* view = m_StartDayView.Get())
        view->GenerateRulesUI(m_Rules);
    if (ProgressionView* view = m_ProgressionView.Get())
        view->GenerateRulesUI(m_Rules);
}

void GameManager::DoneWithAPnj()
{
    ++m_NbPNJDoneForTheDay;
    // Equality makes the change fire once, at the last passenger: on a day of 3, at the third
    // call. The count rises first, so a day of 0 passengers never matches.
    if (m_NbPNJDoneForTheDay == m_NbPNJForTheDay)
        if (FSMManager* fsm = FSMManager::Instance())
            fsm->ChangePhase(GamePhase::UPGRADE);
}

void GameManager::EndOfDay()
{
    {
        // The tutorial's mark and the next day are stored as one.
        const engine::StoreScope scope(GetScene().GetStore());
        if (m_MustUseTuto && m_CurrentTuto)
            m_CurrentTuto->SetDoneState();
        if (SaveManager* save = SaveManager::Instance())
            save->LevelUp();
    }
    GetScene().LoadScene("Game");
}

void GameManager::Update()
{
    const engine::Input& input = GetScene().GetInput();
    // Development key: build the same day again, storing nothing.
    if (input.GetKeyDown(engine::Key::SPACE))
        GetScene().LoadScene("Game");
    // Development key: the airport's next level, with its unlock sequence.
    if (input.GetKeyDown(engine::Key::U))
        if (AirportManager* airport = AirportManager::Instance())
            airport->GoToNextLevel();
}
