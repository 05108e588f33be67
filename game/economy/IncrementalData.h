#pragma once

#include "engine/content/Asset.h"

#include <cstddef>
#include <string>

// One stepped upgrade, made in the editor: a price that grows geometrically per step, a value that
// grows linearly per step, and the number of steps bought, stored under m_Key.
class IncrementalData : public engine::Asset
{
public:
    // Stands for the value in m_ValueFormat.
    static constexpr char c_ValuePlaceholder = '@';
    // Authored limits: no day earns more than this, and a step never multiplies the price by more.
    static constexpr int c_HighestPrice = 1000000;
    static constexpr float c_LargestFactor = 100.f;

    void Visit(engine::FieldVisitor& _Visitor) override;
    bool Validate(std::string& _Error) const override;

    int GetStep() const;
    // Stores one more step bought.
    void StepUp() const;
    // The step limit; kinds that carry a limit of their own ignore _Step.
    virtual bool IsMax(int _Step) const;
    // ceil(m_BasePrice x m_Factor^_Step), held at the largest 32-bit price.
    int GetPrice(int _Step) const;
    float GetValue(int _Step) const;
    // m_ValueFormat with every placeholder replaced by the value, written without trailing zeros.
    std::string GetFormatedValue(int _Step) const;
    // What buying step _Step gives, as its button shows it; empty at the limit. The record's own value
    // after the purchase unless its kind knows better.
    virtual std::string GetGainText(int _Step) const;
    // Not at its limit, the balance covers the price, and no tutorial payment into the airport is awaited.
    bool IsBuyable(int _Step) const;

    // The shortest plain decimal text that reads back as _Value (2.5 gives "2.5", 3 gives "3").
    static std::string ShortDecimal(float _Value);

    int m_Order = 0;
    std::string m_Key;
    std::string m_NameText;
    int m_BasePrice = 0;
    int m_BaseValue = 0;
    float m_ValueOffset = 0.f;
    std::string m_ValueFormat = "@";
    int m_MaxStep = -1; // -1: no limit
    float m_Factor = 1.f;

protected:
    // m_ValueFormat with every placeholder replaced by _Value.
    std::string FormatValue(float _Value) const;
    // With several lines the gain names the line that gets it, counted from 1.
    static std::string OnLine(int _LineIndex, std::size_t _LineCount, const std::string& _Gain);
};
