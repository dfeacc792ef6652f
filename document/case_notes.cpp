#include "document/case_notes.h"

#include <cmath>
#include <utility>

#include "base/number_text.h"
#include "base/units.h"
#include "document/case_inputs.h"
#include "document/case_view.h"
#include "document/tethra_doc.h"
#include "model/line_safe_load.h"

namespace {

// What the notes read: the model as the last computation left it, its results, the record's
// inputs and unit system, and the air of the case file last opened.
struct NoteSources {
    const CLineModel& model;
    const LineResults& results;
    const CaseInputs& inputs;
    UnitSystem units;
    const std::vector<OpenedAirInput>& openedAir;
};

// Values that differ only by the rounding of a unit round trip are the same input, and so are
// two that are not given.
bool SameValue(double typed, double computed) {
    return SameTypedValue(typed, computed) ||
           std::fabs(typed - computed) <= 1e-9 * std::fmax(1.0, std::fabs(typed));
}

std::string InputWithUnit(double value, const InputInfo& input, UnitSystem units) {
    // A count as it was typed or read: 2147483647 lines, not 2.14748e+09.
    return WithUnit(input.wholeNumber ? std::to_string(static_cast<std::int64_t>(value))
                                      : SignificantText(value),
                    input.Unit(units));
}

// The value that the last computation used for an input, after the line model's clamping,
// in the display units of the record's unit system.
double ComputedInput(const NoteSources& c, const InputInfo& input) {
    const CLineModel& model = c.model;
    if (input.used != nullptr) {
        return c.results.*input.used;
    }
    switch (input.id) {
        case InputId::Temperature:
            return model.GetTemperature();
        case InputId::Pressure:
            return model.GetPressure();
        case InputId::RelHumidity:
            return model.GetRelativeHumidity();
        default:
            return c.results.numLines;
    }
}

CaseNote ClampNote(const NoteSources& c, const InputInfo& input, double typed, double used,
                   UnitSystem units) {
    std::string text = std::string(input.noun) + " " + InputWithUnit(typed, input, units);
    if (input.id == InputId::Windspeed &&
        std::fabs(typed) > ComputedInput(c, InputInfoOf(InputId::Airspeed))) {
        text +=
            " is stronger than the airspeed; the line model takes a tailwind equal to the "
            "airspeed instead";
    } else {
        text += " is outside the line model's range";
    }
    text += ": computed with " + InputWithUnit(used, input, units);
    return {CaseNote::Kind::ClampedInput, input.id, text};
}

void AddClampNotes(const NoteSources& c, std::vector<CaseNote>& notes) {
    for (const InputInfo& input : CASE_INPUTS) {
        // A timing is no input of the model, which clamps nothing of it.
        if (!IsComputedWith(input)) {
            continue;
        }
        const double typed = input.Get(c.inputs);
        const double used = ComputedInput(c, input);
        if (!SameValue(typed, used)) {
            notes.push_back(ClampNote(c, input, typed, used, c.units));
        }
    }
    // The open read the clamped air back into the record: the file's values tell.
    for (const OpenedAirInput& air : c.openedAir) {
        if (!SameValue(air.inFile, air.used)) {
            notes.push_back(ClampNote(c, InputInfoOf(air.id), air.inFile, air.used, air.units));
        }
    }
}

// "minus " for a wind against the one that the model takes as positive.
std::string WindSign(const NoteSources& c) {
    return c.model.m_wind < 0.0 ? "minus " : "";
}

// Lap time and angles come out infinite, but tension, safe load and power come out as zeros
// (or, against the wind, as figures far beyond the safe load) that look like results.
void AddNoHeadwayNote(const NoteSources& c, std::vector<CaseNote>& notes) {
    if (NoHeadway(c.model)) {
        notes.push_back({CaseNote::Kind::NoHeadway, InputId::Windspeed,
                         "the windspeed reaches " + WindSign(c) +
                             "the airspeed: the aircraft makes no headway upwind, so the "
                             "computed data mean nothing"});
    }
}

void AddNotFiniteNotes(const NoteSources& c, std::vector<CaseNote>& notes) {
    const bool noHeadway = NoHeadway(c.model);
    for (const ResultField& field : RESULT_FIELDS) {
        const double value = c.results.*field.member;
        if (std::isfinite(value)) {
            continue;
        }
        std::string text = std::string(field.name) + " is not a finite number";
        text += noHeadway ? ": the windspeed equals " + WindSign(c) +
                                "the airspeed, so the model has no ground speed on the upwind "
                                "side of the circle"
                          : ": the case gives no meaningful value for it";
        notes.push_back({CaseNote::Kind::NotFinite, &field, text});
    }
}

void AddSafeLoadNote(const NoteSources& c, std::vector<CaseNote>& notes) {
    if (!BeyondSafeLoadFit(c.model)) {
        return;
    }
    const double mils = DiameterFromSI(c.model.m_lineDiameter, UNITS_US);
    // In the unit the modeller typed the diameter in.
    const bool us = c.units == UNITS_US;
    const double toDisplay = us ? 1.0 : MM_PER_MIL;
    const std::string unit = us ? " mils" : " mm";
    const std::string text = "line diameter " + SignificantText(mils * toDisplay) + unit +
                             " is beyond the safe-load fit, which holds up to about " +
                             SignificantText(SAFE_LOAD_FIT_PEAK_MILS * toDisplay) + unit +
                             ": the percentage of safe load means nothing";
    notes.push_back({CaseNote::Kind::SafeLoadFit, FindResultField("safeLoadPercent"), text});
}

// The integrals then run over an empty or backward stretch of line, and the model takes its
// smallest drag coefficient.
void AddCoveredLineNote(const NoteSources& c, std::vector<CaseNote>& notes) {
    const CLineModel& model = c.model;
    if (model.m_coverLength < model.m_lineLength) {
        return;
    }
    const InputInfo& cover = InputInfoOf(InputId::CoverLength);
    const InputInfo& line = InputInfoOf(InputId::LineLength);
    const std::string text =
        "line cover length " + InputWithUnit(c.results.coverLength, cover, c.units) +
        " is not shorter than the line length " +
        InputWithUnit(c.results.lineLength, line, c.units) +
        ": no line is left in the airflow, and the line drag is computed with the model's "
        "smallest drag coefficient, " +
        SignificantText(line_limits::MIN_EFFECTIVE_CD);
    notes.push_back({CaseNote::Kind::CoveredLine, InputId::CoverLength, text});
}

// The results give the tension where the ground speed is V - W: with a wind (W > 0) the
// upwind side's, the smallest of the lap. The other side's, m (V + W)^2 / R, is the largest;
// a negative windspeed swaps the sides. Without headway the figures mean nothing, which a
// note of its own says.
void AddOtherSideTensionNote(const NoteSources& c, std::vector<CaseNote>& notes) {
    const CLineModel& model = c.model;
    const DownwindTension downwind = DownwindTensionOf(model, c.units);
    if (model.m_wind == 0.0 || NoHeadway(c.model) || !std::isfinite(downwind.tension)) {
        return;
    }
    const bool us = c.units == UNITS_US;
    // As precise as the report's tension line.
    const std::string figures = WithUnit(FixedText(downwind.tension, us ? 3 : 2),
                                         FindResultField("lineTension")->Unit(c.units)) +
                                " (" + FixedText(downwind.safeLoadPercent, 1) + " percent";
    const bool tailwindSide = model.m_wind > 0.0;
    const std::string text = std::string("with the wind, the line tension ") +
                             (tailwindSide ? "reaches " : "falls to ") + figures +
                             " of the safe load) on the " + (tailwindSide ? "downwind" : "upwind") +
                             " side of the circle; the results are those of the " +
                             (tailwindSide ? "upwind" : "downwind") + " side";
    notes.push_back({CaseNote::Kind::OtherSideTension, FindResultField("lineTension"), text});
}

// Above the handle the line tension is m (V - W)^2 / R - m g sin e: below the least airspeed
// for taut lines the lines go slack somewhere on the lap, and where the results' tension is
// not positive every figure that divides by it or is compared with it means nothing.
void AddSlackLinesNote(const NoteSources& c, std::vector<CaseNote>& notes) {
    const CLineModel& model = c.model;
    if (model.m_elevation == 0.0 || NoHeadway(model)) {
        return;
    }
    const double least = LeastTautAirspeed(model);
    if (model.m_speed > least) {
        return;
    }
    const InputInfo& airspeed = InputInfoOf(InputId::Airspeed);
    std::string text = "at an elevation of " + SignificantText(c.results.elevation) +
                       " deg. the lines go slack" +
                       (model.m_wind != 0.0 ? " where the ground speed is lowest" : "") +
                       ": taut lines need an airspeed of at least " +
                       WithUnit(FixedText(SpeedFromSI(least, c.units), 2), airspeed.Unit(c.units));
    if (!(c.results.lineTension > 0.0)) {
        text +=
            "; the line tension is not positive, so its percentage of the safe load, the pull "
            "in g, the lift and the drag's angles, offsets and power mean nothing";
    }
    notes.push_back({CaseNote::Kind::SlackLines, FindResultField("lineTension"), text});
}

// Straight above the handle the horizontal circle that the tilted geometry flies is a point.
void AddOverheadNote(const NoteSources& c, std::vector<CaseNote>& notes) {
    if (c.model.m_elevationCos != 0.0) {
        return;
    }
    notes.push_back({CaseNote::Kind::Overhead, InputId::Elevation,
                     "at an elevation of 90 deg. the aircraft is straight above the handle, on a "
                     "horizontal circle that is a point: the lap time, the timed speed and the "
                     "lift mean nothing, and the line tension is that at the top of a loop of "
                     "the flight circle's radius"});
}

}  // namespace

