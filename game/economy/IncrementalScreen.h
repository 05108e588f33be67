/*
 * Holds two lists of equal length, buttons and records, matched by index. A rebuild calls
 * ClearIncrementals, then RegisterIncremental for each record, then RefreshButtons, since
 * registering fills in only the name and not the price or gain. A tap returns as an index, which
 * is turned back into its record and handed to IncrementalManager, where the purchase is decided.
 */
#pragma once

#include "engine/content/Asset.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/Prefab.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "game/economy/IncrementalButton.h"
#include "game/economy/IncrementalData.h"
#include "game/economy/IncrementalManager.h"
#include "game/ui/View.h"

#include <cstddef>
#include <vector>

// The part of a screen that lists the upgrades, one button per record in registration order, so that
// button i sells record i.
template <class T> class IncrementalScreen : public View<T>
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override
    {
        View<T>::Visit(_Visitor);
        _Visitor.Field("m_ButtonContainer", m_ButtonContainer);
        _Visitor.Field("m_ButtonPrefab", m_ButtonPrefab);
    }

    // Removes every button at once, so that a list built again keeps button i with record i.
    void ClearIncrementals()
    {
        // A button whose entity is already gone gives null here and is skipped.
        for (const engine::Handle<IncrementalButton>& button : m_Buttons)
            if (IncrementalButton* each = button.Get())
                this->GetScene().DestroyImmediate(each->GetEntity());
        m_Buttons.clear();
        m_Incrementals.clear();
    }

    void RegisterIncremental(const engine::AssetRef<IncrementalData>& _Data)
    {
        if (!_Data)
            return;
        // The number of records so far is the index of the new one. If the second of three records
        // gets no button, the third still has index 2 and its tap still sells the third record.
        const int index = static_cast<int>(m_Incrementals.size());
        // Without a template there is no button and no message; the record is still listed.
        engine::Entity* made =
            m_ButtonPrefab ? m_ButtonPrefab.Instantiate(this->GetScene(), m_ButtonContainer.Get()) : nullptr;
        IncrementalButton* button = made ? made->GetComponent<IncrementalButton>() : nullptr;
        // An instance without the component could be neither refreshed nor matched to its record,
        // so it is removed again.
        if (made && !button)
        {
            made->Destroy();
            engine::Log::Error("The upgrade button template " + m_ButtonPrefab.GetPath() +
                               " has no IncrementalButton component: add one to its root.");
        }
        if (button)
            button->Init(index, *_Data);
        // The record is kept even without a button, so that the others keep their indexes.
        m_Buttons.emplace_back(button);
        m_Incrementals.push_back(_Data);
    }

    void RefreshButtons()
    {
        for (std::size_t i = 0; i < m_Incrementals.size(); ++i)
        {
            const IncrementalData& data = *m_Incrementals[i];
            // Read once per record, so that price, affordability, limit and gain all describe the
            // same step.
            const int step = data.GetStep();
            if (IncrementalButton* button = m_Buttons[i].Get())
            {
                button->Refresh(data.GetPrice(step), data.IsBuyable(step), data.IsMax(step));
                button->ShowGain(data.GetGainText(step));
            }
        }
    }

    void OnButtonTap(int _Index)
    {
        // With two records only 0 and 1 pass; any other index is ignored.
        if (_Index < 0 || _Index >= static_cast<int>(m_Incrementals.size()))
            return;
        if (IncrementalManager* manager = IncrementalManager::Resolve(m_IncrementalManager))
            manager->OnButtonTap(m_Incrementals[static_cast<std::size_t>(_Index)]);
    }

    engine::Handle<engine::Entity> m_ButtonContainer;
    engine::Prefab m_ButtonPrefab;
    engine::Handle<IncrementalManager> m_IncrementalManager;
    // An empty handle stands for a record without a button. Both lists must grow and shrink
    // together, because RefreshButtons indexes this one by the length of the other.
    std::vector<engine::Handle<IncrementalButton>> m_Buttons;
    std::vector<engine::AssetRef<IncrementalData>> m_Incrementals;
};
