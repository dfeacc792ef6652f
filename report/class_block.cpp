/*
 * Turns the outcome of CheckAgainstClass into coloured report rows, handing the next free row from
 * one AppendReportRows call to the next so that wrapped texts push later ones down. A case without
 * a class adds nothing, and an unknown class ends the block after its red message.
 */
#include "report/class_block.h"

#include "base/number_text.h"
#include "document/case_view.h"
#include "report/compose_report.h"

std::string ClassCheckText(const ClassCheck& check) {
    // The verdict has three states: an empty pass means not judged, so it is tested before it is
    // read.
    const char* verdict = !check.pass ? "not judged" : *check.pass ? "passes" : "fails";
    return Capitalised(check.rule) + ": " + check.required + "; case " + check.found + ": " +
           verdict;
}

void AppendClassChecks(const CCaseView& view, const EventClassTable& classes, int row,
                       std::vector<ReportLine>& lines) {
    const std::string& id = view.EventClassId();
    if (id.empty()) {
        return;
    }
    // An empty row sets the class apart from the figures above it.
    ++row;
    const EventClass* eventClass = classes.Find(id);
    if (eventClass == nullptr) {
        AppendReportRows(lines, row, ReportColour::Red,
                         Capitalised(UnknownClassNote(id, classes)) + ".");
        return;
    }
    row = AppendReportRows(
        lines, row, ReportColour::Black,
        "Class " + id + ": " + eventClass->name + "; source " + SourceWithYear(*eventClass));
    const ClassChecks checks = CheckAgainstClass(view, *eventClass);
    for (const ClassCheck& check : checks.checks) {
        // A check that was not judged stays black; only a definite fail is red.
        const bool failed = check.pass && !*check.pass;
        row = AppendReportRows(lines, row, failed ? ReportColour::Red : ReportColour::Black,
                               ClassCheckText(check));
    }
    // The load is stated without a verdict.
    if (checks.pullTest) {
        row = AppendReportRows(
            lines, row, ReportColour::Black,
            "Pull test " + checks.pullTest->rule + ": a load of " + checks.pullTest->loadText);
    }
    AppendReportRows(lines, row, ReportColour::Black, Capitalised(CHECK_THE_RULE_BOOK) + ".");
}
