/*
 * Keeps the program's texts in one constant array and finds them by number with a binary search.
 * The search is right only while the numbers strictly increase, so IsSorted proves that order
 * during compilation and the static_assert refuses a table that breaks it. LoadString and
 * StringTableIds both read the same array: the first gives one entry's text, the second walks over
 * the numbers. Nothing is built at start-up or changed later, so neither function has to be called
 * before the other.
 */
#include "resources/string_table.h"

#include <algorithm>
#include <array>
#include <vector>

#include "resources/resource_ids.h"

namespace {

// One row of the table. The rows follow the numbers and not the groups of resource_ids.h, so a new
// text goes where its number falls: 61447 (a line length) stands right after 61446 (the default
// case name).
struct Entry {
    int id;
    // A view of a string literal, which lasts as long as the program. In a report line the
    // conversions are part of the contract with the code that fills them in: "%d" needs an int and
    // "%.0lf" a double, even for a whole number of laps, since FormatReportText leaves a
    // conversion of the wrong kind unfilled.
    std::string_view text;
};

// Sorted by number, each under its name in resource_ids.h. Status-bar prompts hold the prompt,
// "\n", then the tool tip; a command without either has an empty entry.
// clang-format off
constexpr Entry kStrings[] = {
    {ID_VIEW_UNITS, "Select units for input and output"},
    {ID_INPUT_PARAMETERS, ""},
    {ID_CASE_NAME, ""},
    {ID_FILE_EXPORT_PDF, "Export the printed page to a PDF file\nExport to PDF"},
    {ID_VIEW_FLIGHT_CIRCLE, "Show or hide the picture of the flight circle beside the report\nFlight Circle"},
    {ID_VIEW_CHARTS, "Chart results against an input, and the drag of the lines\nCharts"},
    {ID_SOLVE, "Find the value of an input at which a result takes a target value\nSolve"},
    {ID_TIMED_LAPS, "Set the airspeed from laps timed at the field\nTimed Laps"},
    {ID_EVENT_CLASS, "Check the case against the line rules of an event class\nClass"},
    {IDS_APP_TITLE, "Tethra"},
    {IDS_IDLE_MESSAGE, "Ready"},
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_FILE_PRINT, "Print the active document\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
    {ID_FILE_MRU_FILE1, "Open this document"},
    {ID_FILE_MRU_FILE2, "Open this document"},
    {ID_FILE_MRU_FILE3, "Open this document"},
    {ID_FILE_MRU_FILE4, "Open this document"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
    {IDS_DEFAULT_CASE_NAME, "Baseline F2C from Brenholt Spreadsheet Calculator"},
    {IDS_SI_LINE_LENGTH, "Line length  %6.3lf m    Flight circle radius %6.3lf m"},
    {IDS_US_LINE_LENGTH, "Line length  %6.2lf  ft      Flight circle radius  %6.2lf ft"},
    {IDS_TANGENTS, "Tangent  line angle at wingtip  %7.4lf  (drag only);  Total angle  %7.4lf   (drag+pilot  lead or lag) "},
    {IDS_SI_LINES, "%d Lines;    Line diameter  %5.3lf mm"},
    {IDS_SI_HANDLE_RADIUS, "Handle radius %5.3lf m    Wing cover %5.3lf m"},
    {IDS_SI_WEIGHT, "Weight %6.3lf kg."},
    {IDS_SI_SPEEDS, "Airspeed  %7.3lf m/s      Windspeed %7.3lf m/s"},
    {IDS_US_LINES, "%d Lines;    Line diameter %6.2lf mils"},
    {IDS_US_HANDLE_RADIUS, "Handle radius %5.3lf ft    Wing cover %5.3lf ft"},
    {IDS_US_WEIGHT, "Weight %6.3lf lbm"},
    {IDS_US_SPEEDS, "Airspeed %7.3lf ft/sec           Windspeed %7.3lf  ft/sec"},
    {IDS_SI_LAP_TIME, "Lap time %6.3lf sec                Timed speed %7.3lf m/sec"},
    {IDS_US_LAP_TIME, "Lap time %6.3lf sec                Timed speed %7.3lf ft/sec"},
    {IDS_US_AIR, "Temp %5.1lf F                         Press  %6.2lf inHg     RH %4.1lf  percent"},
    {IDS_SI_AIR, "Temp %5.1lf C                         Press %6.1lf mmHg    RH %4.1lf percent"},
    {IDS_SI_OFFSETS, "Proj Offset %5.2lf cm               Leadout Offset %5.2lf cm"},
    {IDS_US_OFFSETS, "Proj offset %5.2lf in                  Leadout Offset %5.2lf in"},
    {IDS_DATE_FORMAT, "%a  %d  %b  %I:%M  %p  %z"},
    {IDS_US_DENSITY, "Density %9.7lf slug/ft^3\t\t Dynamic pressure q= %6.3lf lb/ft^2"},
    {IDS_SI_DENSITY, "Density %9.5lf kg/m^3       Dynamic pressure  q=%8.1lf Pa"},
    {IDS_REYNOLDS, "Rn Lines %6.1lf"},
    {IDS_SI_POWER, "Power required %8.2lf  W  (drag + pilot lead or lag)"},
    {IDS_US_POWER, "Power required %8.4lf   HP (drag + pilot lead or lag)"},
    {IDS_SI_ALTITUDES, "Pressure Alt %5.2lf km   Density Alt  %5.2lf km"},
    {IDS_US_ALTITUDES, "Pressure Alt %7.1lf ft    Density Alt %7.1lf ft"},
    {IDS_HANDLE_ANGLE, "Handle angle %5.1lf deg. (lag is positive)"},
    {IDS_SI_TENSION, "Line Tension  %7.2lf N;     pct. Safe Load %4.1lf"},
    {IDS_US_TENSION, "Tension  %6.3lf lbf;  pct. Safe Load %4.1lf"},
    {IDS_INPUT_DATA, "INPUT DATA"},
    {IDS_COMPUTED_DATA, "COMPUTED DATA"},
    {IDS_SI_DRAG_AREA, "Spi Lines  %8.3lf  cm^2"},
    {IDS_US_DRAG_AREA, "Spi Lines  %8.3lf in^2"},
    {IDS_SI_UNITS_USED, "SI Units Used"},
    {IDS_US_UNITS_USED, "USCS Units Used"},
    {IDS_FIELD_PULL, "Line pull %.1lf g"},
    {IDS_SI_FIELD_STRENGTH, "pct. Safe Load %.1lf against a rated strength of %.6lg N per line"},
    {IDS_US_FIELD_STRENGTH, "pct. Safe Load %.1lf against a rated strength of %.6lg lbf per line"},
    {IDS_FIELD_TIMED_LAP, "Timed: %.0lf lap in %.2lf s"},
    {IDS_FIELD_TIMED_LAPS, "Timed: %.0lf laps in %.2lf s"},
    {IDS_SI_FIELD_ELEVATION, "Elevation %.1lf deg. above the handle;  Lift %.2lf N"},
    {IDS_US_FIELD_ELEVATION, "Elevation %.1lf deg. above the handle;  Lift %.3lf lbf"},
    {IDS_FIELD_ELEVATION_NO_LIFT, "Elevation %.1lf deg. above the handle"},
    {AFX_IDP_PARSE_REAL, "Please enter a number."},
    {AFX_IDP_PARSE_INT_RANGE, "Please enter an integer between %1 and %2."},
    {AFX_IDP_PARSE_REAL_RANGE, "Please enter a number between %1 and %2."},
    {AFX_IDP_PARSE_UINT, "Please enter a positive integer."},
};
// clang-format on

constexpr bool IsSorted() {
    // Starts at 1 because each entry is compared with the one before it; neighbours in order are
    // enough to put the whole table in order.
    for (std::size_t i = 1; i < std::size(kStrings); ++i) {
        // Negating a strict "less than" also catches equal numbers: a second 57600 after the first
        // fails here, just as 57600 after 57601 does.
        if (!(kStrings[i - 1].id < kStrings[i].id)) {
            return false;
        }
    }
    return true;
}
// A misplaced entry stops the build here; otherwise the binary search could miss numbers that are
// in the table.
static_assert(IsSorted(), "string table must be sorted by number, without duplicates");

}  // namespace

// The view points into the table's literals, so it stays valid and the caller frees nothing. An
// empty result has two meanings: the number is unknown, or its entry is empty, as for
// ID_CASE_NAME. StringTableIds can tell the two apart.
std::string_view LoadString(int id) {
    const auto* end = std::end(kStrings);
    // Finds the first entry whose number is not below `id`, which need not be `id` itself.
    const auto* it = std::lower_bound(std::begin(kStrings), end, id,
                                      [](const Entry& e, int key) { return e.id < key; });
    // The end is tested first because a number above the last one, 61719, leaves nothing to read.
    // A gap inside the table needs the second test: 57602 lands on the entry of 57603 and so gives
    // an empty text.
    return it != end && it->id == id ? it->text : std::string_view{};
}

// Copies the numbers in table order, which is why they come out increasing without a sort; entries
// with an empty text are included.
std::vector<int> StringTableIds() {
    std::vector<int> ids;
    for (const Entry& entry : kStrings) {
        ids.push_back(entry.id);
    }
    return ids;
}
