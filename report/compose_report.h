// What the report of a case says: its lines, their places, colours and texts, in the unit
// system of the case, and below the rule what the figures alone would not tell.
#pragma once

#include "report/composed_report.h"

class CTethraDoc;

// Runs the document's repaint step first (it recalculates when the inputs or units changed
// since the last computation), then reads the case as it stands.
ComposedReport ComposeReport(CTethraDoc& doc);

// Warning lines start this many rows below the rule.
constexpr int WARNING_ROWS_BELOW_RULE = 2;
// A warning longer than this many characters continues on the next row.
constexpr std::size_t WARNING_LINE_CHARS = 90;
