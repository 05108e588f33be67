#include "game/economy/IncrementalData.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Math.h"
#include "game/core/SaveManager.h"
#include "game/economy/GoldManager.h"
#include "game/tutorial/TutoManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

void IncrementalData::Visit(engine::FieldVisitor& _Visitor)
{
    _Visitor.Field("m_Order", m_Order);
    _Visitor.Field("m_Key", m_Key);
    _Visitor.Field("m_NameText", m_NameText);
    // A negative price, or a factor that turns one negative, would pay the player for buying.
    _Visitor.Field("m_BasePrice", m_BasePrice, engine::Within<int>{0, c_HighestPrice});
    _Visitor.Field("m_BaseValue", m_BaseValue);
    _Visitor.Field("m_ValueOffset", m_ValueOffset);
    _Visitor.Field("m_ValueFormat", m_ValueFormat);
    _Visitor.Field("m_MaxStep", m_MaxStep);
    _Visitor.Field("m_Factor", m_Factor, engine::Within<float>{0.f, c_LargestFactor});
}

bool IncrementalData::Validate(std::string& _Error) const
{
    // The key names the stored step, so an upgrade without one could never be bought twice.
    if (m_Key.empty())
        _Error = "m_Key is empty; give the upgrade the key its step is stored under";
    else if (m_MaxStep < -1)
        _Error = "m_MaxStep is " + std::to_string(m_MaxStep) + "; use -1 for no limit or a number of steps";
    return _Error.empty();
}

// Without a save manager the upgrade counts as never bought.
int IncrementalData::GetStep() const
{
    const SaveManager* save = SaveManager::Instance();
    return save ? save->GetIncrementalStep(m_Key) : 0;
}

void IncrementalData::StepUp() const
{
    if (SaveManager* save = SaveManager::Instance())
        save->NextIncrementalStep(m_Key);
}

bool IncrementalData::IsMax(int _Step) const
{
    // With m_MaxStep 3, steps 0 to 2 can still be bought and step 3 is the limit; 0 allows no
    // purchase at all.
    return m_MaxStep != -1 && _Step >= m_MaxStep;
}

int IncrementalData::GetPrice(int _Step) const
{
    const float price =
        std::ceil(static_cast<float>(m_BasePrice) * std::pow(m_Factor, static_cast<float>(_Step)));
    // A price past the int range, or none at all, is simply out of reach.
    if (std::isnan(price))
        return std::numeric_limits<int>::max();
    return engine::Math::TruncateToInt(price);
}

float IncrementalData::GetValue(int _Step) const
{
    // Base 2 and offset 0.5 give 3.5 at step 3.
    return m_ValueOffset * static_cast<float>(_Step) + static_cast<float>(m_BaseValue);
}

std::string IncrementalData::GetFormatedValue(int _Step) const
{
    return FormatValue(GetValue(_Step));
}

std::string IncrementalData::GetGainText(int _Step) const
{
    return IsMax(_Step) ? std::string() : GetFormatedValue(_Step + 1);
}

std::string IncrementalData::OnLine(int _LineIndex, std::size_t _LineCount, const std::string& _Gain)
{
    return _LineCount > 1 ? "LINE " + std::to_string(_LineIndex + 1) + " " + _Gain : _Gain;
}

std::string IncrementalData::FormatValue(float _Value) const
{
    const std::string value = ShortDecimal(_Value);
    std::string text;
    for (const char c : m_ValueFormat)
    {
        if (c == c_ValuePlaceholder)
            text += value;
        else
            text += c;
    }
    return text;
}

bool IncrementalData::IsBuyable(int _Step) const
{
    if (IsMax(_Step))
        return false;
    // The tutorial's payment into the airport comes first: see TutoManager::IsWaitingForAirport.
    if (const TutoManager* tuto = TutoManager::Instance(); tuto && tuto->IsWaitingForAirport())
        return false;
    const GoldManager* gold = GoldManager::Instance();
    return gold && gold->CanBuy(GetPrice(_Step));
}

std::string IncrementalData::ShortDecimal(float _Value)
{
    // Fixed notation with as few decimals as read back to the same float; never an exponent.
    char buffer[64];
    constexpr int c_MostDecimals = 9;
    for (int decimals = 0; decimals <= c_MostDecimals; ++decimals)
    {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(_Value));
        // For 2.5, no decimals gives text that reads back as a whole number, so the loop goes on
        // and returns "2.5" at one decimal.
        if (std::strtof(buffer, nullptr) == _Value)
            return buffer;
    }
    // Reached by values that need more than nine decimals, such as 1e-12, and by NaN, which never
    // equals itself.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(_Value));
    return buffer;
}
