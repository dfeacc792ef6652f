// The class checks in the report's block below the rule: after the field's lines and an empty
// row, failed checks in red, long ones broken as the notes are, and the notes after them.
#include "report/class_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/case_view.h"
#include "report/compose_report.h"
#include "report/field_block.h"
#include "tests/support/doc_fixture.h"

namespace {

// The parts of a report line that these tests compare. The defaulted equality goes member by
// member, so whole blocks can be compared with one EXPECT_EQ.
struct Shown {
    int x;
    int row;
    ReportColour colour;
    std::string text;
    bool continues;

    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Shown; a failure then prints readable rows.
void PrintTo(const Shown& s, std::ostream* os) {
    *os << s.row << " x" << s.x << (s.colour == ReportColour::Red ? " red " : " ") << s.text
        << (s.continues ? " (continues)" : "");
}

std::vector<Shown> ShownLines(const std::vector<ReportLine>& lines) {
    std::vector<Shown> shown;
    for (const ReportLine& line : lines) {
        // The order must follow the members of Shown: x and row are both int, so swapping them
        // would still compile.
        shown.push_back({line.x, line.row, line.colour, line.text, line.continues});
    }
    return shown;
}

constexpr ReportColour BLACK = ReportColour::Black;
constexpr ReportColour RED = ReportColour::Red;

}  // namespace

TEST_F(NewDocument, TheClassChecksFollowTheFieldLines) {
    doc->ConfirmEventClass("f2d");
    // The block starts at row 30 with the field's line, row 31 stays empty and the class follows
    // from row 32. A check that cannot be judged stays black; only the failed one, 0.300 mm
    // against at least 0.385 mm, is red.
    const std::vector<Shown> expected = {
        {10, 30, BLACK, "Line pull 17.8 g", false},
        {10, 32, BLACK,
         "Class f2d: FAI F2D combat; source \"Rules for F2D – 2011 version\" (f2d.dk), 2011",
         false},
        {10, 33, BLACK, "Number of lines: 2; case 2: passes", false},
        {10, 34, BLACK, "Line kind: multi-strand; case not given: not judged", false},
        {10, 35, RED,
         "Least line diameter: at least 0.385 mm, no minus tolerance; case 0.300 mm: fails", false},
        {10, 36, BLACK, "Line length: from 15.880 m to 15.960 m; case 15.920 m: passes", false},
        {10, 37, BLACK, "Check the current rule book.", false},
    };
    EXPECT_EQ(ShownLines(ComposeFieldBlock(CCaseView(*doc), 30)), expected);
}

// A check too long for one row goes on indented, as a note does.
TEST_F(NewDocument, ALongCheckGoesOnTheNextRow) {
    // The units are switched first, so the diameter is reported in mils: 0.300 mm / 0.0254 =
    // 11.81, below both limits.
    SwitchUnits(false);
    ConfirmSheet([](CaseInputs& in) { in.m_nLines = 3; });
    doc->ConfirmEventClass("nw-speed");
    const std::vector<Shown> shown = ShownLines(ComposeFieldBlock(CCaseView(*doc), 30));
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown[3], (Shown{10, 34, RED,
                               "Least line diameter: at least 26.00 mils (.026 in) with 1 line, "
                               "or 18.00 mils (.018 in)",
                               false}));
    // The continuation keeps the red of its first row, moves from x 10 to x 30 and takes the next
    // row.
    EXPECT_EQ(shown[4],
              (Shown{30, 35, RED, "with 2 lines; case 11.81 mils with 3 lines: fails", true}));
}

TEST_F(NewDocument, AClassNotKnownHereIsSaidSo) {
    doc->ConfirmEventClass("club-racing");
    // Passing an empty table leaves nothing to list, hence the empty parentheses in the message.
    // The field's own line still comes first.
    EventClassTable classes;  // none at all
    const std::vector<Shown> shown = ShownLines(ComposeFieldBlock(CCaseView(*doc), 30, classes));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], (Shown{10, 32, RED,
                               "The case's class 'club-racing' is not among the known classes (): "
                               "it is not checked.",
                               false}));
}

// The notes come after the block, an empty row below its last line.
TEST_F(NewDocument, TheNotesComeAfterTheChecks) {
    ConfirmSheet([](CaseInputs& in) { in.m_dWindspeed = 5; });
    doc->ConfirmEventClass("f2b");
    const ComposedReport report = ComposeReport(*doc);
    ASSERT_FALSE(report.notes.empty());
    int lastCheck = 0;
    int firstNote = 0;
    for (const ReportLine& line : report.lines) {
        if (line.text == "Check the current rule book.") {
            lastCheck = line.row;
        }
        // Zero means that no note has been found yet. Failed checks are red as well, so this finds
        // a note only as long as every check of the class passes.
        if (firstNote == 0 && line.colour == RED && line.row > report.ruleRow) {
            firstNote = line.row;
        }
    }
    EXPECT_GT(lastCheck, report.ruleRow);
    EXPECT_EQ(firstNote, lastCheck + 2);
}
