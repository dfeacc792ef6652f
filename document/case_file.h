// The case file (".tqx"): the case name, the time of the last computation, the number of
// lines and nine inputs, little-endian with no header, then a trailer that says in which unit
// system the inputs are and holds the airspeed and windspeed, then an extension with the
// fields that came later, each under its key. Files of the older program end before the
// trailer; their inputs are in whatever unit system is in force when they are read. A case
// whose later fields are all as a new case has them is written without the extension, as
// before it existed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/units.h"
#include "document/case_inputs.h"

// Larger files are refused before they are read.
constexpr std::size_t CASE_FILE_MAX_BYTES = 16 * 1024 * 1024;
// Marks the trailer; readers that know only the twelve fields ignore it with the bytes after.
constexpr std::string_view CASE_FILE_TRAILER_TAG = "TQX1";
// Marks the extension after the trailer: a 32-bit count of entries, then for each a key (its
// length in one byte, then ASCII), the value's length in 32 bits and the value (a double,
// 8 bytes; a text, UTF-8). Readers that stop after the trailer ignore it; this one skips the
// keys it does not know (a later version's fields) by their lengths.
constexpr std::string_view CASE_FILE_EXTENSION_TAG = "TQX2";

// The fields of a case file, as read or to be written; the values in display units.
struct CaseFileRecord {
    std::string name;  // UTF-8
    std::uint32_t time = 0;
    // The twelve inputs. A file of the older program holds all but the airspeed and the
    // windspeed (CASE_INPUTS says which): those two are 0 when there is no trailer.
    CaseInputs inputs;
    // From the trailer: the unit system (UNITS_SI or UNITS_US) of every value in the file.
    // Absent in files of the older program.
    // A reader keeps what it read, checked: a value of no unit system is refused.
    std::optional<UnitSystem> units;
    // From the extension: the id of the event class the case is checked against; empty for
    // none. An id that no table knows is kept as it is (a club's own class).
    std::string eventClass;

    bool HasTrailer() const { return units.has_value(); }
    bool operator==(const CaseFileRecord&) const = default;
};

// A field of the extension: a number among the inputs, or a text of the record.
struct ExtensionField {
    std::string_view key;               // the input's key in machine-readable output
    double CaseInputs::*number;         // a double of the inputs, or
    std::string CaseFileRecord::*text;  // a UTF-8 text of the record
};

// The field that keeps an input of the extension, under the input's key.
constexpr ExtensionField ExtensionInput(InputId id) {
    const InputInfo& input = CASE_INPUTS[static_cast<std::size_t>(id)];
    return {input.key, input.value, nullptr};
}

// The fields of the extension, in the order the writer writes them. Each is written only when
// it differs from a new case's (CaseInputs{} for a number, empty for a text).
inline constexpr ExtensionField CASE_FILE_EXTENSION[] = {
    ExtensionInput(InputId::LineStrength),
    ExtensionInput(InputId::Elevation),
    ExtensionInput(InputId::TimedLaps),
    ExtensionInput(InputId::TimedTime),
    {"eventClass", nullptr, &CaseFileRecord::eventClass},
};

struct CaseFileParse {
    std::optional<CaseFileRecord> record;  // absent when the bytes are not a case file
    std::string error;                     // then: what is wrong with them
    std::vector<std::string> warnings;
};

// Reads a case file from its bytes. Never reads past them and allocates only what they hold;
// bytes after the last field are not read, with a warning that counts them. A value that is
// not finite makes the file malformed, and so does a number of lines outside 1 to 5 (no
// version of the program saves another) and a trailer tag followed by a trailer that is cut
// short or holds a unit system other than 0 or 1: reading it in a guessed unit system would
// give another case. In the extension, a length that runs past the bytes, a known field twice
// or of the wrong length, a number that is not finite and a value that no version writes (a
// strength that is not positive, a timing without its laps or its time) make the file
// malformed; an unknown field is passed over, with a warning that names it.
CaseFileParse ParseCaseFile(std::span<const std::uint8_t> bytes);

struct CaseFileBytes {
    std::vector<std::uint8_t> bytes;  // empty when refused
    std::string error;                // then: why
    std::vector<std::string> warnings;

    bool ok() const { return error.empty(); }
};

// The bytes of a case file. Refused when the name is not valid UTF-8, a value is not finite, the
// number of lines is outside 1 to 5 or the file would be larger than a reader takes.
CaseFileBytes WriteCaseFile(const CaseFileRecord& record);

// How an open or a save of the document went: when not ok, a message that names the file and
// what is wrong; warnings either way.
struct CaseFileStatus {
    bool ok = false;
    std::string message;
    std::vector<std::string> warnings;
    bool fileExists = false;  // a save that was to keep an existing file found one
};
