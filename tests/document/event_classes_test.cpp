/*
 * Pins down the table of event classes: the built-in rows, their figures in SI, the JSON form, the
 * merging of a user's file and the refusal of damaged ones. JSON text goes through a parser that
 * gives either a table or an error, and the tests look at one or the other. Merging starts from
 * the built-in classes, replaces or appends whole classes and marks them with the file's name. The
 * built-in table itself must stay unchanged, as other tests in the same process read it.
 */
#include "document/event_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/units.h"
#include "document/event_classes_json.h"

namespace {

// The rules of a class as a list shows them, one "rule: text" each.
std::vector<std::string> RulesOf(const EventClass& c) {
    std::vector<std::string> rules;
    // The order of the texts is kept, so comparing with a written-out list also checks the order
    // in which the rules are shown.
    for (const ClassRuleText& r : ClassRuleTexts(c)) {
        rules.push_back(r.rule + ": " + r.text);
    }
    return rules;
}

// Lets a test read a built-in class's fields in one expression. An id that isn't found is reported
// as a failure and gives an empty class, which is static because a reference to a local would
// dangle after the return.
const EventClass& BuiltIn(const char* id) {
    const EventClass* c = BuiltInEventClasses().Find(id);
    EXPECT_NE(c, nullptr) << id;
    static const EventClass none;
    return c != nullptr ? *c : none;
}

// A file of classes with one class of these fields (JSON members, without the braces) beside
// its id, name and source.
std::string FileWith(const std::string& fields) {
    // The comma is added only when there are fields, because JSON allows none before a closing
    // brace. Given "year": "2011", the class ends in "source": "club rules", "year": "2011".
    return R"({"classes": [{"id": "club", "name": "Club racing", "source": "club rules")" +
           (fields.empty() ? "" : ", " + fields) + "}]}";
}

}  // namespace

// Exactly the rows of the published figures, each with its source, in their sources' words.
TEST(EventClasses, TheBuiltInTable) {
    struct Case {
        const char* id;
        const char* name;
        const char* source;
        std::vector<std::string> rules;
    };
    // The rows are in table order. A rule that a class lacks has no text at all, so f2b lists
    // nothing but its weight.
    const Case cases[] = {
        {"f2a",
         "FAI F2A speed",
         "FAI rules 4.1.2, quoted by CLAMF (clamf.aerosports.net.au)",
         {"flight circle radius: 17.69 m (shown beside the case's: no tolerance found)"}},
        {"f2b",
         "FAI F2B aerobatics",
         "FAI rules, quoted by CLAMF",
         {"most weight: 3.5 kg without fuel"}},
        {"f2c",
         "FAI F2C team racing",
         "FAI rules, quoted by CLAMF; go-cl.se \"Team Racing Calculator Spreadsheet\"",
         {"line length: 15.92 m (shown beside the case's: no tolerance found)"}},
        {"f2d",
         "FAI F2D combat",
         "\"Rules for F2D – 2011 version\" (f2d.dk), 2011",
         {"number of lines: 2", "line kind: multi-strand",
          "least line diameter: 0.385 mm, no minus tolerance", "line length: 15.92 ± 0.04 m"}},
        {"nw-speed",
         "NW Speed (.29–.40)",
         "flyinglines.org, rules.nwcspeed",
         {"number of lines: 1 or 2",
          "least line diameter: .026 in with 1 line, .018 in with 2 lines",
          "line length: at least 70 ft", "most weight: 34 oz", "pull test: 40 g"}},
        {"nw-jet",
         "NW Jet",
         "flyinglines.org, rules.nwjet",
         {"number of lines: 2", "line kind: solid", "least line diameter: .020 in",
          "line length: at least 65 ft", "most weight: 45 oz", "pull test: 40 g"}},
        {"f2d-proto",
         "F2D Proto speed",
         "flyinglines.org, rules.f2dproto",
         {"number of lines: 2", "line kind: solid music wire", "least line diameter: .014 in",
          "line length: at least 52 ft 6 in", "most weight: 23 oz", "pull test: 24 g"}},
        {"endurance",
         "CL Endurance trials",
         "pac.memberlodge.org, Endurance Trials Rules",
         {"number of lines: 2", "line kind: braided", "least line diameter: .015 in",
          "line length: from 52 ft to 70 ft", "most weight: 64 oz",
          "pull test: 10 × weight without fuel"}},
    };
    const EventClassTable& table = BuiltInEventClasses();
    // The loop indexes both lists together, so differing sizes have to end the test first.
    ASSERT_EQ(table.classes.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.id);
        const EventClass& row = table.classes[i];
        EXPECT_EQ(row.id, c.id);
        EXPECT_EQ(row.name, c.name);
        // f2d is the one row that expects a year after its source.
        EXPECT_EQ(SourceWithYear(row), c.source);
        EXPECT_EQ(RulesOf(row), c.rules);
        // An empty origin marks a built-in class; one from a user's file carries the file's name.
        EXPECT_TRUE(row.origin.empty());
    }
    EXPECT_EQ(table.KnownIds(), "f2a, f2b, f2c, f2d, nw-speed, nw-jet, f2d-proto, endurance");
}

