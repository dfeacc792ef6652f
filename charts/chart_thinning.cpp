#include "charts/chart_thinning.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Where x falls among the columns: -1 left of the plot, `count` right of it.
class CColumnOf {
public:
    explicit CColumnOf(const ChartColumns& columns)
        : m_from(Scaled(columns.from, columns.logX)),
          m_span(Scaled(columns.to, columns.logX) - m_from),
          m_count(columns.count),
          m_logX(columns.logX) {}

    int operator()(double x) const {
        const double t = (Scaled(x, m_logX) - m_from) / m_span;
        if (!std::isfinite(t)) {
            return 0;  // a plot without width: one column holds everything
        }
        if (t < 0.0) {
            return -1;
        }
        if (t > 1.0) {
            return m_count;
        }
        // The right edge itself belongs to the last column.
        return std::min(static_cast<int>(t * m_count), m_count - 1);
    }

private:
    static double Scaled(double x, bool logX) { return logX ? std::log10(x) : x; }

    double m_from;
    double m_span;
    int m_count;
    bool m_logX;
};

// The points of one column of one piece of the line, as indices into the line.
struct ColumnPoints {
    int column = 0;
    std::size_t first = 0;
    std::size_t lowest = 0;
    std::size_t highest = 0;
    std::size_t last = 0;

    void Add(std::size_t i, std::span<const ChartPoint> line) {
        lowest = line[i].y < line[lowest].y ? i : lowest;
        highest = line[i].y > line[highest].y ? i : highest;
        last = i;
    }

    // Each point once, in the line's order.
    void AppendTo(std::span<const ChartPoint> line, std::vector<ChartPoint>& out) const {
        std::array<std::size_t, 4> kept = {first, lowest, highest, last};
        std::sort(kept.begin(), kept.end());
        const auto end = std::unique(kept.begin(), kept.end());
        for (auto i = kept.begin(); i != end; ++i) {
            out.push_back(line[*i]);
        }
    }
};

}  // namespace

bool Drawable(const ChartPoint& point, bool logX) {
    return std::isfinite(point.x) && std::isfinite(point.y) && (!logX || point.x > 0.0);
}

bool IsBreak(const ChartPoint& point) {
    return std::isnan(point.y);
}

std::vector<ChartPoint> ThinLine(std::span<const ChartPoint> line, const ChartColumns& columns) {
    std::vector<ChartPoint> out;
    const bool thin = columns.count >= 1;
    const CColumnOf columnOf(columns);
    std::optional<ColumnPoints> open;
    bool broken = false;  // a point without a value came since the last point kept
    const auto close = [&] {
        if (open) {
            open->AppendTo(line, out);
            open.reset();
        }
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!Drawable(line[i], columns.logX)) {
            close();
            broken = !out.empty();
            continue;
        }
        const int column = thin ? columnOf(line[i].x) : 0;
        if (thin && open && open->column == column) {
            open->Add(i, line);
            continue;
        }
        close();
        if (broken) {
            out.push_back({NOT_A_NUMBER, NOT_A_NUMBER});
            broken = false;
        }
        open = ColumnPoints{column, i, i, i, i};
    }
    close();
    return out;
}
