/*
 * Turns a computed case into one JSON object by walking the tables of inputs, result fields and
 * air figures and reading each value through a view of the document. The values are copied in
 * first; the warnings are gathered afterwards from the case's notes, its event class and a second
 * walk over the same tables. The object keeps insertion order, so the order of the statements is
 * the order of the keys in the output.
 */
#include "cli/json_output.h"

#include <algorithm>
#include <cmath>

#include "base/units.h"
#include "document/case_inputs.h"
#include "document/case_notes.h"
#include "document/case_view.h"
#include "document/event_classes_json.h"
#include "document/tethra_doc.h"
#include "document/text_encoding.h"

using nlohmann::ordered_json;

namespace {

// Compares subjects only: one note about a field is enough to silence the generic warning for it,
// whatever the note says.
bool Explained(const std::vector<CaseNote>& notes, const NoteSubject& subject) {
    return std::any_of(notes.begin(), notes.end(),
                       [&](const CaseNote& note) { return note.subject == subject; });
}

// A warning for a value that is not finite, written as null, unless a note explains it.
void WarnNotFinite(double value, const std::string& name, bool explained, ordered_json& warnings) {
    if (!std::isfinite(value) && !explained) {
        warnings.push_back(name + " is not a finite number and is written as null");
    }
}

}  // namespace

ordered_json CaseToJson(const CTethraDoc& doc, const EventClassTable& classes) {
    const CCaseView view(doc);
    ordered_json out;
    out["caseName"] = view.CaseName();
    // File names are bytes; JSON needs UTF-8.
    out["caseFile"] = view.PathName().empty() ? ordered_json(nullptr)
                                              : ordered_json(ToValidUtf8(view.PathName()));
    out["units"] = UnitSystemKey(view.Units());

    ordered_json inputs;
    for (const InputInfo& input : CASE_INPUTS) {
        const double value = input.Get(view.Inputs());
        // A count is read from its own member, not from the double that Get returns.
        if (input.count != nullptr) {
            inputs[std::string(input.key)] = view.Inputs().*input.count;
        } else if (input.NotGiven(view.Inputs())) {
            inputs[std::string(input.key)] = nullptr;
        } else if (input.wholeNumber && std::fabs(value) < 0x1p53) {
            // Written as 25 rather than 25.0. Below 2^53 a double holds every whole number exactly
            // and the cast fits; NaN and infinity fail the comparison and go to the branch below,
            // where they are later written as null.
            inputs[std::string(input.key)] = static_cast<std::int64_t>(value);
        } else {
            inputs[std::string(input.key)] = value;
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
    ordered_json airFigures;
    for (const AirFigure& figure : AIR_FIGURES) {
        airFigures[figure.name] = air.*figure.member;
    }
    out["air"] = airFigures;

    const IntegrandEvaluations evaluations = view.Evaluations();
    out["evaluations"] = {
        {"tip", evaluations.tip},
        {"handle", evaluations.handle},
    };

    out["class"] = CaseClassJson(view, classes);

    const std::vector<CaseNote> notes = view.Notes();
    ordered_json warnings = ordered_json::array();
    for (const CaseNote& note : notes) {
        warnings.push_back(note.text);
    }
    // A case without a class is no reason to warn; only an id that the table lacks is.
    if (!view.EventClassId().empty() && classes.Find(view.EventClassId()) == nullptr) {
        warnings.push_back(UnknownClassNote(view.EventClassId(), classes));
    }
    for (const InputInfo& input : CASE_INPUTS) {
        // An input not given is null on purpose, so it gets no warning.
        if (!input.NotGiven(view.Inputs())) {
            WarnNotFinite(input.Get(view.Inputs()), NoteSubjectName(input.id),
                          Explained(notes, input.id), warnings);
        }
    }
    for (const ResultField& field : RESULT_FIELDS) {
        WarnNotFinite(view.Results().*field.member, NoteSubjectName(&field),
                      Explained(notes, &field), warnings);
    }
    for (const AirFigure& figure : AIR_FIGURES) {
        // No note is looked up for an air figure, so one that is not finite is always reported
        // here.
        WarnNotFinite(air.*figure.member, "air." + std::string(figure.name), false, warnings);
    }
    out["warnings"] = warnings;
    return out;
}
