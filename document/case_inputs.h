// The twelve numeric inputs of a case as every front end edits them: their names, display
// units and the ranges that the input sheet accepts, with access to the record's members.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class CTethraDoc;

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
};

struct InputSpec {
    InputId id;
    std::string_view key;     // name in the record and in machine-readable output
    std::string_view option;  // command-line option, without the leading dashes
    std::string_view label;   // label beside the edit in the input sheet
    std::string_view noun;    // how a sentence names it
    std::string_view unitSI;  // display unit in SI, empty for a count
    std::string_view unitUS;  // display unit in US customary units
    bool wholeNumber;         // a count: only whole numbers are accepted
    bool hasRange;            // the sheet checks min..max (inclusive) in either unit system
    double min;
    double max;

    std::string_view Unit(std::int32_t units) const;
    bool Accepts(double value) const { return !hasRange || (value >= min && value <= max); }
};

// In the order in which the record lists them.
inline constexpr std::array<InputSpec, 12> CASE_INPUTS = {{
    // clang-format off
    {InputId::Lines, "lines", "lines", "Number of Lines", "number of lines", "", "", true, true, 1, 5},
    {InputId::LineLength, "lineLength", "line-length", "LineLength", "line length", "m", "ft", false, true, 0.5, 300},
    {InputId::LineDiameter, "lineDiameter", "line-diameter", "Line Diameter", "line diameter", "mm", "mils", false, true, 0.05, 125},
    {InputId::HandleRadius, "handleRadius", "handle-radius", "Handle Radius", "handle radius", "m", "ft", false, true, 0, 12},
    {InputId::HandleAngle, "handleAngle", "handle-angle", "Angle (deg)", "handle angle", "deg", "deg", false, true, -180, 180},
    {InputId::CoverLength, "coverLength", "cover-length", "Line Cover Length", "line cover length", "m", "ft", false, true, 0, 5},
    {InputId::Weight, "weight", "weight", "Weight", "weight", "kg", "lbm", false, true, 0.025, 100},
    {InputId::Airspeed, "airspeed", "airspeed", "Airspeed", "airspeed", "m/s", "ft/s", false, false, 0, 0},
    {InputId::Windspeed, "windspeed", "windspeed", "Windspeed", "windspeed", "m/s", "ft/s", false, false, 0, 0},
    {InputId::Temperature, "temperature", "temperature", "Temperature", "temperature", "C", "F", false, false, 0, 0},
    {InputId::Pressure, "pressure", "pressure", "Pressure", "pressure", "mmHg", "inHg", false, false, 0, 0},
    {InputId::RelHumidity, "relHumidity", "humidity", "Rel Humidity", "relative humidity", "percent", "percent", false, false, 0, 0},
    // clang-format on
}};

const InputSpec& SpecOf(InputId id);

// The record's value of an input, in the display units of the record's unit system.
double GetInput(const CTethraDoc& doc, InputId id);
// Stores a value as typed into the record; nothing is computed or clamped.
void SetInput(CTethraDoc& doc, InputId id, double value);
// The value that the last computation used for an input, after the line model's clamping,
// in the display units of the record's unit system.
double ComputedInput(const CTethraDoc& doc, InputId id);
