#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "base/units.h"
#include "document/time_stamp.h"
#include "tests/support/doc_fixture.h"
#include "tests/support/printed.h"

TEST_F(NewDocument, HoldsTheDefaults) {
    EXPECT_EQ(doc->m_nUnits, UNITS_SI);
    EXPECT_TRUE(doc->m_bSIUnits);
    EXPECT_FALSE(doc->m_bUnitsChanged);
    EXPECT_FALSE(doc->m_bInputsChanged);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->GetPathName().empty());
    EXPECT_EQ(doc->m_strCaseName, "Baseline F2C from Brenholt Spreadsheet Calculator");
    EXPECT_EQ(doc->m_inputs.m_nLines, 2);
    EXPECT_EQ(doc->m_inputs.m_dLineLength, 15.92);
    EXPECT_EQ(doc->m_inputs.m_dLineDiameter, 0.3);
    EXPECT_EQ(doc->m_inputs.m_dHandleRadius, 0.361);
    EXPECT_EQ(doc->m_inputs.m_dHandleAngle, 56.3);
    EXPECT_EQ(doc->m_inputs.m_dCoverLength, 0.337);
    EXPECT_EQ(doc->m_inputs.m_dWeight, 0.35);
    EXPECT_EQ(doc->m_inputs.m_dAirspeed, 53.0);
    EXPECT_EQ(doc->m_inputs.m_dWindspeed, 0.0);
    // The standard sea-level air, read back from the model.
    EXPECT_TRUE(MatchesPrinted(doc->m_inputs.m_dTemperature, "15.000000"));
    EXPECT_TRUE(MatchesPrinted(doc->m_inputs.m_dPressure, "760.000"));
    EXPECT_EQ(doc->m_inputs.m_dRelHumidity, 0.0);
    EXPECT_TRUE(MatchesPrinted(doc->m_results.lapTime, "1.91074"));
    ASSERT_TRUE(doc->Quadrature().has_value());
    EXPECT_EQ(doc->Quadrature()->AbsTolerance(), 1e-5);
    EXPECT_EQ(doc->Quadrature()->RelTolerance(), 1e-5);
}

TEST_F(NewDocument, StampsTheTimeInLocalTime) {
    EXPECT_EQ(doc->m_time, FIXED_TIME);
    EXPECT_EQ(doc->m_strDateFormat, "%a  %d  %b  %I:%M  %p  %z");
    // The tests run with TZ=UTC; %z stands for the zone's name.
    EXPECT_EQ(doc->m_strDateTime, "Mon  22  Dec  04:00  PM  UTC");
}

TEST(TimeStamp, ZoneNameAndLiteralPercent) {
    EXPECT_EQ(FormatTimeStamp(FIXED_TIME, "%z|%%z|%H"), "UTC|%z|16");
}

TEST_F(NewDocument, NewCaseKeepsTheAirOfTheCaseBefore) {
    ConfirmSheet([](CaseInputs& in) {
        in.m_dTemperature = 30;
        in.m_dPressure = 700;
        in.m_dRelHumidity = 50;
        in.m_dLineLength = 20;
    });
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(doc->m_inputs.m_dLineLength, 15.92);
    EXPECT_NEAR(doc->m_inputs.m_dTemperature, 30, 1e-9);
    EXPECT_NEAR(doc->m_inputs.m_dPressure, 700, 1e-9);
    EXPECT_NEAR(doc->m_inputs.m_dRelHumidity, 50, 1e-9);
}

TEST_F(NewDocument, NewCaseReturnsToSIUnits) {
    SwitchUnits(false);
    ASSERT_EQ(doc->m_nUnits, UNITS_US);
    ASSERT_NEAR(doc->m_inputs.m_dTemperature, 59, 1e-6);
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(doc->m_nUnits, UNITS_SI);
    EXPECT_TRUE(doc->m_bSIUnits);
    EXPECT_EQ(doc->m_inputs.m_dLineLength, 15.92);
    EXPECT_NEAR(doc->m_inputs.m_dTemperature, 15, 1e-6);
    EXPECT_NEAR(doc->m_inputs.m_dPressure, 760, 1e-3);
    EXPECT_TRUE(MatchesPrinted(doc->m_results.lineLength, "15.92"));
}

TEST_F(NewDocument, UnitSwitchRewritesTheInputsFromTheModel) {
    now = FIXED_TIME + 60;
    SwitchUnits(false);
    EXPECT_EQ(doc->m_nUnits, UNITS_US);
    EXPECT_FALSE(doc->m_bUnitsChanged);
    EXPECT_EQ(doc->m_time, FIXED_TIME + 60);
    struct Case {
        const char* what;
        double value;
        double expected;
    };
    const Case cases[] = {
        {"line length", doc->m_inputs.m_dLineLength, 52.23097112860892},
        {"diameter", doc->m_inputs.m_dLineDiameter, 11.811023622047243},
        {"handle radius", doc->m_inputs.m_dHandleRadius, 1.1843832020997374},
        {"cover length", doc->m_inputs.m_dCoverLength, 1.1056430446194225},
        {"weight", doc->m_inputs.m_dWeight, 0.7716179176470714},
        {"airspeed", doc->m_inputs.m_dAirspeed, 173.88451443569554},
        {"temperature", doc->m_inputs.m_dTemperature, 59.0},
        {"pressure", doc->m_inputs.m_dPressure, 29.921259842519685},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.value, c.expected, 1e-6 * std::fabs(c.expected)) << c.what;
    }
    EXPECT_EQ(doc->m_inputs.m_nLines, 2);
    EXPECT_EQ(doc->m_inputs.m_dHandleAngle, 56.3);
    EXPECT_TRUE(MatchesPrinted(doc->m_results.lineTension, "13.7131"));
}

