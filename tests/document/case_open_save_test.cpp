/*
 * Saves and opens cases through CTethraDoc, on disk and as bytes in memory, and checks what the
 * document and the folder hold afterwards. The input is either built byte by byte with CaseBytes
 * or saved by a document first; the outcome is compared with plain numbers, with a second
 * document, or with a snapshot from StateOf. Opening computes at once in still air and leaves the
 * inputs marked as changed, so a check that needs the wind must first go through UpdateForDrawing
 * or Recalculate. The fixture builds a new folder for each test, and the documents made in it read
 * the shared clock value now, which a test moves on to see whether a step stamps the time.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/units.h"
#include "document/case_file.h"
#include "tests/support/case_bytes.h"
#include "tests/support/doc_access.h"
#include "tests/support/doc_fixture.h"
#include "tests/support/files.h"
#include "tests/support/same_bits.h"

namespace fs = std::filesystem;

namespace {

// Everything a failed open must leave alone.
struct DocState {
    UnitSystem units;
    std::string dateFormat, dateTime;
    std::uint32_t time;
    std::vector<double> results;
    std::int32_t resultLines;
    bool unitsChanged, inputsChanged, siUnits;
    CaseInputs inputs;
    std::string name, path, eventClass;
    bool modified;
    std::int32_t modelUnits, modelLines;
    std::vector<double> model;

    // Compares member by member, with plain == on the doubles: there is no tolerance, and a NaN in
    // either snapshot makes the two unequal. A field added to the struct takes part at once, but
    // it tells nothing until StateOf fills it.
    bool operator==(const DocState&) const = default;
};

// Copies by value, so a snapshot stays as it was while the document moves on. It reads the inputs,
// the results and the line model separately, because they can disagree: an input typed but not yet
// computed is in the inputs while the other two still hold the old case.
DocState StateOf(const CTethraDoc& d) {
    DocState s{};
    s.units = d.Units();
    s.dateFormat = d.DateFormat();
    s.dateTime = d.DateTime();
    s.time = d.Time();
    for (const ResultField& f : RESULT_FIELDS) {
        s.results.push_back(d.Results().*f.member);
    }
    s.resultLines = d.Results().numLines;
    s.unitsChanged = d.UnitsChanged();
    s.inputsChanged = d.InputsChanged();
    // Kept as a yes or no next to the units in force, since a choice that waits for the repaint
    // differs from them.
    s.siUnits = d.UnitsChosen() == UNITS_SI;
    s.inputs = d.Inputs();
    s.name = d.CaseName();
    s.path = d.GetPathName();
    s.eventClass = d.EventClassId();
    s.modified = d.IsModified();
    const CLineModel& m = LineModelOf(d);
    s.modelUnits = m.m_units;
    s.modelLines = m.m_numLines;
    s.model = {m.m_lineLength,
               m.m_lineDiameter,
               m.m_handleRadius,
               m.m_coverLength,
               m.m_weight,
               m.m_speed,
               m.m_wind,
               m.m_handleAngle,
               m.m_caseAir.m_temperature,
               m.m_caseAir.m_pressure,
               m.m_caseAir.m_relHumidity,
               m.m_caseAir.m_humidDensityUS};
    return s;
}

bool Contains(const std::string& text, const std::string& words) {
    return text.find(words) != std::string::npos;
}

// A line length in feet that reads as the same number of metres when the units are not said.
const std::vector<double> LEGACY_NINE = {
    52.23097112860892, 15.0, 1.25, -20.0, 1.5, 1.75, 25.0, 29.5, 40.0};

}  // namespace

// A document after its new case, and a folder of its own for files.
class CaseFiles : public NewDocument {
protected:
    // Runs before the fixture's members are destroyed, so the permissions are back by the time the
    // folder object goes away.
    void TearDown() override {
        // So that the folder can be removed.
        std::error_code ignored;
        // Most tests have no such folder; with the error code overload a missing one is passed
        // over instead of throwing.
        fs::permissions(dir / "locked", fs::perms::owner_all, ignored);
    }

    std::string Write(const std::string& name, const CaseBytes& file) {
        WriteBytes(dir / name, file.bytes);
        return (dir / name).string();
    }

    // A second document, as on another machine, with a fixed clock.
    std::unique_ptr<CTethraDoc> OtherDocument() {
        // The clock must be set before the new case is made, because that case is computed and
        // stamped with the time. The lambda holds the fixture's address and reads now at each
        // call, so the document sees later changes of now and must not outlive the test.
        auto other = std::make_unique<CTethraDoc>();
        other->SetClock([this] { return now; });
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile
        // in a function that returns one.
        EXPECT_TRUE(other->OnNewDocument());
        return other;
    }

    // Every name in the folder and below, hidden ones too: a temporary left behind shows here.
    std::vector<std::string> Listing() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            found.push_back(entry.path().string());
        }
        // The order in which a folder is walked is unspecified, so two listings can be compared
        // only once they are sorted.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Must stay above dir: members are initialised in the order of their declaration, and dir is
    // taken from this one.
    const CTempFolder folder;
    const fs::path dir = folder.Path();
};

// The same bytes are opened twice, and the numbers must come out unchanged both times; what
// differs is the unit system they are taken to be in. The length 52.23097112860892 is 15.92 m when
// read as feet, yet stays 52.23097112860892 m under SI.
TEST_F(CaseFiles, LegacyFilesAreReadInTheUnitSystemInForce) {
    for (const bool si : {true, false}) {
        SCOPED_TRACE(si ? "SI in force" : "US in force");
        // The SI pass makes no switch of its own, so it relies on the new case having SI in force.
        ASSERT_TRUE(doc->OnNewDocument());
        if (!si) {
            SwitchUnits(false);
        }
        // Speeds unlike those of the new case, so that the checks below can tell speeds that were
        // kept from speeds that were reset.
        ConfirmSheet([](CaseInputs& in) {
            in.m_dAirspeed = 60;
            in.m_dWindspeed = 3;
        });
        const std::string path =
            Write("old.tqx", CaseBytes().Name("Old \x80").Fields(1000, 3, LEGACY_NINE));

        const CaseFileStatus status = doc->OpenCase(path);
        ASSERT_TRUE(status.ok) << status.message;
        const UnitSystem units = si ? UNITS_SI : UNITS_US;
        EXPECT_EQ(doc->Units(), units);
        EXPECT_EQ(doc->UnitsChosen() == UNITS_SI, si);
        EXPECT_EQ(LineModelOf(*doc).m_units, units);
        // The file holds the single byte 0x80, which is the euro sign in Windows-1252; the
        // document gives it back as UTF-8.
        EXPECT_EQ(doc->CaseName(), "Old €");
        EXPECT_EQ(doc->Time(), 1000u);
        EXPECT_EQ(doc->Inputs().m_nLines, 3);
        // Exact comparison, here and for the angle and the weight: these values are copied, not
        // converted. They are the first, fourth and sixth of LEGACY_NINE; the air is the last
        // three.
        EXPECT_EQ(doc->Inputs().m_dLineLength, 52.23097112860892);
        EXPECT_EQ(doc->Inputs().m_dHandleAngle, -20.0);
        EXPECT_EQ(doc->Inputs().m_dWeight, 1.75);
        // The speeds in force stay; the air is the file's, as computed.
        EXPECT_EQ(doc->Inputs().m_dAirspeed, 60);
        EXPECT_EQ(doc->Inputs().m_dWindspeed, 3);
        // The air makes a detour through the line model, which holds it in other units, so it may
        // come back with a rounding error.
        EXPECT_NEAR(doc->Inputs().m_dTemperature, 25.0, 1e-9);
        EXPECT_NEAR(doc->Inputs().m_dPressure, 29.5, 1e-9);
        EXPECT_NEAR(doc->Inputs().m_dRelHumidity, 40.0, 1e-9);
        EXPECT_NEAR(LineModelOf(*doc).GetTemperature(), 25.0, 1e-9);
        // Computed at once in still air, again at the repaint with the record's wind.
        EXPECT_TRUE(doc->InputsChanged());
        EXPECT_EQ(doc->Results().windSpeed, 0.0);
        EXPECT_EQ(doc->Results().airSpeed, 60);
        EXPECT_EQ(doc->Results().numLines, 3);
        EXPECT_EQ(doc->GetPathName(), path);
        EXPECT_FALSE(doc->IsModified());
        // Up to here the time is the 1000 of the file, since opening does not stamp it. The
        // recomputation below replaces it with the clock's value.
        now += 5;
        CTethraDocTestAccess::Recalculate(*doc);
        EXPECT_EQ(doc->Results().windSpeed, 3);
        EXPECT_EQ(doc->Time(), static_cast<std::uint32_t>(now));
        EXPECT_FALSE(doc->InputsChanged());
    }
}

// Air that differs from the file's in all three values is in force first, so a value left over
// from it would show in the inputs, in the model or in the results.
TEST_F(CaseFiles, TheAirInForceDoesNotReplaceTheAirOfTheFile) {
    ConfirmSheet([](CaseInputs& in) {
        in.m_dTemperature = 30;
        in.m_dPressure = 700;
        in.m_dRelHumidity = 50;
    });
    const std::string path = Write("air.tqx", CaseBytes().Name("air").Fields(1, 2, SI_NINE));
    ASSERT_TRUE(doc->OpenCase(path).ok);
    EXPECT_NEAR(doc->Inputs().m_dTemperature, 28.0, 1e-9);
    EXPECT_NEAR(doc->Inputs().m_dPressure, 745.0, 1e-9);
    EXPECT_NEAR(doc->Inputs().m_dRelHumidity, 65.0, 1e-9);
    // The model keeps kelvins: 28 + 273.15 = 301.15.
    EXPECT_NEAR(LineModelOf(*doc).m_caseAir.m_temperature, 301.15, 1e-9);
    // The results belong to that air, not to the air before.
    auto fresh = OtherDocument();
    CaseInputs typed = fresh->Inputs();
    // Set by hand, because the loop below fills just the inputs that are held as doubles.
    typed.m_nLines = 2;
    std::size_t next = 0;
    for (const InputInfo& input : CASE_INPUTS) {
        // Pairs the table with SI_NINE by position, so CASE_INPUTS has to list these inputs in the
        // order of the file. The index is not checked: no more entries may pass this test than
        // SI_NINE has values.
        if (input.filePlace == FilePlace::Fields && input.value != nullptr) {
            typed.*input.value = SI_NINE[next++];
        }
    }
    fresh->ConfirmInputSheet(typed);
    fresh->UpdateForDrawing();
    // Both documents are brought past their repaint before they are compared. The file has no
    // speeds and neither sheet changed them, so both compute with the speeds of the new case, and
    // the results can be required to be equal to the last bit.
    doc->UpdateForDrawing();
    for (const ResultField& f : RESULT_FIELDS) {
        EXPECT_EQ(doc->Results().*f.member, fresh->Results().*f.member) << f.name;
    }
}

TEST_F(CaseFiles, FilesWithATrailerAreReadInTheirOwnUnitSystem) {
    struct Case {
        bool siInForce;
        std::int32_t fileUnits;
    };
    // All four pairings of the units in force and the units of the file. The first two would fail
    // if the units in force won over the trailer; the last two show that a matching trailer does
    // no harm.
    const Case cases[] = {{true, UNITS_US}, {false, UNITS_SI}, {true, UNITS_SI}, {false, UNITS_US}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.siInForce) + " " + std::to_string(c.fileUnits));
        ASSERT_TRUE(doc->OnNewDocument());
        if (!c.siInForce) {
            SwitchUnits(false);
        }
        const std::vector<double>& nine = c.fileUnits == UNITS_SI ? SI_NINE : US_NINE;
        const std::string path = Write(
            "own.tqx", CaseBytes().Name("own").Fields(9, 1, nine).Trailer(c.fileUnits, 44, -5));
        ASSERT_TRUE(doc->OpenCase(path).ok);
        EXPECT_EQ(doc->Units(), c.fileUnits);
        EXPECT_EQ(doc->UnitsChosen(), c.fileUnits);
        // The units of the file are applied together with the choice, so no switch is left waiting
        // that would convert the case at the next repaint.
        EXPECT_FALSE(doc->UnitsChanged());
        EXPECT_EQ(LineModelOf(*doc).m_units, c.fileUnits);
        EXPECT_EQ(doc->Inputs().m_dAirspeed, 44);
        EXPECT_EQ(doc->Inputs().m_dWindspeed, -5);
        EXPECT_EQ(doc->Inputs().m_dLineLength, nine[0]);
        EXPECT_NEAR(doc->Inputs().m_dTemperature, nine[6], 1e-9);
        EXPECT_NEAR(doc->Inputs().m_dPressure, nine[7], 1e-9);
        // The results are already in the file's units after the open: the length is the very
        // number in the file, not a converted one.
        EXPECT_EQ(doc->Results().lineLength, nine[0]);
        EXPECT_EQ(doc->Results().windSpeed, 0.0);
        CTethraDocTestAccess::Recalculate(*doc);
        EXPECT_EQ(doc->Results().windSpeed, -5);
        EXPECT_EQ(doc->Results().airSpeed, 44);
    }
}

// Follows one case along two roads to SI: doc converts it in memory, other reads the US file and
// converts afterwards. Inputs and results must agree at the end.
TEST_F(CaseFiles, AUsCaseOpenedUnderSiComesBackAsTheSameCaseInSiUnits) {
    SwitchUnits(false);
    ConfirmSheet([](CaseInputs& in) {
        in.m_dLineLength = 60;
        in.m_dAirspeed = 180;
        in.m_dWindspeed = 10;
        in.m_dTemperature = 86;
        in.m_dPressure = 29.5;
        in.m_dRelHumidity = 40;
    });
    const std::string path = (dir / "us.tqx").string();
    ASSERT_TRUE(doc->SaveCase(path).ok);
    // Comes after the save, so the file stays a US case while doc becomes the SI reference.
    SwitchUnits(true);  // the saved case in SI, for comparison

    auto other = OtherDocument();  // SI in force, and other air
    CaseInputs cold = other->Inputs();
    // Gives the second document air of its own, so that a result computed with the wrong air
    // cannot match by chance.
    cold.m_dTemperature = 5;
    other->ConfirmInputSheet(cold);
    other->UpdateForDrawing();
    ASSERT_TRUE(other->OpenCase(path).ok);
    EXPECT_EQ(other->Units(), UNITS_US);
    // Takes in the wind, which the open left out, before the units are changed, in the order in
    // which a user would see it happen.
    other->UpdateForDrawing();  // the repaint after opening
    other->ConfirmUnits(UNITS_SI);
    other->UpdateForDrawing();  // the Units dialog, back to SI

    EXPECT_EQ(other->Units(), UNITS_SI);
    struct Case {
        const char* what;
        double got, expected;
    };
    // The expected values come from the unit factors and not from the document: 60 ft are 18.288
    // m, 86 °F are (86 - 32) * 5 / 9 = 30 °C, and 29.5 inHg are about 749.3 mmHg.
    const Case cases[] = {
        {"line length", other->Inputs().m_dLineLength, 60 * FT_IN_M},
        {"airspeed", other->Inputs().m_dAirspeed, 180 * FT_IN_M},
        {"windspeed", other->Inputs().m_dWindspeed, 10 * FT_IN_M},
        {"temperature", other->Inputs().m_dTemperature, 30.0},
        {"pressure", other->Inputs().m_dPressure, 29.5 * INHG_IN_PA / MMHG_IN_PA},
        {"humidity", other->Inputs().m_dRelHumidity, 40.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.got, c.expected, 1e-9 * std::fabs(c.expected)) << c.what;
    }
    for (const ResultField& f : RESULT_FIELDS) {
        // The tolerance is relative to the expected result, so a result that is exactly zero has
        // to be matched exactly.
        EXPECT_NEAR(other->Results().*f.member, doc->Results().*f.member,
                    1e-12 * std::fabs(doc->Results().*f.member))
            << f.name;
    }
}

TEST_F(CaseFiles, SaveAndOpenGiveBackTheCaseInBothUnitSystems) {
    struct Case {
        bool si;
        const char* name;
        std::size_t warnings;
    };
    // The first name fits in Windows-1252 and gives no warning. The second has several characters
    // outside it; the save still succeeds, with one warning for the whole name and not one for
    // each character.
    const Case cases[] = {{true, "Crème brûlée €", 0}, {false, "Łódź → 🛩", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc->OnNewDocument());
        if (!c.si) {
            SwitchUnits(false);
        }
        doc->ConfirmCaseName(c.name);
        // Numbers such as 18.3 and 61.1 have no exact binary form, so a loss of precision on the
        // way through the file would show in the exact comparison below.
        ConfirmSheet([&](CaseInputs& in) {
            in.m_nLines = 1;
            in.m_dLineLength = c.si ? 18.3 : 61.1;
            in.m_dLineDiameter = c.si ? 0.38 : 15.5;
            in.m_dHandleAngle = -12.5;
            in.m_dAirspeed = c.si ? 0.1 + 40 : 150.7;
            in.m_dWindspeed = c.si ? 2.2 : -7.3;
            in.m_dTemperature = c.si ? 31.7 : 88.1;
            in.m_dRelHumidity = 77.7;
        });
        const std::string path = (dir / "round.tqx").string();
        const CaseFileStatus saved = doc->SaveCase(path);
        ASSERT_TRUE(saved.ok) << saved.message;
        EXPECT_EQ(saved.warnings.size(), c.warnings);
        EXPECT_EQ(doc->GetPathName(), path);

        auto other = OtherDocument();
        ASSERT_TRUE(other->OpenCase(path).ok);
        // The air comes back through the line model, to within rounding; the rest exactly.
        CaseFileRecord back = other->ToCaseFile();
        const CaseFileRecord original = doc->ToCaseFile();
        CaseInputs& air = back.inputs;
        EXPECT_NEAR(air.m_dTemperature, original.inputs.m_dTemperature, 1e-12);
        EXPECT_NEAR(air.m_dPressure, original.inputs.m_dPressure, 1e-12);
        EXPECT_NEAR(air.m_dRelHumidity, original.inputs.m_dRelHumidity, 1e-12);
        // Once the air has been checked with a tolerance, the original's values are put in its
        // place, so that one exact comparison can cover the whole record.
        air.m_dTemperature = original.inputs.m_dTemperature;
        air.m_dPressure = original.inputs.m_dPressure;
        air.m_dRelHumidity = original.inputs.m_dRelHumidity;
        EXPECT_EQ(back, original);
        // Opening computed without the wind, while doc's results include it; without this call the
        // two sets would differ.
        other->UpdateForDrawing();
        for (const ResultField& f : RESULT_FIELDS) {
            EXPECT_NEAR(other->Results().*f.member, doc->Results().*f.member,
                        1e-12 * std::fabs(doc->Results().*f.member))
                << f.name;
        }
    }
}

// The typed length is left uncomputed on purpose: a save that computed first would change the
// results and the marks, and one that wrote the computed case would miss the 70.
TEST_F(CaseFiles, SavingWritesTheRecordAsItStands) {
    SwitchUnits(false);
    TypeIntoSheet([](CaseInputs& in) {
        in.m_dLineLength = 70;  // typed, not yet computed
    });
    // Moves the clock off the last computation, so that a save that stamped the current time would
    // be caught by the check of the record's time.
    now += 100;
    const DocState before = StateOf(*doc);
    const std::string path = (dir / "as-is.tqx").string();
    ASSERT_TRUE(doc->SaveCase(path).ok);
    DocState after = StateOf(*doc);
    EXPECT_EQ(after.path, path);
    EXPECT_TRUE(before.modified);
    EXPECT_FALSE(after.modified);  // the save clears the mark, and changes nothing else
    // The two expected changes are undone in the copy, so the comparison that follows covers
    // everything else in the snapshot.
    after.path = before.path;
    after.modified = before.modified;
    EXPECT_EQ(after, before);

    const CaseFileParse parse = ParseCaseFile(ReadBytes(path));
    ASSERT_TRUE(parse.record);
    EXPECT_EQ(parse.record->inputs.m_dLineLength, 70);
    EXPECT_EQ(parse.record->time, FIXED_TIME);  // the time of the last computation
    EXPECT_EQ(parse.record->units, UNITS_US);
    EXPECT_EQ(parse.record->inputs.m_dAirspeed, doc->Inputs().m_dAirspeed);
    EXPECT_EQ(parse.record->inputs.m_dWindspeed, doc->Inputs().m_dWindspeed);
}

TEST_F(CaseFiles, TheDefaultCaseSavedAtStartUp) {
    const std::string path = (dir / "default.tqx").string();
    ASSERT_TRUE(doc->SaveCase(path).ok);
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    const std::string name = "Baseline F2C from Brenholt Spreadsheet Calculator";
    // One length byte, the name of 49 characters, 80 bytes of fields (a time and a line count of
    // four bytes each, then nine doubles: 8 + 72) and a trailer of 24, which makes 154. No event
    // class is set, and nothing for it is added.
    ASSERT_EQ(bytes.size(), 1 + name.size() + 80 + 24);
    const CaseFileParse parse = ParseCaseFile(bytes);
    ASSERT_TRUE(parse.record);
    const CaseFileRecord& r = *parse.record;
    EXPECT_EQ(r.name, name);
    EXPECT_EQ(r.time, FIXED_TIME);
    const CaseInputs& in = r.inputs;
    EXPECT_EQ(in.m_nLines, 2);
    EXPECT_EQ(std::vector<double>({in.m_dLineLength, in.m_dLineDiameter, in.m_dHandleRadius,
                                   in.m_dHandleAngle, in.m_dCoverLength, in.m_dWeight}),
              std::vector<double>({15.92, 0.3, 0.361, 56.3, 0.337, 0.35}));
    EXPECT_NEAR(in.m_dTemperature, 15.0, 1e-6);
    EXPECT_NEAR(in.m_dPressure, 760.0, 1e-3);
    EXPECT_EQ(in.m_dRelHumidity, 0.0);
    EXPECT_EQ(r.units, UNITS_SI);
    EXPECT_EQ(in.m_dAirspeed, 53.0);
    EXPECT_EQ(in.m_dWindspeed, 0.0);
}

TEST_F(CaseFiles, AFailedOpenLeavesTheCaseAsItWas) {
    // A case with a file of its own, edited since, with both edits waiting for the repaint.
    ASSERT_TRUE(doc->SaveCase((dir / "earlier.tqx").string()).ok);
    // The switch to US is computed at once; the typed length and the choice of SI after it are
    // not. The document is then in US units with SI chosen, so both change marks are up and a
    // failed open could wrongly clear either.
    SwitchUnits(false);
    TypeIntoSheet([](CaseInputs& in) { in.m_dLineLength = 70; });
    doc->ConfirmUnits(UNITS_SI);
    ASSERT_TRUE(doc->IsModified());
    const DocState before = StateOf(*doc);

    const CaseBytes good = CaseBytes().Name("abc").Fields(5, 2, SI_NINE);
    fs::create_directory(dir / "folder.tqx");
    {
        // Seeking to 16777216 and writing a single byte gives a file of 16777217 bytes without
        // writing the rest. The enclosing block closes the stream, so the size is settled before
        // the file is opened.
        std::ofstream big(dir / "big.tqx", std::ios::binary);
        big.seekp(CASE_FILE_MAX_BYTES);
        big.put('\0');  // one byte more than a case file may hold
    }
    struct Case {
        const char* what;
        std::string path;
        const char* words;
    };
    // The cuts are counted from the start of the file. The name "abc" takes bytes 0 to 3, time and
    // line count end at 12, and the doubles follow: the fifth, the cover length, covers 44 to 51,
    // so a cut at 50 falls inside it. The fields end at 84; a cut at 90 leaves six bytes of the
    // trailer, whose unit system follows its first four. The name of 100 characters has three
    // bytes behind it.
    const Case cases[] = {
        {"missing", (dir / "missing.tqx").string(), "there is no such file"},
        {"folder", (dir / "folder.tqx").string(), "it is a folder"},
        {"too large", (dir / "big.tqx").string(), "larger than 16 MiB (16777217 bytes)"},
        {"empty", Write("empty.tqx", CaseBytes()), "the file is empty"},
        {"truncated", Write("cut.tqx", CaseBytes(good).Cut(50)), "inside the line cover length"},
        {"name past the end", Write("name.tqx", CaseBytes().U8(100).Raw("abc")),
         "said to hold 100 characters"},
        {"trailer cut", Write("trail.tqx", CaseBytes(good).Trailer(1, 3, 4).Cut(90)),
         "inside the unit system of the trailer"},
        {"units 7", Write("units.tqx", CaseBytes(good).Trailer(7, 3, 4)), "unit system is 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CaseFileStatus status = doc->OpenCase(c.path);
        EXPECT_FALSE(status.ok);
        EXPECT_TRUE(Contains(status.message, "cannot open '" + c.path + "': ")) << status.message;
        EXPECT_TRUE(Contains(status.message, c.words)) << status.message;
        // Checked after each case and not once at the end, so that a change is reported under the
        // file that caused it.
        EXPECT_TRUE(StateOf(*doc) == before);
    }
    // A front end that has the size before the bytes refuses in the same words.
    const std::string big = (dir / "big.tqx").string();
    EXPECT_EQ(CTethraDoc::RefuseTooLarge(CASE_FILE_MAX_BYTES + 1, big)->message,
              doc->OpenCase(big).message);
    // The limit itself is allowed; the refusal starts one byte above it.
    EXPECT_FALSE(CTethraDoc::RefuseTooLarge(CASE_FILE_MAX_BYTES, big));
}

// Stands outside the fixture because OnNewDocument must not have been called: the constructor
// alone has to leave a usable case.
TEST(CaseFilesFresh, AFreshDocumentIsTheNewCaseBeforeTheFile) {
    CTethraDoc fresh;
    const LineResults newCase = fresh.Results();
    // Three bytes are left, the length 3 and the letters "ab", so the file ends inside its name.
    const CaseBytes cut = CaseBytes().Name("abc").Cut(3);
    EXPECT_FALSE(fresh.OpenCase(cut.bytes, "cut.tqx").ok);
    // Nothing applied: still the new case.
    EXPECT_EQ(fresh.Inputs().m_nLines, 2);
    EXPECT_TRUE(SameBits(fresh.Results(), newCase));

    const CaseBytes file = CaseBytes().Name("abc").Fields(5, 2, LEGACY_NINE);
    ASSERT_TRUE(fresh.OpenCase(file.bytes, "abc.tqx").ok);
    // The file does not say its units, and the new case has SI in force, so the numbers are taken
    // as metres, although LEGACY_NINE was made up in feet.
    EXPECT_EQ(fresh.Units(), UNITS_SI);
    EXPECT_EQ(fresh.UnitsChosen(), UNITS_SI);
    EXPECT_FALSE(fresh.UnitsChanged());
    EXPECT_EQ(fresh.Inputs().m_dAirspeed, 53.0);
    EXPECT_EQ(fresh.Inputs().m_dWindspeed, 0.0);
    EXPECT_EQ(fresh.Inputs().m_dLineLength, 52.23097112860892);
    EXPECT_TRUE(std::isfinite(fresh.Results().lapTime));
    // With the overload that takes bytes, the name passed along becomes the path of the document;
    // no file of that name is needed.
    EXPECT_EQ(fresh.GetPathName(), "abc.tqx");
}

TEST_F(CaseFiles, AUnitChoiceWaitingForTheRepaint) {
    const CaseBytes legacy = CaseBytes().Name("abc").Fields(5, 2, SI_NINE);
    // A file that says its units voids the choice; one that does not leaves it waiting.
    struct Case {
        const char* what;
        CaseBytes file;
        bool unitsChanged;
        bool siUnits;
    };
    const Case cases[] = {
        {"trailer", CaseBytes(legacy).Trailer(UNITS_SI, 50, 0), false, true},
        {"legacy", legacy, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc->OnNewDocument());
        // No repaint follows, so US is merely chosen while SI stays in force. In both cases the
        // file is therefore read as SI: by its own trailer, or by the units in force and not by
        // those waiting.
        doc->ConfirmUnits(UNITS_US);
        ASSERT_TRUE(doc->OpenCase(c.file.bytes, "c.tqx").ok);
        EXPECT_EQ(doc->UnitsChanged(), c.unitsChanged);
        EXPECT_EQ(doc->UnitsChosen() == UNITS_SI, c.siUnits);
        EXPECT_EQ(doc->Units(), UNITS_SI);
    }
}

TEST_F(CaseFiles, AFailedSaveLeavesTheOldFileAndNoTemporary) {
    WriteBytes(dir / "plain", {'x'});
    fs::create_directory(dir / "folder.tqx");
    WriteBytes(dir / "old.tqx", {'O', 'L', 'D'});
    struct Case {
        const char* what;
        fs::path path;
        std::string words;
        rlim_t sizeLimit;  // RLIM_INFINITY, or what a write may reach
    };
    const Case cases[] = {
        {"missing folder", dir / "nowhere" / "a.tqx",
         "the folder '" + (dir / "nowhere").string() + "' does not exist", RLIM_INFINITY},
        {"folder is a file", dir / "plain" / "a.tqx",
         "'" + (dir / "plain").string() + "' is not a folder", RLIM_INFINITY},
        {"target is a folder", dir / "folder.tqx", "it is a folder", RLIM_INFINITY},
        {"write fails", dir / "old.tqx", "the file would be larger than this process may write",
         10},
    };
    const DocState before = StateOf(*doc);
    // Taken after the files above are in place; a later listing with one more name means a
    // temporary was left behind.
    const std::vector<std::string> files = Listing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        // Lowers the soft limit alone. A process without privileges may raise that again, but not
        // a hard limit once it is lowered.
        limit.rlim_cur = c.sizeLimit;
        // Must come before the limit is set: by default SIGXFSZ ends the process, and when it is
        // ignored the write fails with an error that the save can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
        const CaseFileStatus status = doc->SaveCase(c.path.string());
        // The limit holds for the whole process, so it is lifted before the checks, whose own
        // output may go to a file. The old signal handler returns last, when nothing can raise the
        // signal any more.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(status.ok);
        EXPECT_TRUE(Contains(status.message, "cannot save '" + c.path.string() + "': " + c.words))
            << status.message;
        EXPECT_EQ(Listing(), files);
        EXPECT_TRUE(StateOf(*doc) == before);
    }
    EXPECT_EQ(ReadBytes(dir / "old.tqx"), (std::vector<std::uint8_t>{'O', 'L', 'D'}));
    EXPECT_TRUE(fs::is_directory(dir / "folder.tqx"));
}

TEST_F(CaseFiles, ASaveIntoAReadOnlyFolderLeavesTheOldFile) {
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    WriteBytes(locked / "old.tqx", {'O', 'L', 'D'});
    // Read and search without write: names can be listed and files opened, but none can be added
    // or replaced. The old file itself stays writable, so the refusal comes from the folder.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string path = (locked / "old.tqx").string();
    const std::vector<std::string> files = Listing();

    if (geteuid() != 0) {
        const CaseFileStatus status = doc->SaveCase(path);
        EXPECT_FALSE(status.ok);
        EXPECT_TRUE(Contains(status.message, "permission denied")) << status.message;
    } else {
        // Permissions do not stop root: the save runs in a child process as the user nobody,
        // who owns the locked folder and may pass through the test's folder.
        constexpr uid_t kNobody = 65534;
        // The child can meet the owner's permissions set above only if it owns the folder.
        // Changing the owner needs root, which this branch has.
        ASSERT_EQ(chown(locked.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown((locked / "old.tqx").c_str(), kNobody, kNobody), 0);
        fs::permissions(dir, fs::perms::others_exec, fs::perm_options::add);
        // The child works on its own copy of the document, so what the save does to doc there is
        // not seen here; the outcome comes back as the exit code.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group goes first: once the user is no longer root, the process may not change
            // its group. Code 10 means that this step failed and no save was tried.
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
                _exit(10);
            }
            const CaseFileStatus status = doc->SaveCase(path);
            // _exit skips destructors and exit handlers, so the child neither removes the folder
            // that the parent still needs nor goes on to run the remaining tests.
            _exit(status.ok ? 11 : Contains(status.message, "permission denied") ? 0 : 12);
        }
        int wait = 0;
        ASSERT_EQ(waitpid(child, &wait, 0), child);
        ASSERT_TRUE(WIFEXITED(wait));
        // 11: the save succeeded; 12: it failed for another reason.
        EXPECT_EQ(WEXITSTATUS(wait), 0);
    }
    EXPECT_EQ(ReadBytes(locked / "old.tqx"), (std::vector<std::uint8_t>{'O', 'L', 'D'}));
    EXPECT_EQ(Listing(), files);
}

TEST_F(CaseFiles, ReplacingAFileKeepsItsPermissionsAndLinks) {
    const fs::path real = dir / "real.tqx";
    WriteBytes(real, {'O', 'L', 'D'});
    // Mode 0640 differs from the 0644 that a new file gets under the common umask 022 and from the
    // 0600 of mkstemp, so a replacement that did not take over the old mode would show.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, dir / "link.tqx");
    const std::vector<std::string> files = Listing();
    // Saves by the name of the link. The record has to land in the file behind it; replacing the
    // name itself would turn the link into a plain file and leave the old bytes in real.tqx.
    ASSERT_TRUE(doc->SaveCase((dir / "link.tqx").string()).ok);
    EXPECT_TRUE(fs::is_symlink(dir / "link.tqx"));
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const CaseFileParse parse = ParseCaseFile(ReadBytes(real));
    ASSERT_TRUE(parse.record) << parse.error;
    EXPECT_EQ(parse.record->name, doc->CaseName());
    EXPECT_EQ(Listing(), files);
}

TEST_F(CaseFiles, ANameThatIsNotUtf8IsNotSaved) {
    // 0xE9 is é in Windows-1252, but in UTF-8 it opens a sequence of three bytes, and here the
    // string ends after it.
    doc->ConfirmCaseName("caf\xE9");
    const std::string path = (dir / "bad.tqx").string();
    const CaseFileStatus status = doc->SaveCase(path);
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(Contains(status.message, "cannot save '" + path + "': the case name is not valid"))
        << status.message;
    EXPECT_FALSE(fs::exists(path));
    // The new case has no path, and a refused save must not give it one.
    EXPECT_TRUE(doc->GetPathName().empty());
    // Nor as bytes for a front end to write: the mark stays.
    EXPECT_FALSE(doc->SaveCaseBytes().ok());
    EXPECT_TRUE(doc->IsModified());
}

// The bytes that a page downloads are those of the file that File Save writes; only the
// modified mark changes, not the path.
TEST_F(CaseFiles, SavingAsBytesGivesTheFilesBytes) {
    SwitchUnits(false);
    TypeIntoSheet([](CaseInputs& in) { in.m_dLineLength = 70; });
    const DocState before = StateOf(*doc);
    const CaseFileBytes file = doc->SaveCaseBytes();
    ASSERT_TRUE(file.ok());
    DocState after = StateOf(*doc);
    EXPECT_FALSE(after.modified);
    after.modified = before.modified;
    EXPECT_EQ(after, before);
    const std::string path = (dir / "saved.tqx").string();
    ASSERT_TRUE(doc->SaveCase(path).ok);
    // Equal although they were saved one after the other: neither save computes or stamps the
    // time, so both write the same record, with the typed 70 in it.
    EXPECT_EQ(file.bytes, ReadBytes(path));
}

// The event class goes with the case: into its file, back with the open, away with File New.
TEST_F(CaseFiles, TheEventClassIsKeptWithTheCase) {
    EXPECT_EQ(doc->EventClassId(), "");
    // Has to come before a class is set: confirming the class already in force is no edit and must
    // not mark the case as modified.
    doc->ConfirmEventClass("");
    EXPECT_FALSE(doc->IsModified());
    doc->ConfirmEventClass("nw-speed");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->EventClassId(), "nw-speed");
    EXPECT_FALSE(doc->InputsChanged());  // nothing to compute
    const std::string path = (dir / "classed.tqx").string();
    ASSERT_TRUE(doc->SaveCase(path).ok);
    const std::unique_ptr<CTethraDoc> other = OtherDocument();
    ASSERT_TRUE(other->OpenCase(path).ok);
    EXPECT_EQ(other->EventClassId(), "nw-speed");
    // An older file has no class: opened, it takes away the class of the case before.
    const std::string old = Write("old.tqx", CaseBytes().Name("old").Fields(5, 2, SI_NINE));
    // Needs the class from the open before it; in a document without a class this check would pass
    // even if the open left the class alone.
    ASSERT_TRUE(other->OpenCase(old).ok);
    EXPECT_EQ(other->EventClassId(), "");
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(doc->EventClassId(), "");
}
