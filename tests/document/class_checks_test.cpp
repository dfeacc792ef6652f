/*
 * Runs the built-in event classes' rules over a document's line and weight inputs and compares
 * verdicts, wording and pull test load with written-out tables. The fixture's one method switches
 * the units, types four inputs through the sheet, looks the class up by id and runs the check. It
 * returns rule names with verdicts and keeps the full result for tests that need the texts or the
 * load. Rows of one test share a document, so the units must be set before the inputs, and each
 * row writes all four inputs anew.
 */
#include "document/class_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/units.h"
#include "document/case_view.h"
#include "tests/support/doc_fixture.h"

namespace {

// The four inputs that the rules are about, in the display units of the case.
struct LineInputs {
    int lines;
    double diameter;  // mm or mils
    double length;    // m or ft
    double weight;    // kg or lbm
};

// A verdict has three states. The empty one is no failure: it marks a rule that is put beside the
// case's figure without being judged, such as a length given without a tolerance.
constexpr std::optional<bool> PASS = true;
constexpr std::optional<bool> FAIL = false;
constexpr std::optional<bool> SHOWN = std::nullopt;

// Each check's rule and whether it passed.
struct Verdict {
    std::string rule;
    std::optional<bool> pass;

    // EXPECT_EQ on lists of verdicts needs this. An empty pass equals only another empty one, so a
    // shown rule can't be taken for a failed one.
    bool operator==(const Verdict&) const = default;
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of
// Verdict. The optional is tested for a value before it is read, since dereferencing an empty one
// is undefined.
void PrintTo(const Verdict& v, std::ostream* os) {
    *os << v.rule << ": " << (v.pass ? (*v.pass ? "pass" : "fail") : "shown");
}

}  // namespace

// Stands outside the unnamed namespace because ClassCheck is a global type, and the lookup
// searches the namespace of the type.
void PrintTo(const ClassCheck& c, std::ostream* os) {
    *os << c.rule << " | " << c.required << " | " << c.found << " | "
        << (c.pass ? (*c.pass ? "pass" : "fail") : "shown");
}

namespace {

// Figures just beyond a limit: a part in a million.
constexpr double OVER = 1 + 1e-6;
// Steps just outside a lower limit: 70 ft becomes 69.99993 ft. Rows at the limit itself must pass
// even when a unit conversion rounds the last digits, so any slack in the checks has to stay below
// a millionth of the limit.
constexpr double UNDER = 1 - 1e-6;

// Limits in the units of each system, converted as a user would type them.
constexpr double MM = 1.0;
constexpr double IN_IN_MILS = 1000.0;
// The 16.0 keeps the division in floating point; 1 / 16 in integers would be 0. So 34 oz is typed
// as 2.125 lbm.
constexpr double OZ_IN_LBM = 1 / 16.0;
constexpr double OZ_IN_KG = LBM_IN_KG / 16.0;
constexpr double INCH_IN_MM = 25.4;

class CaseAgainstClass : public NewDocument {
protected:
    // Returns the verdicts in the order of the checks, so a table also fixes how many checks a
    // class yields. An unknown id is reported as a failure and gives an empty list, and last then
    // still holds the result of an earlier call.
    std::vector<Verdict> Check(UnitSystem units, const char* id, const LineInputs& in) {
        // The switch comes before the inputs because these are in the case's display units: 70
        // meant as feet would otherwise be typed while the document still shows metres.
        if (units != doc->Units()) {
            SwitchUnits(units == UNITS_SI);
        }
        // All four values are overwritten, as the document still carries those of the previous
        // row.
        ConfirmSheet([&](CaseInputs& typed) {
            typed.m_nLines = in.lines;
            typed.m_dLineDiameter = in.diameter;
            typed.m_dLineLength = in.length;
            typed.m_dWeight = in.weight;
        });
        const EventClass* eventClass = BuiltInEventClasses().Find(id);
        EXPECT_NE(eventClass, nullptr) << id;
        // EXPECT_NE doesn't end the function, and ASSERT macros can't be used in one that returns
        // a value, so the null pointer needs its own way out before the dereference below.
        if (eventClass == nullptr) {
            return {};
        }
        // The view is made after the sheet is confirmed, so that it reads this case's inputs. The
        // whole result is kept because the returned list drops the texts and the pull test.
        last = CheckAgainstClass(CCaseView(*doc), *eventClass);
        std::vector<Verdict> verdicts;
        for (const ClassCheck& check : last.checks) {
            verdicts.push_back({check.rule, check.pass});
        }
        return verdicts;
    }

