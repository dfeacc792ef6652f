/*
 * Checks the notes and refusals that a case view derives from a document, and the table of inputs
 * beneath them. Most tests start a new document, choose the units, change inputs through
 * ConfirmSheet or open bytes made with CaseBytes, and then ask CCaseView for its notes or for why
 * there is no result. The order matters, since a new document drops earlier edits and typed values
 * are in the units in force. The last tests work on CASE_INPUTS without a document.
 */
#include "document/case_notes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "base/units.h"
#include "document/case_inputs.h"
#include "document/case_view.h"
#include "tests/support/case_bytes.h"
#include "tests/support/doc_access.h"
#include "tests/support/doc_fixture.h"
#include "tests/support/printed.h"

namespace {

// Kind, subject and words must all belong to one note, so that a right text under a wrong subject
// does not pass. `words` may be any part of the text, and other notes may stand beside the one
// sought.
bool HasNote(const std::vector<CaseNote>& notes, CaseNote::Kind kind, const std::string& subject,
             const std::string& words) {
    return std::any_of(notes.begin(), notes.end(), [&](const CaseNote& n) {
        return n.kind == kind && NoteSubjectName(n.subject) == subject &&
               n.text.find(words) != std::string::npos;
    });
}

}  // namespace

TEST_F(NewDocument, TheNewCaseNeedsNoNotes) {
    // The base of the other tests: since the untouched case has no notes, those found after an
    // edit come from that edit.
    EXPECT_TRUE(CCaseView(*doc).Notes().empty());
    EXPECT_FALSE(CCaseView(*doc).WhyNoResult().has_value());
}

