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
struct PiecePoints {
    std::size_t first = 0;
    std::size_t lowest = 0;
    std::size_t highest = 0;
    std::size_t last = 0;

    void Add(std::size_t i, std::span<const ChartPoint> line) {
        lowest = line[i].y < line[lowest].y ? i : lowest;
        highest = line[i].y > line[highest].y ? i : highest;
        last = i;
    }
};

// The thinned line as it is made: the pieces of the pixel column at hand, and the points kept.
class CThinnedLine {
public:
    explicit CThinnedLine(std::span<const ChartPoint> line) : m_line(line) {}

    bool InColumn(int column) const { return m_open && m_column == column; }

    void StartColumn(int column, std::size_t i) {
        CloseColumn();
        m_open = true;
        m_column = column;
        m_piece = PiecePoints{i, i, i, i};
    }

    void Add(std::size_t i) {
        if (m_piece) {
            m_piece->Add(i, m_line);
        } else {
            m_piece = PiecePoints{i, i, i, i};
        }
    }

    // A point without a value: the piece at hand ends.
    void Break() {
        if (m_piece && !m_headKept) {
            // The column's first piece, which may join the column before.
            Keep(*m_piece);
            m_headKept = true;
        } else if (m_piece) {
            const auto fold = [&](std::optional<std::size_t>& kept, std::size_t i, bool lower) {
                if (!kept ||
                    (lower ? m_line[i].y < m_line[*kept].y : m_line[i].y > m_line[*kept].y)) {
                    kept = i;
                }
            };
            fold(m_innerLowest, m_piece->lowest, true);
            fold(m_innerHighest, m_piece->highest, false);
        }
        m_piece.reset();
        m_broken = true;
    }

    void CloseColumn() {
        if (m_innerLowest) {
            const std::size_t a = std::min(*m_innerLowest, *m_innerHighest);
            const std::size_t b = std::max(*m_innerLowest, *m_innerHighest);
            KeepPoint(a);
            if (b != a) {
                m_broken = true;
                KeepPoint(b);
            }
            // Each of those pieces ended at a point without a value.
            m_broken = true;
        }
        if (m_piece) {
            // The column's last piece, which may go on into the next.
            Keep(*m_piece);
        }
        m_open = false;
        m_headKept = false;
        m_piece.reset();
        m_innerLowest.reset();
        m_innerHighest.reset();
    }

    std::vector<ChartPoint> Take() {
        CloseColumn();
        return std::move(m_out);
    }

private:
    void KeepPoint(std::size_t i) {
        if (m_broken && !m_out.empty()) {
            m_out.push_back({NOT_A_NUMBER, NOT_A_NUMBER});
        }
        m_broken = false;
        m_out.push_back(m_line[i]);
    }

    // Each point once, in the line's order.
    void Keep(const PiecePoints& piece) {
        std::array<std::size_t, 4> kept = {piece.first, piece.lowest, piece.highest, piece.last};
        std::sort(kept.begin(), kept.end());
        const auto end = std::unique(kept.begin(), kept.end());
        for (auto i = kept.begin(); i != end; ++i) {
            KeepPoint(*i);
        }
    }

    std::span<const ChartPoint> m_line;
    std::vector<ChartPoint> m_out;
    bool m_open = false;
    int m_column = 0;
    bool m_broken = false;    // a point without a value came since the last point kept
    bool m_headKept = false;  // the column's first piece has ended and is kept
    std::optional<PiecePoints> m_piece;
    // The lowest and highest point of the pieces between the column's first and its last.
    std::optional<std::size_t> m_innerLowest;
    std::optional<std::size_t> m_innerHighest;
};

}  // namespace

bool Drawable(const ChartPoint& point, bool logX) {
    return std::isfinite(point.x) && std::isfinite(point.y) && (!logX || point.x > 0.0);
}

bool IsBreak(const ChartPoint& point) {
    return std::isnan(point.y);
}

std::vector<ChartPoint> ThinLine(std::span<const ChartPoint> line, const ChartColumns& columns) {
    const bool thin = columns.count >= 1;
    const CColumnOf columnOf(columns);
    CThinnedLine thinned(line);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!Drawable(line[i], columns.logX)) {
            thinned.Break();
            continue;
        }
        // Unthinned, every point is a column of its own.
        const int column = thin ? columnOf(line[i].x) : 0;
        if (thin && thinned.InColumn(column)) {
            thinned.Add(i);
        } else {
            thinned.StartColumn(column, i);
        }
    }
    return thinned.Take();
}
