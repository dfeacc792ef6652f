#include "document/case_notes.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "base/c_locale.h"
#include "base/units.h"
#include "document/case_inputs.h"
#include "document/tethra_doc.h"
#include "model/line_safe_load.h"

std::string FormatNoteValue(double value) {
    const CScopedCLocale cLocale;  // a decimal point, also under a toolkit's locale
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*g", NOTE_DIGITS, value);
    return buffer;
}

namespace {

// Values that differ only by the rounding of a unit round trip are the same input.
bool SameValue(double typed, double computed) {
    return std::fabs(typed - computed) <= 1e-9 * std::fmax(1.0, std::fabs(typed));
}

std::string WithUnit(double value, const InputInfo& input, std::int32_t units) {
    // A count as it was typed or read: 2147483647 lines, not 2.14748e+09.
    std::string text = input.wholeNumber ? std::to_string(static_cast<std::int64_t>(value))
                                         : FormatNoteValue(value);
    const std::string_view unit = input.Unit(units);
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

// The value that the last computation used for an input, after the line model's clamping,
// in the display units of the record's unit system.
double ComputedInput(const CTethraDoc& doc, const InputInfo& input) {
    const CLineModel& model = doc.m_lineModel;
    if (input.used != nullptr) {
        return doc.m_results.*input.used;
    }
    switch (input.id) {
        case InputId::Temperature:
            return model.GetTemperature();
        case InputId::Pressure:
            return model.GetPressure();
        case InputId::RelHumidity:
            return model.GetRelativeHumidity();
        default:
            return doc.m_results.numLines;
    }
}

CaseNote ClampNote(const CTethraDoc& doc, const InputInfo& input, double typed, double used,
                   std::int32_t units) {
    std::string text = std::string(input.noun) + " " + WithUnit(typed, input, units);
    if (input.id == InputId::Windspeed &&
        std::fabs(typed) > ComputedInput(doc, InputInfoOf(InputId::Airspeed))) {
        text +=
            " is stronger than the airspeed; the line model takes a tailwind equal to the "
            "airspeed instead";
    } else {
        text += " is outside the line model's range";
    }
    text += ": computed with " + WithUnit(used, input, units);
    return {CaseNote::Kind::ClampedInput, "inputs." + std::string(input.key), text};
}

void AddClampNotes(const CTethraDoc& doc, std::vector<CaseNote>& notes) {
    for (const InputInfo& input : CASE_INPUTS) {
        const double typed = input.Get(doc.m_inputs);
        const double used = ComputedInput(doc, input);
        if (!SameValue(typed, used)) {
            notes.push_back(ClampNote(doc, input, typed, used, doc.m_nUnits));
        }
    }
    // The open read the clamped air back into the record: the file's values tell.
    for (const OpenedAirInput& air : doc.OpenedAir()) {
        if (!SameValue(air.inFile, air.used)) {
            notes.push_back(ClampNote(doc, InputInfoOf(air.id), air.inFile, air.used, air.units));
        }
    }
}

// "minus " for a wind against the one that the model takes as positive.
std::string WindSign(const CTethraDoc& doc) {
    return doc.m_lineModel.m_wind < 0.0 ? "minus " : "";
}

// Lap time and angles come out infinite, but tension, safe load and power come out as zeros
// (or, against the wind, as figures far beyond the safe load) that look like results.
void AddNoHeadwayNote(const CTethraDoc& doc, std::vector<CaseNote>& notes) {
    if (NoHeadway(doc)) {
        notes.push_back({CaseNote::Kind::NoHeadway, "inputs.windspeed",
                         "the windspeed reaches " + WindSign(doc) +
                             "the airspeed: the aircraft makes no headway upwind, so the "
                             "computed data mean nothing"});
    }
}

void AddNotFiniteNotes(const CTethraDoc& doc, std::vector<CaseNote>& notes) {
    const bool noHeadway = NoHeadway(doc);
    for (const ResultField& field : RESULT_FIELDS) {
        const double value = doc.m_results.*field.member;
        if (std::isfinite(value)) {
            continue;
        }
        std::string text = std::string(field.name) + " is not a finite number";
        text += noHeadway ? ": the windspeed equals " + WindSign(doc) +
                                "the airspeed, so the model has no ground speed on the upwind "
                                "side of the circle"
                          : ": the case gives no meaningful value for it";
        notes.push_back({CaseNote::Kind::NotFinite, "results." + std::string(field.name), text});
    }
}

void AddSafeLoadNote(const CTethraDoc& doc, std::vector<CaseNote>& notes) {
    if (!BeyondSafeLoadFit(doc.m_lineModel)) {
        return;
    }
    const double mils = DiameterFromSI(doc.m_lineModel.m_lineDiameter, UNITS_US);
    // In the unit the modeller typed the diameter in.
    const bool us = doc.m_nUnits == UNITS_US;
    const double toDisplay = us ? 1.0 : MM_PER_MIL;
    const std::string unit = us ? " mils" : " mm";
    const std::string text = "line diameter " + FormatNoteValue(mils * toDisplay) + unit +
                             " is beyond the safe-load fit, which holds up to about " +
                             FormatNoteValue(SAFE_LOAD_FIT_PEAK_MILS * toDisplay) + unit +
                             ": the percentage of safe load means nothing";
    notes.push_back({CaseNote::Kind::SafeLoadFit, "results.safeLoadPercent", text});
}

// The integrals then run over an empty or backward stretch of line, and the model takes its
// smallest drag coefficient.
void AddCoveredLineNote(const CTethraDoc& doc, std::vector<CaseNote>& notes) {
    const CLineModel& model = doc.m_lineModel;
    if (model.m_coverLength < model.m_lineLength) {
        return;
    }
    const InputInfo& cover = InputInfoOf(InputId::CoverLength);
    const InputInfo& line = InputInfoOf(InputId::LineLength);
    const std::string text =
        "line cover length " + WithUnit(doc.m_results.coverLength, cover, doc.m_nUnits) +
        " is not shorter than the line length " +
        WithUnit(doc.m_results.lineLength, line, doc.m_nUnits) +
        ": no line is left in the airflow, and the line drag is computed with the model's "
        "smallest drag coefficient, " +
        FormatNoteValue(line_limits::MIN_EFFECTIVE_CD);
    notes.push_back({CaseNote::Kind::CoveredLine, "inputs.coverLength", text});
}

// The results give the tension where the ground speed is V - W: with a wind (W > 0) the
// upwind side's, the smallest of the lap. The other side's, m (V + W)^2 / R, is the largest;
// a negative windspeed swaps the sides. Without headway the figures mean nothing, which a
// note of its own says.
void AddOtherSideTensionNote(const CTethraDoc& doc, std::vector<CaseNote>& notes) {
    const CLineModel& model = doc.m_lineModel;
    const DownwindTension downwind = DownwindTensionOf(model, doc.m_nUnits);
    if (model.m_wind == 0.0 || NoHeadway(doc) || !std::isfinite(downwind.tension)) {
        return;
    }
    const bool us = doc.m_nUnits == UNITS_US;
    // As precise as the report's tension line.
    char figures[96];
    {
        const CScopedCLocale cLocale;
        std::snprintf(figures, sizeof figures,
                      us ? "%.3f lbf (%.1f percent" : "%.2f N (%.1f percent", downwind.tension,
                      downwind.safeLoadPercent);
    }
    const bool tailwindSide = model.m_wind > 0.0;
    const std::string text = std::string("with the wind, the line tension ") +
                             (tailwindSide ? "reaches " : "falls to ") + figures +
                             " of the safe load) on the " + (tailwindSide ? "downwind" : "upwind") +
                             " side of the circle; the results are those of the " +
                             (tailwindSide ? "upwind" : "downwind") + " side";
    notes.push_back({CaseNote::Kind::OtherSideTension, "results.lineTension", text});
}

}  // namespace

std::vector<CaseNote> CollectCaseNotes(const CTethraDoc& doc) {
    std::vector<CaseNote> notes;
    AddClampNotes(doc, notes);
    AddCoveredLineNote(doc, notes);
    AddNoHeadwayNote(doc, notes);
    AddNotFiniteNotes(doc, notes);
    AddSafeLoadNote(doc, notes);
    AddOtherSideTensionNote(doc, notes);
    return notes;
}

namespace {

// A flight circle whose radius is below a millionth of the line length is no flight circle.
// The geometry gives R / L = (Rh / L) cos(theta) + cos(phi) with phi = asin((Rh / L) sin(theta)):
// where the handle just reaches the lines, the arcsine's rounding alone leaves about 1e-8 of
// noise in R / L, and a handle behind the centre gives R <= 0. Below the threshold the radius
// is that noise, and tension and lap time follow from dividing by it; no line and handle that
// anyone flies come near it (a micrometre of radius for each metre of line).
constexpr double MIN_CIRCLE_RADIUS_RATIO = 1e-6;

bool HasFlightCircle(const CLineModel& model) {
    // Not finite where the handle cannot reach the lines: the arcsine of more than 1.
    return model.m_circleRadius > MIN_CIRCLE_RADIUS_RATIO * model.m_lineLength;
}

bool AirCanExist(const CAtmosphere& air) {
    return air.m_vapourPressure < air.m_pressure;
}

}  // namespace

std::optional<NoResultKind> NoResultKindOf(const CLineModel& model) {
    if (!HasFlightCircle(model)) {
        return NoResultKind::NoFlightCircle;
    }
    if (!AirCanExist(model.m_caseAir)) {
        return NoResultKind::ImpossibleAir;
    }
    return std::nullopt;
}

std::optional<NoResult> WhyNoResult(const CLineModel& model, std::int32_t units) {
    const std::optional<NoResultKind> kind = NoResultKindOf(model);
    if (!kind) {
        return std::nullopt;
    }
    if (*kind == NoResultKind::ImpossibleAir) {
        const CAtmosphere& air = model.m_caseAir;
        return NoResult{*kind, "the air cannot exist: its water vapour pressure (" +
                                   FormatNoteValue(air.m_vapourPressure) +
                                   " Pa) reaches the static pressure (" +
                                   FormatNoteValue(air.m_pressure) +
                                   " Pa); lower the humidity or the temperature, or raise the "
                                   "pressure"};
    }
    const auto length = [units](double metres) {
        return FormatNoteValue(LengthFromSI(metres, units)) + (units == UNITS_US ? " ft" : " m");
    };
    const std::string mend = "; use a smaller handle radius or handle angle, or longer lines";
    const double reach = model.m_handleRadius * std::fabs(std::sin(model.m_handleAngle));
    if (reach > model.m_lineLength) {
        return NoResult{*kind,
                        "no flight circle exists: the handle radius times the sine of the "
                        "handle angle (" +
                            length(reach) + ") is longer than the line (" +
                            length(model.m_lineLength) + ")" + mend};
    }
    return NoResult{*kind,
                    "no flight circle exists: with this handle radius and handle angle "
                    "the flight circle radius comes to " +
                        length(model.m_circleRadius) + ", which is not " +
                        (model.m_circleRadius > 0.0 ? "clearly " : "") + "more than zero" + mend};
}

std::optional<std::string> FindCaseProblem(const CTethraDoc& doc) {
    std::optional<NoResult> why = WhyNoResult(doc.m_lineModel, doc.m_nUnits);
    if (!why) {
        return std::nullopt;
    }
    return std::move(why->text);
}

DownwindTension DownwindTensionOf(const CLineModel& model, std::int32_t units) {
    const double tension = model.DownwindTension();
    return {units == UNITS_US ? tension / LBF_IN_N : tension, model.SafeLoadPercent(tension)};
}

// A wind as strong as the airspeed, from either side (the model keeps |W| <= V): the ground
// speed sqrt(V^2 - W^2) is zero.
bool NoHeadway(const CTethraDoc& doc) {
    return NoHeadway(doc.m_lineModel);
}

bool NoHeadway(const CLineModel& model) {
    return std::fabs(model.m_wind) >= model.m_speed;
}

bool BeyondSafeLoadFit(const CLineModel& model) {
    return DiameterFromSI(model.m_lineDiameter, UNITS_US) > SAFE_LOAD_FIT_PEAK_MILS;
}