    // The result of the latest Check that found its class; read it before the next call replaces
    // it.
    ClassChecks last;
};

}  // namespace

// Every class's checks, passing at their limits and failing just beyond, in both unit systems.
TEST_F(CaseAgainstClass, EachClassAtTheEdgesOfItsRules) {
    struct Case {
        const char* name;
        UnitSystem units;
        const char* id;
        LineInputs inputs;
        std::vector<Verdict> verdicts;
    };
    // The f2d and f2b limits are metric, so the US rows type them converted and unrounded: 0.385
    // mm is about 15.157 mils and 3.5 kg about 7.716 lbm. A rounded 15.16 mils would sit above the
    // limit, not on it.
    const double f2dMils = DiameterFromSI(0.000385, UNITS_US);
    // The ends of 15.92 ± 0.04 m, about 52.100 and 52.362 ft. Both ends count as inside.
    const double f2dShortFt = LengthFromSI(15.88, UNITS_US);
    const double f2dLongFt = LengthFromSI(15.96, UNITS_US);
    const double f2bLbm = WeightFromSI(3.5, UNITS_US);
    // The number of lines decides the least diameter only where a class has several alternatives.
    // nw-speed asks 26 mils with one line and 18 with two, so 18 fails with one and passes with
    // two, while three lines of 30 mils fail because no alternative covers three. f2d has a single
    // alternative, so its diameter is judged even when the number is wrong: one line of 0.4 mm
    // fails the number and passes the diameter.
    const Case cases[] = {
        {"f2a shows the radius",
         UNITS_SI,
         "f2a",
         {2, 0.3, 15.92, 0.35},
         {{"flight circle radius", SHOWN}}},
        {"f2c shows the line length", UNITS_US, "f2c", {2, 12, 52, 0.8}, {{"line length", SHOWN}}},
        {"f2c shows the line length, SI",
         UNITS_SI,
         "f2c",
         {1, 0.2, 20, 0.8},
         {{"line length", SHOWN}}},
        {"f2b at the weight", UNITS_SI, "f2b", {2, 0.3, 15.92, 3.5}, {{"most weight", PASS}}},
        {"f2b over the weight",
         UNITS_SI,
         "f2b",
         {2, 0.3, 15.92, 3.5 * OVER},
         {{"most weight", FAIL}}},
        {"f2b at the weight, US", UNITS_US, "f2b", {2, 12, 60, f2bLbm}, {{"most weight", PASS}}},
        {"f2b over the weight, US",
         UNITS_US,
         "f2b",
         {2, 12, 60, f2bLbm * OVER},
         {{"most weight", FAIL}}},
        {"f2d at the short end",
         UNITS_SI,
         "f2d",
         {2, 0.385, 15.88, 0.5},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", PASS},
          {"line length", PASS}}},
        {"f2d at the long end",
         UNITS_SI,
         "f2d",
         {2, 0.385, 15.96, 0.5},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", PASS},
          {"line length", PASS}}},
        {"f2d too thin, too short",
         UNITS_SI,
         "f2d",
         {2, 0.385 * UNDER, 15.88 * UNDER, 0.5},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", FAIL},
          {"line length", FAIL}}},
        {"f2d one line, too long",
         UNITS_SI,
         "f2d",
         {1, 0.4, 15.96 * OVER, 0.5},
         {{"number of lines", FAIL},
          {"line kind", SHOWN},
          {"least line diameter", PASS},
          {"line length", FAIL}}},
        {"f2d at its limits, US",
         UNITS_US,
         "f2d",
         {2, f2dMils, f2dShortFt, 1},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", PASS},
          {"line length", PASS}}},
        {"f2d beyond its limits, US",
         UNITS_US,
         "f2d",
         {2, f2dMils * UNDER, f2dLongFt * OVER, 1},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", FAIL},
          {"line length", FAIL}}},
        {"nw-speed one line at .026 in",
         UNITS_US,
         "nw-speed",
         {1, 26, 70, 34 * OZ_IN_LBM},
         {{"number of lines", PASS},
          {"least line diameter", PASS},
          {"line length", PASS},
          {"most weight", PASS}}},
        {"nw-speed one line at .018 in",
         UNITS_US,
         "nw-speed",
         {1, 18, 70, 34 * OZ_IN_LBM},
         {{"number of lines", PASS},
          {"least line diameter", FAIL},
          {"line length", PASS},
          {"most weight", PASS}}},
        {"nw-speed two lines at .018 in",
         UNITS_US,
         "nw-speed",
         {2, 18, 70, 34 * OZ_IN_LBM},
         {{"number of lines", PASS},
          {"least line diameter", PASS},
          {"line length", PASS},
          {"most weight", PASS}}},
        {"nw-speed just under, US",
         UNITS_US,
         "nw-speed",
         {2, 18 * UNDER, 70 * UNDER, 34 * OZ_IN_LBM * OVER},
         {{"number of lines", PASS},
          {"least line diameter", FAIL},
          {"line length", FAIL},
          {"most weight", FAIL}}},
        {"nw-speed three lines",
         UNITS_US,
         "nw-speed",
         {3, 30, 70, 2},
         {{"number of lines", FAIL},
          {"least line diameter", FAIL},
          {"line length", PASS},
          {"most weight", PASS}}},
        {"nw-speed at its limits, SI",
         UNITS_SI,
         "nw-speed",
         {2, 0.018 * INCH_IN_MM * MM, 70 * FT_IN_M, 34 * OZ_IN_KG},
         {{"number of lines", PASS},
          {"least line diameter", PASS},
          {"line length", PASS},
          {"most weight", PASS}}},
        {"nw-speed just beyond, SI",
         UNITS_SI,
         "nw-speed",
         {1, 0.026 * INCH_IN_MM * UNDER, 70 * FT_IN_M * UNDER, 34 * OZ_IN_KG * OVER},
         {{"number of lines", PASS},
          {"least line diameter", FAIL},
          {"line length", FAIL},
          {"most weight", FAIL}}},
        {"nw-jet at its limits",
         UNITS_US,
         "nw-jet",
         {2, 0.020 * IN_IN_MILS, 65, 45 * OZ_IN_LBM},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", PASS},
          {"line length", PASS},
          {"most weight", PASS}}},
        {"nw-jet just beyond",
         UNITS_US,
         "nw-jet",
         {2, 20 * UNDER, 65 * UNDER, 45 * OZ_IN_LBM * OVER},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", FAIL},
          {"line length", FAIL},
          {"most weight", FAIL}}},
        {"nw-jet at its limits, SI",
         UNITS_SI,
         "nw-jet",
         {2, 0.020 * INCH_IN_MM, 65 * FT_IN_M, 45 * OZ_IN_KG},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", PASS},
          {"line length", PASS},
          {"most weight", PASS}}},
        {"nw-jet one line, just beyond, SI",
         UNITS_SI,
         "nw-jet",
         {1, 0.020 * INCH_IN_MM * UNDER, 65 * FT_IN_M * UNDER, 45 * OZ_IN_KG * OVER},
         {{"number of lines", FAIL},
          {"line kind", SHOWN},
          {"least line diameter", FAIL},
          {"line length", FAIL},
          {"most weight", FAIL}}},
        {"f2d-proto at 52 ft 6 in",
         UNITS_US,
         "f2d-proto",
         {2, 14, 52.5, 23 * OZ_IN_LBM},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", PASS},
          {"line length", PASS},
          {"most weight", PASS}}},
        {"f2d-proto just beyond, US",
         UNITS_US,
         "f2d-proto",
         {2, 14 * UNDER, 52.5 * UNDER, 23 * OZ_IN_LBM * OVER},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", FAIL},
          {"line length", FAIL},
          {"most weight", FAIL}}},
        {"f2d-proto at its limits, SI",
         UNITS_SI,
         "f2d-proto",
         {2, 0.014 * INCH_IN_MM, 52.5 * FT_IN_M, 23 * OZ_IN_KG},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", PASS},
          {"line length", PASS},
          {"most weight", PASS}}},
        {"f2d-proto just beyond, SI",
         UNITS_SI,
         "f2d-proto",
         {2, 0.014 * INCH_IN_MM * UNDER, 52.5 * FT_IN_M * UNDER, 23 * OZ_IN_KG * OVER},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", FAIL},
          {"line length", FAIL},
          {"most weight", FAIL}}},
        {"endurance at 52 ft",
         UNITS_US,
         "endurance",
         {2, 15, 52, 4},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", PASS},
          {"line length", PASS},
          {"most weight", PASS}}},
        {"endurance at 70 ft",
         UNITS_SI,
         "endurance",
         {2, 0.381, 70 * FT_IN_M, 64 * OZ_IN_KG},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", PASS},
          {"line length", PASS},
          {"most weight", PASS}}},
        {"endurance at 52 ft, SI",
         UNITS_SI,
         "endurance",
         {2, 0.015 * INCH_IN_MM, 52 * FT_IN_M, 1},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", PASS},
          {"line length", PASS},
          {"most weight", PASS}}},
        {"endurance just beyond, SI",
         UNITS_SI,
         "endurance",
         {3, 0.015 * INCH_IN_MM * UNDER, 70 * FT_IN_M * OVER, 64 * OZ_IN_KG * OVER},
         {{"number of lines", FAIL},
          {"line kind", SHOWN},
          {"least line diameter", FAIL},
          {"line length", FAIL},
          {"most weight", FAIL}}},
        {"endurance too short, SI",
         UNITS_SI,
         "endurance",
         {2, 0.4, 52 * FT_IN_M * UNDER, 1},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", PASS},
          {"line length", FAIL},
          {"most weight", PASS}}},
        {"endurance just beyond",
         UNITS_US,
         "endurance",
         {2, 15 * UNDER, 70 * OVER, 4 * OVER},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", FAIL},
          {"line length", FAIL},
          {"most weight", FAIL}}},
        {"endurance too short",
         UNITS_US,
         "endurance",
         {2, 15, 52 * UNDER, 4},
         {{"number of lines", PASS},
          {"line kind", SHOWN},
          {"least line diameter", PASS},
          {"line length", FAIL},
          {"most weight", PASS}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists are compared whole, so a missing, extra or reordered check fails too. A
        // mismatch doesn't stop the loop, and the rows after it still run.
        EXPECT_EQ(Check(c.units, c.id, c.inputs), c.verdicts);
    }
}

