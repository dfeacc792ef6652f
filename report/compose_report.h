// What the report of a case says: its lines, their places, colours and texts, in the unit
// system of the case, and below the rule the block of what the field asks (field_block.h) and
// what the figures alone would not tell.
#pragma once

#include <string>
#include <vector>

#include "document/event_classes.h"
#include "report/composed_report.h"

class CTethraDoc;

// Reads the case as it stands and changes nothing: a caller that draws runs the document's
// repaint step (UpdateForDrawing) first, so that an edit is computed before it is shown.
// The block below the rule checks the case against its event class in `classes`.
ComposedReport ComposeReport(const CTethraDoc& doc,
                             const EventClassTable& classes = BuiltInEventClasses());

// The block below the rule starts this many rows below it, and the warning lines after it
// with this many empty rows between.
constexpr int WARNING_ROWS_BELOW_RULE = 2;
constexpr int BLOCK_ROWS_BEFORE_NOTES = 1;
// A warning longer than this many characters continues on the next row.
constexpr std::size_t WARNING_LINE_CHARS = 90;

// `text` as lines of the report from `row` on, broken at blanks as a warning is: the first at
// the data's place, the rest indented and marked as continuing it. Returns the row after them.
int AppendReportRows(std::vector<ReportLine>& lines, int row, ReportColour colour,
                     const std::string& text);
