// Base cases for the analysis tests: the new case in either unit system, with a fixed clock,
// and the document's own recalculation of typed values to compare with.
#pragma once

#include <memory>

#include "base/units.h"
#include "document/tethra_doc.h"
#include "tests/support/doc_fixture.h"

inline std::unique_ptr<CTethraDoc> NewCaseIn(UnitSystem units) {
    auto doc = std::make_unique<CTethraDoc>();
    doc->SetClock([] { return FIXED_TIME; });
    doc->OnNewDocument();
    if (units == UNITS_US) {
        doc->ConfirmUnits(UNITS_US);
        doc->UpdateForDrawing();
    }
    return doc;
}

// The input sheet confirmed with `inputs`, then the repaint.
inline LineResults Recalculated(CTethraDoc& doc, const CaseInputs& inputs) {
    doc.ConfirmInputSheet(inputs);
    doc.UpdateForDrawing();
    return doc.Results();
}
