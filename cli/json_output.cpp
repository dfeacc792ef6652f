#include "cli/json_output.h"

#include <cmath>

#include "base/units.h"
#include "document/case_inputs.h"
#include "document/case_notes.h"
#include "document/case_view.h"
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
    const CCaseView view(doc);
    ordered_json out;
    out["caseName"] = view.CaseName();
    // File names are bytes; JSON needs UTF-8.
    out["caseFile"] = view.PathName().empty() ? ordered_json(nullptr)
                                              : ordered_json(ToValidUtf8(view.PathName()));
    out["units"] = UnitSystemKey(view.Units());

    ordered_json inputs;
    for (const InputInfo& input : CASE_INPUTS) {
        if (input.count != nullptr) {
            inputs[std::string(input.key)] = view.Inputs().*input.count;
        } else {
            inputs[std::string(input.key)] = input.Get(view.Inputs());
        }
    }
    out["inputs"] = inputs;

    ordered_json results;
    for (const ResultField& field : RESULT_FIELDS) {
        results[field.name] = view.Results().*field.member;
    }
    results["numLines"] = view.Results().numLines;
    out["results"] = results;

    const CaseAir air = view.Air();
    out["air"] = {
        {"temperatureK", air.temperatureK},
        {"pressurePa", air.pressurePa},
        {"relHumidity", air.relHumidity},
        {"density", air.density},
        {"humidDensity", air.humidDensity},
        {"viscosity", air.viscosity},
        {"kinViscosity", air.kinViscosity},
        {"vapourPressure", air.vapourPressure},
        {"satPressure", air.satPressure},
        {"pressureAltitude", air.pressureAltitude},
        {"humidDensityAltitude", air.humidDensityAltitude},
        {"pressureAltitudeFt", air.pressureAltitudeFt},
        {"humidDensityUS", air.humidDensityUS},
    };

    const IntegrandEvaluations evaluations = view.Evaluations();
    out["evaluations"] = {
        {"tip", evaluations.tip},
        {"handle", evaluations.handle},
    };

    const std::vector<CaseNote> notes = view.Notes();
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
