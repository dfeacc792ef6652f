// The numeric inputs of a case as one value, and the one table that lists them: their names,
// display units, the ranges that the input sheet accepts, where a case file keeps them and which
// member of CaseInputs holds each. Every front end, the case file and the notes walk this table
// rather than naming the inputs again.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "model/line_results.h"

// The value of an optional input that was not given.
inline constexpr double NOT_GIVEN = std::numeric_limits<double>::quiet_NaN();

// The inputs in the display units of the unit system in force, exactly as typed: never
// clamped, never in SI unless SI is in force.
struct CaseInputs {
    std::int32_t m_nLines = 0;
    double m_dAirspeed = 0.0;
    double m_dWindspeed = 0.0;
    double m_dCoverLength = 0.0;
    double m_dWeight = 0.0;
    double m_dHandleRadius = 0.0;
    double m_dLineLength = 0.0;
    double m_dLineDiameter = 0.0;
    double m_dHandleAngle = 0.0;
    double m_dRelHumidity = 0.0;
    double m_dPressure = 0.0;
    double m_dTemperature = 0.0;
    // The rated breaking strength of one line (N / lbf), when its maker's figure is given.
    double m_dLineStrength = NOT_GIVEN;
    double m_dElevation = 0.0;  // degrees above the handle's height
    // A timing at the field from which the airspeed was found: laps and their time (s).
    double m_dTimedLaps = NOT_GIVEN;
    double m_dTimedTime = NOT_GIVEN;

    // Equal when every input is, an input not given counting as equal to one not given.
    bool operator==(const CaseInputs& other) const;
};

enum class InputId : std::uint8_t {
    Lines,
    LineLength,
    LineDiameter,
    HandleRadius,
    HandleAngle,
    CoverLength,
    Weight,
    Airspeed,
    Windspeed,
    Temperature,
    Pressure,
    RelHumidity,
    LineStrength,
    Elevation,
    TimedLaps,
    TimedTime,
};

// Where a case file keeps an input: among the twelve fields that every file has, in the
// trailer that older files lack, or in the trailer's extension, which holds only what differs
// from a new case.
enum class FilePlace : std::uint8_t { Fields, Trailer, Extension };

// What the computation does with an input: the line model computes with it, or with it as the
// air of the case, or it is a timing at the field, which is no input of the model but says how
// the airspeed was found.
enum class InputUse : std::uint8_t { Model, Air, Timing };

struct InputInfo {
    InputId id;
    std::string_view key;     // name in every machine-readable output (JSON, CSV heads)
    std::string_view option;  // command-line option, without the leading dashes: only there
    std::string_view label;   // label beside the edit in the input sheet
    std::string_view noun;    // how a sentence names it
    std::string_view unitSI;  // display unit in SI, empty for a count
    std::string_view unitUS;  // display unit in US customary units
    bool wholeNumber;         // a count: only whole numbers are accepted
    bool hasRange;            // the sheet checks min..max (inclusive) in either unit system
    double min;
    double max;
    FilePlace filePlace;
    // The member that holds it: `count` for the number of lines, `value` for the others.
    std::int32_t CaseInputs::*count;
    double CaseInputs::*value;
    // Where the results block gives the value that the computation used, after the line
    // model's clamping; null for the number of lines (`numLines`) and the air, which the
    // model reports itself, and for a timing.
    double LineResults::*used;
    // May be left empty: NOT_GIVEN (NaN) in CaseInputs, null in JSON, an empty edit.
    bool optional;
    InputUse use;

    std::string_view Unit(UnitSystem units) const;
    bool Accepts(double typed) const { return !hasRange || (typed >= min && typed <= max); }
    // Whether `inputs` leaves this optional input empty.
    bool NotGiven(const CaseInputs& inputs) const;

    double Get(const CaseInputs& inputs) const {
        return count != nullptr ? inputs.*count : inputs.*value;
    }
    // Stores a value as typed. The number of lines keeps the whole part of a value that an
    // int holds (the sheet accepts only 1..5) and is 0 otherwise, so the conversion is defined.
    void Set(CaseInputs& inputs, double v) const;
};

