#pragma once

#include "engine/content/Asset.h"
#include "engine/content/FieldVisitor.h"
#include "game/luggage/LuggageChara.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One scripted tutorial day: its rules, each passenger's luggage and the steps the player carries out.
class TutoData : public engine::Asset
{
public:
    enum class Step : std::int32_t
    {
        GET_LUGGAGE = 0,
        CHECK_CHARA = 1,
        LUGGAGE_OK = 2,
        LUGGAGE_NOT_OK = 3,
        UPGRADE_AIRPORT = 4,
        NEXT_DAY = 5,
    };

    // A characteristic carrying a value: the authored kind and the value in its integer form.
    struct CharaValue
    {
        engine::AssetRef<LuggageChara> m_Chara;
        int m_Value = 0;

        void Visit(engine::FieldVisitor& _Visitor);
        const std::string& GetSaveKey() const;
        int GetValue() const { return m_Value; }
    };

    struct PnjSetup
    {
        std::vector<CharaValue> m_PnjLuggageChara;
        void Visit(engine::FieldVisitor& _Visitor) { _Visitor.Field("m_PnjLuggageChara", m_PnjLuggageChara); }
    };

    struct TutoStep
    {
        Step m_Step = Step::GET_LUGGAGE;
        // For CHECK_CHARA the kind whose machine is meant; may be absent for other steps.
        engine::AssetRef<LuggageChara> m_LinkMachine;
        void Visit(engine::FieldVisitor& _Visitor);
    };

    void Visit(engine::FieldVisitor& _Visitor) override;
    bool Validate(std::string& _Error) const override;

    bool IsDone() const;
    void SetDoneState() const;

    std::string m_CharaKey;
    std::vector<CharaValue> m_DayRules;
    std::vector<PnjSetup> m_DayPnjSetup;
    std::vector<TutoStep> m_TutoSteps;
};

const char* TutoStepName(TutoData::Step _Step);
