/*
 * Drives a document through new cases, sheet edits, unit choices and repaints, and checks its
 * inputs, results, flags and time stamp after them. An edit first raises a flag, and the next
 * recalculation takes it up: changed inputs are computed through the line model, while a unit
 * switch writes the inputs anew from that model. Several tests therefore depend on which of the
 * two runs first. The fixture's ConfirmSheet and SwitchUnits leave the results up to date, whereas
 * TypeIntoSheet leaves the edit pending. Compile-time checks prove that outside code cannot write
 * the document's record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "base/units.h"
#include "document/time_stamp.h"
#include "tests/support/doc_access.h"
#include "tests/support/doc_fixture.h"
#include "tests/support/printed.h"
#include "tests/support/same_bits.h"

TEST_F(NewDocument, HoldsTheDefaults) {
    EXPECT_EQ(doc->Units(), UNITS_SI);
    EXPECT_EQ(doc->UnitsChosen(), UNITS_SI);
    EXPECT_FALSE(doc->UnitsChanged());
    EXPECT_FALSE(doc->InputsChanged());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->GetPathName().empty());
    EXPECT_EQ(doc->CaseName(), "Baseline F2C from Brenholt Spreadsheet Calculator");
    EXPECT_EQ(doc->Inputs().m_nLines, 2);
    // Inputs set as constants are compared exactly; the temperature and pressure below have been
    // through the model's conversions and are compared as printed.
    EXPECT_EQ(doc->Inputs().m_dLineLength, 15.92);
    EXPECT_EQ(doc->Inputs().m_dLineDiameter, 0.3);
    EXPECT_EQ(doc->Inputs().m_dHandleRadius, 0.361);
    EXPECT_EQ(doc->Inputs().m_dHandleAngle, 56.3);
    EXPECT_EQ(doc->Inputs().m_dCoverLength, 0.337);
    EXPECT_EQ(doc->Inputs().m_dWeight, 0.35);
    EXPECT_EQ(doc->Inputs().m_dAirspeed, 53.0);
    EXPECT_EQ(doc->Inputs().m_dWindspeed, 0.0);
    // The standard sea-level air, read back from the model.
    EXPECT_TRUE(MatchesPrinted(doc->Inputs().m_dTemperature, "15.000000"));
    EXPECT_TRUE(MatchesPrinted(doc->Inputs().m_dPressure, "760.000"));
    EXPECT_EQ(doc->Inputs().m_dRelHumidity, 0.0);
    EXPECT_TRUE(MatchesPrinted(doc->Results().lapTime, "1.91074"));
    EXPECT_EQ(doc->Quadrature().AbsTolerance(), 1e-5);
    EXPECT_EQ(doc->Quadrature().RelTolerance(), 1e-5);
}

// Outside the document its record is read only: no flag, input or result can be written, nor
// the line model reached, but through the document's operations.
namespace {

template <class Doc>
concept WritesInputsChanged = requires(Doc& doc) {
    // An assignment that is ill-formed, for want of access or of the member itself, makes the
    // concept false instead of stopping the build. That works only because Doc is a template
    // parameter.
    doc.m_bInputsChanged = true;
};
template <class Doc>
concept WritesUnitsChanged = requires(Doc& doc) {
    doc.m_bUnitsChanged = true;
};
template <class Doc>
concept WritesInputs = requires(Doc& doc) {
    doc.m_inputs = CaseInputs{};
};
template <class Doc>
concept WritesInputsThroughTheAccessor = requires(Doc& doc) {
    // Catches an accessor that hands out a writable reference, which would get round a private
    // field.
    doc.Inputs() = CaseInputs{};
};
template <class Doc>
concept WritesResults = requires(Doc& doc) {
    doc.m_results = LineResults{};
};
template <class Doc>
concept WritesResultsThroughTheAccessor = requires(Doc& doc) {
    doc.Results() = LineResults{};
};
template <class Doc>
concept ReachesTheLineModel = requires(Doc& doc) {
    // Naming the member is enough here, so even read access to the line model counts as reaching
    // it.
    doc.m_lineModel;
};

template <class Doc>
constexpr bool EveryWrite = WritesInputsChanged<Doc>&& WritesUnitsChanged<Doc>&& WritesInputs<Doc>&&
    WritesInputsThroughTheAccessor<Doc>&& WritesResults<Doc>&&
        WritesResultsThroughTheAccessor<Doc>&& ReachesTheLineModel<Doc>;
// Joined by "or", so a single write that compiles is enough to fail the document's check;
// EveryWrite needs all of them and serves the open record.
template <class Doc>
constexpr bool AnyWrite =
    WritesInputsChanged<Doc> || WritesUnitsChanged<Doc> || WritesInputs<Doc> ||
    WritesInputsThroughTheAccessor<Doc> || WritesResults<Doc> ||
    WritesResultsThroughTheAccessor<Doc> || ReachesTheLineModel<Doc>;

// A record open to every front end, as the document's once was: the checks see each write.
struct COpenRecord {
    bool m_bInputsChanged = false;
    bool m_bUnitsChanged = false;
    CaseInputs m_inputs;
    LineResults m_results;
    CLineModel m_lineModel;
    // The accessors need no body, because a requires expression only looks at types and never
    // calls them.
    CaseInputs& Inputs();
    LineResults& Results();
};
// Shows that each concept can come out true. A misspelt one would be false for both types and let
// the next assertion pass without testing anything. A field renamed in the document must be
// renamed in its concept and in this record as well.
static_assert(EveryWrite<COpenRecord>);
static_assert(!AnyWrite<CTethraDoc>);

}  // namespace

// A document is a case from the moment it is made: the new case, computed, as File New makes it.
TEST(FreshDocument, HoldsTheNewCaseComputed) {
    const CTethraDoc fresh([] { return FIXED_TIME; });
    // The clocks are a minute apart on purpose: the stamps may differ, but the results must not
    // depend on the time.
    CTethraDoc renewed([] { return FIXED_TIME + 60; });
    ASSERT_TRUE(renewed.OnNewDocument());
    EXPECT_TRUE(SameBits(fresh.Results(), renewed.Results()));
    EXPECT_TRUE(MatchesPrinted(fresh.Results().lapTime, "1.91074"));
    EXPECT_EQ(fresh.Inputs(), renewed.Inputs());
    EXPECT_EQ(fresh.CaseName(), renewed.CaseName());
    EXPECT_EQ(fresh.Units(), UNITS_SI);
    EXPECT_EQ(fresh.Time(), FIXED_TIME);
    EXPECT_EQ(fresh.DateTime(), "Mon  22  Dec  04:00  PM  UTC");
    EXPECT_FALSE(fresh.InputsChanged() || fresh.UnitsChanged() || fresh.IsModified());
    EXPECT_EQ(fresh.Quadrature().UpperLimit(), renewed.Quadrature().UpperLimit());
}

// Before, a sheet confirmed and repainted on a document without a new case computed with an
// integrator that did not exist.
TEST(FreshDocument, TakesAnEditAtOnce) {
    CTethraDoc fresh;
    CTethraDoc renewed;
    ASSERT_TRUE(renewed.OnNewDocument());
    for (CTethraDoc* d : {&fresh, &renewed}) {
        CaseInputs typed = d->Inputs();
        typed.m_dAirspeed = 60;
        d->ConfirmInputSheet(typed);
        // True means that something was pending and has been recalculated, so a fresh document
        // takes the edit just as the renewed one does.
        EXPECT_TRUE(d->UpdateForDrawing());
    }
    EXPECT_EQ(fresh.Results().airSpeed, 60);
    EXPECT_TRUE(SameBits(fresh.Results(), renewed.Results()));
    EXPECT_TRUE(fresh.IsModified());
}

TEST_F(NewDocument, StampsTheTimeInLocalTime) {
    EXPECT_EQ(doc->Time(), FIXED_TIME);
    EXPECT_EQ(doc->DateFormat(), "%a  %d  %b  %I:%M  %p  %z");
    // The tests run with TZ=UTC; %z stands for the zone's name.
    EXPECT_EQ(doc->DateTime(), "Mon  22  Dec  04:00  PM  UTC");
}

TEST(TimeStamp, ZoneNameAndLiteralPercent) {
    // A plain search for %z would also hit the tail of %%z, which has to come out as the literal
    // text %z. The 16 is the hour of 04:00 PM.
    EXPECT_EQ(FormatTimeStamp(FIXED_TIME, "%z|%%z|%H"), "UTC|%z|16");
}

TEST_F(NewDocument, NewCaseKeepsTheAirOfTheCaseBefore) {
    ConfirmSheet([](CaseInputs& in) {
        in.m_dTemperature = 30;
        in.m_dPressure = 700;
        in.m_dRelHumidity = 50;
        // The line length is changed along with the air to show the difference: the new case
        // resets it to 15.92 but keeps the three air values.
        in.m_dLineLength = 20;
    });
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(doc->Inputs().m_dLineLength, 15.92);
    // A tolerance is needed because the air comes back from the model through conversions, not
    // from the typed numbers.
    EXPECT_NEAR(doc->Inputs().m_dTemperature, 30, 1e-9);
    EXPECT_NEAR(doc->Inputs().m_dPressure, 700, 1e-9);
    EXPECT_NEAR(doc->Inputs().m_dRelHumidity, 50, 1e-9);
}

TEST_F(NewDocument, NewCaseReturnsToSIUnits) {
    SwitchUnits(false);
    ASSERT_EQ(doc->Units(), UNITS_US);
    // Makes sure the case really stood in US units, 15 C being 59 F, before the new case has to
    // bring it back.
    ASSERT_NEAR(doc->Inputs().m_dTemperature, 59, 1e-6);
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(doc->Units(), UNITS_SI);
    EXPECT_EQ(doc->UnitsChosen(), UNITS_SI);
    EXPECT_EQ(doc->Inputs().m_dLineLength, 15.92);
    EXPECT_NEAR(doc->Inputs().m_dTemperature, 15, 1e-6);
    EXPECT_NEAR(doc->Inputs().m_dPressure, 760, 1e-3);
    // No repaint comes before this, so the new case has computed its own results in SI.
    EXPECT_TRUE(MatchesPrinted(doc->Results().lineLength, "15.92"));
}

TEST_F(NewDocument, UnitSwitchRewritesTheInputsFromTheModel) {
    // Moves the fixture's clock on by a minute, so that the stamp checked below can only have come
    // from the switch.
    now = FIXED_TIME + 60;
    SwitchUnits(false);
    EXPECT_EQ(doc->Units(), UNITS_US);
    EXPECT_FALSE(doc->UnitsChanged());
    EXPECT_EQ(doc->Time(), FIXED_TIME + 60);
    struct Case {
        const char* what;
        double value;
        double expected;
    };
    // The figures follow from the SI defaults: 15.92 / 0.3048 = 52.23 ft, 0.3 / 0.0254 = 11.81
    // mils, 15 * 1.8 + 32 = 59 F and 760 / 25.4 = 29.92 inHg.
    const Case cases[] = {
        {"line length", doc->Inputs().m_dLineLength, 52.23097112860892},
        {"diameter", doc->Inputs().m_dLineDiameter, 11.811023622047243},
        {"handle radius", doc->Inputs().m_dHandleRadius, 1.1843832020997374},
        {"cover length", doc->Inputs().m_dCoverLength, 1.1056430446194225},
        {"weight", doc->Inputs().m_dWeight, 0.7716179176470714},
        {"airspeed", doc->Inputs().m_dAirspeed, 173.88451443569554},
        {"temperature", doc->Inputs().m_dTemperature, 59.0},
        {"pressure", doc->Inputs().m_dPressure, 29.921259842519685},
    };
    for (const Case& c : cases) {
        // EXPECT_NEAR takes an absolute tolerance, so it is scaled by the expected value to allow
        // one part in a million for small and large figures alike.
        EXPECT_NEAR(c.value, c.expected, 1e-6 * std::fabs(c.expected)) << c.what;
    }
    // The number of lines and the handle angle have no unit to convert and must stay exactly the
    // same.
    EXPECT_EQ(doc->Inputs().m_nLines, 2);
    EXPECT_EQ(doc->Inputs().m_dHandleAngle, 56.3);
    EXPECT_TRUE(MatchesPrinted(doc->Results().lineTension, "13.7131"));
}

TEST_F(NewDocument, SwitchingThereAndBackReturnsTheInputs) {
    SwitchUnits(false);
    // Confirms the sheet unchanged, so the model is computed from the US figures and the way back
    // does not merely return the SI values it held before.
    ConfirmSheet();
    SwitchUnits(true);
    EXPECT_NEAR(doc->Inputs().m_dLineLength, 15.92, 1e-12);
    EXPECT_NEAR(doc->Inputs().m_dLineDiameter, 0.3, 1e-12);
    EXPECT_NEAR(doc->Inputs().m_dWeight, 0.35, 1e-12);
    EXPECT_NEAR(doc->Inputs().m_dAirspeed, 53.0, 1e-12);
    EXPECT_NEAR(doc->Inputs().m_dTemperature, 15.0, 1e-6);
}

TEST_F(NewDocument, SheetKeepsValuesAsTypedAndTheSwitchWritesTheClampedOnes) {
    ConfirmSheet([](CaseInputs& in) {
        in.m_dHandleRadius = 10;  // the sheet allows 12, the model stops at 8 m
        in.m_dTemperature = 200;  // the model stops at 130 C
    });
    EXPECT_EQ(doc->Inputs().m_dHandleRadius, 10);
    EXPECT_EQ(doc->Inputs().m_dTemperature, 200);
    // The record keeps the typed 10 while the results already use the model's limit of 8.
    EXPECT_EQ(doc->Results().handleRadius, 8);
    EXPECT_NEAR(LineModelOf(*doc).GetTemperature(), 130, 1e-9);
    SwitchUnits(true);  // the same choice still runs the switch
    // The switch takes the inputs from the model, and so the clamped values now replace the typed
    // ones.
    EXPECT_EQ(doc->Inputs().m_dHandleRadius, 8);
    EXPECT_NEAR(doc->Inputs().m_dTemperature, 130, 1e-9);
}

TEST_F(NewDocument, BothFlagsAtOneRecalculationRunTheSwitchAlone) {
    TypeIntoSheet([](CaseInputs& in) {
        in.m_dLineLength = 20;
        in.m_nLines = 3;
    });
    doc->ConfirmUnits(UNITS_US);
    // Calls a single recalculation directly. UpdateForDrawing would deal with both flags, as the
    // next test shows.
    CTethraDocTestAccess::Recalculate(*doc);
    // The switch re-expresses the case of the last computation; the sheet's values are gone,
    // but for the number of lines and the handle angle.
    EXPECT_NEAR(doc->Inputs().m_dLineLength, 52.23097112860892, 1e-9);
    EXPECT_EQ(doc->Inputs().m_nLines, 3);
    // The flag outlasts the switch, so the second recalculation still has an input change to
    // compute. Only then do the results show 3 lines; the length stays the old 15.92 m in feet,
    // not the typed 20 m.
    EXPECT_TRUE(doc->InputsChanged());
    CTethraDocTestAccess::Recalculate(*doc);
    EXPECT_FALSE(doc->InputsChanged());
    EXPECT_EQ(doc->Results().numLines, 3);
}

TEST_F(NewDocument, BothFlagsAtOneRepaintKeepTheSheetsValues) {
    TypeIntoSheet([](CaseInputs& in) {
        in.m_dLineLength = 20;
        in.m_nLines = 3;
    });
    doc->ConfirmUnits(UNITS_US);
    EXPECT_TRUE(doc->UpdateForDrawing());
    EXPECT_FALSE(doc->InputsChanged());
    EXPECT_FALSE(doc->UnitsChanged());
    EXPECT_EQ(doc->Units(), UNITS_US);
    // The typed 20 counts as metres, the unit in force when it was typed, and comes out as about
    // 65.62 ft. Switching first would have lost it, as in the test above.
    EXPECT_NEAR(doc->Inputs().m_dLineLength, 20 / FT_IN_M, 1e-9);
    EXPECT_EQ(doc->Results().numLines, 3);
    EXPECT_NEAR(doc->Results().lineLength, 20 / FT_IN_M, 1e-9);
    // Nothing is pending any more, so a second repaint reports that it recalculated nothing.
    EXPECT_FALSE(doc->UpdateForDrawing());
}

TEST_F(NewDocument, SameInputsGiveTheSameResultsWhicheverPathSetsThem) {
    const LineResults fromNewCase = doc->Results();
    ConfirmSheet([](CaseInputs& in) {
        in.m_dLineLength = 25;
        in.m_dCoverLength = 1;
    });
    // Proves that the detour changed the results; otherwise the comparison after the return would
    // show nothing.
    EXPECT_NE(doc->Results().linesDragArea, fromNewCase.linesDragArea);
    ConfirmSheet([](CaseInputs& in) {
        in.m_dLineLength = 15.92;
        in.m_dCoverLength = 0.337;
    });
    EXPECT_NEAR(doc->Results().linesDragArea, fromNewCase.linesDragArea, 1e-15);
    EXPECT_NEAR(doc->Results().projectedOffset, fromNewCase.projectedOffset, 1e-9);
    // The upper limit of the integration must follow the cover length of the last case computed,
    // so it is compared with the model's own fraction exactly.
    EXPECT_EQ(doc->Quadrature().UpperLimit(), LineModelOf(*doc).m_exposedFraction);
}

TEST_F(NewDocument, WindFromTheRecordIsUsedByTheSheetPath) {
    ConfirmSheet([](CaseInputs& in) { in.m_dWindspeed = 10; });
    EXPECT_EQ(doc->Results().windSpeed, 10);
    EXPECT_LT(doc->Results().timedSpeed, 52.3507);
}
