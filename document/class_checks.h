// A computed case checked against the line rules of an event class: each rule as the class
// states it, what it asks and what the case has, in the display units of the case, passed or
// failed; and the load of the class's pull test for the case's weight.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/event_classes.h"

class CCaseView;

struct ClassCheck {
    std::string rule;          // what the rule is about: "least line diameter"
    std::string required;      // what it asks: "at least 0.457 mm (.018 in) with 2 lines"
    std::string found;         // what the case has: "0.300 mm"
    std::optional<bool> pass;  // absent: shown beside the case's, not judged

    bool operator==(const ClassCheck&) const = default;
};

struct ClassPullTest {
    std::string rule;      // as the class states it: "40 g", "10 × weight without fuel"
    double load = 0.0;     // in the display unit of a force: N or lbf
    std::string loadText;  // "245.17 N"

    bool operator==(const ClassPullTest&) const = default;
};

struct ClassChecks {
    std::vector<ClassCheck> checks;  // in the order of ClassRuleTexts
    std::optional<ClassPullTest> pullTest;
};

// The case as its last computation used it (the values of its report's INPUT DATA) against
// each rule the class has. A case's figure that equals a limit to nine significant digits
// meets it: the limits come converted from the source's units.
ClassChecks CheckAgainstClass(const CCaseView& view, const EventClass& eventClass);