// The figures in SI, from the units their sources use.
TEST(EventClasses, FiguresInSI) {
    struct Case {
        const char* what;
        double si;
        double expected;
    };
    // The expected values are worked out from the source's unit: 34 oz is 34 / 16 = 2.125 lbm, and
    // 52 ft 6 in is 52.5 ft. The f2d limits follow from its nominal length and tolerance, 15.92 -
    // 0.04 and 15.92 + 0.04 m. For nw-speed, lines[0] is the alternative with one line and
    // lines[1] the one with two.
    const Case cases[] = {
        {"f2d diameter", BuiltIn("f2d").lines[0].leastDiameter->si, 0.000385},
        {"f2d least length", *BuiltIn("f2d").lineLength->leastSI, 15.88},
        {"f2d most length", *BuiltIn("f2d").lineLength->mostSI, 15.96},
        {"nw-speed one line", BuiltIn("nw-speed").lines[0].leastDiameter->si, 0.026 * 0.0254},
        {"nw-speed two lines", BuiltIn("nw-speed").lines[1].leastDiameter->si, 0.018 * 0.0254},
        {"nw-speed length", *BuiltIn("nw-speed").lineLength->leastSI, 70 * FT_IN_M},
        {"nw-speed weight", BuiltIn("nw-speed").mostWeight->si, 34 / 16.0 * LBM_IN_KG},
        {"f2d-proto length", *BuiltIn("f2d-proto").lineLength->leastSI, 52.5 * FT_IN_M},
        {"f2b weight", BuiltIn("f2b").mostWeight->si, 3.5},
        {"f2a radius", BuiltIn("f2a").circleRadius->si, 17.69},
        {"f2c length", BuiltIn("f2c").lineLength->nominal->si, 15.92},
        {"endurance most length", *BuiltIn("endurance").lineLength->mostSI, 70 * FT_IN_M},
    };
    for (const Case& c : cases) {
        // The tolerance is relative, since the figures run from 0.000385 to about 21.3, and a
        // fixed one that suits the lengths would be far looser for the diameters.
        EXPECT_NEAR(c.si, c.expected, 1e-12 * c.expected) << c.what;
    }
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces. The form is compared along with the number, as 40 g and 40 × weight are different
    // rules.
    EXPECT_EQ(BuiltIn("nw-speed").pullTest, (PullTestRule{PullTestRule::Form::G, 40}));
    EXPECT_EQ(BuiltIn("endurance").pullTest, (PullTestRule{PullTestRule::Form::TimesWeight, 10}));
    // A rule that a class doesn't have is empty, not zero, so it can't be read as a limit of 0.
    EXPECT_FALSE(BuiltIn("f2a").pullTest);
    EXPECT_FALSE(BuiltIn("f2a").mostWeight);
    EXPECT_TRUE(BuiltIn("f2a").lines.empty());
    // A length without a tolerance sets no limits, so nothing judges it.
    EXPECT_FALSE(BuiltIn("f2c").lineLength->leastSI);
    EXPECT_FALSE(BuiltIn("f2c").lineLength->mostSI);
}

