#include "document/case_file.h"

#include <cmath>

#include "base/units.h"
#include "document/case_archive.h"

namespace {

// How a message about a cut or damaged file names an input.
std::string FieldName(const InputInfo& input, FilePlace place) {
    return "the " + std::string(input.noun) +
           (place == FilePlace::Trailer ? " of the trailer" : "");
}

// The inputs that a place of the file holds, in the table's order, for storing and loading
// alike.
void SerializeInputs(CCaseArchive& ar, CaseInputs& inputs, FilePlace place) {
    for (const InputInfo& input : CASE_INPUTS) {
        if (input.filePlace != place) {
            continue;
        }
        if (input.count != nullptr) {
            ar.Transfer(inputs.*input.count, FieldName(input, place));
        } else {
            ar.Transfer(inputs.*input.value, FieldName(input, place));
        }
    }
}

// The one order of the fields, for storing and loading alike.
void SerializeFields(CCaseArchive& ar, CaseFileRecord& r) {
    ar.TransferString(r.name, "the case name");
    ar.Transfer(r.time, "the time stamp");
    SerializeInputs(ar, r.inputs, FilePlace::Fields);
}

void SerializeTrailer(CCaseArchive& ar, CaseFileRecord& r) {
    std::int32_t units = r.units.value_or(UNITS_SI);
    ar.Transfer(units, "the unit system of the trailer");
    // Any 32-bit value fits the enumeration's type; CheckTrailer refuses all but two.
    r.units = static_cast<UnitSystem>(units);
    SerializeInputs(ar, r.inputs, FilePlace::Trailer);
}

std::string CheckTrailer(const CaseFileRecord& r) {
    if (r.units != UNITS_SI && r.units != UNITS_US) {
        return "the trailer's unit system is " + std::to_string(std::int32_t{*r.units}) +
               ", neither 0 (SI) nor 1 (US)";
    }
    return {};
}

// No writer stores a value that is not finite, and the model would compute nothing with it
// (or, clamping it, something that is not the case): such a file is damaged.
std::string CheckFinite(const CaseFileRecord& r) {
    for (const InputInfo& input : CASE_INPUTS) {
        if (input.value == nullptr || (input.filePlace == FilePlace::Trailer && !r.HasTrailer())) {
            continue;
        }
        const double value = r.inputs.*input.value;
        if (!std::isfinite(value)) {
            return FieldName(input, input.filePlace) + " is not a finite number but " +
                   (std::isnan(value) ? "NaN"
                    : value > 0       ? "infinity"
                                      : "minus infinity");
        }
    }
    return {};
}

// Every version of the program lets only 1 to 5 lines be typed and saved, so another count
// says that the bytes are not a case (random bytes read as one would open with a count of,
// say, -485473634 and figures that mean nothing).
std::string CheckLines(const CaseFileRecord& r) {
    const InputInfo& lines = InputInfoOf(InputId::Lines);
    if (lines.Accepts(r.inputs.m_nLines)) {
        return {};
    }
    return FieldName(lines, lines.filePlace) + " is " + std::to_string(r.inputs.m_nLines) +
           ", outside the " + std::to_string(static_cast<int>(lines.min)) + " to " +
           std::to_string(static_cast<int>(lines.max)) + " that a case can have";
}

// Bytes after the case do no harm, but a file that holds many is likely no case file at all.
std::string UnreadBytes(std::size_t count) {
    return "the file holds " + std::to_string(count) + (count == 1 ? " byte" : " bytes") +
           " after the case that this program does not read: the case is read without them, "
           "and if it is not a case file its figures mean nothing";
}

constexpr std::string_view kDamaged = "; the file is damaged or is not a case file";

}  // namespace

CaseFileParse ParseCaseFile(std::span<const std::uint8_t> bytes) {
    CaseFileParse parse;
    if (bytes.empty()) {
        parse.error = "the file is empty";
        return parse;
    }
    CCaseArchive ar(bytes);
    CaseFileRecord record;
    SerializeFields(ar, record);
    if (!ar.Failed() && ar.TransferTag(CASE_FILE_TRAILER_TAG)) {
        SerializeTrailer(ar, record);
        if (const std::string problem = CheckTrailer(record); !ar.Failed() && !problem.empty()) {
            ar.Fail(problem);
        }
    }
    for (const std::string& problem : {CheckFinite(record), CheckLines(record)}) {
        if (!ar.Failed() && !problem.empty()) {
            ar.Fail(problem);
        }
    }
    parse.warnings = ar.Warnings();
    if (!ar.Failed() && ar.Remaining() > 0) {
        parse.warnings.push_back(UnreadBytes(ar.Remaining()));
    }
    if (ar.Failed()) {
        parse.error = ar.Error() + std::string(kDamaged);
        return parse;
    }
    parse.record = std::move(record);
    return parse;
}

CaseFileBytes WriteCaseFile(const CaseFileRecord& record) {
    CaseFileBytes out;
    CCaseArchive ar;
    CaseFileRecord fields = record;
    for (const std::string& problem : {CheckFinite(record), CheckLines(record)}) {
        if (!problem.empty()) {
            out.error = problem + ", which a case file cannot hold";
            return out;
        }
    }
    SerializeFields(ar, fields);
    if (fields.HasTrailer()) {
        ar.TransferTag(CASE_FILE_TRAILER_TAG);
        SerializeTrailer(ar, fields);
    }
    out.warnings = ar.Warnings();
    if (!ar.Failed() && ar.Position() > CASE_FILE_MAX_BYTES) {
        ar.Fail("the case name is too long: the file would exceed the " +
                std::to_string(CASE_FILE_MAX_BYTES >> 20) + " MiB that a case file may hold");
    }
    if (ar.Failed()) {
        out.error = ar.Error();
        return out;
    }
    out.bytes = ar.TakeBytes();
    return out;
}
