// The text of a sweep: the columns, numbers that read back as the same doubles, valid JSON,
// and rows that do not depend on how the points were cut into chunks.
#include "analysis/sweep_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/analysis/analysis_fixture.h"
#include "tests/support/same_bits.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string ToChars(double v) {
    char text[64];
    return {text, std::to_chars(text, text + sizeof text, v).ptr};
}

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, separator);) {
        cells.push_back(cell);
    }
    return cells;
}

// Points whose values repeat, change, fall back to an earlier value, match the varied input,
// differ from it only in sign, and are not finite: every way a remembered text could be
// wrongly reused.
std::vector<SweepPoint> TrickyPoints() {
    const double values[] = {
        1.5,    1.5,   2.0,  1.5, -0.0, 0.0, 0.0, kInf, -kInf, kNaN, kNaN, 0.1, 0.30000000000000004,
        1e-300, 1e300, 53.0, 53.0};
    std::vector<SweepPoint> points;
    for (std::size_t k = 0; k < std::size(values); ++k) {
        SweepPoint p;
        p.index = static_cast<std::int64_t>(k);
        p.values = {values[k], values[(k + 5) % std::size(values)]};
        for (std::size_t f = 0; f < std::size(RESULT_FIELDS); ++f) {
            // Some fields follow the first input, some the second, some their own course.
            const double v = f % 3 == 0   ? p.values[0]
                             : f % 3 == 1 ? p.values[1]
                                          : values[(k * f) % std::size(values)];
            p.results.*RESULT_FIELDS[f].member = f == 4 ? -v : v;
        }
        p.results.numLines = static_cast<std::int32_t>(1 + k % 5);
        points.push_back(p);
    }
    return points;
}

const SweepGrid kGrid{{{InputId::Airspeed, 1, 2, 17}, {InputId::Lines, 1, 5, 5}}};

}  // namespace

TEST(SweepTable, CsvHasTheVariedInputsThenEveryResultField) {
    const CSweepTable table(SweepTableFormat::Csv, kGrid, UNITS_SI);
    EXPECT_EQ(table.Head(),
              "inputs.airspeed,inputs.lines,weight,coverLength,handleRadius,lineLength,"
              "circleRadius,handleAngle,"
              "lineDiameter,windSpeed,airSpeed,timedSpeed,lineReynolds,dynamicPressure,"
              "safeLoadPercent,lineTension,lapTime,linesDragArea,tipDragTangent,projectedOffset,"
              "totalAngle,powerRequired,tensionG,lift,numLines\n");
    EXPECT_EQ(table.Tail(), "");
}

TEST(SweepTable, EveryNumberIsItsShortestRoundTripText) {
    const std::vector<SweepPoint> points = TrickyPoints();
    for (const auto format : {SweepTableFormat::Csv, SweepTableFormat::Json}) {
        const bool json = format == SweepTableFormat::Json;
        SCOPED_TRACE(json ? "JSON" : "CSV");
        const CSweepTable table(format, kGrid, UNITS_SI);
        std::string text;
        table.AppendRows(points, text);
        std::vector<std::string> lines = Split(text, '\n');
        if (json) {
            lines.erase(lines.begin());  // the array opens on a line of its own
        }
        ASSERT_EQ(lines.size(), points.size());
        for (std::size_t k = 0; k < points.size(); ++k) {
            std::string line = lines[k];
            if (json) {
                ASSERT_EQ(line.front(), '[');
                ASSERT_EQ(line.substr(line.size() - (k + 1 < points.size() ? 2 : 1)),
                          k + 1 < points.size() ? "]," : "]");
                line = line.substr(1, line.find(']') - 1);
            }
            const std::vector<std::string> cells = Split(line, ',');
            ASSERT_EQ(cells.size(), 2 + std::size(RESULT_FIELDS) + 1) << line;
            std::vector<double> expected = {points[k].values[0], points[k].values[1]};
            for (const ResultField& f : RESULT_FIELDS) {
                expected.push_back(points[k].results.*f.member);
            }
            for (std::size_t c = 0; c < expected.size(); ++c) {
                const double v = expected[c];
                EXPECT_EQ(cells[c], json && !std::isfinite(v) ? "null" : ToChars(v))
                    << "row " << k << ", column " << c;
            }
            EXPECT_EQ(cells.back(), std::to_string(points[k].results.numLines));
        }
    }
}

TEST(SweepTable, RowsDoNotDependOnTheChunks) {
    const std::vector<SweepPoint> points = TrickyPoints();
    for (const auto format : {SweepTableFormat::Csv, SweepTableFormat::Json}) {
        const CSweepTable table(format, kGrid, UNITS_SI);
        std::string whole;
        table.AppendRows(points, whole);
        std::string pieces;
        for (std::size_t k = 0; k < points.size(); k += 3) {
            table.AppendRows(
                std::span(points).subspan(k, std::min<std::size_t>(3, points.size() - k)), pieces);
        }
        EXPECT_EQ(pieces, whole);
    }
}

