#include "resources/string_table.h"

#include <algorithm>
#include <array>

namespace {

struct Entry {
    int id;
    std::string_view text;
};

// Sorted by number. Status-bar prompts hold the prompt, "\n", then the tool tip.
// clang-format off
constexpr Entry kStrings[] = {
    {128, "Tethra\n\nTethra\nKordix Files (*.tqx)\n.tqx\nTethra.Document\nTethra Document"},
    {32771, "Select units for input and output"},
    {32774, "Export the printed page to a PDF file\nExport to PDF"},
    {32775, "Show or hide the picture of the flight circle beside the report\nFlight Circle"},
    {32776, "Chart results against an input, and the drag of the lines\nCharts"},
    {32777, "Find the value of an input at which a result takes a target value\nSolve"},
    {57344, "Tethra"},
    {57345, "Ready"},
    {57600, "Create a new document\nNew"},
    {57601, "Open an existing document\nOpen"},
    {57602, "Close the active document\nClose"},
    {57603, "Save the active document\nSave"},
    {57604, "Save the active document with a new name\nSave As"},
    {57605, "Change the printing options\nPage Setup"},
    {57606, "Change the printer and printing options\nPrint Setup"},
    {57607, "Print the active document\nPrint"},
    {57609, "Display full pages\nPrint Preview"},
    {57616, "Open this document"},
    {57617, "Open this document"},
    {57618, "Open this document"},
    {57619, "Open this document"},
    {57620, "Open this document"},
    {57621, "Open this document"},
    {57622, "Open this document"},
    {57623, "Open this document"},
    {57624, "Open this document"},
    {57625, "Open this document"},
    {57626, "Open this document"},
    {57627, "Open this document"},
    {57628, "Open this document"},
    {57629, "Open this document"},
    {57630, "Open this document"},
    {57631, "Open this document"},
    {57632, "Erase the selection\nErase"},
    {57633, "Erase everything\nErase All"},
    {57634, "Copy the selection and put it on the Clipboard\nCopy"},
    {57635, "Cut the selection and put it on the Clipboard\nCut"},
    {57636, "Find the specified text\nFind"},
    {57637, "Insert Clipboard contents\nPaste"},
    {57640, "Repeat the last action\nRepeat"},
    {57641, "Replace specific text with different text\nReplace"},
    {57642, "Select the entire document\nSelect All"},
    {57643, "Undo the last action\nUndo"},
    {57644, "Redo the previously undone action\nRedo"},
    {57653, "Split the active window into panes\nSplit"},
    {57664, "Display program information, version number and copyright\nAbout"},
    {57665, "Quit the application; prompts to save documents\nExit"},
    {57680, "Switch to the next window pane\nNext Pane"},
    {57681, "Switch back to the previous window pane\nPrevious Pane"},
    {59136, "EXT"},
    {59137, "CAP"},
    {59138, "NUM"},
    {59139, "SCRL"},
    {59140, "OVR"},
    {59141, "REC"},
    {59392, "Show or hide the toolbar\nToggle ToolBar"},
    {59393, "Show or hide the status bar\nToggle StatusBar"},
    {61184, "Change the window size"},
    {61185, "Change the window position"},
    {61186, "Reduce the window to an icon"},
    {61187, "Enlarge the window to full size"},
    {61188, "Switch to the next document window"},
    {61189, "Switch to the previous document window"},
    {61190, "Close the active window and prompts to save the documents"},
    {61202, "Restore the window to normal size"},
    {61203, "Activate Task List"},
    {61445, "Close print preview mode\nCancel Preview"},
    {61446, "Baseline F2C from Brenholt Spreadsheet Calculator"},
    {61447, "Line length  %6.3lf m    Flight circle radius %6.3lf m"},
    {61448, "Line length  %6.2lf  ft      Flight circle radius  %6.2lf ft"},
    {61451, "Tangent  line angle at wingtip  %7.4lf  (drag only);  Total angle  %7.4lf   (drag+pilot  lead or lag) "},
    {61452, "%d Lines;    Line diameter  %5.3lf mm"},
    {61453, "Handle radius %5.3lf m    Wing cover %5.3lf m"},
    {61455, "Weight %6.3lf kg."},
    {61456, "Airspeed  %7.3lf m/s      Windspeed %7.3lf m/s"},
    {61457, "%d Lines;    Line diameter %6.2lf mils"},
    {61458, "Handle radius %5.3lf ft    Wing cover %5.3lf ft"},
    {61460, "Weight %6.3lf lbm"},
    {61461, "Airspeed %7.3lf ft/sec           Windspeed %7.3lf  ft/sec"},
    {61462, "Lap time %6.3lf sec                Timed speed %7.3lf m/sec"},
    {61463, "Lap time %6.3lf sec                Timed speed %7.3lf ft/sec"},
    {61464, "Temp %5.1lf F                         Press  %6.2lf inHg     RH %4.1lf  percent"},
    {61465, "Temp %5.1lf C                         Press %6.1lf mmHg    RH %4.1lf percent"},
    {61466, "Proj Offset %5.2lf cm               Leadout Offset %5.2lf cm"},
    {61467, "Proj offset %5.2lf in                  Leadout Offset %5.2lf in"},
    {61468, "%a  %d  %b  %I:%M  %p  %z"},
    {61469, "Density %9.7lf slug/ft^3\t\t Dynamic pressure q= %6.3lf lb/ft^2"},
    {61470, "Density %9.5lf kg/m^3       Dynamic pressure  q=%8.1lf Pa"},
    {61471, "Rn Lines %6.1lf"},
    {61472, "Power required %8.2lf  W  (drag + pilot lead or lag)"},
    {61473, "Power required %8.4lf   HP (drag + pilot lead or lag)"},
    {61474, "Pressure Alt %5.2lf km   Density Alt  %5.2lf km"},
    {61475, "Pressure Alt %7.1lf ft    Density Alt %7.1lf ft"},
    {61476, "Handle angle %5.1lf deg. (lag is positive)"},
    {61477, "Line Tension  %7.2lf N;     pct. Safe Load %4.1lf"},
    {61478, "Tension  %6.3lf lbf;  pct. Safe Load %4.1lf"},
    {61479, "INPUT DATA"},
    {61480, "COMPUTED DATA"},
    {61481, "Spi Lines  %8.3lf  cm^2"},
    {61482, "Spi Lines  %8.3lf in^2"},
    {61483, "SI Units Used"},
    {61484, "USCS Units Used"},
};
// clang-format on

constexpr bool IsSorted() {
    for (std::size_t i = 1; i < std::size(kStrings); ++i) {
        if (!(kStrings[i - 1].id < kStrings[i].id)) {
            return false;
        }
    }
    return true;
}
static_assert(IsSorted(), "string table must be sorted by number, without duplicates");

}  // namespace

std::string_view LoadString(int id) {
    const auto* end = std::end(kStrings);
    const auto* it = std::lower_bound(std::begin(kStrings), end, id,
                                      [](const Entry& e, int key) { return e.id < key; });
    return it != end && it->id == id ? it->text : std::string_view{};
}
