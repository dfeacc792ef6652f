// Every setting the desktop program keeps between runs, named once with its default. They
// live in QSettings under the organization "Vemora_Kordax" and the application "Tethra".
#pragma once

#include <QLatin1StringView>

namespace settings {

// The main window's size and place (QWidget::saveGeometry) and its toolbar's state
// (QMainWindow::saveState); without them the window opens at the size of the report.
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

}  // namespace settings