// What the listing writes as JSON is a file of classes that reads back as the same table.
TEST(EventClasses, TheJsonFormReadsBackAsItWas) {
    const EventClassTable& table = BuiltInEventClasses();
    // Writer and parser have to agree on field names, units and left-out fields for the tables to
    // be equal. A figure that lost digits in the text would make them differ.
    const std::string text = EventClassesToJson(table).dump(2);
    const EventClassesParse again = ParseEventClasses(text, {});
    ASSERT_TRUE(again.table) << again.error;
    EXPECT_EQ(*again.table, table);
    // The round trip would also pass if writer and parser shared a wrong field name, so the text
    // itself is searched too.
    EXPECT_NE(text.find(R"("g": 40)"), std::string::npos);
}

// A club's file: one class replaces the built-in one of its id, in its place; another is new.
TEST(EventClasses, AUserFileOverridesOneClassAndAddsAnother) {
    // The file lists club-racing before f2d, the reverse of their order in the merged table.
    const std::string text = R"({
      "about": "Our club's rules",
      "classes": [
        {"id": "club-racing", "name": "Club racing", "source": "Club rules", "year": 2026,
         "lines": [{"count": 2, "leastDiameter": "0.30 mm"}], "mostWeight": "700 g"},
        {"id": "f2d", "name": "F2D as we fly it", "source": "Club rules", "year": 2026,
         "lineLength": {"least": "15.5 m", "most": "16 m"}}
      ]})";
    const EventClassesParse merged = WithUserClasses(text, "club.json");
    ASSERT_TRUE(merged.table) << merged.error;
    // f2d keeps the fourth place it has among the built-in classes, and the new id goes after
    // them.
    EXPECT_EQ(merged.table->KnownIds(),
              "f2a, f2b, f2c, f2d, nw-speed, nw-jet, f2d-proto, endurance, club-racing");
    const EventClass& f2d = *merged.table->Find("f2d");
    EXPECT_EQ(f2d.name, "F2D as we fly it");
    EXPECT_EQ(f2d.origin, "club.json");
    EXPECT_TRUE(f2d.lines.empty());  // replaced whole, not field by field
    // Metres are the SI unit already, so 15.5 is compared exactly.
    EXPECT_EQ(*f2d.lineLength->leastSI, 15.5);
    const EventClass& club = *merged.table->Find("club-racing");
    EXPECT_EQ(club.origin, "club.json");
    // Grams have to be converted, and 0.7 has no exact binary form, so an error in the last digits
    // is allowed.
    EXPECT_NEAR(club.mostWeight->si, 0.7, 1e-15);
    // A class that the file doesn't name comes through the merge unchanged.
    EXPECT_EQ(*merged.table->Find("nw-speed"), BuiltIn("nw-speed"));
    // The built-in table itself is untouched.
    EXPECT_EQ(BuiltIn("f2d").name, "FAI F2D combat");
}

