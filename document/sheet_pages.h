// The input sheet as every front end shows it: its pages with their titles and their inputs,
// the unit beside each edit, the text an edit shows for a value, and the checks of a typed
// text with the prompts that refuse it. The desktop's property pages and the page's form are
// both made from this table, so an input added to CASE_INPUTS shows once it is named on a page.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "document/case_inputs.h"

enum class SheetPageId : std::uint8_t { Lines, Handle, Aircraft, Atmosphere, TimedLaps };

struct SheetPage {
    SheetPageId id;
    std::string_view title;  // the tab's
    // Top to bottom, as modellers know them from the older program; the Tab key follows it.
    std::initializer_list<InputId> shown;
    // The order of the range checks when the page is left, that of the older program's data
    // exchange: the first input refused in it is the one the user is told of.
    std::initializer_list<InputId> checks;
};

// In the order of the tabs. Every input that the computation takes stands on one page, once in
// each list; the optional line strength last on its page, below the inputs that every case has.
inline constexpr std::array<SheetPage, 4> SHEET_PAGES = {{
    {SheetPageId::Lines,
     "Line Length & Diameter",
     {InputId::Lines, InputId::LineLength, InputId::LineDiameter, InputId::LineStrength},
     {InputId::LineDiameter, InputId::LineLength, InputId::Lines, InputId::LineStrength}},
    {SheetPageId::Handle,
     "Handle Radius & Angle",
     {InputId::HandleRadius, InputId::HandleAngle, InputId::Elevation},
     {InputId::HandleAngle, InputId::HandleRadius, InputId::Elevation}},
    {SheetPageId::Aircraft,
     "Aircraft Data",
     {InputId::Windspeed, InputId::Airspeed, InputId::Weight, InputId::CoverLength},
     {InputId::CoverLength, InputId::Weight, InputId::Airspeed, InputId::Windspeed}},
    {SheetPageId::Atmosphere,
     "Atmosphere",
     {InputId::Temperature, InputId::Pressure, InputId::RelHumidity},
     {InputId::Pressure, InputId::RelHumidity, InputId::Temperature}},
}};

// A timing at the field is no value of the sheet: the Timed Laps dialog (the page's stopwatch)
// takes it, and it sets the airspeed.
inline constexpr SheetPage TIMED_LAPS_PAGE = {SheetPageId::TimedLaps,
                                              "Timed Laps",
                                              {InputId::TimedLaps, InputId::TimedTime},
                                              {InputId::TimedLaps, InputId::TimedTime}};

// A page of the sheet, or the Timed Laps page.
const SheetPage& SheetPageOf(SheetPageId id);

// The unit beside an input's edit in `units`: the degree and percent signs, which read better
// beside an edit than the command line's plain forms, and none where the label names the unit
// already ("Angle (deg)").
std::string SheetUnitText(const InputInfo& input, UnitSystem units);

// What the empty edit of an optional input shows, faint, in place of a value.
inline constexpr std::string_view NOT_GIVEN_TEXT = "not given";

// The text an edit shows for the input's value in `inputs`: a count as a whole number, any
// other as FormatTypedNumber writes it, and nothing for an optional input not given.
std::string SheetFieldText(const InputInfo& input, const CaseInputs& inputs);

// What the range checks make of a typed text or of a value: the value, or the prompt that
// refuses it, in the class library's words from the string table.
struct InputCheck {
    std::optional<double> value;
    std::string prompt;
};

// The text as typed into an edit; the ASCII blanks around the number are not part of it. An
// optional input's empty edit is NOT_GIVEN.
InputCheck CheckInputText(const InputInfo& input, std::string_view text);
// A value that came with the case rather than from the keyboard: only the range is checked.
InputCheck CheckInputValue(const InputInfo& input, double value);
