#pragma once

#include "ContentDocuments.h"
#include "ContentTypeProbe.h"

#include "engine/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

// A measuring station's scale must span the values its kind gives a piece, and no more, or its cursor
// lies: a value beyond the scale's high end shows at the top, one below its low end at rest, and a part
// no piece reaches squeezes the others. Pieces take values in [x, y) of the kind's range, and y itself
// when they must break a rule of y - 1, so the scale is [x, y].
class GaugeScaleRules
{
public:
    GaugeScaleRules(const ContentTypeProbe& _Probe, const ContentDocuments& _Documents);

    // One problem per station and kind whose values its scale does not span, in order of files.
    std::vector<engine::ContentError> Check();

private:
    // A kind of measured value: the station class's scale field, the kind's range field, their word.
    struct Measure
    {
        const char* m_ScaleField;
        const char* m_RangeField;
        const char* m_Values;
        // The scale of a station that does not author one.
        std::pair<double, double> m_Default;
        std::vector<const ContentDocument*> m_Kinds = {};
    };

    void CheckEntities(const ContentDocument& _Document, const nlohmann::json& _Entities,
                       const std::string& _Path);
    void CheckStation(const ContentDocument& _Document, const nlohmann::json& _Component,
                      const std::string& _Path, const Measure& _Measure);

    const ContentTypeProbe& m_Probe;
    const ContentDocuments& m_Documents;
    Measure m_Size;
    Measure m_Weight;
    std::vector<engine::ContentError> m_Problems;
};
