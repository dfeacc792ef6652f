/*
 * Pins the byte format of case files from both sides: records go through WriteCaseFile and are
 * compared with bytes built by hand in CaseBytes, and such bytes go through ParseCaseFile and are
 * compared with records. The bytes run in a fixed order: the name behind a length prefix, 80 bytes
 * of time stamp, number of lines and nine doubles, an optional 24-byte trailer and, after a
 * trailer, an optional extension of keyed entries. Refused input gives an error without a record
 * or bytes; input that is merely odd gives a warning beside the result.
 */
#include "document/case_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/case_bytes.h"

namespace {

// What a trailer holds, for building the expected records.
struct Trailer {
    // The file holds this as a number: the tests pair UNITS_SI with 0 and UNITS_US with 1 in the
    // trailer's bytes.
    UnitSystem units;
    double airspeed, windspeed;
};

// Builds the record that a file of these values should read back as. Without a trailer, units
// stays empty and both speeds keep the defaults of CaseInputs, as they must for a file that ends
// after the nine numbers.
CaseFileRecord RecordOf(std::string name, const std::vector<double>& nine,
                        std::optional<Trailer> trailer) {
    CaseFileRecord r;
    r.name = std::move(name);
    // Expected bytes that are compared with such a record have to repeat this time and the two
    // lines set below; tests that use other numbers in their bytes overwrite these fields
    // afterwards.
    r.time = 1766419200;
    r.inputs.m_nLines = 2;
    std::size_t next = 0;
    for (const InputInfo& input : CASE_INPUTS) {
        // Takes the inputs in table order, so `nine` must be in that order too and hold a number
        // for each input accepted here: the index is not checked. An input without a double member
        // is passed over, and the number of lines is set above instead.
        if (input.filePlace == FilePlace::Fields && input.value != nullptr) {
            r.inputs.*input.value = nine[next++];
        }
    }
    if (trailer) {
        r.units = trailer->units;
        r.inputs.m_dAirspeed = trailer->airspeed;
        r.inputs.m_dWindspeed = trailer->windspeed;
    }
    return r;
}

CaseFileParse Parse(const CaseBytes& file) {
    return ParseCaseFile(file.bytes);
}

// Serves two purposes: as a number that a file must not hold, and in the extension tests as the
// value in memory of an input that was not given.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(CaseFileLayout, AbcIsEightyFourBytesThenTheTrailer) {
    const CaseFileBytes file =
        WriteCaseFile(RecordOf("abc", US_NINE, Trailer{UNITS_US, 175.5, -6.25}));
    ASSERT_TRUE(file.ok()) << file.error;
    const CaseBytes expected =
        CaseBytes().Name("abc").Fields(1766419200, 2, US_NINE).Trailer(1, 175.5, -6.25);
    // 84 is 1 length byte, 3 letters, 4 bytes of time, 4 of the number of lines and 9 * 8 of
    // doubles. 24 is a tag of 4 bytes, 4 of the unit system and 2 * 8 of speeds.
    ASSERT_EQ(file.bytes.size(), 84u + 24u);
    EXPECT_EQ(file.bytes, expected.bytes);
    // Checked apart from the whole, so that the start of the layout is pinned by literal bytes and
    // does not rest on CaseBytes alone.
    EXPECT_EQ(std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.begin() + 4),
              (std::vector<std::uint8_t>{0x03, 'a', 'b', 'c'}));
    EXPECT_TRUE(file.warnings.empty());
}

TEST(CaseFileLayout, LengthPrefixes) {
    struct Case {
        std::size_t length;
        std::vector<std::uint8_t> prefix;
    };
    // The lengths sit on both sides of each change of form. 254 still fits one byte; from 255 on,
    // 0xFF announces a 16-bit length. 65534 would be 0xFFFE there, which is the mark of a UTF-16
    // name, so it already takes FF FF and a 32-bit length. 70000 is 0x00011170, stored as 70 11 01
    // 00.
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const CaseFileRecord record = RecordOf(std::string(c.length, 'x'), SI_NINE, std::nullopt);
        const CaseFileBytes file = WriteCaseFile(record);
        ASSERT_TRUE(file.ok());
        // The name takes one byte a character here, and the 80 bytes are the time stamp, the
        // number of lines and the nine doubles; there is no trailer.
        ASSERT_EQ(file.bytes.size(), c.prefix.size() + c.length + 80);
        EXPECT_EQ(std::vector<std::uint8_t>(file.bytes.begin(),
                                            file.bytes.begin() + std::ssize(c.prefix)),
                  c.prefix);
        // Reading back shows that the parser takes the same limits between the forms as the
        // writer.
        const CaseFileParse back = ParseCaseFile(file.bytes);
        ASSERT_TRUE(back.record) << back.error;
        EXPECT_EQ(*back.record, record);
    }
}

