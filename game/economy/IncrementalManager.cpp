/*
 * Turns the upgrade records into buttons and sells their steps. Init loads and sorts the records,
 * drops repeated keys, registers the rest with the upgrade screen and announces their stored
 * steps. A tap comes back from the screen as a record: OnButtonTap checks that it can be bought,
 * and StepUp stores the step, takes the gold, tells the listeners and redraws the buttons.
 * GetIncrementalValue finds keys only after Init has filled the map.
 */
#include "game/economy/IncrementalManager.h"

#include "engine/content/IResources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/StoreScope.h"
#include "game/economy/GoldManager.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/UpgradeView.h"

#include <algorithm>

void IncrementalManager::Init()
{
    m_IncrementalView = UpgradeView::Instance();
    // Built anew, also when called again within one load.
    if (UpgradeView* view = GetUpgradeView())
        view->ClearIncrementals();
    m_Incrementals.clear();
    m_IncrementalDic.clear();
    std::vector<engine::AssetRef<IncrementalData>> records = LoadRecords();
    // Stable, so records with an equal m_Order keep the order in which they were loaded.
    std::stable_sort(records.begin(), records.end(),
                     [](const engine::AssetRef<IncrementalData>& _A,
                        const engine::AssetRef<IncrementalData>& _B) { return _A->m_Order < _B->m_Order; });
    for (const engine::AssetRef<IncrementalData>& record : records)
    {
        // On a repeated key emplace changes nothing and returns the entry already there, so the
        // record that sorts first wins and the later one gets no button.
        auto [known, added] = m_IncrementalDic.emplace(record->m_Key, record);
        if (!added)
        {
            engine::Log::Error("The upgrades " + known->second->GetAssetPath() + " and " +
                               record->GetAssetPath() + " share the key '" + record->m_Key +
                               "'; the second is left out. Give each record of " + "resources/" +
                               c_ResourceFolder + " its own m_Key.");
            continue;
        }
        m_Incrementals.push_back(record);
        if (UpgradeView* view = GetUpgradeView())
            view->RegisterIncremental(record);
    }
    Refresh();
    if (!onRefreshIncremental.HasSubscribers())
        return;
    // Raised only once the whole list is built, so a listener may ask for the value of another
    // upgrade from inside its handler.
    for (const engine::AssetRef<IncrementalData>& record : m_Incrementals)
    {
        const int step = record->GetStep();
        onRefreshIncremental.Raise(record->m_Key, step, record->GetValue(step), false);
    }
}

std::vector<engine::AssetRef<IncrementalData>> IncrementalManager::LoadRecords() const
{
    std::vector<engine::AssetRef<IncrementalData>> records;
    engine::IResources* resources = GetScene().GetResources();
    if (!resources)
    {
        engine::Log::Error("The scene has no resources to load the upgrades from: give it the content with "
                           "Scene::SetResources.");
        return records;
    }
    // Assets of another type in the folder are skipped without a message. The cast also keeps null
    // entries out, which the sort and the loop in Init rely on.
    for (const auto& asset : resources->LoadAll(c_ResourceFolder))
        if (auto record = std::dynamic_pointer_cast<const IncrementalData>(asset))
            records.push_back(std::move(record));
    return records;
}

void IncrementalManager::Refresh()
{
    if (UpgradeView* view = GetUpgradeView())
        view->RefreshButtons();
}

void IncrementalManager::OnButtonTap(const engine::AssetRef<IncrementalData>& _Data)
{
    // Set even when the purchase is refused; StepUp reads it only after the check below has
    // passed.
    m_StepUpData = _Data;
    if (_Data && _Data->IsBuyable(_Data->GetStep()))
        StepUp();
}

void IncrementalManager::StepUp()
{
    // The step, the gold and what the step builds are stored as one.
    const engine::StoreScope scope(GetScene().GetStore());
    // A reference of its own, so that a change of m_StepUpData during the events below cannot
    // switch records halfway through the purchase.
    const engine::AssetRef<IncrementalData> data = m_StepUpData;
    // Read before the step is stored. With a base price of 10, a factor of 2 and step 2, the
    // purchase costs 40 and listeners are told step 3 with the value of step 3.
    const int step = data->GetStep();
    data->StepUp();
    // The price of the step just bought, not of the next one.
    if (GoldManager* gold = GoldManager::Instance())
        gold->ChangeGoldAmount(-data->GetPrice(step));
    if (onRefreshIncremental.HasSubscribers())
        onRefreshIncremental.Raise(data->m_Key, step + 1, data->GetValue(step + 1), true);
    // Comes last because the limits and gain texts of some upgrades are read from the lines, which
    // a listener may just have changed.
    Refresh();
}

float IncrementalManager::GetIncrementalValue(const std::string& _Key) const
{
    const auto found = m_IncrementalDic.find(_Key);
    if (found == m_IncrementalDic.end())
    {
        engine::Log::Error("No upgrade has the key '" + _Key + "'.");
        return 0.f;
    }
    // Worked out from the stored step at each call, so it follows purchases without a cached value
    // to update.
    return found->second->GetValue(found->second->GetStep());
}

UpgradeView* IncrementalManager::GetUpgradeView()
{
    return UpgradeView::Resolve(m_IncrementalView);
}