std::string NoteSubjectName(const NoteSubject& subject) {
    if (const InputId* input = std::get_if<InputId>(&subject)) {
        return "inputs." + std::string(InputInfoOf(*input).key);
    }
    return "results." + std::string(std::get<const ResultField*>(subject)->name);
}

std::vector<CaseNote> CCaseView::Notes() const {
    const NoteSources c{m_doc.m_lineModel, Results(), Inputs(), Units(), m_doc.OpenedAir()};
    std::vector<CaseNote> notes;
    AddClampNotes(c, notes);
    AddCoveredLineNote(c, notes);
    AddNoHeadwayNote(c, notes);
    AddNotFiniteNotes(c, notes);
    AddSafeLoadNote(c, notes);
    AddOtherSideTensionNote(c, notes);
    AddSlackLinesNote(c, notes);
    AddOverheadNote(c, notes);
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

std::optional<NoResult> WhyNoResult(const CLineModel& model, UnitSystem units) {
    const std::optional<NoResultKind> kind = NoResultKindOf(model);
    if (!kind) {
        return std::nullopt;
    }
    if (*kind == NoResultKind::ImpossibleAir) {
        const CAtmosphere& air = model.m_caseAir;
        return NoResult{*kind, "the air cannot exist: its water vapour pressure (" +
                                   SignificantText(air.m_vapourPressure) +
                                   " Pa) reaches the static pressure (" +
                                   SignificantText(air.m_pressure) +
                                   " Pa); lower the humidity or the temperature, or raise the "
                                   "pressure"};
    }
    const auto length = [units](double metres) {
        return SignificantText(LengthFromSI(metres, units)) + (units == UNITS_US ? " ft" : " m");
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

std::optional<NoResult> CCaseView::WhyNoResult() const {
    return ::WhyNoResult(m_doc.m_lineModel, Units());
}

DownwindTension DownwindTensionOf(const CLineModel& model, UnitSystem units) {
    const double tension = model.DownwindTension();
    return {units == UNITS_US ? tension / LBF_IN_N : tension, model.SafeLoadPercent(tension)};
}

// A wind as strong as the airspeed, from either side (the model keeps |W| <= V): the ground
// speed sqrt(V^2 - W^2) is zero.
bool CCaseView::NoHeadway() const {
    return ::NoHeadway(m_doc.m_lineModel);
}

bool NoHeadway(const CLineModel& model) {
    return std::fabs(model.m_wind) >= model.m_speed;
}

bool BeyondSafeLoadFit(const CLineModel& model) {
    return !model.HasLineStrength() &&
           DiameterFromSI(model.m_lineDiameter, UNITS_US) > SAFE_LOAD_FIT_PEAK_MILS;
}

double LeastTautAirspeed(const CLineModel& model) {
    return std::fabs(model.m_wind) +
           std::sqrt(G_STANDARD * model.m_circleRadius * model.m_elevationSin);
}