TEST(CaseFileLayout, NamesInWindows1252) {
    // The literal is UTF-8, in which the accented letters and the euro sign take several bytes; in
    // the file each must become a single byte.
    const CaseFileBytes file = WriteCaseFile(RecordOf("Crème brûlée €", SI_NINE, std::nullopt));
    ASSERT_TRUE(file.ok());
    EXPECT_TRUE(file.warnings.empty());
    // The literal is split after \xE9 because a hex escape takes in as many hex digits as follow,
    // and the next letter, e, is one.
    EXPECT_EQ(file.bytes, CaseBytes()
                              .Name("Cr\xE8me br\xFBl\xE9"
                                    "e \x80")
                              .Fields(1766419200, 2, SI_NINE)
                              .bytes);
    const CaseFileParse back = ParseCaseFile(file.bytes);
    ASSERT_TRUE(back.record);
    EXPECT_EQ(back.record->name, "Crème brûlée €");
}

TEST(CaseFileLayout, NamesBeyondWindows1252AreSavedAsUtf16WithAWarning) {
    struct Case {
        std::string name;
        std::vector<std::uint8_t> prefix;  // after the mark FF FE FF
        std::size_t units;
        const char* lacking;  // as the warning lists them
    };
    // The units are UTF-16 code units, not characters: the first name has 8 characters, but its
    // last lies above U+FFFF and takes two units, which makes 9. In the second, 301 is 0x012D,
    // stored as 2D 01 behind the 0xFF of a 16-bit length. The third has seven different letters,
    // of which the warning names five and then an ellipsis.
    const Case cases[] = {
        {"Łódź → 🛩", {0x09}, 9, "Ł, ź, →, 🛩"},
        {std::string(300, 'x') + "→", {0xFF, 0x2D, 0x01}, 301, "→"},
        {"αβγδεζηα", {0x08}, 8, "α, β, γ, δ, ε, …"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        const CaseFileBytes file = WriteCaseFile(RecordOf(c.name, SI_NINE, std::nullopt));
        ASSERT_TRUE(file.ok());
        // The "ó" and "d" of the first name exist in Windows-1252, so they are missing from the
        // list, yet the name is saved as UTF-16 as a whole.
        ASSERT_EQ(file.warnings.size(), 1u);
        EXPECT_EQ(file.warnings[0],
                  std::string("the case name holds characters that the Windows-1252 code page "
                              "lacks (") +
                      c.lacking +
                      "); it is saved whole as Unicode (UTF-16) text, so that none is lost");
        // U16 puts the low byte first, so these calls give FF FE FF, the bytes that tell a UTF-16
        // name from a one-byte one.
        CaseBytes mark = CaseBytes().U8(0xFF).U16(0xFFFE);
        for (std::uint8_t b : c.prefix) {
            mark.U8(b);
        }
        const std::vector<std::uint8_t>& head = mark.bytes;
        // The length in the prefix counts code units of two bytes, hence the factor 2; the 80
        // bytes after the name are the same as behind a one-byte name.
        ASSERT_EQ(file.bytes.size(), head.size() + 2 * c.units + 80);
        EXPECT_EQ(
            std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.begin() + std::ssize(head)),
            head);
        const CaseFileParse back = ParseCaseFile(file.bytes);
        ASSERT_TRUE(back.record);
        EXPECT_EQ(back.record->name, c.name);
        // The warning belongs to saving: the file holds the whole name, so opening it again leaves
        // nothing to report.
        EXPECT_TRUE(back.warnings.empty());
    }
    // "Ł" is U+0141, then "ó" U+00F3, little-endian.
    const CaseFileBytes file = WriteCaseFile(RecordOf("Łó", SI_NINE, std::nullopt));
    EXPECT_EQ(std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.begin() + 8),
              (std::vector<std::uint8_t>{0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x01, 0xF3, 0x00}));
}

