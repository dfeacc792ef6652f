#include "cli/json_output.h"

#include <cmath>

#include "base/units.h"
#include "document/case_inputs.h"
#include "document/case_notes.h"
#include "document/tethra_doc.h"
#include "document/text_encoding.h"

using nlohmann::ordered_json;

namespace {

// Adds a warning for each value of a section that is not finite and that no note explains.
void WarnNotFinite(const ordered_json& section, const std::string& sectionName,
                   const std::vector<CaseNote>& notes, ordered_json& warnings) {
    for (const auto& [key, value] : section.items()) {
        if (!value.is_number_float() || std::isfinite(value.get<double>())) {
            continue;
        }
        const std::string subject = sectionName + "." + key;
        bool explained = false;
        for (const CaseNote& note : notes) {
            explained = explained || note.subject == subject;
        }
        if (!explained) {
            warnings.push_back(subject + " is not a finite number and is written as null");
        }
    }
}

}  // namespace

ordered_json CaseToJson(const CTethraDoc& doc) {
    ordered_json out;
    out["caseName"] = doc.m_strCaseName;
    // File names are bytes; JSON needs UTF-8.
    out["caseFile"] = doc.GetPathName().empty() ? ordered_json(nullptr)
                                                : ordered_json(ToValidUtf8(doc.GetPathName()));
    out["units"] = doc.m_nUnits == UNITS_US ? "us" : "si";

    ordered_json inputs;
    for (const InputInfo& input : CASE_INPUTS) {
        if (input.count != nullptr) {
            inputs[std::string(input.key)] = doc.m_inputs.*input.count;
        } else {
            inputs[std::string(input.key)] = input.Get(doc.m_inputs);
        }
    }
    out["inputs"] = inputs;

    ordered_json results;
    for (const ResultField& field : RESULT_FIELDS) {
        results[field.name] = doc.m_results.*field.member;
    }
    results["numLines"] = doc.m_results.numLines;
    out["results"] = results;

    const CAtmosphere& air = doc.m_lineModel.m_caseAir;
    out["air"] = {
        {"temperatureK", air.m_temperature},
        {"pressurePa", air.m_pressure},
        {"relHumidity", air.m_relHumidity},
        {"density", air.m_density},
        {"humidDensity", air.m_humidDensity},
        {"viscosity", air.m_viscosity},
        {"kinViscosity", air.m_kinViscosity},
        {"vapourPressure", air.m_vapourPressure},
        {"satPressure", air.m_satPressure},
        {"pressureAltitude", air.m_pressureAltitude},
        {"humidDensityAltitude", air.m_humidDensityAltitude},
        {"pressureAltitudeFt", air.m_pressureAltitudeFt},
        {"humidDensityUS", air.m_humidDensityUS},
    };

    out["evaluations"] = {
        {"tip", doc.m_lineModel.m_tipEvaluations},
        {"handle", doc.m_lineModel.m_handleEvaluations},
    };

    const std::vector<CaseNote> notes = CollectCaseNotes(doc);
    ordered_json warnings = ordered_json::array();
    for (const CaseNote& note : notes) {
        warnings.push_back(note.text);
    }
    WarnNotFinite(out["inputs"], "inputs", notes, warnings);
    WarnNotFinite(out["results"], "results", notes, warnings);
    WarnNotFinite(out["air"], "air", notes, warnings);
    out["warnings"] = warnings;
    return out;
}
