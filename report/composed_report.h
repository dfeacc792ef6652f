// The report as composed from a case: lines of text with their places and colours, and the
// row of the closing rule. Every front end draws or prints this one list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ReportColour : std::uint8_t { Black, Red, Blue };

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

constexpr Rgb ToRgb(ReportColour colour) {
    switch (colour) {
        case ReportColour::Red:
            return {255, 0, 0};
        case ReportColour::Blue:
            return {0, 0, 255};
        case ReportColour::Black:
            break;
    }
    return {0, 0, 0};
}

struct ReportLine {
    int x = 0;    // left end of the text, in device units
    int row = 0;  // the text's top is at row times the line pitch
    ReportColour colour = ReportColour::Black;
    std::string text;

    bool operator==(const ReportLine&) const = default;
};

struct ComposedReport {
    std::vector<ReportLine> lines;  // in drawing order
    int ruleRow = 0;
};

// The closing rule, in device units.
constexpr int RULE_LEFT = 50;
constexpr int RULE_RIGHT = 500;
constexpr int RULE_WIDTH = 4;
