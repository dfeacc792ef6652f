// A case's checks against its event class as lines of the report's block below the rule: the
// class and its source, each check as its rule, what it asks, what the case has and whether it
// passes, the load of the pull test, and the words that end them. A failed check is red.
#pragma once

#include <vector>

#include "document/class_checks.h"
#include "document/event_classes.h"
#include "report/composed_report.h"

class CCaseView;

// Nothing when the case has no class; a line that says so when `classes` does not know its
// class. From `row` on; rows too long for one go on indented, as the notes do.
void AppendClassChecks(const CCaseView& view, const EventClassTable& classes, int row,
                       std::vector<ReportLine>& lines);

// A check as the block writes it: "Line length: at least 21.336 m (70 ft); case 15.920 m:
// fails".
std::string ClassCheckText(const ClassCheck& check);
