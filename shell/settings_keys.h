// Every setting the desktop program keeps between runs, named once with its default. They
// live in QSettings under the organization "Vemora_Kordax" and the application "Tethra", and
// are read and written through CSettings (settings.h).
#pragma once

#include <QLatin1StringView>

namespace settings {

// The main window's size and place (QWidget::saveGeometry), and its toolbar's state and the
// flight circle's pane, shown or not, where and how large (QMainWindow::saveState); without
// them the window opens at the size of the report, with the pane hidden.
inline constexpr QLatin1StringView WINDOW_GEOMETRY{"MainWindow/geometry"};
inline constexpr QLatin1StringView WINDOW_STATE{"MainWindow/state"};
// Whether the status bar is shown.
inline constexpr QLatin1StringView STATUS_BAR_VISIBLE{"MainWindow/statusBarVisible"};
inline constexpr bool STATUS_BAR_VISIBLE_DEFAULT = true;

// The recent case files, most recent first, as absolute paths.
inline constexpr QLatin1StringView RECENT_FILES{"RecentFiles/files"};
inline constexpr int RECENT_FILES_MAX = 4;

// The folder of the last case opened or saved, where the file dialogs start; the user's
// documents folder when none.
inline constexpr QLatin1StringView LAST_FOLDER{"Files/lastFolder"};

// The page of Print Setup: paper (QPageSize::PageSizeId), orientation (QPageLayout::Orientation)
// and margins in millimetres; without them A4 portrait with the exported pages' margins.
inline constexpr QLatin1StringView PAGE_SIZE{"Printing/pageSize"};
inline constexpr QLatin1StringView PAGE_ORIENTATION{"Printing/orientation"};
inline constexpr QLatin1StringView PAGE_MARGINS{"Printing/marginsMm"};

// The charts window: its size and place, the tab shown, and the sweep last drawn. The ranges
// are kept as typed, in the unit system named by CHARTS_UNITS; in another they give way to
// the ranges around the case's values. Inputs and fields by their names in CASE_INPUTS and
// RESULT_FIELDS.
inline constexpr QLatin1StringView CHARTS_GEOMETRY{"Charts/geometry"};
inline constexpr QLatin1StringView CHARTS_TAB{"Charts/tab"};
inline constexpr QLatin1StringView CHARTS_UNITS{"Charts/units"};
inline constexpr QLatin1StringView CHARTS_INPUT{"Charts/input"};
inline constexpr QLatin1StringView CHARTS_FROM{"Charts/from"};
inline constexpr QLatin1StringView CHARTS_TO{"Charts/to"};
inline constexpr QLatin1StringView CHARTS_COUNT{"Charts/count"};
inline constexpr QLatin1StringView CHARTS_SECOND_SHOWN{"Charts/secondShown"};
inline constexpr QLatin1StringView CHARTS_SECOND_INPUT{"Charts/secondInput"};
inline constexpr QLatin1StringView CHARTS_SECOND_FROM{"Charts/secondFrom"};
inline constexpr QLatin1StringView CHARTS_SECOND_TO{"Charts/secondTo"};
inline constexpr QLatin1StringView CHARTS_SECOND_COUNT{"Charts/secondCount"};
inline constexpr QLatin1StringView CHARTS_FIELDS{"Charts/fields"};
// The folder of the last chart exported; the case's folder when none.
inline constexpr QLatin1StringView CHARTS_EXPORT_FOLDER{"Charts/exportFolder"};

// The Solve dialog's last input and result field, by name; the airspeed for a lap time at first.
inline constexpr QLatin1StringView SOLVE_INPUT{"Solve/input"};
inline constexpr QLatin1StringView SOLVE_INPUT_DEFAULT{"airspeed"};
inline constexpr QLatin1StringView SOLVE_FIELD{"Solve/field"};
inline constexpr QLatin1StringView SOLVE_FIELD_DEFAULT{"lapTime"};

}  // namespace settings
