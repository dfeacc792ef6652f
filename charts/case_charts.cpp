#include "charts/case_charts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "base/c_locale.h"
#include "base/units.h"
#include "document/case_notes.h"
#include "document/tethra_doc.h"
#include "model/line_safe_load.h"

namespace {

// Samples of the drag coefficient's curve per decade of Reynolds number, and along the line.
constexpr int CD_SAMPLES_PER_DECADE = 80;
constexpr int LINE_SAMPLES = 200;
constexpr double CD_CHART_LOWEST_RE = 1.0;
constexpr double CD_CHART_HIGHEST_RE = 1e5;

std::string Capitalised(std::string_view text) {
    std::string out(text);
    if (!out.empty()) {
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    }
    return out;
}

std::string Fixed(double value, int decimals) {
    const CScopedCLocale cLocale;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string Significant(double value, int digits) {
    const CScopedCLocale cLocale;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}

// "0.3 mm", "12 mils", "2" for a count.
std::string WithUnit(const std::string& number, std::string_view unit) {
    return unit.empty() ? number : number + ' ' + std::string(unit);
}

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
std::optional<double> SafeLoadAt(double displayDiameter, std::int32_t units) {
    const double mils =
        units == UNITS_US ? displayDiameter : displayDiameter * M_PER_MM * MILS_PER_FT / FT_IN_M;
    if (!(mils > 0.0 && mils <= SAFE_LOAD_FIT_PEAK_MILS)) {
        return std::nullopt;
    }
    const double pounds = LineSafeLoad(mils);
    return units == UNITS_US ? pounds : pounds * LBF_IN_N;
}

void AddSafeLoads(const ResultsGrid& grid, ChartPlot& plot) {
    const ResultField& diameter = *FindResultField("lineDiameter");
    const ResultField& tension = *FindResultField("lineTension");
    const bool perSeries = grid.second == InputId::LineDiameter;
    const std::size_t count = perSeries ? grid.SeriesCount() : 1;
    for (std::size_t j = 0; j < count; ++j) {
        const double d = grid.At(0, j).*diameter.member;
        if (const auto load = SafeLoadAt(d, grid.units)) {
            plot.references.push_back(
                {*load,
                 "Safe load of one " + WithUnit(FormatNoteValue(d), diameter.Unit(grid.units)) +
                     " line: " + WithUnit(Significant(*load, 4), tension.Unit(grid.units)),
                 perSeries ? static_cast<int>(j) : -1});
        }
    }
}

// A chart of the case itself, under the case's name.
ChartData CaseChart(const CTethraDoc& doc, std::string title, std::string xTitle,
                    std::string xUnit) {
    ChartData chart;
    chart.title = std::move(title);
    chart.subtitle = doc.m_strCaseName;
    chart.xTitle = std::move(xTitle);
    chart.xUnit = std::move(xUnit);
    return chart;
}

}  // namespace

ChartData ResultsChart(const ResultsGrid& grid, std::span<const ResultField* const> fields) {
    const InputInfo& first = InputInfoOf(grid.first);
    const InputInfo* second = grid.second ? &InputInfoOf(*grid.second) : nullptr;
    ChartData chart;
    chart.title = Capitalised(Listed(fields)) + " against " + std::string(first.noun);
    if (second != nullptr) {
        chart.title += ", one line per " + std::string(second->noun);
    }
    chart.subtitle = grid.caseName;
    chart.xTitle = Capitalised(first.noun);
    chart.xUnit = first.Unit(grid.units);
    const bool hasPoints = !grid.firstValues.empty() && grid.SeriesCount() > 0 &&
                           grid.results.size() >= grid.firstValues.size() * grid.SeriesCount();
    for (const ResultField* field : fields) {
        ChartPlot plot;
        plot.title = Capitalised(field->noun);
        plot.yTitle = plot.title;
        plot.yUnit = field->Unit(grid.units);
        for (std::size_t j = 0; hasPoints && j < grid.SeriesCount(); ++j) {
            ChartSeries series;
            series.name = second != nullptr ? Capitalised(second->noun) + ' ' +
                                                  WithUnit(FormatNoteValue(grid.secondValues[j]),
                                                           second->Unit(grid.units))
                                            : plot.title;
            for (std::size_t i = 0; i < grid.firstValues.size(); ++i) {
                series.points.push_back({grid.firstValues[i], grid.At(i, j).*field->member});
            }
            plot.series.push_back(std::move(series));
        }
        if (hasPoints && grid.first == InputId::Airspeed &&
            std::string_view(field->name) == "lineTension") {
            AddSafeLoads(grid, plot);
        }
        chart.plots.push_back(std::move(plot));
    }
    return chart;
}

ReynoldsStretch LineReynoldsStretch(const CTethraDoc& doc) {
    const CLineModel& model = doc.m_lineModel;
    const double atHandle = model.CrossFlow(0.0);
    const double atLeadouts = model.CrossFlow(model.m_exposedFraction);
    const double re0 = model.m_reynolds;
    const double hi = std::max(std::fabs(atHandle), std::fabs(atLeadouts)) * re0;
    // Where the flow across the line turns, some point of it sees none.
    const double lo = atHandle * atLeadouts <= 0.0
                          ? 0.0
                          : std::min(std::fabs(atHandle), std::fabs(atLeadouts)) * re0;
    return {lo, hi};
}

ChartData DragCoefficientChart(const CTethraDoc& doc) {
    const CLineModel& model = doc.m_lineModel;
    const ReynoldsStretch stretch = LineReynoldsStretch(doc);
    ChartData chart = CaseChart(doc, "Drag coefficient of a line against its Reynolds number",
                                "Reynolds number of the line", "");
    chart.logX = true;

    ChartPlot plot;
    plot.title = "Drag coefficient";
    plot.yTitle = "Drag coefficient Cd";
    ChartSeries curve{"Drag coefficient of a line, Cd(Re)", {}};
    const double lo = std::log10(CD_CHART_LOWEST_RE);
    const double hi = std::max(std::log10(CD_CHART_HIGHEST_RE),
                               std::ceil(std::log10(std::max(stretch.to, 1.0) * 1.5)));
    const int samples = static_cast<int>(std::lround((hi - lo) * CD_SAMPLES_PER_DECADE));
    for (int i = 0; i <= samples; ++i) {
        const double re = std::pow(10.0, lo + (hi - lo) * i / samples);
        curve.points.push_back({re, model.DragCoefficient(re)});
    }
    plot.series.push_back(std::move(curve));
    plot.spans.push_back({stretch.from, stretch.to,
                          "The line in this case, from the handle to the leadouts: Re " +
                              Fixed(stretch.from, 1) + " to " + Fixed(stretch.to, 1)});
    chart.plots.push_back(std::move(plot));
    return chart;
}

ChartData LocalDragChart(const CTethraDoc& doc) {
    const CLineModel& model = doc.m_lineModel;
    const bool us = doc.m_nUnits == UNITS_US;
    const ResultField& length = *FindResultField("lineLength");
    const ResultField& cover = *FindResultField("coverLength");
    const double lineLength = doc.m_results.*length.member;
    const std::string lengthUnit(length.Unit(doc.m_nUnits));

    ChartData chart = CaseChart(doc, "Local drag along the line, from the handle to the aircraft",
                                "Distance from the handle", lengthUnit);

    ChartPlot plot;
    plot.title = "Local drag";
    plot.yTitle =
        us ? "Drag of one line per foot, q·d·Cd·|u|·u" : "Drag of one line per metre, q·d·Cd·|u|·u";
    plot.yUnit = us ? "lbf/ft" : "N/m";
    // q d turns the model's drag term into a force per length; q is the dynamic pressure.
    const double q = model.m_caseAir.m_humidDensity * model.m_speed * model.m_speed * 0.5;
    const double toDisplay = us ? FT_IN_M / LBF_IN_N : 1.0;
    const double exposed = model.m_exposedFraction;
    ChartSeries drag{"Local drag of one line", {}};
    for (int i = 0; exposed > 0.0 && i <= LINE_SAMPLES; ++i) {
        const double x = exposed * i / LINE_SAMPLES;
        drag.points.push_back(
            {x * lineLength, q * model.m_lineDiameter * model.DragTerm(x) * toDisplay});
    }
    plot.series.push_back(std::move(drag));
    const double coverLength = doc.m_results.*cover.member;
    if (coverLength > 0.0) {
        plot.spans.push_back({std::max(exposed, 0.0) * lineLength, lineLength,
                              "Inside the wing (line cover length " +
                                  WithUnit(Fixed(coverLength, 3), lengthUnit) + ")"});
    }
    chart.plots.push_back(std::move(plot));
    return chart;
}