// What each check says it asks and what the case has, in the case's units, with the source's
// figure beside a converted one.
TEST_F(CaseAgainstClass, TheirWordsInEitherUnitSystem) {
    struct Case {
        const char* name;
        UnitSystem units;
        const char* id;
        LineInputs inputs;
        // Counted from 0 in the class's list of checks. The least diameter is at 1 for nw-speed
        // but at 2 for f2d, which has a line kind before it.
        std::size_t check;
        // The figure found isn't always one that was typed: f2a compares a radius, and 15.92 m of
        // line gives 16.117 m. The texts are rounded, so 45 oz, which is 2.8125 lbm, reads 2.812
        // lbm.
        ClassCheck expected;
    };
    // A limit is written in the case's units, and the source's figure follows in brackets where
    // its unit is another: .018 in reads 0.457 mm, and 0.385 mm reads 15.16 mils. With three lines
    // nw-speed has no alternative to quote, so the text lists both it has, and the figure found
    // adds the number of lines.
    const Case cases[] = {
        {"two lines in mm",
         UNITS_SI,
         "nw-speed",
         {2, 0.3, 22, 0.5},
         1,
         {"least line diameter", "at least 0.457 mm (.018 in) with 2 lines", "0.300 mm", false}},
        {"two lines in mils",
         UNITS_US,
         "nw-speed",
         {2, 18, 70, 1},
         1,
         {"least line diameter", "at least 18.00 mils (.018 in) with 2 lines", "18.00 mils", true}},
        {"no alternative for three",
         UNITS_US,
         "nw-speed",
         {3, 30, 70, 1},
         1,
         {"least line diameter",
          "at least 26.00 mils (.026 in) with 1 line, or 18.00 mils (.018 in) with 2 lines",
          "30.00 mils with 3 lines", false}},
        {"the number of lines",
         UNITS_US,
         "nw-speed",
         {3, 30, 70, 1},
         0,
         {"number of lines", "1 or 2", "3", false}},
        {"in the source's unit",
         UNITS_SI,
         "f2d",
         {2, 0.385, 15.92, 0.5},
         2,
         {"least line diameter", "at least 0.385 mm, no minus tolerance", "0.385 mm", true}},
        {"converted from it",
         UNITS_US,
         "f2d",
         {2, 15, 52, 1},
         2,
         {"least line diameter", "at least 15.16 mils (0.385 mm), no minus tolerance", "15.00 mils",
          false}},
        {"a tolerance in metres",
         UNITS_SI,
         "f2d",
         {2, 0.4, 15.92, 0.5},
         3,
         {"line length", "from 15.880 m to 15.960 m", "15.920 m", true}},
        {"a tolerance in feet",
         UNITS_US,
         "f2d",
         {2, 16, 52, 1},
         3,
         {"line length", "from 52.10 ft to 52.36 ft (15.92 ± 0.04 m)", "52.00 ft", false}},
        {"feet and inches",
         UNITS_SI,
         "f2d-proto",
         {2, 0.4, 16, 0.6},
         3,
         {"line length", "at least 16.002 m (52 ft 6 in)", "16.000 m", false}},
        {"a range in feet",
         UNITS_US,
         "endurance",
         {2, 15, 60, 3},
         3,
         {"line length", "from 52.00 ft to 70.00 ft", "60.00 ft", true}},
        {"a weight without fuel",
         UNITS_SI,
         "f2b",
         {2, 0.4, 20, 2},
         0,
         {"most weight", "at most 3.500 kg without fuel", "2.000 kg", true}},
        {"ounces",
         UNITS_US,
         "nw-jet",
         {2, 20, 65, 3},
         4,
         {"most weight", "at most 2.812 lbm (45 oz)", "3.000 lbm", false}},
        {"the line kind",
         UNITS_SI,
         "endurance",
         {2, 0.4, 20, 1},
         1,
         {"line kind", "braided", "not given", std::nullopt}},
        {"a radius shown",
         UNITS_SI,
         "f2a",
         {2, 0.3, 15.92, 0.35},
         0,
         {"flight circle radius", "17.690 m, no tolerance found", "16.117 m", std::nullopt}},
        {"a radius shown in feet",
         UNITS_US,
         "f2a",
         {2, 12, 52, 1},
         0,
         {"flight circle radius", "58.04 ft (17.69 m), no tolerance found", "52.65 ft",
          std::nullopt}},
        {"a line length shown",
         UNITS_SI,
         "f2c",
         {2, 0.3, 15.92, 0.35},
         0,
         {"line length", "15.920 m, no tolerance found", "15.920 m", std::nullopt}},
        {"a line length shown in feet",
         UNITS_US,
         "f2c",
         {2, 12, 52, 1},
         0,
         {"line length", "52.23 ft (15.92 m), no tolerance found", "52.00 ft", std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The verdicts returned are not used here; the call is made for what it leaves in last.
        Check(c.units, c.id, c.inputs);
        // Indexing past the end is undefined, so a list that is too short has to end the test
        // here, together with the rows still to come.
        ASSERT_LT(c.check, last.checks.size());
        EXPECT_EQ(last.checks[c.check], c.expected);
    }
}

// The pull test as a load on the case's weight: N x weight x g, in N or lbf.
TEST_F(CaseAgainstClass, ThePullTestAsALoad) {
    struct Case {
        const char* name;
        UnitSystem units;
        const char* id;
        double weight;
        ClassPullTest expected;
    };
    // In SI the mass is multiplied by standard gravity: 40 × 0.5 kg × 9.80665 m/s² is 196.133 N.
    // In US units that factor falls away, because one lbm weighs one lbf under standard gravity,
    // so 40 × 2 lbm is 80 lbf. The endurance rule is worded as a multiple of the weight, yet works
    // out the same way: 10 × 3.5 lbm gives 35 lbf.
    const Case cases[] = {
        {"40 g in N", UNITS_SI, "nw-speed", 0.5, {"40 g", 40 * 0.5 * G_STANDARD, "196.13 N"}},
        {"40 g in lbf", UNITS_US, "nw-speed", 2, {"40 g", 80, "80.000 lbf"}},
        {"24 g in lbf", UNITS_US, "f2d-proto", 1.25, {"24 g", 30, "30.000 lbf"}},
        {"24 g in N", UNITS_SI, "f2d-proto", 0.5, {"24 g", 24 * 0.5 * G_STANDARD, "117.68 N"}},
        {"40 g in N for nw-jet", UNITS_SI, "nw-jet", 1.25, {"40 g", 50 * G_STANDARD, "490.33 N"}},
        {"10 x weight in N",
         UNITS_SI,
         "endurance",
         1.5,
         {"10 × weight without fuel", 15 * G_STANDARD, "147.10 N"}},
        {"10 x weight in lbf",
         UNITS_US,
         "endurance",
         3.5,
         {"10 × weight without fuel", 35, "35.000 lbf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The other three inputs are the same numbers in both unit systems, so 70 is metres in one
        // row and feet in another. That doesn't matter, as only the weight enters the load.
        Check(c.units, c.id, {2, 20, 70, c.weight});
        ASSERT_TRUE(last.pullTest);
        EXPECT_EQ(last.pullTest->rule, c.expected.rule);
        EXPECT_DOUBLE_EQ(last.pullTest->load, c.expected.load);
        EXPECT_EQ(last.pullTest->loadText, c.expected.loadText);
    }
    // A class without a pull test. The last row of the table left a load in last, so an empty one
    // here also shows that a new check replaces the old result whole.
    Check(UNITS_SI, "f2b", {2, 0.3, 15.92, 1});
    EXPECT_FALSE(last.pullTest);
}