TEST(SweepTable, JsonIsOneValidDocument) {
    const auto base = NewCaseIn(UNITS_US);
    const SweepGrid grid{{{InputId::Windspeed, 0, 200, 5}}};  // the last points leave no headway
    const CSweepTable table(SweepTableFormat::Json, grid, base->Units());
    std::string text = table.Head();
    for (const SweepPoint& point : EvaluateSweep(*base, grid, 1)) {
        table.AppendRows({&point, 1}, text);
    }
    text += table.Tail();
    const nlohmann::json j = nlohmann::json::parse(text);
    EXPECT_EQ(j["units"], "us");
    EXPECT_EQ(j["vary"],
              nlohmann::json::parse(R"([{"input":"windspeed","from":0,"to":200,"count":5}])"));
    ASSERT_EQ(j["columns"].size(), 1 + std::size(RESULT_FIELDS) + 1);
    EXPECT_EQ(j["columns"][0], "inputs.windspeed");
    EXPECT_EQ(j["columns"].back(), "numLines");
    ASSERT_EQ(j["rows"].size(), 5u);
    EXPECT_EQ(j["rows"][1][0], 50.0);
    const std::size_t lapTime = 1 + 14;
    ASSERT_EQ(j["columns"][lapTime], "lapTime");
    EXPECT_TRUE(j["rows"][0][lapTime].is_number());
    EXPECT_TRUE(j["rows"][4][lapTime].is_null());
}

// A varied input is named by its key in both forms, as in the case's JSON: the options are the
// command line's alone. Its column stands under its place there, so that no name in the head
// is given twice (lineDiameter is also the results' value as used).
TEST(SweepTable, NamesTheVariedInputsByTheirKeys) {
    for (const InputInfo& input : CASE_INPUTS) {
        SCOPED_TRACE(input.key);
        const SweepGrid grid{{{input.id, 1, 2, 2}}};
        const std::string csv = CSweepTable(SweepTableFormat::Csv, grid, UNITS_SI).Head();
        const std::string column = "inputs." + std::string(input.key);
        EXPECT_EQ(csv.substr(0, csv.find(',')), column);
        std::vector<std::string> names;
        for (std::size_t at = 0; at <= csv.size();) {
            const std::size_t end = std::min(csv.find_first_of(",\n", at), csv.size());
            names.push_back(csv.substr(at, end - at));
            at = end + 1;
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
        const nlohmann::json json = nlohmann::json::parse(
            CSweepTable(SweepTableFormat::Json, grid, UNITS_SI).Head() + "]}");
        EXPECT_EQ(json["vary"][0]["input"], input.key);
        EXPECT_EQ(json["columns"][0], column);
    }
}

// A point that `report` would refuse keeps its row: the varied inputs and the inputs as used,
// and nothing (CSV) or null (JSON) for every computed figure. With a wind, the other side's
// tension follows the count of lines in two columns of its own.
TEST(SweepTable, APointWithoutAResultKeepsItsInputsAndNoFigure) {
    std::vector<SweepPoint> points = TrickyPoints();
    for (std::size_t k = 0; k < points.size(); ++k) {
        points[k].downwind = {10.0 + static_cast<double>(k), 0.5};
        if (k % 3 == 1) {
            points[k].noResult = k % 2 ? NoResultKind::NoFlightCircle : NoResultKind::ImpossibleAir;
        }
    }
    for (const auto format : {SweepTableFormat::Csv, SweepTableFormat::Json}) {
        const bool json = format == SweepTableFormat::Json;
        SCOPED_TRACE(json ? "JSON" : "CSV");
        for (const bool downwind : {false, true}) {
            SCOPED_TRACE(downwind ? "with a wind" : "in still air");
            const CSweepTable table(format, kGrid, UNITS_SI, downwind);
            const std::string head = table.Head();
            EXPECT_EQ(head.find("numLines,downwindTension,downwindSafeLoadPercent\n") !=
                              std::string::npos ||
                          head.find(R"("numLines","downwindTension","downwindSafeLoadPercent"])") !=
                              std::string::npos,
                      downwind)
                << head;
            std::string text;
            table.AppendRows(points, text);
            // Cut into chunks, the rows are the same.
            std::string pieces;
            for (std::size_t k = 0; k < points.size(); k += 4) {
                table.AppendRows(
                    std::span(points).subspan(k, std::min<std::size_t>(4, points.size() - k)),
                    pieces);
            }
            EXPECT_EQ(pieces, text);
            std::vector<std::string> lines = Split(text, '\n');
            if (json) {
                lines.erase(lines.begin());
            }
            ASSERT_EQ(lines.size(), points.size());
            const std::string none = json ? "null" : "";
            for (std::size_t k = 0; k < points.size(); ++k) {
                SCOPED_TRACE(k);
                std::string line = lines[k];
                if (json) {
                    line = line.substr(1, line.find(']') - 1);
                }
                // A trailing empty cell is no cell to getline.
                const std::vector<std::string> cells = Split(line + ",", ',');
                ASSERT_EQ(cells.size(), 2 + std::size(RESULT_FIELDS) + 1 + (downwind ? 2 : 0));
                EXPECT_EQ(cells[0], json && !std::isfinite(points[k].values[0])
                                        ? "null"
                                        : ToChars(points[k].values[0]));
                for (std::size_t f = 0; f < std::size(RESULT_FIELDS); ++f) {
                    const double v = points[k].results.*RESULT_FIELDS[f].member;
                    const bool empty =
                        points[k].noResult && !IsInputAsUsed(RESULT_FIELDS[f].member);
                    EXPECT_EQ(cells[2 + f], empty                       ? none
                                            : json && !std::isfinite(v) ? "null"
                                                                        : ToChars(v))
                        << RESULT_FIELDS[f].name;
                }
                const std::size_t numLines = 2 + std::size(RESULT_FIELDS);
                EXPECT_EQ(cells[numLines], std::to_string(points[k].results.numLines));
                if (downwind) {
                    EXPECT_EQ(cells[numLines + 1],
                              points[k].noResult ? none : ToChars(points[k].downwind.tension));
                    EXPECT_EQ(cells[numLines + 2], points[k].noResult ? none : "0.5");
                }
            }
        }
    }
}