TEST_F(NewDocument, SwitchingThereAndBackReturnsTheInputs) {
    SwitchUnits(false);
    ConfirmSheet();
    SwitchUnits(true);
    EXPECT_NEAR(doc->m_inputs.m_dLineLength, 15.92, 1e-12);
    EXPECT_NEAR(doc->m_inputs.m_dLineDiameter, 0.3, 1e-12);
    EXPECT_NEAR(doc->m_inputs.m_dWeight, 0.35, 1e-12);
    EXPECT_NEAR(doc->m_inputs.m_dAirspeed, 53.0, 1e-12);
    EXPECT_NEAR(doc->m_inputs.m_dTemperature, 15.0, 1e-6);
}

TEST_F(NewDocument, SheetKeepsValuesAsTypedAndTheSwitchWritesTheClampedOnes) {
    ConfirmSheet([](CaseInputs& in) {
        in.m_dHandleRadius = 10;  // the sheet allows 12, the model stops at 8 m
        in.m_dTemperature = 200;  // the model stops at 130 C
    });
    EXPECT_EQ(doc->m_inputs.m_dHandleRadius, 10);
    EXPECT_EQ(doc->m_inputs.m_dTemperature, 200);
    EXPECT_EQ(doc->m_results.handleRadius, 8);
    EXPECT_NEAR(doc->m_lineModel.GetTemperature(), 130, 1e-9);
    SwitchUnits(true);  // the same choice still runs the switch
    EXPECT_EQ(doc->m_inputs.m_dHandleRadius, 8);
    EXPECT_NEAR(doc->m_inputs.m_dTemperature, 130, 1e-9);
}

TEST_F(NewDocument, BothFlagsAtOneRecalculationRunTheSwitchAlone) {
    TypeIntoSheet([](CaseInputs& in) {
        in.m_dLineLength = 20;
        in.m_nLines = 3;
    });
    doc->ConfirmUnits(false);
    doc->Recalculate();
    // The switch re-expresses the case of the last computation; the sheet's values are gone,
    // but for the number of lines and the handle angle.
    EXPECT_NEAR(doc->m_inputs.m_dLineLength, 52.23097112860892, 1e-9);
    EXPECT_EQ(doc->m_inputs.m_nLines, 3);
    EXPECT_TRUE(doc->m_bInputsChanged);
    doc->Recalculate();
    EXPECT_FALSE(doc->m_bInputsChanged);
    EXPECT_EQ(doc->m_results.numLines, 3);
}

TEST_F(NewDocument, BothFlagsAtOneRepaintKeepTheSheetsValues) {
    TypeIntoSheet([](CaseInputs& in) {
        in.m_dLineLength = 20;
        in.m_nLines = 3;
    });
    doc->ConfirmUnits(false);
    EXPECT_TRUE(doc->UpdateForDrawing());
    EXPECT_FALSE(doc->m_bInputsChanged);
    EXPECT_FALSE(doc->m_bUnitsChanged);
    EXPECT_EQ(doc->m_nUnits, UNITS_US);
    EXPECT_NEAR(doc->m_inputs.m_dLineLength, 20 / FT_IN_M, 1e-9);
    EXPECT_EQ(doc->m_results.numLines, 3);
    EXPECT_NEAR(doc->m_results.lineLength, 20 / FT_IN_M, 1e-9);
    EXPECT_FALSE(doc->UpdateForDrawing());
}

TEST_F(NewDocument, SameInputsGiveTheSameResultsWhicheverPathSetsThem) {
    const LineResults fromNewCase = doc->m_results;
    ConfirmSheet([](CaseInputs& in) {
        in.m_dLineLength = 25;
        in.m_dCoverLength = 1;
    });
    EXPECT_NE(doc->m_results.linesDragArea, fromNewCase.linesDragArea);
    ConfirmSheet([](CaseInputs& in) {
        in.m_dLineLength = 15.92;
        in.m_dCoverLength = 0.337;
    });
    EXPECT_NEAR(doc->m_results.linesDragArea, fromNewCase.linesDragArea, 1e-15);
    EXPECT_NEAR(doc->m_results.projectedOffset, fromNewCase.projectedOffset, 1e-9);
    EXPECT_EQ(doc->Quadrature()->UpperLimit(), doc->m_lineModel.m_exposedFraction);
}

TEST_F(NewDocument, WindFromTheRecordIsUsedByTheSheetPath) {
    ConfirmSheet([](CaseInputs& in) { in.m_dWindspeed = 10; });
    EXPECT_EQ(doc->m_results.windSpeed, 10);
    EXPECT_LT(doc->m_results.timedSpeed, 52.3507);
}
