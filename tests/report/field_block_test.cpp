// The block below the rule: the pull in g, the rated strength, the timing and the lift above
// the handle, in both unit systems.
#include "report/field_block.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "document/case_view.h"
#include "report/compose_report.h"
#include "tests/support/doc_fixture.h"

namespace {

std::vector<std::string> BlockTexts(const CTethraDoc& doc, int firstRow) {
    std::vector<std::string> texts;
    int row = firstRow;
    for (const ReportLine& line : ComposeFieldBlock(CCaseView(doc), firstRow)) {
        EXPECT_EQ(line.row, row++);
        EXPECT_EQ(line.x, 10);
        EXPECT_EQ(line.colour, ReportColour::Black);
        texts.push_back(line.text);
    }
    return texts;
}

// The input sheet's OK with these values typed.
std::function<void(CTethraDoc&)> Typed(
    std::initializer_list<std::pair<double CaseInputs::*, double>> values) {
    std::vector<std::pair<double CaseInputs::*, double>> typed(values);
    return [typed](CTethraDoc& doc) {
        CaseInputs in = doc.Inputs();
        for (const auto& [member, value] : typed) {
            in.*member = value;
        }
        doc.ConfirmInputSheet(in);
    };
}

}  // namespace

TEST_F(NewDocument, TheFieldBlockSaysWhatTheCaseHas) {
    struct Case {
        const char* what;
        bool si;
        std::function<void(CTethraDoc&)> edit;
        std::vector<std::string> texts;
    };
    // The new case pulls 60.999 N on 0.35 kg: 17.77 g, 24.4 percent of 250 N. At 30 degrees
    // above the handle the tension is 60.999 - 0.35 g sin 30 = 59.283 N (17.27 g)
    // and the lift (0.35 g + 59.283 sin 30) / cos 30 = 38.19 N.
    const Case cases[] = {
        {"the new case", true, nullptr, {"Line pull 17.8 g"}},
        {"the new case in US units", false, nullptr, {"Line pull 17.8 g"}},
        {"a rated strength",
         true,
         Typed({{&CaseInputs::m_dLineStrength, 250}}),
         {"Line pull 17.8 g", "pct. Safe Load 24.4 against a rated strength of 250 N per line"}},
        {"a rated strength in US units",
         false,
         Typed({{&CaseInputs::m_dLineStrength, 56.25}}),
         {"Line pull 17.8 g",
          "pct. Safe Load 24.4 against a rated strength of 56.25 lbf per line"}},
        {"ten laps timed",
         true,
         [](CTethraDoc& d) { d.ConfirmTimedLaps(10, 19.11, 53); },
         {"Line pull 17.8 g", "Timed: 10 laps in 19.11 s"}},
        {"one lap timed",
         true,
         [](CTethraDoc& d) { d.ConfirmTimedLaps(1, 1.914, 53); },
         {"Line pull 17.8 g", "Timed: 1 lap in 1.91 s"}},
        {"above the handle",
         true,
         Typed({{&CaseInputs::m_dElevation, 30}}),
         {"Line pull 17.3 g", "Elevation 30.0 deg. above the handle;  Lift 38.19 N"}},
        {"above the handle in US units",
         false,
         Typed({{&CaseInputs::m_dElevation, 30}}),
         {"Line pull 17.3 g", "Elevation 30.0 deg. above the handle;  Lift 8.586 lbf"}},
        // Overhead the lift would be infinite; with slack lines it means nothing. At 90 degrees
        // 53 m/s pulls 60.999 - 0.35 g = 57.567 N (16.77 g); at 10 m/s the lines are slack.
        {"overhead",
         true,
         Typed({{&CaseInputs::m_dElevation, 90}}),
         {"Line pull 16.8 g", "Elevation 90.0 deg. above the handle"}},
        {"slack lines",
         true,
         Typed({{&CaseInputs::m_dElevation, 60}, {&CaseInputs::m_dAirspeed, 10}}),
         {"Line pull -0.2 g", "Elevation 60.0 deg. above the handle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc->OnNewDocument());
        if (!c.si) {
            SwitchUnits(false);
        }
        if (c.edit) {
            c.edit(*doc);
            doc->UpdateForDrawing();
        }
        EXPECT_EQ(BlockTexts(*doc, 40), c.texts);
        // In the report, from two rows below its rule; the notes, if any, after a blank row.
        const ComposedReport report = ComposeReport(*doc);
        const int blockEnd = report.ruleRow + 2 + static_cast<int>(c.texts.size());
        std::vector<std::string> below;
        for (const ReportLine& line : report.lines) {
            if (line.row > report.ruleRow && line.row <= blockEnd) {
                EXPECT_EQ(line.row, report.ruleRow + 2 + static_cast<int>(below.size()));
                below.push_back(line.text);
            }
        }
        EXPECT_EQ(below, c.texts);
    }
}