TEST_F(NewDocument, NotesOnWhatTheModelDidToTheCase) {
    struct Case {
        const char* what;
        std::function<void(CaseInputs&)> edit;
        CaseNote::Kind kind;
        const char* subject;
        const char* words;
    };
    // The new case flies at 53 m/s, which the wind rows rely on. A wind of -60 m/s is computed as
    // 53, with the sign changed, so its note says that the windspeed reaches the airspeed; -53 is
    // used as it is and reaches minus the airspeed. One edit can give several notes, and so a wind
    // of 53 appears with two kinds.
    const Case cases[] = {
        {"handle radius past the model's range", [](CaseInputs& in) { in.m_dHandleRadius = 10; },
         CaseNote::Kind::ClampedInput, "inputs.handleRadius",
         "handle radius 10 m is outside the line model's range: computed with 8 m"},
        {"wind stronger than the airspeed", [](CaseInputs& in) { in.m_dWindspeed = -60; },
         CaseNote::Kind::ClampedInput, "inputs.windspeed", "computed with 53 m/s"},
        {"cold air", [](CaseInputs& in) { in.m_dTemperature = -90; }, CaseNote::Kind::ClampedInput,
         "inputs.temperature", "temperature -90 C is outside the line model's range"},
        {"no headway", [](CaseInputs& in) { in.m_dWindspeed = 53; }, CaseNote::Kind::NotFinite,
         "results.lapTime", "the windspeed equals the airspeed"},
        // Tension, safe load and power come out as zeros, which look like results.
        {"no headway, finite figures", [](CaseInputs& in) { in.m_dWindspeed = 53; },
         CaseNote::Kind::NoHeadway, "inputs.windspeed", "so the computed data mean nothing"},
        {"thick line", [](CaseInputs& in) { in.m_dLineDiameter = 1.5; },
         CaseNote::Kind::SafeLoadFit, "results.safeLoadPercent", "beyond the safe-load fit"},
        // A count is written as a count.
        {"lines beyond an int's half", [](CaseInputs& in) { in.m_nLines = 2147483647; },
         CaseNote::Kind::ClampedInput, "inputs.lines",
         "number of lines 2147483647 is outside the line model's range: computed with 5"},
        // The integrals run over nothing, or backwards.
        {"cover as long as the line",
         [](CaseInputs& in) {
             // Equal lengths already count as covered: some bare line has to be left for the drag
             // integral to run over.
             in.m_dLineLength = 4;
             in.m_dCoverLength = 4;
         },
         CaseNote::Kind::CoveredLine, "inputs.coverLength",
         "line cover length 4 m is not shorter than the line length 4 m: no line is left in the "
         "airflow, and the line drag is computed with the model's smallest drag coefficient, "
         "0.125"},
        {"cover longer than the line",
         [](CaseInputs& in) {
             // Here the cover ends beyond the line, so the integral would run backwards; the note
             // is the same as for equal lengths.
             in.m_dLineLength = 3;
             in.m_dCoverLength = 5;
         },
         CaseNote::Kind::CoveredLine, "inputs.coverLength", "line cover length 5 m is not shorter"},
        // Against the wind as with it: |W| = V leaves no ground speed.
        {"no headway, wind against", [](CaseInputs& in) { in.m_dWindspeed = -53; },
         CaseNote::Kind::NoHeadway, "inputs.windspeed",
         "the windspeed reaches minus the airspeed: the aircraft makes no headway upwind, so the "
         "computed data mean nothing"},
        {"no headway, wind against, lap time", [](CaseInputs& in) { in.m_dWindspeed = -53; },
         CaseNote::Kind::NotFinite, "results.lapTime", "the windspeed equals minus the airspeed"},
        {"wind against, stronger", [](CaseInputs& in) { in.m_dWindspeed = -60; },
         CaseNote::Kind::NoHeadway, "inputs.windspeed", "the windspeed reaches the airspeed"},
        // Overhead the lines are taut from sqrt(g R) = sqrt(9.80665 * 16.1175) m/s on.
        {"slack overhead",
         [](CaseInputs& in) {
             // sqrt(9.80665 * 16.1175) is 12.572, so 10 m/s is too slow and the note gives 12.57
             // as the least airspeed.
             in.m_dElevation = 90;
             in.m_dAirspeed = 10;
         },
         CaseNote::Kind::SlackLines, "results.lineTension",
         "at an elevation of 90 deg. the lines go slack: taut lines need an airspeed of at least "
         "12.57 m/s; the line tension is not positive, so its percentage of the safe load, the "
         "pull in g, the lift and the drag's angles, offsets and power mean nothing"},
        // With a wind, where the ground speed V - |W| is lowest: 3 + sqrt(g R sin 60) m/s.
        {"slack in a wind",
         [](CaseInputs& in) {
             // The root is 11.70 and the wind adds 3, which makes 14.70. At 14 m/s the ground
             // speed falls to 11 on one side of the circle, too little there although 14 alone
             // would be enough.
             in.m_dElevation = 60;
             in.m_dAirspeed = 14;
             in.m_dWindspeed = -3;
         },
         CaseNote::Kind::SlackLines, "results.lineTension",
         "at an elevation of 60 deg. the lines go slack where the ground speed is lowest: taut "
         "lines need an airspeed of at least 14.70 m/s"},
        {"overhead", [](CaseInputs& in) { in.m_dElevation = 90; }, CaseNote::Kind::Overhead,
         "inputs.elevation",
         "at an elevation of 90 deg. the aircraft is straight above the handle"},
        {"elevation past overhead", [](CaseInputs& in) { in.m_dElevation = 120; },
         CaseNote::Kind::ClampedInput, "inputs.elevation",
         "elevation 120 deg is outside the line model's range: computed with 90 deg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row edits a fresh case; without this the edits of earlier rows would add up and
        // bring notes of their own.
        ASSERT_TRUE(doc->OnNewDocument());
        ConfirmSheet(c.edit);
        EXPECT_TRUE(HasNote(CCaseView(*doc).Notes(), c.kind, c.subject, c.words));
    }
}

TEST_F(NewDocument, NotesOnlyWhereTheyHold) {
    struct Case {
        const char* what;
        std::function<void(CaseInputs&)> edit;
        CaseNote::Kind kind;
    };
    // The counterparts of the test above, each a little inside the limit at which its note
    // appears. The last row has no edit: a rated strength that is not given is NaN, which differs
    // even from itself, so a plain comparison of entered and computed values would call it
    // clamped.
    const Case cases[] = {
        {"cover just short of the line",
         [](CaseInputs& in) {
             // One millimetre of bare line is enough to keep the note away.
             in.m_dLineLength = 4;
             in.m_dCoverLength = 3.999;
         },
         CaseNote::Kind::CoveredLine},
        {"wind against, just short of the airspeed",
         [](CaseInputs& in) { in.m_dWindspeed = -52.9; }, CaseNote::Kind::NoHeadway},
        {"overhead just above the least airspeed",
         [](CaseInputs& in) {
             // The limit is 12.572 m/s, so 12.58 lies just above it.
             in.m_dElevation = 90;
             in.m_dAirspeed = 12.58;
         },
         CaseNote::Kind::SlackLines},
        {"slow and level", [](CaseInputs& in) { in.m_dAirspeed = 5; }, CaseNote::Kind::SlackLines},
        {"just below overhead", [](CaseInputs& in) { in.m_dElevation = 89.999; },
         CaseNote::Kind::Overhead},
        {"a thick line with a rated strength",
         [](CaseInputs& in) {
             // This diameter alone gives the note, as the test above shows. With a rated strength
             // the safe load no longer comes from the fit, so its limits do not matter.
             in.m_dLineDiameter = 1.5;
             in.m_dLineStrength = 900;
         },
         CaseNote::Kind::SafeLoadFit},
        {"no rated strength is no clamped input", nullptr, CaseNote::Kind::ClampedInput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc->OnNewDocument());
        ConfirmSheet(c.edit);
        const std::vector<CaseNote> notes = CCaseView(*doc).Notes();
        // Only the kind in question must be missing; the edits may well give notes of other kinds.
        EXPECT_TRUE(std::none_of(notes.begin(), notes.end(),
                                 [&](const CaseNote& n) { return n.kind == c.kind; }));
    }
}

// The open reads the air back as the model clamped it, so the record holds the clamped air:
// the note comes from what the file holds.
TEST_F(NewDocument, AirOfAnOpenedFileThatTheModelClampsIsNoted) {
    struct Case {
        const char* what;
        double temperature, pressure, humidity;
        std::optional<std::int32_t> trailerUnits;
        std::vector<std::string> notes;
    };
    // Each list holds all the notes expected, in order. The model's limit for the temperature is
    // one and the same in both systems: 130 C * 1.8 + 32 = 266 F.
    const Case cases[] = {
        {"in range", 28, 745, 65, std::nullopt, {}},
        {"hot",
         1000,
         760,
         0,
         std::nullopt,
         {"temperature 1000 C is outside the line model's range: computed with 130 C"}},
        {"no pressure, too humid",
         15,
         0,
         250,
         std::nullopt,
         {"pressure 0 mmHg is outside the line model's range: computed with 3.75031 mmHg",
          "relative humidity 250 percent is outside the line model's range: computed with 100 "
          "percent"}},
        {"hot, in US units",
         1000,
         29.92,
         0,
         UNITS_US,
         {"temperature 1000 F is outside the line model's range: computed with 266 F"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc->OnNewDocument());
        // An empty optional is unequal to any value, so a file without a trailer gets the SI
        // numbers. Such a file is read in SI units, and its notes speak of C and mmHg.
        std::vector<double> nine = c.trailerUnits == UNITS_US ? US_NINE : SI_NINE;
        // Places 6, 7 and 8 of the nine are the temperature, the pressure and the relative
        // humidity, as the order of CASE_INPUTS has them.
        nine[6] = c.temperature;
        nine[7] = c.pressure;
        nine[8] = c.humidity;
        CaseBytes file = CaseBytes().Name("air").Fields(1, 2, nine);
        if (c.trailerUnits) {
            file.Trailer(*c.trailerUnits, 150, 0);
        }
        ASSERT_TRUE(doc->OpenCase(file.bytes, "air.tqx").ok);
        // The notes have to outlast this update: the record already holds the clamped air by now,
        // so comparing it with the model would show no difference.
        doc->UpdateForDrawing();
        std::vector<std::string> texts;
        for (const CaseNote& note : CCaseView(*doc).Notes()) {
            texts.push_back(note.text);
        }
        // Whole lists are compared, so a surplus note fails as well, and the row in range must
        // give none.
        EXPECT_EQ(texts, c.notes);
    }
}

// The note stays through repaints and a change of units, goes with an edit of that input in
// the sheet, and with the case.
TEST_F(NewDocument, TheNoteOnAnOpenedFilesAirLastsUntilTheInputIsEdited) {
    std::vector<double> nine = SI_NINE;
    nine[6] = 1000;  // C
    nine[7] = 0;     // mmHg
    ASSERT_TRUE(doc->OpenCase(CaseBytes().Name("hot").Fields(1, 2, nine).bytes, "hot.tqx").ok);
    // Gives the subjects of the notes in order, with " C" added where the text speaks of Celsius.
    // That tells a note kept from the file, which is in SI units, from one made after the switch
    // to US units.
    const auto subjects = [this] {
        std::vector<std::string> found;
        for (const CaseNote& note : CCaseView(*doc).Notes()) {
            found.push_back(NoteSubjectName(note.subject) +
                            (note.text.find(" C ") != std::string::npos ? " C" : ""));
        }
        return found;
    };
    const std::vector<std::string> both = {"inputs.temperature C", "inputs.pressure"};
    doc->UpdateForDrawing();
    EXPECT_EQ(subjects(), both);
    SwitchUnits(false);
    EXPECT_EQ(subjects(), both);  // in the units of the file still
    ConfirmSheet();
    // Confirming the sheet without an edit is not an edit of the air, so both notes stay.
    EXPECT_EQ(subjects(), both);
    // US units are in force, so this is 50 F, within the model's range. The temperature loses its
    // note, and the pressure, which was not touched, keeps the one from the file.
    ConfirmSheet([](CaseInputs& in) { in.m_dTemperature = 50; });
    EXPECT_EQ(subjects(), std::vector<std::string>{"inputs.pressure"});
    // 500 F is above the limit of 266 F, so a note returns, but now from the typed value: the text
    // is in F and the helper adds no " C".
    ConfirmSheet([](CaseInputs& in) { in.m_dTemperature = 500; });  // typed: noted as typed
    EXPECT_EQ(subjects(), (std::vector<std::string>{"inputs.temperature", "inputs.pressure"}));
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_TRUE(subjects().empty());
}

// The results keep the tension where the ground speed is V - W; with a wind a note gives the
// other side's, m (V + W)^2 / R, in the units in force and against the same safe load.
TEST_F(NewDocument, AWindGetsTheTensionOnTheOtherSideOfTheCircle) {
    struct Case {
        const char* what;
        bool si;
        double windspeed;      // m/s or ft/s
        const char* tension;   // the results' tension, N or lbf
        const char* safeLoad;  // and its percentage of the safe load
        const char* note;      // nullptr: no such note
    };
    // The tension goes with the square of the ground speed. Still air gives 60.999 N at 53 m/s, a
    // factor of 0.021716. With a wind of 10 the results have 43^2 times that, 40.15 N, and the
    // note 63^2 times it, 86.19 N. With -10 the two sides change places, so the note says "falls"
    // and not "reaches".
    const Case cases[] = {
        {"still air", true, 0, "60.9990", "36.1118", nullptr},
        {"a wind: the largest tension is downwind", true, 10, "40.1521", "23.7703",
         "with the wind, the line tension reaches 86.19 N (51.0 percent of the safe load) on "
         "the downwind side of the circle; the results are those of the upwind side"},
        {"a negative windspeed: the figures are the downwind side's", true, -10, "86.1891",
         "51.0245",
         "with the wind, the line tension falls to 40.15 N (23.8 percent of the safe load) on "
         "the upwind side of the circle; the results are those of the downwind side"},
        {"US units", false, 30, "9.38951", "24.7261",
         "with the wind, the line tension reaches 18.853 lbf (49.6 percent of the safe load) on "
         "the downwind side of the circle; the results are those of the upwind side"},
        // Its own note says that the figures mean nothing.
        {"no headway", true, 53, "0", "0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc->OnNewDocument());
        if (!c.si) {
            // Has to come before the edit, so that the windspeed of the row is entered in ft/s and
            // not converted from m/s.
            SwitchUnits(false);
        }
        ConfirmSheet([&c](CaseInputs& in) { in.m_dWindspeed = c.windspeed; });
        EXPECT_TRUE(MatchesPrinted(doc->Results().lineTension, c.tension));
        EXPECT_TRUE(MatchesPrinted(doc->Results().safeLoadPercent, c.safeLoad));
        const std::vector<CaseNote> notes = CCaseView(*doc).Notes();
        const auto note = std::find_if(notes.begin(), notes.end(), [](const CaseNote& n) {
            return n.kind == CaseNote::Kind::OtherSideTension;
        });
        if (c.note == nullptr) {
            // The text is read only if the check fails, that is when a note was found; when it
            // passes, the iterator is at the end and must not be dereferenced.
            EXPECT_EQ(note, notes.end()) << note->text;
        } else {
            // An ASSERT, since the lines after it dereference the iterator.
            ASSERT_NE(note, notes.end());
            EXPECT_EQ(note->text, c.note);
            // The note hangs on the result it qualifies, the line tension, and not on the
            // windspeed that causes it.
            EXPECT_EQ(note->subject, NoteSubject(FindResultField("lineTension")));
        }
    }
}

TEST_F(NewDocument, UnitRoundTripsAreNotMistakenForClamping) {
    // The inputs are now converted numbers, which can differ from the model's own in their last
    // digits. A note on clamping must not come from such rounding.
    SwitchUnits(false);
    ConfirmSheet();
    EXPECT_TRUE(CCaseView(*doc).Notes().empty());
}

TEST_F(NewDocument, CasesWithoutAMeaningfulResult) {
    struct Case {
        const char* what;
        bool si;
        std::function<void(CaseInputs&)> edit;
        std::optional<NoResultKind> kind;
        const char* words;  // in the sentence
    };
    // Makes an edit of the three lengths and angles that decide the flight circle. The numbers are
    // captured by value because the edit runs after this call has returned.
    const auto geometry = [](double lineLength, double handleRadius, double angle) {
        return [=](CaseInputs& in) {
            in.m_dLineLength = lineLength;
            in.m_dHandleRadius = handleRadius;
            in.m_dHandleAngle = angle;
        };
    };
    // A handle of 0.6 m at 170 deg. leaves 0.489 m along the line and adds 0.6 * cos(170 deg) =
    // -0.591, hence -0.102 m. A handle of 4.9 m square to a 5 m line leaves sqrt(25 - 24.01) =
    // 0.995 m, a real circle. In the last row the air lies inside the model's range, so nothing is
    // clamped, but saturated vapour at 100 C has about 760 mmHg, far more than the 4 of the air.
    const Case cases[] = {
        {"handle cannot reach the lines", true, geometry(5, 7, 90), NoResultKind::NoFlightCircle,
         "no flight circle exists: the handle radius times the sine of the handle angle (7 m) is "
         "longer than the line (5 m); use a smaller handle radius or handle angle, or longer "
         "lines"},
        // Reach and line are equal: the radius is the rounding of cos(90 deg) twice over.
        {"handle as long as the line, square to it", true, geometry(0.5, 0.5, 90),
         NoResultKind::NoFlightCircle,
         "no flight circle exists: with this handle radius and handle angle the flight circle "
         "radius comes to 6.12323e-17 m, which is not clearly more than zero; use a smaller "
         "handle radius or handle angle, or longer lines"},
        {"handle behind the centre", true, geometry(0.5, 0.6, 170), NoResultKind::NoFlightCircle,
         "the flight circle radius comes to -0.10186 m, which is not more than zero"},
        {"handle behind the centre, in feet", false, geometry(1.64, 1.97, 170),
         NoResultKind::NoFlightCircle, "the flight circle radius comes to -0.336146 ft, which"},
        {"handle just short of the line", true, geometry(5, 4.9, 90), std::nullopt, nullptr},
        // 2 cos(89.9 deg) of the line: 1.7 mm, small, but clearly a circle.
        {"a small circle, but a circle", true, geometry(0.5, 0.5, 89.9), std::nullopt, nullptr},
        {"boiling air at low pressure", true,
         [](CaseInputs& in) {
             in.m_dTemperature = 100;
             in.m_dPressure = 4;
             in.m_dRelHumidity = 100;
         },
         NoResultKind::ImpossibleAir, "water vapour pressure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc->OnNewDocument());
        // Before the edit, as the lengths of a row are in the units it names; a new document alone
        // does not decide that for the row in feet.
        SwitchUnits(c.si);
        ConfirmSheet(c.edit);
        const std::optional<NoResult> problem = CCaseView(*doc).WhyNoResult();
        const auto why = WhyNoResult(LineModelOf(*doc), doc->Units());
        // The kind, the free function and the view are asked separately and must agree, so that a
        // problem is not shown in one place and missed in another.
        EXPECT_EQ(NoResultKindOf(LineModelOf(*doc)), c.kind);
        // Rows without a problem have no words, and searching for that null pointer further down
        // must not happen.
        if (!c.kind) {
            EXPECT_FALSE(problem.has_value()) << problem->text;
            EXPECT_FALSE(why.has_value());
            continue;
        }
        ASSERT_TRUE(problem.has_value());
        ASSERT_TRUE(why.has_value());
        EXPECT_EQ(problem->kind, *c.kind);
        EXPECT_EQ(why->kind, *c.kind);
        EXPECT_EQ(why->text, problem->text);
        EXPECT_NE(problem->text.find(c.words), std::string::npos) << problem->text;
    }
}

TEST(CaseInputs, SheetRanges) {
    struct Case {
        InputId id;
        double value;
        bool accepted;
    };
    // The limits themselves are accepted, as -180 and 180 show. What the sheet takes is wider than
    // what the model computes with: a handle radius of 12 passes here though the model stops at 8
    // m. Airspeed and temperature take even a million, and it is left to the notes to report what
    // was clamped.
    const Case cases[] = {
        {InputId::Lines, 0, false},
        {InputId::Lines, 1, true},
        {InputId::Lines, 5, true},
        {InputId::Lines, 6, false},
        {InputId::HandleAngle, -180, true},
        {InputId::HandleAngle, 180, true},
        {InputId::HandleAngle, -180.5, false},
        {InputId::Weight, 0.025, true},
        {InputId::Weight, 0.02, false},
        {InputId::CoverLength, 0, true},
        {InputId::CoverLength, 5.01, false},
        {InputId::LineLength, 300, true},
        {InputId::LineDiameter, 125, true},
        {InputId::LineDiameter, 0.04, false},
        {InputId::HandleRadius, 12, true},
        {InputId::Airspeed, -1e6, true},
        {InputId::Temperature, 1e6, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputInfoOf(c.id).Accepts(c.value), c.accepted)
            << InputInfoOf(c.id).key << " " << c.value;
    }
}

TEST(CaseInputTable, EachInputHasAMemberOfItsOwn) {
    CaseInputs inputs;
    for (std::size_t i = 0; i < CASE_INPUTS.size(); ++i) {
        // Addresses are compared, so the lookup must return the entry of the table itself and not
        // merely an equal one.
        EXPECT_EQ(&InputInfoOf(CASE_INPUTS[i].id), &CASE_INPUTS[i]);
        // Each input gets a number of its own, its place counted from 1. All are set before any is
        // read, because a shared member shows only after the second write.
        CASE_INPUTS[i].Set(inputs, static_cast<double>(i + 1));
    }
    // Two entries on one member would leave the first with the second's value.
    for (std::size_t i = 0; i < CASE_INPUTS.size(); ++i) {
        EXPECT_EQ(CASE_INPUTS[i].Get(inputs), static_cast<double>(i + 1)) << CASE_INPUTS[i].key;
    }
    // Ties two places of the table to named members: the number of lines comes first and the
    // relative humidity twelfth. Without this, members that had merely changed places would pass
    // the loops.
    EXPECT_EQ(inputs.m_nLines, 1);
    EXPECT_EQ(inputs.m_dRelHumidity, 12);
}

TEST(CaseInputTable, TheNumberOfLinesTakesOnlyWhatAnIntHolds) {
    const InputInfo& lines = InputInfoOf(InputId::Lines);
    CaseInputs inputs;
    // Only the first item names the pair type, and the others take it over. 1e10 is beyond an int,
    // and converting such a double is undefined in C++, so Set stores 0 instead. -2 is kept: it
    // fits an int, and the range of the sheet is a matter for Accepts.
    for (const auto& [typed, stored] : {std::pair{3.0, 3}, {-2.0, -2}, {1e10, 0}, {-1e10, 0}}) {
        lines.Set(inputs, typed);
        EXPECT_EQ(inputs.m_nLines, stored) << typed;
    }
}
