// What the report of a case says: its lines, their places, colours and texts, in the unit
// system of the case, and below the rule what the figures alone would not tell.
#pragma once

#include "report/composed_report.h"

class CTethraDoc;

// Reads the case as it stands and changes nothing: a caller that draws runs the document's
// repaint step (UpdateForDrawing) first, so that an edit is computed before it is shown.
ComposedReport ComposeReport(const CTethraDoc& doc);

// Warning lines start this many rows below the rule.
constexpr int WARNING_ROWS_BELOW_RULE = 2;
// A warning longer than this many characters continues on the next row.
constexpr std::size_t WARNING_LINE_CHARS = 90;