// The twelve inputs of the older program first, in the order of the input sheet's pages and of
// the fields on each, except that the Aircraft Data page shows its four the other way round
// (windspeed first); then the inputs that came later. The case file stores the inputs in this
// order (the speeds in its trailer, the later ones in its extension), and the outputs list
// them so.
inline constexpr std::array<InputInfo, 16> CASE_INPUTS = {{
    // clang-format off
    {InputId::Lines, "lines", "lines", "Number of Lines", "number of lines", "", "", true, true, 1, 5, FilePlace::Fields, &CaseInputs::m_nLines, nullptr, nullptr, false, InputUse::Model},
    {InputId::LineLength, "lineLength", "line-length", "Line Length", "line length", "m", "ft", false, true, 0.5, 300, FilePlace::Fields, nullptr, &CaseInputs::m_dLineLength, &LineResults::lineLength, false, InputUse::Model},
    {InputId::LineDiameter, "lineDiameter", "line-diameter", "Line Diameter", "line diameter", "mm", "mils", false, true, 0.05, 125, FilePlace::Fields, nullptr, &CaseInputs::m_dLineDiameter, &LineResults::lineDiameter, false, InputUse::Model},
    {InputId::HandleRadius, "handleRadius", "handle-radius", "Handle Radius", "handle radius", "m", "ft", false, true, 0, 12, FilePlace::Fields, nullptr, &CaseInputs::m_dHandleRadius, &LineResults::handleRadius, false, InputUse::Model},
    {InputId::HandleAngle, "handleAngle", "handle-angle", "Angle (deg)", "handle angle", "deg", "deg", false, true, -180, 180, FilePlace::Fields, nullptr, &CaseInputs::m_dHandleAngle, &LineResults::handleAngle, false, InputUse::Model},
    {InputId::CoverLength, "coverLength", "cover-length", "Line Cover Length", "line cover length", "m", "ft", false, true, 0, 5, FilePlace::Fields, nullptr, &CaseInputs::m_dCoverLength, &LineResults::coverLength, false, InputUse::Model},
    {InputId::Weight, "weight", "weight", "Weight", "weight", "kg", "lbm", false, true, 0.025, 100, FilePlace::Fields, nullptr, &CaseInputs::m_dWeight, &LineResults::weight, false, InputUse::Model},
    {InputId::Airspeed, "airspeed", "airspeed", "Airspeed", "airspeed", "m/s", "ft/s", false, false, 0, 0, FilePlace::Trailer, nullptr, &CaseInputs::m_dAirspeed, &LineResults::airSpeed, false, InputUse::Model},
    {InputId::Windspeed, "windspeed", "windspeed", "Windspeed", "windspeed", "m/s", "ft/s", false, false, 0, 0, FilePlace::Trailer, nullptr, &CaseInputs::m_dWindspeed, &LineResults::windSpeed, false, InputUse::Model},
    {InputId::Temperature, "temperature", "temperature", "Temperature", "temperature", "C", "F", false, false, 0, 0, FilePlace::Fields, nullptr, &CaseInputs::m_dTemperature, nullptr, false, InputUse::Air},
    {InputId::Pressure, "pressure", "pressure", "Pressure", "pressure", "mmHg", "inHg", false, false, 0, 0, FilePlace::Fields, nullptr, &CaseInputs::m_dPressure, nullptr, false, InputUse::Air},
    {InputId::RelHumidity, "relHumidity", "humidity", "Rel Humidity", "relative humidity", "percent", "percent", false, false, 0, 0, FilePlace::Fields, nullptr, &CaseInputs::m_dRelHumidity, nullptr, false, InputUse::Air},
    {InputId::LineStrength, "lineStrength", "line-strength", "Line Strength", "line strength", "N", "lbf", false, true, 0.1, 50000, FilePlace::Extension, nullptr, &CaseInputs::m_dLineStrength, &LineResults::lineStrength, true, InputUse::Model},
    {InputId::Elevation, "elevation", "elevation", "Elevation (deg)", "elevation", "deg", "deg", false, true, 0, 90, FilePlace::Extension, nullptr, &CaseInputs::m_dElevation, &LineResults::elevation, false, InputUse::Model},
    {InputId::TimedLaps, "timedLaps", "laps", "Laps", "number of timed laps", "", "", true, true, 1, 10000, FilePlace::Extension, nullptr, &CaseInputs::m_dTimedLaps, nullptr, true, InputUse::Timing},
    {InputId::TimedTime, "timedTime", "time", "Time", "time of the timed laps", "s", "s", false, true, 0.01, 36000, FilePlace::Extension, nullptr, &CaseInputs::m_dTimedTime, nullptr, true, InputUse::Timing},
    // clang-format on
}};

// Whether a field of the results gives an input as the line model used it, after its
// clamping, rather than a figure computed from the inputs.
constexpr bool IsInputAsUsed(double LineResults::*member) {
    for (const InputInfo& input : CASE_INPUTS) {
        if (input.used != nullptr && input.used == member) {
            return true;
        }
    }
    return false;
}

// InputInfoOf finds an input at the place its id names.
constexpr bool InOrderOfIds() {
    for (std::size_t i = 0; i < CASE_INPUTS.size(); ++i) {
        if (static_cast<std::size_t>(CASE_INPUTS[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InOrderOfIds(), "CASE_INPUTS must list the inputs in the order of InputId");

const InputInfo& InputInfoOf(InputId id);
// The input whose command-line option (without its dashes) is `option`, or null.
const InputInfo* FindInputByOption(std::string_view option);

// The temperature, pressure and humidity: the line model's air holds them, not the results.
constexpr bool IsAirInput(const InputInfo& input) {
    return input.use == InputUse::Air;
}

// Whether the computation takes the input: a sweep can vary it and a solve find it. A timing
// only says how the airspeed was found.
constexpr bool IsComputedWith(const InputInfo& input) {
    return input.use != InputUse::Timing;
}

// Why an input that the computation does not take cannot be varied or found.
std::string NotComputedText(const InputInfo& input);

// Equal typed values: the same number, or both not given (NaN).
bool SameTypedValue(double a, double b);
