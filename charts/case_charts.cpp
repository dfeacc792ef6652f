/*
 * Turns computed cases and sweeps into plain chart data, with numbers already in display units.
 * For results over varied inputs, the constructor of the fill lays out every plot, line and x
 * value with y not a number, Put overwrites y for one grid point at a time, and Finish adds the
 * safe loads and gives the chart away. ResultsChart drives those same steps over a grid that is
 * already complete. The two charts of a single case instead sample the model through a CCaseView,
 * and the Reynolds stretch computed here marks the part of the drag curve that the line uses.
 */
#include "charts/case_charts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/number_text.h"
#include "base/units.h"
#include "document/case_notes.h"
#include "document/case_view.h"
#include "model/line_safe_load.h"

namespace {

// Samples of the drag coefficient's curve per decade of Reynolds number, and along the line.
constexpr int CD_SAMPLES_PER_DECADE = 80;
// These are intervals, so a line sampled from end to end has 201 points.
constexpr int LINE_SAMPLES = 200;
constexpr double CD_CHART_LOWEST_RE = 1.0;
constexpr double CD_CHART_HIGHEST_RE = 1e5;

// "lap time", "lap time and power required", "lap time, line tension and power required".
std::string Listed(std::span<const ResultField* const> fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            text += i + 1 == fields.size() ? " and " : ", ";
        }
        text += fields[i]->noun;
    }
    return text;
}

// One line's safe load at the diameter that the results show, in the results' force unit, or
// nothing where the fit no longer holds.
std::optional<double> SafeLoadAt(double displayDiameter, UnitSystem units) {
    // The fit works in mils: 0.3 mm becomes 0.0003 m, then about 0.000984 ft, then about 11.8
    // mils. US diameters already are in mils.
    const double mils =
        units == UNITS_US ? displayDiameter : displayDiameter * M_PER_MM * MILS_PER_FT / FT_IN_M;
    // Written as a negated range so that a diameter that is not a number fails it too. That is the
    // state of a line for which no point has been put.
    if (!(mils > 0.0 && mils <= SAFE_LOAD_FIT_PEAK_MILS)) {
        return std::nullopt;
    }
    const double pounds = LineSafeLoad(mils);
    return units == UNITS_US ? pounds : pounds * LBF_IN_N;
}

// The reference line of one line's safe load at a diameter, or nothing where the fit no
// longer holds.
std::optional<ChartReference> SafeLoadLine(double diameter, UnitSystem units, int series) {
    const std::optional<double> load = SafeLoadAt(diameter, units);
    if (!load) {
        return std::nullopt;
    }
    const ResultField& diameterField = *FindResultField("lineDiameter");
    const std::string loadText =
        WithUnit(SignificantText(*load, 4), FindResultField("lineTension")->Unit(units));
    // With series -1 the reference belongs to no line and the legend text stays empty, which makes
    // the legend fall back to the full label.
    return ChartReference{*load,
                          "Safe load of one " +
                              WithUnit(SignificantText(diameter), diameterField.Unit(units)) +
                              " line: " + loadText,
                          series, series >= 0 ? "Safe load " + loadText : ""};
}

// A chart of the case itself, under the case's name.
ChartData CaseChart(const CCaseView& view, std::string title, std::string xTitle,
                    std::string xUnit) {
    ChartData chart;
    chart.title = std::move(title);
    chart.subtitle = view.CaseName();
    chart.xTitle = std::move(xTitle);
    chart.xUnit = std::move(xUnit);
    return chart;
}

}  // namespace

// Copies what it needs from the grid, so the grid may go away afterwards, but keeps the field
// pointers, so the ResultField objects must outlive the fill.
CResultsChartFill::CResultsChartFill(const ResultsGrid& grid,
                                     std::span<const ResultField* const> fields)
    : m_fields(fields.begin(), fields.end()),
      m_firstCount(grid.firstValues.size()),
      m_units(grid.units),
      m_safeLoads(grid.first == InputId::Airspeed),
      m_safeLoadPerLine(grid.second == InputId::LineDiameter) {
    const InputInfo& first = InputInfoOf(grid.first);
    const InputInfo* second = grid.second ? &InputInfoOf(*grid.second) : nullptr;
    m_chart.title = Capitalised(Listed(fields)) + " against " + std::string(first.noun);
    if (second != nullptr) {
        m_chart.title += ", one line per " + std::string(second->noun);
    }
    m_chart.subtitle = grid.caseName;
    m_chart.xTitle = Capitalised(first.noun);
    m_chart.xUnit = first.Unit(grid.units);
    // Without a second input SeriesCount is 1, so this fails on an empty first range or on a
    // second input without values. The plots are then still made, but without lines.
    const bool hasPoints = m_firstCount > 0 && grid.SeriesCount() > 0;
    for (const ResultField* field : fields) {
        ChartPlot plot;
        plot.title = Capitalised(field->noun);
        plot.yTitle = plot.title;
        plot.yUnit = field->Unit(grid.units);
        for (std::size_t j = 0; hasPoints && j < grid.SeriesCount(); ++j) {
            ChartSeries series;
            series.name = second != nullptr ? Capitalised(second->noun) + ' ' +
                                                  WithUnit(SignificantText(grid.secondValues[j]),
                                                           second->Unit(grid.units))
                                            : plot.title;
            series.points.reserve(m_firstCount);
            for (const double x : grid.firstValues) {
                // Not a number marks a point as not yet put, so a sweep that stops early leaves
                // gaps instead of false zeros.
                series.points.push_back({x, std::numeric_limits<double>::quiet_NaN()});
            }
            plot.series.push_back(std::move(series));
        }
        m_chart.plots.push_back(std::move(plot));
    }
    // One slot per line. With no points it stays empty, which also makes Put turn down every
    // index.
    m_diameters.assign(hasPoints ? grid.SeriesCount() : 0,
                       std::numeric_limits<double>::quiet_NaN());
}

