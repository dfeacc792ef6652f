/*
 * Writes event classes, and the result of checking a case against its class, as JSON whose keys
 * keep the order they are set in. A table goes class by class through ClassToJson, which leaves
 * out absent rules. A case goes from its class id through the table to CheckAgainstClass; there
 * absent values become null, so a known and an unknown class give the same keys.
 */
#include "document/event_classes_json.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "document/case_view.h"
#include "resources/event_classes_text.h"

using nlohmann::ordered_json;

namespace {

void PutText(ordered_json& object, const char* key, const std::string& text) {
    if (!text.empty()) {
        object[key] = text;
    }
}

// The source's wording is written, not the SI value: "52 ft 6 in" stays so and is not turned into
// metres.
void PutFigure(ordered_json& object, const char* key, const std::optional<RuleFigure>& figure) {
    if (figure) {
        object[key] = figure->text;
    }
}

ordered_json ClassToJson(const EventClass& c) {
    ordered_json out;
    out["id"] = c.id;
    out["name"] = c.name;
    out["source"] = c.source;
    if (c.year) {
        out["year"] = *c.year;
    }
    if (!c.lines.empty()) {
        ordered_json lines = ordered_json::array();
        for (const LineAlternative& a : c.lines) {
            // Made an object from the start, so that an alternative with neither figure is written
            // as {} and not as null.
            ordered_json alternative = ordered_json::object();
            if (a.count) {
                alternative["count"] = *a.count;
            }
            PutFigure(alternative, "leastDiameter", a.leastDiameter);
            lines.push_back(alternative);
        }
        out["lines"] = lines;
    }
    PutText(out, "lineKind", c.lineKind);
    PutText(out, "diameterNote", c.diameterNote);
    if (c.lineLength) {
        // The limits in metres are not written, since they follow from these four figures.
        ordered_json length = ordered_json::object();
        PutFigure(length, "least", c.lineLength->least);
        PutFigure(length, "most", c.lineLength->most);
        PutFigure(length, "nominal", c.lineLength->nominal);
        PutFigure(length, "tolerance", c.lineLength->tolerance);
        out["lineLength"] = length;
    }
    PutFigure(out, "circleRadius", c.circleRadius);
    PutFigure(out, "mostWeight", c.mostWeight);
    PutText(out, "weightNote", c.weightNote);
    if (c.pullTest) {
        // 40, as a source writes it, rather than 40.0.
        const double factor = c.pullTest->factor;
        // 10.0 passes and is written as 10; 2.5 differs from its floor and stays a double. The
        // bound keeps huge factors from the integer cast, which is undefined beyond 64 bits.
        const bool whole = factor == std::floor(factor) && factor < 1e9;
        out["pullTest"] = {
            {c.pullTest->form == PullTestRule::Form::G ? "g" : "timesWeight",
             whole ? ordered_json(static_cast<std::int64_t>(factor)) : ordered_json(factor)}};
    }
    PutText(out, "pullTestNote", c.pullTestNote);
    return out;
}

}  // namespace

ordered_json EventClassesToJson(const EventClassTable& table) {
    ordered_json out;
    // The built-in file's word on what the figures are.
    const ordered_json builtIn = ordered_json::parse(BuiltInEventClassesText(), nullptr, false);
    // The parse is told not to throw: damaged text gives a value that is no object, and only
    // "about" is left out.
    if (builtIn.is_object() && builtIn.contains("about") && builtIn["about"].is_string()) {
        out["about"] = builtIn["about"];
    }
    ordered_json classes = ordered_json::array();
    for (const EventClass& c : table.classes) {
        classes.push_back(ClassToJson(c));
    }
    out["classes"] = classes;
    return out;
}

ordered_json ClassChecksToJson(const EventClass& c, const ClassChecks& checks) {
    ordered_json out;
    out["id"] = c.id;
    out["name"] = c.name;
    out["source"] = c.source;
    out["year"] = c.year ? ordered_json(*c.year) : ordered_json(nullptr);
    ordered_json list = ordered_json::array();
    for (const ClassCheck& check : checks.checks) {
        // "pass" has three states: true, false, and null when the check holds no verdict.
        list.push_back({{"rule", check.rule},
                        {"required", check.required},
                        {"case", check.found},
                        {"pass", check.pass ? ordered_json(*check.pass) : ordered_json(nullptr)}});
    }
    out["checks"] = list;
    out["pullTest"] = checks.pullTest ? ordered_json{{"rule", checks.pullTest->rule},
                                                     {"load", checks.pullTest->load}}
                                      : ordered_json(nullptr);
    return out;
}

ordered_json CaseClassJson(const CCaseView& view, const EventClassTable& table) {
    const std::string& id = view.EventClassId();
    // Without a class id the whole result is null, whereas an unknown id still gives an object.
    if (id.empty()) {
        return nullptr;
    }
    if (const EventClass* c = table.Find(id)) {
        return ClassChecksToJson(*c, CheckAgainstClass(view, *c));
    }
    // The id is kept to show what was asked for; the null name tells this empty list from a known
    // class without checks.
    ordered_json out;
    out["id"] = id;
    out["name"] = nullptr;
    out["source"] = nullptr;
    out["year"] = nullptr;
    out["checks"] = ordered_json::array();
    out["pullTest"] = nullptr;
    return out;
}
