/*
 * Compares the scale of the size and weight displays in the content's entity trees with the value
 * ranges of the luggage kinds, and returns a problem for each pair that differs. Check gathers the
 * kinds first, because a document with stations may come before them in the list, then walks the
 * entity trees and hands each display to CheckStation. Both measures share that code through a
 * Measure, which holds the field names, the default scale and the gathered kinds. The kinds are
 * pointers into the document set, so that set must outlive this object and stay in place during a
 * check.
 */
#include "GaugeScaleRules.h"

#include "game/luggage/LuggageSize.h"
#include "game/luggage/LuggageWeight.h"
#include "game/stations/DisplaySize.h"
#include "game/stations/DisplayWeight.h"

#include <cmath>
#include <optional>
#include <utility>

namespace
{
using Bounds = std::pair<double, double>;

// Two numbers, or none: anything else is the loader's to report.
std::optional<Bounds> Pair(const nlohmann::json& _Object, const char* _Field)
{
    const auto it = _Object.find(_Field);
    // find gives end() for a value that is not an object, so the caller needs no type test. The
    // size is tested before the elements, because indexing a const array past its end is
    // undefined.
    if (it == _Object.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return std::nullopt;
    return Bounds{(*it)[0].get<double>(), (*it)[1].get<double>()};
}

std::string Number(double _Value)
{
    // Whole values lose their decimal point: 5.0 prints as "5", while 2.5 goes to dump and stays
    // "2.5". The bound of 1e15 keeps the cast within the range of long long.
    if (_Value == std::floor(_Value) && std::abs(_Value) < 1e15)
        return std::to_string(static_cast<long long>(_Value));
    return nlohmann::json(_Value).dump();
}

// What a player would see wrong on a scale that is not the range.
std::string Lies(const Bounds& _Scale, const Bounds& _Range)
{
    // The two ends are judged apart, so up to two entries are joined. A scale of [0, 10] against a
    // range of [2, 12] gives "the part below 2 is never reached, and a piece above 10 shows the
    // cursor at the top".
    std::vector<std::string> lies;
    if (_Scale.first > _Range.first)
        lies.push_back("a piece below " + Number(_Scale.first) + " leaves the cursor at rest");
    if (_Scale.first < _Range.first)
        lies.push_back("the part below " + Number(_Range.first) + " is never reached");
    if (_Scale.second < _Range.second)
        lies.push_back("a piece above " + Number(_Scale.second) + " shows the cursor at the top");
    if (_Scale.second > _Range.second)
        lies.push_back("the part above " + Number(_Range.second) + " is never reached");
    std::string text;
    for (const std::string& lie : lies)
        text += (text.empty() ? "" : ", and ") + lie;
    return text;
}
} // namespace

GaugeScaleRules::GaugeScaleRules(const ContentTypeProbe& _Probe, const ContentDocuments& _Documents)
    : m_Probe(_Probe), m_Documents(_Documents)
{
    // Default-built stations supply the default scales, so the check follows a change of the
    // defaults in their classes.
    const DisplaySize size;
    const DisplayWeight weight;
    m_Size = {.m_ScaleField = "m_SizeValueRange",
              .m_RangeField = "m_SizeRange",
              .m_Values = "sizes",
              .m_Default = {size.m_SizeValueRange.x, size.m_SizeValueRange.y}};
    m_Weight = {.m_ScaleField = "m_WeightValueRange",
                .m_RangeField = "m_WeightRange",
                .m_Values = "weights",
                .m_Default = {weight.m_WeightValueRange.x, weight.m_WeightValueRange.y}};
}

std::vector<engine::ContentError> GaugeScaleRules::Check()
{
    // Starting empty lets Check run again: kinds left from an earlier run would be listed twice
    // and double the problems.
    m_Problems.clear();
    m_Size.m_Kinds.clear();
    m_Weight.m_Kinds.clear();
    for (const ContentDocument& document : m_Documents.All())
    {
        if (m_Probe.IsAsset<LuggageSize>(document.m_Json))
            m_Size.m_Kinds.push_back(&document);
        if (m_Probe.IsAsset<LuggageWeight>(document.m_Json))
            m_Weight.m_Kinds.push_back(&document);
    }
    for (const ContentDocument& document : m_Documents.All())
        if (document.m_Json.is_object() && document.m_Json.contains("entities"))
            CheckEntities(document, document.m_Json["entities"], "/entities");
    return m_Problems;
}

void GaugeScaleRules::CheckEntities(const ContentDocument& _Document, const nlohmann::json& _Entities,
                                    const std::string& _Path)
{
    if (!_Entities.is_array())
        return;
    for (std::size_t i = 0; i < _Entities.size(); ++i)
    {
        const nlohmann::json& entity = _Entities[i];
        if (!entity.is_object())
            continue;
        // The path grows as a JSON pointer with the recursion, for example
        // "/entities/2/children/0/components/1".
        const std::string path = _Path + "/" + std::to_string(i);
        const auto components = entity.find("components");
        if (components != entity.end() && components->is_array())
            for (std::size_t c = 0; c < components->size(); ++c)
            {
                const nlohmann::json& component = (*components)[c];
                const std::string componentPath = path + "/components/" + std::to_string(c);
                if (m_Probe.IsComponent<DisplaySize>(component))
                    CheckStation(_Document, component, componentPath, m_Size);
                if (m_Probe.IsComponent<DisplayWeight>(component))
                    CheckStation(_Document, component, componentPath, m_Weight);
            }
        const auto children = entity.find("children");
        // A child list of the wrong type needs no test here, as the call returns at once for
        // anything but an array.
        if (children != entity.end())
            CheckEntities(_Document, *children, path + "/children");
    }
}

void GaugeScaleRules::CheckStation(const ContentDocument& _Document, const nlohmann::json& _Component,
                                   const std::string& _Path, const Measure& _Measure)
{
    // The default stands in only for a missing field. A field that is present but is not two
    // numbers leaves the scale empty, and the station is passed over.
    const bool authored = _Component.contains(_Measure.m_ScaleField);
    const std::optional<Bounds> scale =
        authored ? Pair(_Component, _Measure.m_ScaleField) : _Measure.m_Default;
    if (!scale)
        return;
    for (const ContentDocument* kind : _Measure.m_Kinds)
    {
        const std::optional<Bounds> range = Pair(kind->m_Json, _Measure.m_RangeField);
        if (!range || !(range->first < range->second))
            continue; // the kind's own check reports a broken range
        // The comparison is exact, so a difference at either end is reported, however small. It
        // also ensures that Lies has at least one thing to say below.
        if (scale->first == range->first && scale->second == range->second)
            continue;
        // The problem is per kind: a station cannot match both [0, 10] and [0, 20], so two kinds
        // with different ranges yield at least one problem. The path names the scale field even
        // where the station does not author it.
        m_Problems.push_back(
            {_Document.m_File, _Path + "/" + _Measure.m_ScaleField,
             "expected a scale of [" + Number(range->first) + ", " + Number(range->second) + "], the " +
                 _Measure.m_Values + " " + kind->m_Path + " gives its pieces (" + _Measure.m_RangeField +
                 " and the draw that breaks a rule of its last value), found [" + Number(scale->first) +
                 ", " + Number(scale->second) + "]: " + Lies(*scale, *range) +
                 (authored ? "" : " (the scale is not authored; this is its default)")});
    }
}
