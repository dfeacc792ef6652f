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
    UnitSystem units = UNITS_SI;
    std::string caseName;

    std::size_t SeriesCount() const { return second ? secondValues.size() : 1; }
    const LineResults& At(std::size_t i, std::size_t j) const {
        return results[j * firstValues.size() + i];
    }
};

// The chosen fields against the first input, one plot per field and one line per value of the
// second input. The line tension against the airspeed also shows one line's safe load, once
// for each line diameter of the grid, where the safe-load fit holds.
ChartData ResultsChart(const ResultsGrid& grid, std::span<const ResultField* const> fields);

// The same chart filled point by point as a sweep hands its points over, so that a long sweep
// need not hold every point's results: the grid's inputs give the titles, the lines and their
// x values (its results are not read), and each point's fields give the y values. A point not
// put has no value.
class CResultsChartFill {
public:
    CResultsChartFill(const ResultsGrid& grid, std::span<const ResultField* const> fields);

    // The results of the grid's point `index`, j * firstValues.size() + i.
    void Put(std::size_t index, const LineResults& results);
    // The chart, with the safe loads of the diameters put; the fill is spent.
    ChartData Finish();

private:
    ChartData m_chart;
    std::vector<const ResultField*> m_fields;
    std::size_t m_firstCount;
    UnitSystem m_units;
    bool m_safeLoads;                 // the tension against the airspeed
    bool m_safeLoadPerLine;           // one line per line diameter
    std::vector<double> m_diameters;  // each line's diameter as used, once a point tells it
};

// How many points of a results chart have no value in any plot: a point of a sweep without a
// meaningful result, with y not a number in every field shown.
struct PointsWithoutValue {
    std::size_t count = 0;
    std::size_t of = 0;  // the points of the grid
    // The first of them in the sweep's order of points (value i of the first input with value
    // j of the second is point i * lines + j), as the sweep numbers it.
    std::optional<std::int64_t> first;
};
PointsWithoutValue CountPointsWithoutValue(const ChartData& chart);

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