TEST(CaseFileLayout, ReadsTheUtf16FormOfTheClassLibrary) {
    struct Case {
        const char* what;
        CaseBytes name;
        std::string expected;
        bool warned;
    };
    // The 16-bit and 32-bit lengths hold 1 and 2, which one byte could hold as well: the parser
    // must take a longer form than needed. D83D and DEE9 are a surrogate pair and join into one
    // character, while DC00 has no partner and becomes U+FFFD, with a warning because the text has
    // changed.
    const Case cases[] = {
        {"one-byte length", CaseBytes().U8(0xFF).U16(0xFFFE).U8(2).U16(0x41).U16(0x20AC), "A€",
         false},
        {"16-bit length", CaseBytes().U8(0xFF).U16(0xFFFE).U8(0xFF).U16(1).U16(0x65E5), "日",
         false},
        {"32-bit length",
         CaseBytes().U8(0xFF).U16(0xFFFE).U8(0xFF).U16(0xFFFF).U32(2).U16(0xD83D).U16(0xDEE9),
         "🛩", false},
        {"empty", CaseBytes().U8(0xFF).U16(0xFFFE).U8(0), "", false},
        {"lone surrogate", CaseBytes().U8(0xFF).U16(0xFFFE).U8(1).U16(0xDC00), "\uFFFD", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, since the fields are appended to it and the table is const.
        CaseBytes file = c.name;
        file.Fields(7, 3, SI_NINE);
        const CaseFileParse parse = Parse(file);
        ASSERT_TRUE(parse.record) << parse.error;
        EXPECT_EQ(parse.record->name, c.expected);
        EXPECT_EQ(parse.record->inputs.m_nLines, 3);
        // The last of the nine numbers comes out right only if the parser has stepped over exactly
        // the bytes of the name.
        EXPECT_EQ(parse.record->inputs.m_dRelHumidity, SI_NINE[8]);
        EXPECT_EQ(parse.warnings.size(), c.warned ? 1u : 0u);
    }
    // Inside the UTF-16 prefix 0xFFFE is a length, as the class library reads it.
    CaseBytes longName = CaseBytes().U8(0xFF).U16(0xFFFE).U8(0xFF).U16(0xFFFE);
    for (int i = 0; i < 0xFFFE; ++i) {
        longName.U16(u'y');
    }
    const CaseFileParse parse = Parse(longName.Fields(7, 3, SI_NINE));
    ASSERT_TRUE(parse.record) << parse.error;
    EXPECT_EQ(parse.record->name, std::string(0xFFFE, 'y'));
}

// Bytes after the case are not read, and counted in a warning.
TEST(CaseFileLayout, FilesOfTheOlderProgramHaveNoTrailerAndExtraBytesDoNoHarm) {
    struct Case {
        const char* what;
        CaseBytes file;
        bool trailer;
        const char* warning;  // nullptr: none
    };
    // A tag counts only whole and in its place. "TQX" is too short to be one, "TQX2" opens an
    // extension only after a trailer, and a second "TQX1" behind the trailer is not read again.
    // The raw text with a zero byte is given its length, 6, as it would otherwise end at that
    // byte.
    const Case cases[] = {
        {"twelve fields", CaseBytes().Name("old").Fields(5, 1, US_NINE), false, nullptr},
        {"bytes after them", CaseBytes().Name("old").Fields(5, 1, US_NINE).Raw({"junk\0\xFF", 6}),
         false, "the file holds 6 bytes after the case that this program does not read"},
        {"almost a tag", CaseBytes().Name("old").Fields(5, 1, US_NINE).Raw("TQX"), false,
         "the file holds 3 bytes after the case"},
        {"another tag", CaseBytes().Name("old").Fields(5, 1, US_NINE).Raw("TQX2abc"), false,
         "the file holds 7 bytes"},
        {"one byte", CaseBytes().Name("old").Fields(5, 1, US_NINE).U8(0), false,
         "the file holds 1 byte after the case"},
        {"trailer", CaseBytes().Name("old").Fields(5, 1, US_NINE).Trailer(0, 40, 2), true, nullptr},
        {"bytes after the trailer",
         CaseBytes().Name("old").Fields(5, 1, US_NINE).Trailer(0, 40, 2).Raw("TQX1"), true,
         "the file holds 4 bytes after the case that this program does not read: the case is "
         "read without them, and if it is not a case file its figures mean nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CaseFileParse parse = Parse(c.file);
        ASSERT_TRUE(parse.record) << parse.error;
        // The expected record is the same whether or not bytes follow the case, so they must not
        // leak into its values.
        CaseFileRecord expected = RecordOf(
            "old", US_NINE, c.trailer ? std::optional(Trailer{UNITS_SI, 40, 2}) : std::nullopt);
        expected.time = 5;
        expected.inputs.m_nLines = 1;
        EXPECT_EQ(*parse.record, expected);
        if (c.warning == nullptr) {
            EXPECT_TRUE(parse.warnings.empty());
        } else {
            ASSERT_EQ(parse.warnings.size(), 1u);
            // rfind from position 0 can match only at the start, so this tests the beginning of
            // the warning and lets the table give just the part that matters.
            EXPECT_EQ(parse.warnings[0].rfind(c.warning, 0), 0u) << parse.warnings[0];
        }
    }
}

// The model clamps what it cannot compute with, as it does for typed values; only the number
// of lines says whether the bytes are a case at all (below).
TEST(CaseFileLayout, ValuesAreNotRangeTested) {
    // In the order of the file: a negative line length, a diameter below the normal range of a
    // double, and so on to a humidity of 250. All are finite, which is the one thing asked of
    // them.
    const std::vector<double> odd = {-1.0, 1e-320, 1e308, 1e300, -1e308, 0.0, -500.0, 0.0, 250.0};
    // The time is the largest that 32 bits hold, and is expected back unsigned, not as -1. The
    // name is empty, so the file starts with a single zero byte.
    const CaseBytes file = CaseBytes().Name("").Fields(0xFFFFFFFF, 5, odd);
    const CaseFileParse parse = Parse(file);
    ASSERT_TRUE(parse.record) << parse.error;
    EXPECT_EQ(parse.record->time, 0xFFFFFFFFu);
    EXPECT_EQ(parse.record->inputs.m_nLines, 5);
    EXPECT_EQ(parse.record->inputs.m_dLineDiameter, 1e-320);
    EXPECT_EQ(parse.record->inputs.m_dHandleRadius, 1e308);
    // Writing the record gives the same bytes, so neither side may round or clamp a number on its
    // way; a clamped one would show here.
    const CaseFileBytes again = WriteCaseFile(*parse.record);
    EXPECT_EQ(again.bytes, file.bytes);
}

// Each of the eleven numbers that a file can hold: no writer stores one that is not finite.
// No version of the program saves a count of lines outside 1 to 5: random bytes read as a case
// would otherwise open with -485473634 lines and a line length of -9.5e235 m.
TEST(CaseFileLayout, NumberOfLinesOutsideOneToFiveIsDamaged) {
    struct Case {
        std::int32_t lines;
        bool trailer;
        bool accepted;
    };
    // The refused numbers include the neighbours of the range, 0 and 6, and both ends of a 32-bit
    // int. The smallest int is written as a difference because 2147483648 alone does not fit an
    // int. A trailer after the number must not make it acceptable.
    const Case cases[] = {
        {1, false, true},          {5, true, true},
        {0, false, false},         {6, true, false},
        {-1, false, false},        {-485473634, false, false},
        {2147483647, true, false}, {-2147483647 - 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        CaseBytes file = CaseBytes().Name("abc").Fields(5, c.lines, SI_NINE);
        if (c.trailer) {
            file.Trailer(0, 50, 0);
        }
        const CaseFileParse parse = Parse(file);
        ASSERT_EQ(parse.record.has_value(), c.accepted) << parse.error;
        // Built with a trailer in each case, unlike the bytes above: what the writer accepts must
        // depend on the number of lines and not on the trailer.
        CaseFileRecord record = RecordOf("abc", SI_NINE, Trailer{UNITS_SI, 50, 0});
        record.inputs.m_nLines = c.lines;
        const CaseFileBytes written = WriteCaseFile(record);
        // The writer has to refuse what the parser refuses, or a case could be saved that cannot
        // be opened again.
        EXPECT_EQ(written.ok(), c.accepted);
        if (c.accepted) {
            // An accepted case has no error whose words could be compared.
            continue;
        }
        // Both sides share this first half of the sentence and differ only in its end, as the
        // parser speaks of the file and the writer of the case.
        const std::string words = "the number of lines is " + std::to_string(c.lines) +
                                  ", outside the 1 to 5 that a case can have";
        EXPECT_EQ(parse.error, words + "; the file is damaged or is not a case file");
        // A refused file gives its error alone, without notes about the bytes.
        EXPECT_TRUE(parse.warnings.empty());
        EXPECT_EQ(written.error, words + ", which a case file cannot hold");
    }
    // Bytes that pass keep their note about what follows the case.
    const CaseFileParse passing = Parse(CaseBytes().Name("abc").Fields(5, 3, SI_NINE).Raw("xy"));
    ASSERT_TRUE(passing.record) << passing.error;
    ASSERT_EQ(passing.warnings.size(), 1u);
    EXPECT_EQ(passing.warnings[0].rfind("the file holds 2 bytes after the case", 0), 0u);
}

TEST(CaseFileLayout, ValuesThatAreNotFiniteAreRefused) {
    struct Case {
        std::size_t field;  // among the nine of every file; 9 and 10: the trailer's speeds
        double value;
        const char* words;
    };
    // The field numbers follow the order of the nine, so each row also checks that an error names
    // the right input. The sign of a NaN is not reported: -kNaN reads as NaN, while -kInf reads as
    // minus infinity.
    const Case cases[] = {
        {0, kNaN, "the line length is not a finite number but NaN"},
        {1, kInf, "the line diameter is not a finite number but infinity"},
        {2, -kInf, "the handle radius is not a finite number but minus infinity"},
        {3, kNaN, "the handle angle is not a finite number but NaN"},
        {4, kInf, "the line cover length is not a finite number but infinity"},
        {5, kNaN, "the weight is not a finite number but NaN"},
        {6, kInf, "the temperature is not a finite number but infinity"},
        {7, -kNaN, "the pressure is not a finite number but NaN"},
        {8, kInf, "the relative humidity is not a finite number but infinity"},
        {9, kNaN, "the airspeed of the trailer is not a finite number but NaN"},
        {10, -kInf, "the windspeed of the trailer is not a finite number but minus infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        // A fresh copy for each case, so that just one number in the file is not finite and the
        // error can come from no other.
        std::vector<double> nine = SI_NINE;
        double airspeed = 50.0;
        // The assignment that follows picks its target with a conditional expression. All its
        // branches are double variables, so it yields the variable itself and the value lands in
        // the list or in one of these two speeds.
        double windspeed = 2.0;
        (c.field < 9 ? nine[c.field] : c.field == 9 ? airspeed : windspeed) = c.value;
        const CaseFileParse parse =
            Parse(CaseBytes().Name("abc").Fields(5, 2, nine).Trailer(0, airspeed, windspeed));
        EXPECT_FALSE(parse.record);
        EXPECT_EQ(parse.error,
                  std::string(c.words) + "; the file is damaged or is not a case file");
        // Nor is one written.
        const CaseFileBytes file =
            WriteCaseFile(RecordOf("abc", nine, Trailer{UNITS_SI, airspeed, windspeed}));
        // No bytes come with the error, so a caller has no half-written case that it could save.
        EXPECT_TRUE(file.bytes.empty());
        EXPECT_EQ(file.error, std::string(c.words) + ", which a case file cannot hold");
    }
}

TEST(CaseFileLayout, MalformedFilesAreRefusedWithWhatIsWrong) {
    // 84 bytes, the base of the offsets below: the name ends at 4, the time at 8, the number of
    // lines at 12, and the nine doubles follow.
    const CaseBytes legacy = CaseBytes().Name("abc").Fields(5, 2, SI_NINE);
    struct Case {
        const char* what;
        CaseBytes file;
        const char* words;
    };
    // Cut(n) leaves the first n bytes, and the error names the field in which they end. Cut(12)
    // leaves no byte of the line length, which still counts as inside it. 4 + 8 + 24 + 7 = 43
    // passes the name, two integers and three doubles and ends one byte short of the fourth, the
    // handle angle. In the name of 200 characters, 83 bytes follow: three letters and the 80 of
    // the fields.
    const Case cases[] = {
        {"empty", CaseBytes(), "the file is empty"},
        {"name cut short", CaseBytes().U8(3).Raw("a"),
         "the case name is said to hold 3 characters, but only 1 byte follows"},
        {"name runs past the end", CaseBytes().U8(200).Raw("abc").Fields(1, 2, SI_NINE),
         "said to hold 200 characters, but only 83 bytes follow"},
        {"16-bit length cut", CaseBytes().U8(0xFF).U8(0x10),
         "the file ends after 2 bytes, inside the length of the case name"},
        {"32-bit length cut", CaseBytes().U8(0xFF).U16(0xFFFF).U16(0),
         "inside the length of the case name"},
        {"huge length", CaseBytes().U8(0xFF).U16(0xFFFF).U32(0xFFFFFFFF).Fields(1, 2, SI_NINE),
         "said to hold 4294967295 characters"},
        {"UTF-16 mark alone", CaseBytes().U8(0xFF).U16(0xFFFE),
         "inside the length of the case name"},
        {"UTF-16 name cut", CaseBytes().U8(0xFF).U16(0xFFFE).U8(5).Raw("abc"),
         "5 UTF-16 characters (10 bytes), but only 3 bytes follow"},
        {"no time stamp", CaseBytes().Name("abc"),
         "the file ends after 4 bytes, inside the time stamp"},
        {"lines cut", CaseBytes(legacy).Cut(10), "inside the number of lines"},
        {"line length cut", CaseBytes(legacy).Cut(12), "inside the line length"},
        {"handle angle cut", CaseBytes(legacy).Cut(4 + 8 + 24 + 7), "inside the handle angle"},
        {"humidity cut", CaseBytes(legacy).Cut(83),
         "ends after 83 bytes, inside the relative humidity"},
        {"tag alone", CaseBytes(legacy).Raw("TQX1"), "inside the unit system of the trailer"},
        {"trailer cut", CaseBytes(legacy).Trailer(1, 50, 0).Cut(84 + 23),
         "inside the windspeed of the trailer"},
        {"units 2", CaseBytes(legacy).Trailer(2, 50, 0), "unit system is 2, neither 0 (SI) nor 1"},
        {"units -1", CaseBytes(legacy).Trailer(-1, 50, 0), "unit system is -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CaseFileParse parse = Parse(c.file);
        EXPECT_FALSE(parse.record);
        EXPECT_NE(parse.error.find(c.words), std::string::npos) << parse.error;
        // The empty file is left out here, as its own sentence is matched above and the phrase
        // about damage is asked only of files that hold something.
        if (!c.file.bytes.empty()) {
            EXPECT_NE(parse.error.find("damaged or is not a case file"), std::string::npos);
        }
    }
}

TEST(CaseFileLayout, NamesThatAreNotUtf8AreNotSaved) {
    // 0xE9 is "é" in Windows-1252 but opens a sequence of several bytes in UTF-8, which is cut
    // short here. The error counts bytes from 1, so the one after "caf" is byte 4.
    const CaseFileBytes file = WriteCaseFile(RecordOf("caf\xE9", SI_NINE, std::nullopt));
    EXPECT_FALSE(file.ok());
    EXPECT_TRUE(file.bytes.empty());
    EXPECT_NE(file.error.find("the case name is not valid UTF-8 text: byte 4 (0xE9)"),
              std::string::npos)
        << file.error;
}

// The fields that came after the trailer, in its extension.
namespace {

// A record whose four later inputs all differ from those of a new case, so that saving it needs
// all four entries. The laps and their time are set together, since either one alone is refused.
CaseFileRecord FieldCase() {
    CaseFileRecord r = RecordOf("field", SI_NINE, Trailer{UNITS_SI, 52.5, 1.5});
    r.inputs.m_dLineStrength = 250.0;
    r.inputs.m_dElevation = 30.0;
    r.inputs.m_dTimedLaps = 10.0;
    r.inputs.m_dTimedTime = 19.11;
    return r;
}

// The bytes of the same name, numbers and trailer as in FieldCase, without the extension; the
// tests append their own. The two functions have to be changed together.
CaseBytes FieldCaseUpToTrailer() {
    return CaseBytes().Name("field").Fields(1766419200, 2, SI_NINE).Trailer(0, 52.5, 1.5);
}

// A record of the field case's name and fields, written as the trailer and then `extension`,
// and read back as it was.
void ExpectWrittenWithExtension(const CaseFileRecord& record, const CaseBytes& extension) {
    // The record must match FieldCaseUpToTrailer in name, time, lines, nine numbers and trailer,
    // since only the extension is up to the caller.
    const CaseFileBytes file = WriteCaseFile(record);
    ASSERT_TRUE(file.ok()) << file.error;
    CaseBytes expected = FieldCaseUpToTrailer();
    expected.bytes.insert(expected.bytes.end(), extension.bytes.begin(), extension.bytes.end());
    EXPECT_EQ(file.bytes, expected.bytes);
    const CaseFileParse back = ParseCaseFile(file.bytes);
    ASSERT_TRUE(back.record) << back.error;
    // Inputs that were not given are NaN on both sides, so this comparison holds only if the
    // record's equality counts two NaN as equal, which plain doubles do not.
    EXPECT_EQ(*back.record, record);
    EXPECT_TRUE(back.warnings.empty());
}

}  // namespace

TEST(CaseFileExtension, ACaseAsNewWritesNoneAndAFieldCaseOnlyWhatDiffers) {
    struct Case {
        const char* what;
        double strength, elevation, laps, time;
        CaseBytes extension;  // after the trailer
    };
    // What a new case has is left out: NaN for the strength, laps and time, but 0 for the
    // elevation. With nothing left to say, the whole extension is missing, tag included. The
    // number given to Extension is the count of entries, which stand in the order shown in the
    // last row.
    const Case cases[] = {
        {"as a new case", kNaN, 0.0, kNaN, kNaN, CaseBytes()},
        {"elevation", kNaN, 45.0, kNaN, kNaN, CaseBytes().Extension(1).Entry("elevation", 45.0)},
        {"strength", 120.5, 0.0, kNaN, kNaN, CaseBytes().Extension(1).Entry("lineStrength", 120.5)},
        {"all", 250.0, 30.0, 10.0, 19.11,
         CaseBytes()
             .Extension(4)
             .Entry("lineStrength", 250.0)
             .Entry("elevation", 30.0)
             .Entry("timedLaps", 10.0)
             .Entry("timedTime", 19.11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CaseFileRecord record = RecordOf("field", SI_NINE, Trailer{UNITS_SI, 52.5, 1.5});
        record.inputs.m_dLineStrength = c.strength;
        record.inputs.m_dElevation = c.elevation;
        record.inputs.m_dTimedLaps = c.laps;
        record.inputs.m_dTimedTime = c.time;
        ExpectWrittenWithExtension(record, c.extension);
    }
}

TEST(CaseFileExtension, OlderFilesReadAsBeforeWithTheLaterFieldsAsANewCaseHasThem) {
    // One file with a trailer and one without. Both lack the extension, so the four later inputs
    // must come from the defaults of a new case.
    for (const CaseBytes& file :
         {CaseBytes().Name("old").Fields(5, 1, US_NINE),
          CaseBytes().Name("old").Fields(5, 1, US_NINE).Trailer(1, 175.5, -6.25)}) {
        const CaseFileParse parse = Parse(file);
        ASSERT_TRUE(parse.record) << parse.error;
        EXPECT_TRUE(parse.warnings.empty());
        const CaseInputs& in = parse.record->inputs;
        // Tested with isnan because a NaN is unequal to itself, so EXPECT_EQ would fail on it.
        EXPECT_TRUE(std::isnan(in.m_dLineStrength));
        EXPECT_EQ(in.m_dElevation, 0.0);
        EXPECT_TRUE(std::isnan(in.m_dTimedLaps));
        EXPECT_TRUE(std::isnan(in.m_dTimedTime));
        // Written again, byte for byte.
        EXPECT_EQ(WriteCaseFile(*parse.record).bytes, file.bytes);
    }
}

TEST(CaseFileExtension, UnknownFieldsOfALaterVersionAreSkippedWithAWarning) {
    // Unknown keys before, between and after the known ones: a text, an empty value, a number
    // and a key that is no text.
    CaseBytes whole = FieldCaseUpToTrailer()
                          .Extension(8)
                          .Entry("eventKind", "speed")
                          .Entry("lineStrength", 250.0)
                          .U8(7)
                          .Raw("nothing")
                          .U32(0)
                          .Entry("elevation", 30.0)
                          .Entry("futureNumber", 1e300)
                          .Entry("timedLaps", 10.0)
                          .U8(2)
                          .Raw("\x01\xFF")
                          .U32(3)
                          .Raw("abc")
                          .Entry("timedTime", 19.11);
    const CaseFileParse read = Parse(whole);
    ASSERT_TRUE(read.record) << read.error;
    // The known entries stand between the unknown ones, so a wrong step over any of the first
    // three would spoil a later value or the whole parse.
    EXPECT_EQ(*read.record, FieldCase());
    ASSERT_EQ(read.warnings.size(), 1u);
    // The two bytes of the last key, 0x01 and 0xFF, cannot be shown and appear as two question
    // marks. One of them is escaped in the literal because two question marks and a closing
    // bracket would form a trigraph.
    EXPECT_EQ(read.warnings[0],
              "the file holds 4 fields of a later version that this one does not know "
              "(eventKind, nothing, futureNumber, ?\?): the case is read without them, and "
              "saving it leaves them out");
}

TEST(CaseFileExtension, DamagedExtensionsAreRefusedWithWhatIsWrong) {
    // The length of the part in front of the extension, by which the loop checks that each case
    // really adds bytes.
    const std::size_t end = FieldCaseUpToTrailer().bytes.size();
    struct Case {
        const char* what;
        CaseBytes extension;
        const char* words;
    };
    // Unknown keys are skipped but their lengths are still checked, as the huge value shows. A
    // known number must be exactly 8 bytes, finite and given once. In "length cut" only two of the
    // four length bytes are there; in "value cut" 8 bytes are announced and 4 follow. Further
    // rules tie values together: laps and time come as a pair, laps are whole, and laps, time and
    // strength are above 0.
    const Case cases[] = {
        {"tag alone", CaseBytes().Raw("TQX2"), "inside the count of the extension"},
        {"count beyond the entries", CaseBytes().Extension(2).Entry("elevation", 30.0),
         "inside the key of entry 2 of the extension"},
        {"key cut", CaseBytes().Extension(1).U8(9).Raw("elev"),
         "inside the key of entry 1 of the extension"},
        {"length cut", CaseBytes().Extension(1).U8(9).Raw("elevation").U16(8),
         "inside the length of entry 1 of the extension"},
        {"value cut", CaseBytes().Extension(1).U8(9).Raw("elevation").U32(8).U32(0),
         "inside the value of entry 1 of the extension (elevation)"},
        {"a huge unknown value",
         CaseBytes().Extension(1).U8(3).Raw("big").U32(0xFFFFFFFF).Raw("abc"),
         "inside the value of entry 1 of the extension (big)"},
        {"a number of 4 bytes", CaseBytes().Extension(1).U8(9).Raw("elevation").U32(4).U32(0),
         "elevation in the extension is 4 bytes long, not the 8 of a number"},
        {"a text for a number", CaseBytes().Extension(1).Entry("lineStrength", "250"),
         "lineStrength in the extension is 3 bytes long"},
        {"NaN", CaseBytes().Extension(1).Entry("lineStrength", kNaN),
         "lineStrength in the extension is not a finite number"},
        {"infinity", CaseBytes().Extension(1).Entry("elevation", kInf),
         "elevation in the extension is not a finite number"},
        {"twice", CaseBytes().Extension(2).Entry("elevation", 30.0).Entry("elevation", 40.0),
         "the extension holds elevation twice"},
        {"no strength", CaseBytes().Extension(1).Entry("lineStrength", 0.0),
         "the line strength of the extension is 0, but a rated strength is more than 0"},
        {"negative strength", CaseBytes().Extension(1).Entry("lineStrength", -250.0),
         "the line strength of the extension is -250"},
        {"laps alone", CaseBytes().Extension(1).Entry("timedLaps", 10.0),
         "the number of timed laps of the extension comes without the time of the timed laps "
         "of the extension"},
        {"time alone", CaseBytes().Extension(1).Entry("timedTime", 19.11),
         "the time of the timed laps of the extension comes without the number of timed laps"},
        {"half a lap", CaseBytes().Extension(2).Entry("timedLaps", 2.5).Entry("timedTime", 19.11),
         "the number of timed laps of the extension is 2.5, not a whole number of laps"},
        {"no laps", CaseBytes().Extension(2).Entry("timedLaps", 0.0).Entry("timedTime", 19.11),
         "the number of timed laps of the extension is 0"},
        {"no time", CaseBytes().Extension(2).Entry("timedLaps", 10.0).Entry("timedTime", 0.0),
         "the time of the timed laps of the extension is 0 s, but a time is more than 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CaseBytes file = FieldCaseUpToTrailer();
        file.bytes.insert(file.bytes.end(), c.extension.bytes.begin(), c.extension.bytes.end());
        const CaseFileParse parse = Parse(file);
        EXPECT_FALSE(parse.record);
        EXPECT_NE(parse.error.find(c.words), std::string::npos) << parse.error;
        EXPECT_NE(parse.error.find("damaged or is not a case file"), std::string::npos);
        EXPECT_GT(file.bytes.size(), end);
    }
}

TEST(CaseFileExtension, ValuesThatNoVersionWritesAreNotWritten) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing: kInf and kNaN are
        // constants of the namespace and can be used without a capture.
        void (*change)(CaseInputs&);
        const char* words;
    };
    const Case cases[] = {
        {"strength 0", [](CaseInputs& in) { in.m_dLineStrength = 0.0; },
         "the line strength of the extension is 0, but a rated strength is more than 0, which a "
         "case file cannot hold"},
        {"infinite elevation", [](CaseInputs& in) { in.m_dElevation = kInf; },
         "the elevation of the extension is not a finite number but infinity, which a case file "
         "cannot hold"},
        {"laps alone", [](CaseInputs& in) { in.m_dTimedTime = kNaN; },
         "the number of timed laps of the extension comes without the time of the timed laps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a record that can be saved, so that the single change is what makes the
        // writer refuse.
        CaseFileRecord record = FieldCase();
        c.change(record.inputs);
        const CaseFileBytes file = WriteCaseFile(record);
        EXPECT_FALSE(file.ok());
        EXPECT_TRUE(file.bytes.empty());
        EXPECT_EQ(file.error.rfind(c.words, 0), 0u) << file.error;
    }
    // The extension stands after the trailer, whose unit system its values are in.
    CaseFileRecord noTrailer = FieldCase();
    // The four inputs are still set, so an extension is needed but has no trailer to follow.
    // Refusing is better than saving the case without them.
    noTrailer.units.reset();
    EXPECT_FALSE(WriteCaseFile(noTrailer).ok());
}

// The event class is kept as its id, a text of the extension, after the inputs; a club's id
// that no table here knows is kept too.
TEST(CaseFileExtension, TheEventClassIsKeptAsItsId) {
    struct Case {
        const char* what;
        bool fieldCase;
        const char* id;
        CaseBytes extension;
    };
    // The id is stored as text without an end mark, its length standing in the entry. The class is
    // the last entry even when the four inputs are there, and it counts like them: 5 in the last
    // row.
    const Case cases[] = {
        {"a class alone", false, "f2d", CaseBytes().Extension(1).Entry("eventClass", "f2d")},
        {"a club's class", false, "club-racing-2026",
         CaseBytes().Extension(1).Entry("eventClass", "club-racing-2026")},
        {"after the inputs", true, "nw-speed",
         CaseBytes()
             .Extension(5)
             .Entry("lineStrength", 250.0)
             .Entry("elevation", 30.0)
             .Entry("timedLaps", 10.0)
             .Entry("timedTime", 19.11)
             .Entry("eventClass", "nw-speed")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the rows with a class alone the four inputs stay as in a new case, so the extension
        // holds this one entry.
        CaseFileRecord record =
            c.fieldCase ? FieldCase() : RecordOf("field", SI_NINE, Trailer{UNITS_SI, 52.5, 1.5});
        record.eventClass = c.id;
        ExpectWrittenWithExtension(record, c.extension);
    }
    // Older files have none.
    const CaseFileParse old = Parse(CaseBytes().Name("old").Fields(5, 1, US_NINE));
    ASSERT_TRUE(old.record) << old.error;
    // An empty text stands for no class, and so no entry is written for it.
    EXPECT_EQ(old.record->eventClass, "");
}

TEST(CaseFileExtension, AnEventClassThatIsNoIdIsRefused) {
    struct Case {
        const char* what;
        const char* text;
        const char* words;
    };
    // "none" is made of small letters like a real id but is refused all the same. The text that is
    // not UTF-8 has an error of its own, which names the key and not the class.
    const Case cases[] = {
        {"capitals", "F2D", "the event class of the extension is not the id of a class"},
        {"a blank", "f2d proto", "the event class of the extension is not the id of a class"},
        {"none", "none", "the event class of the extension is not the id of a class"},
        {"not UTF-8", "f2\xff", "eventClass in the extension is not valid UTF-8 text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = c.text;
        const CaseFileParse parse =
            Parse(FieldCaseUpToTrailer().Extension(1).Entry("eventClass", text));
        EXPECT_FALSE(parse.record);
        EXPECT_NE(parse.error.find(c.words), std::string::npos) << parse.error;
        CaseFileRecord record = RecordOf("field", SI_NINE, Trailer{UNITS_SI, 52.5, 1.5});
        record.eventClass = text;
        // The same texts are refused on saving, so that a saved class can be read back.
        EXPECT_FALSE(WriteCaseFile(record).ok());
    }
}

TEST(CaseFileExtension, BytesAfterTheExtensionAreCounted) {
    // The count of 1 ends the extension after the elevation. A tag-like text behind it is not read
    // as another entry or part; its 4 bytes are only reported.
    const CaseFileParse parse =
        Parse(FieldCaseUpToTrailer().Extension(1).Entry("elevation", 30.0).Raw("TQX3"));
    ASSERT_TRUE(parse.record) << parse.error;
    EXPECT_EQ(parse.record->inputs.m_dElevation, 30.0);
    ASSERT_EQ(parse.warnings.size(), 1u);
    EXPECT_EQ(parse.warnings[0].rfind("the file holds 4 bytes after the case", 0), 0u);
}

TEST(CaseFileExtension, EveryInputOfTheExtensionHasItsField) {
    // Goes from the inputs to the table of the extension, so a new input placed there without an
    // entry fails here. An entry that belongs to no input is not noticed.
    for (const InputInfo& input : CASE_INPUTS) {
        SCOPED_TRACE(input.key);
        const auto field =
            std::find_if(std::begin(CASE_FILE_EXTENSION), std::end(CASE_FILE_EXTENSION),
                         [&](const ExtensionField& f) {
                             // The test for null comes first because both tables can hold null
                             // member pointers, and two of those compare equal: an input without a
                             // double member would be matched with an entry that holds no number.
                             return f.number != nullptr && f.number == input.value;
                         });
        // Both directions at once: an input of the extension must have an entry, and an input kept
        // elsewhere must have none, or it would be stored twice.
        EXPECT_EQ(field != std::end(CASE_FILE_EXTENSION), input.filePlace == FilePlace::Extension);
        if (field != std::end(CASE_FILE_EXTENSION)) {
            EXPECT_EQ(field->key, input.key);
        }
    }
}