// A damaged file is refused whole, with the file, the line or the field, and what to do.
TEST(EventClasses, ADamagedFileIsRefused) {
    struct Case {
        const char* name;
        // In the raw strings \n and \t remain JSON escapes, so those rows are valid JSON and get
        // as far as the check for control characters.
        std::string text;
        // A fragment of the error: it may begin after the file's name or stop before the advice.
        const char* message;
    };
    // Positions count from 1. The cut-short text has 13 characters and is reported at column 14,
    // just past its end. A class is named by its id once that is known, and by its place in the
    // list until then. The id is judged before the name and source: the row with "F2D" lacks both,
    // yet is refused for its id. A figure needs a blank before its unit, so "17.69m" is taken
    // whole as a number. A tolerance equal to the nominal is refused, since 1 m - 1 m leaves no
    // length above zero.
    const Case cases[] = {
        {"not JSON", "{\"classes\": [\n  {\"id\": \"a\",}\n]}",
         "club.json: line 2, column 14: the text is not JSON"},
        {"empty", "", "club.json: line 1, column 1: the text is not JSON"},
        {"cut short", "{\"classes\": [", "club.json: line 1, column 14: the text is not JSON"},
        {"bad UTF-8", "{\"classes\": [], \"about\": \"\xff\"}", "club.json: line 1, column 27"},
        {"a list", "[]", "club.json: the file is not a JSON object with a list of \"classes\""},
        {"no classes", "{}", "club.json: field \"classes\": is missing"},
        {"classes not a list", R"({"classes": {}})", "field \"classes\": is not a list"},
        {"unknown top field", R"({"classes": [], "clases": []})",
         "club.json: field \"clases\": is not a field of this program: use \"about\", "
         "\"classes\""},
        {"about not text", R"({"classes": [], "about": 1})", "field \"about\": is not a text"},
        {"class not an object", R"({"classes": [1]})",
         "club.json: class 1 of \"classes\": is not a class"},
        {"no id", R"({"classes": [{"name": "n", "source": "s"}]})",
         "club.json: class 1 of \"classes\": field \"id\": is missing"},
        {"capital id", R"({"classes": [{"id": "F2D"}]})", "field \"id\": \"F2D\" is not an id"},
        {"id none", R"({"classes": [{"id": "none"}]})", "\"none\" stands for no class"},
        {"same id twice", R"({"classes": [{"id": "a", "name": "n", "source": "s"},
                                          {"id": "a", "name": "m", "source": "s"}]})",
         "club.json: class \"a\": field \"id\": the file has two classes of this id"},
        {"no source", R"({"classes": [{"id": "a", "name": "n"}]})",
         "club.json: class \"a\": field \"source\": is missing"},
        {"empty name", R"({"classes": [{"id": "a", "name": "", "source": "s"}]})",
         "class \"a\": field \"name\": is not a text"},
        {"a line break in the name",
         R"({"classes": [{"id": "a", "name": "F2D\nrules", "source": "s"}]})",
         "class \"a\": field \"name\": holds a line break, a tab or another control character"},
        {"a tab in a note", FileWith(R"("mostWeight": "3 kg", "weightNote": "without\tfuel")"),
         "field \"weightNote\": holds a line break"},
        {"misspelt field", FileWith(R"("leastDiamter": "0.3 mm")"),
         "club.json: class \"club\": field \"leastDiamter\": is not a field of this program"},
        {"year as text", FileWith(R"("year": "2011")"), "field \"year\": is not a year"},
        {"lines not a list", FileWith(R"("lines": 2)"), "field \"lines\": is not a list"},
        {"six lines", FileWith(R"("lines": [{"count": 6}])"),
         "field \"lines[1].count\": is not a number of lines: give a whole number from 1 to 5"},
        {"an empty alternative", FileWith(R"("lines": [{}])"), "field \"lines[1]\": says nothing"},
        {"a count twice", FileWith(R"("lines": [{"count": 2}, {"count": 2}])"),
         "field \"lines[2].count\": is given twice"},
        {"unknown unit", FileWith(R"("lines": [{"leastDiameter": "0.3 mn"}])"),
         "field \"lines[1].leastDiameter\": \"0.3 mn\" is not a length: \"mn\" is not a unit "
         "of a length; use mm, cm, m, in, ft or mils"},
        {"no unit", FileWith(R"("mostWeight": "34")"),
         "field \"mostWeight\": \"34\" is not a weight: the unit is missing; use g, kg, oz, lb "
         "or lbm"},
        {"a length for a weight", FileWith(R"("mostWeight": "34 in")"),
         "\"in\" is not a unit of a weight"},
        {"no blank", FileWith(R"("circleRadius": "17.69m")"),
         "field \"circleRadius\": \"17.69m\": \"17.69m\" is not a number"},
        {"a number, not a text", FileWith(R"("circleRadius": 17.69)"),
         "field \"circleRadius\": is not a figure"},
        {"zero", FileWith(R"("mostWeight": "0 oz")"), "\"0 oz\" is not above zero"},
        {"negative", FileWith(R"("lineLength": {"least": "-70 ft"})"),
         "field \"lineLength.least\": \"-70 ft\" is not above zero"},
        {"empty figure", FileWith(R"("circleRadius": " ")"), "field \"circleRadius\": is empty"},
        {"limits the wrong way", FileWith(R"("lineLength": {"least": "70 ft", "most": "52 ft"})"),
         "field \"lineLength.least\": \"70 ft\" is more than \"most\" \"52 ft\""},
        {"limits and a nominal", FileWith(R"("lineLength": {"least": "70 ft", "nominal": "20 m"})"),
         "field \"lineLength\": gives both limits and a nominal"},
        {"tolerance alone", FileWith(R"("lineLength": {"tolerance": "0.04 m"})"),
         "field \"lineLength\": gives half of a rule"},
        {"no length rule", FileWith(R"("lineLength": {})"), "field \"lineLength\": gives nothing"},
        {"tolerance too large", FileWith(R"("lineLength": {"nominal": "1 m", "tolerance": "1 m"})"),
         "field \"lineLength.tolerance\": \"1 m\" is not less than the nominal length"},
        {"two pull tests", FileWith(R"("pullTest": {"g": 40, "timesWeight": 10})"),
         "field \"pullTest\": is not one pull test"},
        {"pull test in kg", FileWith(R"("pullTest": {"kg": 40})"),
         "field \"pullTest.kg\": is not a field of this program: use \"g\", \"timesWeight\""},
        {"negative pull test", FileWith(R"("pullTest": {"g": -40})"),
         "field \"pullTest.g\": is not a number above zero"},
        {"a note without its rule", FileWith(R"("weightNote": "without fuel")"),
         "field \"weightNote\": is given without \"mostWeight\""},
        {"a diameter note without a diameter",
         FileWith(R"("lines": [{"count": 2}], "diameterNote": "no minus tolerance")"),
         "field \"diameterNote\": is given without a least diameter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EventClassesParse parse = WithUserClasses(c.text, "club.json");
        // There must be no table at all, not one with the classes that were read before the fault.
        EXPECT_FALSE(parse.table);
        EXPECT_NE(parse.error.find(c.message), std::string::npos) << parse.error;
    }
    // The built-in table stays as it was.
    EXPECT_EQ(BuiltInEventClasses().classes.size(), 8u);
}

// An id starts with a lower-case letter and goes on with lower-case letters, digits and hyphens,
// up to CLASS_ID_MAX_CHARS characters. The word none has that form and is still refused, because
// it stands for no class.
TEST(EventClasses, WhatNamesAClass) {
    struct Case {
        std::string id;
        bool valid;
    };
    // The two built-up ids lie on either side of the length limit: exactly CLASS_ID_MAX_CHARS
    // characters pass, and one more fails.
    const Case cases[] = {
        {"f2d", true},
        {"nw-speed", true},
        {"a", true},
        {std::string(CLASS_ID_MAX_CHARS, 'a'), true},
        {std::string(CLASS_ID_MAX_CHARS + 1, 'a'), false},
        {"", false},
        {"none", false},
        {"F2D", false},
        {"2d", false},
        {"-f2d", false},
        {"f2d proto", false},
        {"f2d_proto", false},
        {"f2d/", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsClassId(c.id), c.valid) << c.id;
    }
}
