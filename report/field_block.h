// The block below the report's rule, before the notes: what the field asks of a case beyond
// the figures above the rule. The pull in g always; the rated strength that the percentage of
// the safe load is of, the timing that gave the airspeed, and the lift of flight above the
// handle when the case has them. Every front end shows it, as it shows the rest of the report.
#pragma once

#include <vector>

#include "document/event_classes.h"
#include "report/composed_report.h"

class CCaseView;

// The block's lines, from `firstRow` down, one row each; then, when the case has an event
// class, its checks against the class of that id in `classes` (class_block.h).
std::vector<ReportLine> ComposeFieldBlock(const CCaseView& view, int firstRow,
                                          const EventClassTable& classes = BuiltInEventClasses());