void CResultsChartFill::Put(std::size_t index, const LineResults& results) {
    // With 41 first values and 3 lines, indices 0 to 122 are accepted. An empty grid returns here
    // as well, before the division by m_firstCount below.
    if (index >= m_firstCount * m_diameters.size()) {
        return;
    }
    const std::size_t i = index % m_firstCount;
    const std::size_t j = index / m_firstCount;
    for (std::size_t f = 0; f < m_fields.size(); ++f) {
        m_chart.plots[f].series[j].points[i].y = results.*m_fields[f]->member;
    }
    // The diameter as the model used it, from the first point that tells it.
    if (std::isnan(m_diameters[j])) {
        // If this result's diameter is itself not a number, the slot stays open for the next point
        // of the same line.
        m_diameters[j] = results.lineDiameter;
    }
}

ChartData CResultsChartFill::Finish() {
    // The search compares addresses, so the tension is found only if the caller passed the very
    // entry that FindResultField returns. Plots are in the order of the fields, so its position
    // also picks the plot.
    const auto tension =
        std::find(m_fields.begin(), m_fields.end(), FindResultField("lineTension"));
    if (m_safeLoads && tension != m_fields.end()) {
        ChartPlot& plot = m_chart.plots[static_cast<std::size_t>(tension - m_fields.begin())];
        // Lines of one diameter share one safe load: without a line per diameter all lines
        // have the case's, and a range of diameters may hold one value twice.
        std::vector<double> shown;
        // When the second input is not the diameter, the first line's diameter stands for all of
        // them.
        const std::size_t lines = m_safeLoadPerLine ? m_diameters.size() : 1;
        for (std::size_t j = 0; j < lines && j < m_diameters.size(); ++j) {
            const double d = m_diameters[j];
            if (std::find(shown.begin(), shown.end(), d) != shown.end()) {
                continue;
            }
            if (auto line =
                    SafeLoadLine(d, m_units, m_safeLoadPerLine ? static_cast<int>(j) : -1)) {
                plot.references.push_back(std::move(*line));
                shown.push_back(d);
            }
        }
    }
    return std::move(m_chart);
}

ChartData ResultsChart(const ResultsGrid& grid, std::span<const ResultField* const> fields) {
    CResultsChartFill fill(grid, fields);
    // A grid with fewer results than points is not filled in part: every y stays not a number.
    // Results beyond the grid are ignored by Put.
    if (grid.results.size() >= grid.firstValues.size() * grid.SeriesCount()) {
        for (std::size_t k = 0; k < grid.results.size(); ++k) {
            fill.Put(k, grid.results[k]);
        }
    }
    return fill.Finish();
}

PointsWithoutValue CountPointsWithoutValue(const ChartData& chart) {
    PointsWithoutValue missing;
    if (chart.plots.empty()) {
        return missing;
    }
    // The first plot gives the shape of the grid, as a results chart has the same lines and x
    // values in each plot.
    const std::vector<ChartSeries>& lines = chart.plots.front().series;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        for (std::size_t i = 0; i < lines[j].points.size(); ++i) {
            // One finite value in any plot is enough for the point to count as present. A plot
            // that lacks the point counts as having no value there.
            const bool none =
                std::all_of(chart.plots.begin(), chart.plots.end(), [&](const ChartPlot& plot) {
                    return j >= plot.series.size() || i >= plot.series[j].points.size() ||
                           !std::isfinite(plot.series[j].points[i].y);
                });
            ++missing.of;
            if (none) {
                ++missing.count;
                const auto point = static_cast<std::int64_t>(i * lines.size() + j);
                missing.first = std::min(missing.first.value_or(point), point);
            }
        }
    }
    return missing;
}

