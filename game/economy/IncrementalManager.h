#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/SingletonMB.h"

#include <map>
#include <string>
#include <vector>

class IncrementalData;
class UpgradeView;

// The stepped upgrades: loads their records, has the upgrade screen show one button per record, sells
// a step when a button is tapped and tells its listeners what was bought.
class IncrementalManager : public SingletonMB<IncrementalManager>
{
public:
    // The resource folder of the upgrade records.
    static inline const std::string c_ResourceFolder = "UpgradeLine";

    using RefreshIncremental =
        engine::Event<const std::string& /*_Key*/, int /*_StepIndex*/, float /*_Value*/, bool /*_Unlocked*/>;

    // Once per day, in the day set-up: builds the buttons and tells the listeners every upgrade's step,
    // with _Unlocked false.
    void Init();
    // Brings every button up to date with the balance and the steps.
    void Refresh();
    // Buys a step of _Data if it is buyable at its stored step; otherwise nothing happens.
    void OnButtonTap(const engine::AssetRef<IncrementalData>& _Data);
    // The value at the stored step of the record with that key; 0 for a key no record has.
    float GetIncrementalValue(const std::string& _Key) const;

    const std::vector<engine::AssetRef<IncrementalData>>& GetIncrementals() const { return m_Incrementals; }

    // Raised with _Unlocked true once per purchase, after the step is stored and the gold spent.
    RefreshIncremental onRefreshIncremental;
    engine::Handle<UpgradeView> m_IncrementalView;
    std::vector<engine::AssetRef<IncrementalData>> m_Incrementals; // by m_Order
    std::map<std::string, engine::AssetRef<IncrementalData>> m_IncrementalDic;
    engine::AssetRef<IncrementalData> m_StepUpData;

private:
    std::vector<engine::AssetRef<IncrementalData>> LoadRecords() const;
    void StepUp();
    UpgradeView* GetUpgradeView();
};
