#include "analysis/sweep_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "base/number_text.h"
#include "base/units.h"

namespace {

// The other side's tension, named after the results' own tension and safe load.
constexpr const char* kDownwindColumns[] = {"downwindTension", "downwindSafeLoadPercent"};

// Column names: the varied inputs as typed, under their place in the case's JSON
// ("inputs.lineDiameter"), then the results block by its field names. The prefix keeps each
// name once in the head: several inputs have a results field of the same key, which gives the
// value the model used.
std::string ColumnList(const SweepGrid& grid, bool downwind, const char* quote,
                       const char* separator) {
    std::string text;
    const auto add = [&](std::string_view name) {
        text += text.empty() ? "" : separator;
        text += quote;
        text += name;
        text += quote;
    };
    for (const SweepAxis& axis : grid.axes) {
        add("inputs." + std::string(InputInfoOf(axis.input).key));
    }
    for (const ResultField& field : RESULT_FIELDS) {
        add(field.name);
    }
    add("numLines");
    if (downwind) {
        for (const char* name : kDownwindColumns) {
            add(name);
        }
    }
    return text;
}

// The columns whose text is remembered: the varied inputs, the results and the other side's
// tension; numLines is written as it comes.
constexpr std::size_t kResultsColumn = MAX_SWEEP_AXES;
constexpr std::size_t kDownwindColumn = kResultsColumn + std::size(RESULT_FIELDS);
constexpr std::size_t kColumns = kDownwindColumn + std::size(kDownwindColumns);
// Longest row: every number at its longest, a separator after each, and the JSON brackets.
constexpr std::size_t kRowMax = (kColumns + 1) * (NUMBER_TEXT_MAX + 1) + 8;

// Which fields of the results a point without a meaningful result leaves empty.
constexpr std::array<bool, std::size(RESULT_FIELDS)> kComputed = [] {
    std::array<bool, std::size(RESULT_FIELDS)> computed{};
    for (std::size_t f = 0; f < computed.size(); ++f) {
        computed[f] = !IsInputAsUsed(RESULT_FIELDS[f].member);
    }
    return computed;
}();

char* WriteNull(char* out) {
    static constexpr char kNull[] = "null";
    return std::copy(kNull, kNull + 4, out);
}

// JSON has no text for a value that is not finite.
char* WriteJsonNumber(char* out, double value) {
    return std::isfinite(value) ? WriteShortest(out, value) : WriteNull(out);
}

// The text of a column's last value. Most columns of a sweep repeat from row to row (all
// but the varied inputs and what follows from them), and the value an input was computed
// with repeats the input's own column; copying the text is much cheaper than making it.
struct CachedNumber {
    std::uint64_t bits = 0;
    bool valid = false;
    std::uint8_t length = 0;
    char text[NUMBER_TEXT_MAX];

    bool Holds(std::uint64_t b) const { return valid && bits == b; }
    // Whole buffers are copied, a fixed size that the compiler moves in a few instructions;
    // the row has room for a number at its longest at every column.
    char* Copy(char* out) const {
        std::memcpy(out, text, NUMBER_TEXT_MAX);
        return out + length;
    }
    char* Make(char* out, double value, std::uint64_t b, char* (*write)(char*, double)) {
        char* end = write(out, value);
        bits = b;
        valid = true;
        length = static_cast<std::uint8_t>(end - out);
        std::memcpy(text, out, NUMBER_TEXT_MAX);
        return end;
    }
};

}  // namespace

CSweepTable::CSweepTable(SweepTableFormat format, const SweepGrid& grid, UnitSystem units,
                         bool downwindColumns)
    : m_format(format), m_grid(grid), m_units(units), m_downwindColumns(downwindColumns) {}

std::string CSweepTable::Head() const {
    if (m_format == SweepTableFormat::Csv) {
        return ColumnList(m_grid, m_downwindColumns, "", ",") + "\n";
    }
    std::string text = "{\"units\":\"";
    text += UnitSystemKey(m_units);
    text += "\",\"vary\":[";
    for (std::size_t i = 0; i < m_grid.axes.size(); ++i) {
        const SweepAxis& axis = m_grid.axes[i];
        text += i == 0 ? "{" : ",{";
        text += "\"input\":\"" + std::string(InputInfoOf(axis.input).key) + "\"";
        text += ",\"from\":" + ShortestText(axis.from);
        text += ",\"to\":" + ShortestText(axis.to);
        text += ",\"count\":" + std::to_string(axis.count) + "}";
    }
    text += "],\"columns\":[" + ColumnList(m_grid, m_downwindColumns, "\"", ",") + "],\"rows\":[";
    return text;
}

void CSweepTable::AppendRows(std::span<const SweepPoint> points, std::string& text) const {
    const bool json = m_format == SweepTableFormat::Json;
    char* (*const write)(char*, double) =
        json ? WriteJsonNumber : static_cast<char* (*)(char*, double)>(WriteShortest);
    const std::size_t axes = m_grid.axes.size();
    std::array<CachedNumber, kColumns> cache;
    char row[kRowMax];
    // A column of a point without a meaningful result: nothing, or null.
    const auto none = [json](char* p) { return json ? WriteNull(p) : p; };
    for (const SweepPoint& point : points) {
        char* p = row;
        if (json) {
            // The first row opens the array on a line of its own; later rows follow a comma.
            if (point.index != 0) {
                *p++ = ',';
            }
            *p++ = '\n';
            *p++ = '[';
        }
        const auto number = [&](std::size_t column, double v) {
            const auto bits = std::bit_cast<std::uint64_t>(v);
            CachedNumber& mine = cache[column];
            if (!mine.Holds(bits)) {
                // This row's inputs are in the cache already.
                std::size_t same = 0;
                while (same < axes && !cache[same].Holds(bits)) {
                    ++same;
                }
                if (same < axes) {
                    mine = cache[same];
                }
            }
            p = mine.Holds(bits) ? mine.Copy(p) : mine.Make(p, v, bits, write);
        };
        for (std::size_t i = 0; i < axes; ++i) {
            const double v = point.values[i];
            const auto bits = std::bit_cast<std::uint64_t>(v);
            p = cache[i].Holds(bits) ? cache[i].Copy(p) : cache[i].Make(p, v, bits, write);
            *p++ = ',';
        }
        const bool noResult = point.noResult.has_value();
        for (std::size_t f = 0; f < std::size(RESULT_FIELDS); ++f) {
            if (noResult && kComputed[f]) {
                p = none(p);
            } else {
                number(kResultsColumn + f, point.results.*RESULT_FIELDS[f].member);
            }
            *p++ = ',';
        }
        p = WriteShortest(p, point.results.numLines);
        if (m_downwindColumns) {
            const double figures[] = {point.downwind.tension, point.downwind.safeLoadPercent};
            for (std::size_t d = 0; d < std::size(figures); ++d) {
                *p++ = ',';
                if (noResult) {
                    p = none(p);
                } else {
                    number(kDownwindColumn + d, figures[d]);
                }
            }
        }
        *p++ = json ? ']' : '\n';
        text.append(row, static_cast<std::size_t>(p - row));
    }
}

std::string CSweepTable::Tail() const {
    return m_format == SweepTableFormat::Json ? "\n]}\n" : "";
}
