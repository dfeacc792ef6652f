// The charts of a case, as chart data: results against one or two varied inputs, the drag
// coefficient against the Reynolds number with the stretch that the line spans, and the local
// drag along the line. Figures in the display units of the case's unit system.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "charts/chart_data.h"
#include "document/case_inputs.h"
#include "model/line_results.h"

class CTethraDoc;

// The results of a case computed over one or two varied inputs: point (i, j) holds value i of
// the first input with value j of the second, at index j * firstValues.size() + i.
struct ResultsGrid {
    InputId first = InputId::Airspeed;
    std::vector<double> firstValues;  // as typed, in display units
    std::optional<InputId> second;
    std::vector<double> secondValues;  // empty without a second input
    std::vector<LineResults> results;
    std::int32_t units = 0;
    std::string caseName;

    std::size_t SeriesCount() const { return second ? secondValues.size() : 1; }
    const LineResults& At(std::size_t i, std::size_t j) const {
        return results[j * firstValues.size() + i];
    }
};

// The chosen fields against the first input, one plot per field and one line per value of the
// second input. The line tension against the airspeed also shows one line's safe load, for
// each line diameter of the grid, where the safe-load fit holds.
ChartData ResultsChart(const ResultsGrid& grid, std::span<const ResultField* const> fields);

// The drag coefficient of a line against its Reynolds number, on a logarithmic axis, with the
// stretch of Reynolds numbers that the exposed line spans in the case as last computed.
ChartData DragCoefficientChart(const CTethraDoc& doc);

// The drag per unit length of one line along the exposed line, from the handle to the
// leadouts, in the case as last computed; the part inside the wing is marked.
ChartData LocalDragChart(const CTethraDoc& doc);

// The Reynolds numbers at the two ends of the exposed line, the smaller first; the smaller is
// 0 when the cross-flow changes sign along the line.
struct ReynoldsStretch {
    double from = 0.0;
    double to = 0.0;
};
ReynoldsStretch LineReynoldsStretch(const CTethraDoc& doc);
