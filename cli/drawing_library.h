// The drawing library of tethra-cli: the pages and pictures that need the toolkit, built as a
// library of their own (tethra-cli-draw.so) that tethra-cli opens only when it draws, so that
// every other command starts without loading Qt. This header is all that the two sides share.
#pragma once

#include <string>

#include "charts/chart_data.h"
#include "charts/flight_circle.h"
#include "charts/picture_format.h"
#include "report/composed_report.h"
#include "report/page_format.h"

// Each returns the file's bytes, or nothing when it could not be made; the toolkit has then
// said why on standard error. Each starts the toolkit offscreen and ends it before it returns.
struct CliDrawingLibrary {
    std::string (*reportPage)(const ComposedReport& report, PageFormat format, PaperSize paper,
                              const std::string& title);
    std::string (*flightCircle)(const FlightCircleGeometry& geometry, PictureFormat format);
    std::string (*chart)(const ChartData& chart, PictureFormat format);
};

// The name of the library's one exported function, of type CliDrawingLibraryEntry. It hands
// the table only to a program of its own version: the types above cross between the two, so
// both must come from one build.
constexpr const char* CLI_DRAWING_LIBRARY_ENTRY = "TethraCliDrawingLibrary";
using CliDrawingLibraryEntry = const CliDrawingLibrary* (*)(const char* version);