ReynoldsStretch LineReynoldsStretch(const CTethraDoc& doc) {
    const CCaseView view(doc);
    const double atHandle = view.CrossFlow(0.0);
    const double atLeadouts = view.CrossFlow(view.Line().exposedFraction);
    const double re0 = view.Line().reynolds;
    // The cross-flow is signed and scales the line's Reynolds number. With -0.2 at the handle, 1.0
    // at the leadouts and a Reynolds number of 500, the stretch is 0 to 500.
    const double hi = std::max(std::fabs(atHandle), std::fabs(atLeadouts)) * re0;
    // Where the flow across the line turns, some point of it sees none.
    const double lo = atHandle * atLeadouts <= 0.0
                          ? 0.0
                          : std::min(std::fabs(atHandle), std::fabs(atLeadouts)) * re0;
    return {lo, hi};
}

ChartData DragCoefficientChart(const CTethraDoc& doc) {
    const CCaseView view(doc);
    const ReynoldsStretch stretch = LineReynoldsStretch(doc);
    ChartData chart = CaseChart(view, "Drag coefficient of a line against its Reynolds number",
                                "Reynolds number of the line", "");
    chart.logX = true;

    ChartPlot plot;
    plot.title = "Drag coefficient";
    plot.yTitle = "Drag coefficient Cd";
    ChartSeries curve{"Drag coefficient of a line, Cd(Re)", {}};
    const double lo = std::log10(CD_CHART_LOWEST_RE);
    // The axis ends on a whole decade, at 1e5 or higher, with half as much again above the line's
    // largest value: 80000 becomes 120000 and so 1e6. The inner maximum keeps a zero out of the
    // logarithm.
    const double hi = std::max(std::log10(CD_CHART_HIGHEST_RE),
                               std::ceil(std::log10(std::max(stretch.to, 1.0) * 1.5)));
    const int samples = static_cast<int>(std::lround((hi - lo) * CD_SAMPLES_PER_DECADE));
    for (int i = 0; i <= samples; ++i) {
        // Steps are even in the exponent, so each decade gets the same number of samples on the
        // logarithmic axis.
        const double re = std::pow(10.0, lo + (hi - lo) * i / samples);
        curve.points.push_back({re, view.DragCoefficient(re)});
    }
    plot.series.push_back(std::move(curve));
    plot.spans.push_back({stretch.from, stretch.to,
                          "The line in this case, from the handle to the leadouts: Re " +
                              FixedText(stretch.from, 1) + " to " + FixedText(stretch.to, 1)});
    chart.plots.push_back(std::move(plot));
    return chart;
}

ChartData LocalDragChart(const CTethraDoc& doc) {
    const CCaseView view(doc);
    const CaseLine line = view.Line();
    const bool us = view.Units() == UNITS_US;
    const ResultField& length = *FindResultField("lineLength");
    const ResultField& cover = *FindResultField("coverLength");
    // This length is in display units, while the figures taken from `line` below go into the force
    // in SI units and are converted by toDisplay.
    const double lineLength = view.Results().*length.member;
    const std::string lengthUnit(length.Unit(view.Units()));

    ChartData chart = CaseChart(view, "Local drag along the line, from the handle to the aircraft",
                                "Distance from the handle", lengthUnit);

    ChartPlot plot;
    plot.title = "Local drag";
    plot.yTitle =
        us ? "Drag of one line per foot, q·d·Cd·|u|·u" : "Drag of one line per metre, q·d·Cd·|u|·u";
    plot.yUnit = us ? "lbf/ft" : "N/m";
    // q d turns the model's drag term into a force per length; q is the dynamic pressure.
    const double q = view.Air().humidDensity * line.airspeed * line.airspeed * 0.5;
    // From N/m to lbf/ft: 1 N/m is about 0.0685 lbf/ft.
    const double toDisplay = us ? FT_IN_M / LBF_IN_N : 1.0;
    const double exposed = line.exposedFraction;
    ChartSeries drag{"Local drag of one line", {}};
    // A line with no exposed part leaves the series empty. Otherwise both ends are sampled, as i
    // runs up to and including LINE_SAMPLES.
    for (int i = 0; exposed > 0.0 && i <= LINE_SAMPLES; ++i) {
        const double x = exposed * i / LINE_SAMPLES;
        // x is a fraction of the whole line, not of its exposed part: with 0.96 exposed and a
        // length of 20, sample 100 has x = 0.48 and is drawn at 9.6.
        drag.points.push_back(
            {x * lineLength, q * line.lineDiameter * view.DragTerm(x) * toDisplay});
    }
    plot.series.push_back(std::move(drag));
    const double coverLength = view.Results().*cover.member;
    if (coverLength > 0.0) {
        // A negative exposed fraction is raised to 0, so the marked stretch then covers the line
        // from the handle on.
        plot.spans.push_back({std::max(exposed, 0.0) * lineLength, lineLength,
                              "Inside the wing (line cover length " +
                                  WithUnit(FixedText(coverLength, 3), lengthUnit) + ")"});
    }
    chart.plots.push_back(std::move(plot));
    return chart;
}
