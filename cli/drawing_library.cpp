// tethra-cli-draw.so: the drawing library that tethra-cli opens when it draws. Each drawing
// starts the toolkit offscreen and ends it again, as tethra-cli did before the drawing moved
// out of it.
#include "cli/drawing_library.h"

#include <QByteArray>
#include <QString>
#include <exception>
#include <string_view>
#include <type_traits>

#include "base/version.h"
#include "charts/flight_circle_drawing.h"
#include "charts/line_chart.h"
#include "cli/cli_error.h"
#include "cli/offscreen_toolkit.h"
#include "report/report_pages.h"

namespace {

// The file's bytes from a drawing in the toolkit of `kind`. No exception leaves the library:
// tethra-cli has a C++ runtime of its own, which could not catch one.
template <class Draw>
std::string Drawn(COffscreenToolkit::Kind kind, const Draw& draw) noexcept {
    try {
        const COffscreenToolkit toolkit(kind);
        const QByteArray bytes = draw();
        return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
    } catch (const std::exception& error) {
        PrintError(error.what());
    } catch (...) {
        PrintError("the toolkit failed while drawing");
    }
    return {};
}

std::string ReportPage(const ComposedReport& report, PageFormat format, PaperSize paper,
                       const std::string& title) {
    // Rendering needs fonts, and so a QGuiApplication.
    return Drawn(COffscreenToolkit::Kind::Painting, [&] {
        return RenderReportPage(report, format, paper, QString::fromStdString(title));
    });
}

std::string FlightCircle(const FlightCircleGeometry& geometry, PictureFormat format) {
    return Drawn(COffscreenToolkit::Kind::Painting,
                 [&] { return RenderFlightCircle(geometry, format); });
}

std::string Chart(const ChartData& chart, PictureFormat format) {
    // Qt Charts is made of widgets.
    return Drawn(COffscreenToolkit::Kind::Widgets, [&] { return RenderChart(chart, format); });
}

constexpr CliDrawingLibrary LIBRARY{ReportPage, FlightCircle, Chart};

}  // namespace

extern "C" __attribute__((visibility("default"))) const CliDrawingLibrary* TethraCliDrawingLibrary(
    const char* version) {
    return std::string_view(version) == TETHRA_VERSION ? &LIBRARY : nullptr;
}
static_assert(std::is_same_v<decltype(&TethraCliDrawingLibrary), CliDrawingLibraryEntry>);
