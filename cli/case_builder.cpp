#include "cli/case_builder.h"

#include "cli/cli_error.h"
#include "document/case_notes.h"
#include "document/tethra_doc.h"

std::unique_ptr<CTethraDoc> BuildCase(const CaseRequest& request) {
    auto doc = std::make_unique<CTethraDoc>();
    doc->OnNewDocument();
    if (request.options.UsUnits()) {
        // The Units dialog confirmed for US units, then the repaint that recalculates.
        doc->m_bSIUnits = false;
        doc->m_bUnitsChanged = true;
        doc->Recalculate();
    }
    // The input sheet confirmed with the given values, then the repaint.
    TypeIntoSheet(*doc, request.inputs);
    if (request.options.name) {
        doc->m_strCaseName = *request.options.name;
    }
    doc->Recalculate();

    if (const auto problem = FindCaseProblem(*doc)) {
        throw CliError{EXIT_NOT_COMPUTED, "the case cannot be computed: " + *problem};
    }
    return doc;
}
