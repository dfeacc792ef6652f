// The text of a sweep as a table: CSV or JSON, with the varied inputs first and then every
// field of the results block, one row per point, numbers in their shortest round-trip form;
// with a wind, the tension on the other side of the circle and its share of the safe load.
// A point without a meaningful result keeps its inputs, and its computed figures are empty
// (null in JSON). Written in pieces, so that a table of millions of rows is never held whole.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "analysis/sweep.h"
#include "analysis/sweep_grid.h"

enum class SweepTableFormat { Csv, Json };

class CSweepTable {
public:
    // `downwindColumns`: the two columns of the other side's tension, for a sweep with a wind
    // at any point (AnyPointHasWind).
    CSweepTable(SweepTableFormat format, const SweepGrid& grid, UnitSystem units,
                bool downwindColumns = false);

    // Before the rows: the CSV header line, or the JSON object up to its array of rows.
    std::string Head() const;
    // The rows of consecutive points; safe to call from several threads at once.
    void AppendRows(std::span<const SweepPoint> points, std::string& text) const;
    // After the last row.
    std::string Tail() const;

private:
    SweepTableFormat m_format;
    SweepGrid m_grid;
    UnitSystem m_units;
    bool m_downwindColumns;
};
