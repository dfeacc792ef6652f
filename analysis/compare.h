// Two cases side by side: every input and every field of the results, with the difference
// and the change in percent.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

class CTethraDoc;

struct ComparedValue {
    std::string_view name;  // the input's key or the result field's name
    std::string_view unit;  // the display unit; empty for a count and a pure number
    double a = 0.0;
    double b = 0.0;
    double difference = 0.0;        // b - a
    std::optional<double> percent;  // (b - a) / |a| in percent; none where a is 0
    // An optional input, which NaN leaves not given: no difference when neither gives it.
    bool optional = false;
};

struct CaseComparison {
    std::vector<ComparedValue> inputs;   // the inputs as typed, in CASE_INPUTS' order
    std::vector<ComparedValue> results;  // RESULT_FIELDS, then numLines
};

// Both cases as last computed, in the same unit system.
CaseComparison CompareCases(const CTethraDoc& a, const CTethraDoc& b);
