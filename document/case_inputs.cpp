#include "document/case_inputs.h"

#include "base/units.h"
#include "document/tethra_doc.h"

std::string_view InputSpec::Unit(std::int32_t units) const {
    return units == UNITS_US ? unitUS : unitSI;
}

const InputSpec& SpecOf(InputId id) {
    return CASE_INPUTS[static_cast<std::size_t>(id)];
}

namespace {

// Serves the const and the mutable record alike; Lines is an int and has no double member.
template <class Doc>
auto DoubleMember(Doc& doc, InputId id) -> decltype(&doc.m_dLineLength) {
    switch (id) {
        case InputId::LineLength:
            return &doc.m_dLineLength;
        case InputId::LineDiameter:
            return &doc.m_dLineDiameter;
        case InputId::HandleRadius:
            return &doc.m_dHandleRadius;
        case InputId::HandleAngle:
            return &doc.m_dHandleAngle;
        case InputId::CoverLength:
            return &doc.m_dCoverLength;
        case InputId::Weight:
            return &doc.m_dWeight;
        case InputId::Airspeed:
            return &doc.m_dAirspeed;
        case InputId::Windspeed:
            return &doc.m_dWindspeed;
        case InputId::Temperature:
            return &doc.m_dTemperature;
        case InputId::Pressure:
            return &doc.m_dPressure;
        case InputId::RelHumidity:
            return &doc.m_dRelHumidity;
        case InputId::Lines:
            break;
    }
    return nullptr;
}

}  // namespace

double GetInput(const CTethraDoc& doc, InputId id) {
    if (id == InputId::Lines) {
        return doc.m_nLines;
    }
    return *DoubleMember(doc, id);
}

void SetInput(CTethraDoc& doc, InputId id, double value) {
    if (id == InputId::Lines) {
        // The sheet accepts only whole numbers 1..5; keep the conversion defined regardless.
        doc.m_nLines =
            value >= -2147483648.0 && value <= 2147483647.0 ? static_cast<std::int32_t>(value) : 0;
        return;
    }
    *DoubleMember(doc, id) = value;
}

double ComputedInput(const CTethraDoc& doc, InputId id) {
    const LineResults& r = doc.m_results;
    const CLineModel& model = doc.m_lineModel;
    switch (id) {
        case InputId::Lines:
            return r.numLines;
        case InputId::LineLength:
            return r.lineLength;
        case InputId::LineDiameter:
            return r.lineDiameter;
        case InputId::HandleRadius:
            return r.handleRadius;
        case InputId::HandleAngle:
            return r.handleAngle;
        case InputId::CoverLength:
            return r.coverLength;
        case InputId::Weight:
            return r.weight;
        case InputId::Airspeed:
            return r.airSpeed;
        case InputId::Windspeed:
            return r.windSpeed;
        case InputId::Temperature:
            return model.GetTemperature();
        case InputId::Pressure:
            return model.GetPressure();
        case InputId::RelHumidity:
            return model.GetRelativeHumidity();
    }
    return 0.0;
}
