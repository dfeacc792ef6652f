// The tests' one way behind a document's face: to read the line model that its view does not
// show, to run a step that the repaint runs, and to make results that no case computes.
// Nothing else reaches the record's private state.
#pragma once

#include "document/tethra_doc.h"

struct CTethraDocTestAccess {
    static const CLineModel& LineModel(const CTethraDoc& doc) { return doc.m_lineModel; }
    static void Recalculate(CTethraDoc& doc) { doc.Recalculate(); }
    static LineResults& Results(CTethraDoc& doc) { return doc.m_results; }
};

inline const CLineModel& LineModelOf(const CTethraDoc& doc) {
    return CTethraDocTestAccess::LineModel(doc);
}
