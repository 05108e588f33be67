#pragma once

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/luggage/LuggageDetails.h"
#include "game/luggage/LuggageModel.h"
#include "game/luggage/RuleMap.h"

#include <map>
#include <string>

// One piece of luggage of the day: its characteristics, the passenger and line it belongs to, and the
// model of its shape, painted in its colour and showing at most one failed rule as a detail.
class Luggage : public engine::Component
{
public:
    // Called once, right after the luggage object is made: builds the model under the luggage, paints it
    // and shows one detail of a failed rule of the day, if any.
    void CreateLuggage(int _Id, const engine::Prefab& _LuggageModel, const RuleMap& _Chara);

    int GetId() const { return m_Id; }
    int GetPNJId() const { return m_PNJId; }
    void SetPnjId(int _Id) { m_PNJId = _Id; }
    int GetLineId() const { return m_LineId; }
    void SetLineId(int _Id) { m_LineId = _Id; }
    const RuleMap& GetChara() const { return m_LuggageChara; }

    // None before CreateLuggage, or when the model template was empty.
    LuggageModel* GetModel() const { return m_Model.Get(); }
    const std::map<std::string, engine::Handle<LuggageDetails>>& GetLuggageDetails() const
    {
        return m_LuggageDetails;
    }

private:
    void BuildModel(const engine::Prefab& _LuggageModel);
    int CountCandidateDetails(const RuleMap& _Rules);
    void PaintAndShowDetail(const RuleMap& _Rules, int _Shown);

    RuleMap m_LuggageChara;
    int m_Id = -1;
    int m_PNJId = -1;
    int m_LineId = -1;
    std::map<std::string, engine::Handle<LuggageDetails>> m_LuggageDetails;
    engine::Handle<LuggageModel> m_Model;
};
