#include "document/case_file.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "base/units.h"
#include "document/case_archive.h"
#include "document/event_classes.h"
#include "document/text_encoding.h"

namespace {

// How a message about a cut or damaged file names an input.
std::string FieldName(const InputInfo& input, FilePlace place) {
    switch (place) {
        case FilePlace::Trailer:
            return "the " + std::string(input.noun) + " of the trailer";
        case FilePlace::Extension:
            return "the " + std::string(input.noun) + " of the extension";
        case FilePlace::Fields:
            break;
    }
    return "the " + std::string(input.noun);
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
        if (input.value == nullptr || (input.filePlace == FilePlace::Trailer && !r.HasTrailer()) ||
            input.NotGiven(r.inputs)) {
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

// The values of the extension that no version writes: the model could use none of them.
std::string CheckExtension(const CaseFileRecord& r) {
    const CaseInputs& in = r.inputs;
    const InputInfo& strength = InputInfoOf(InputId::LineStrength);
    if (!strength.NotGiven(in) && !(in.m_dLineStrength > 0.0)) {
        return FieldName(strength, strength.filePlace) + " is " +
               SignificantText(in.m_dLineStrength) + ", but a rated strength is more than 0";
    }
    const InputInfo& laps = InputInfoOf(InputId::TimedLaps);
    const InputInfo& time = InputInfoOf(InputId::TimedTime);
    if (laps.NotGiven(in) != time.NotGiven(in)) {
        const InputInfo& given = laps.NotGiven(in) ? time : laps;
        const InputInfo& missing = laps.NotGiven(in) ? laps : time;
        return FieldName(given, given.filePlace) + " comes without " +
               FieldName(missing, missing.filePlace);
    }
    if (!laps.NotGiven(in) &&
        (!(in.m_dTimedLaps >= 1.0) || in.m_dTimedLaps != std::floor(in.m_dTimedLaps))) {
        return FieldName(laps, laps.filePlace) + " is " + SignificantText(in.m_dTimedLaps) +
               ", not a whole number of laps";
    }
    if (!time.NotGiven(in) && !(in.m_dTimedTime > 0.0)) {
        return FieldName(time, time.filePlace) + " is " + SignificantText(in.m_dTimedTime) +
               " s, but a time is more than 0";
    }
    if (!r.eventClass.empty() && !IsClassId(r.eventClass)) {
        return "the event class of the extension is not the id of a class (lower-case letters, "
               "digits and '-')";
    }
    return {};
}

bool AtDefault(const ExtensionField& field, const CaseFileRecord& r) {
    if (field.number != nullptr) {
        return SameTypedValue(r.inputs.*field.number, CaseInputs{}.*field.number);
    }
    return (r.*field.text).empty();
}

// The extension, after the trailer, with the fields that differ from a new case's.
void WriteExtension(CCaseArchive& ar, CaseFileRecord& r) {
    std::uint32_t count = 0;
    for (const ExtensionField& field : CASE_FILE_EXTENSION) {
        count += AtDefault(field, r) ? 0 : 1;
    }
    if (count == 0) {
        return;
    }
    ar.TransferTag(CASE_FILE_EXTENSION_TAG);
    ar.Transfer(count, "the count of the extension");
    for (const ExtensionField& field : CASE_FILE_EXTENSION) {
        if (AtDefault(field, r)) {
            continue;
        }
        std::string key(field.key);
        auto keyLength = static_cast<std::uint8_t>(key.size());
        ar.Transfer(keyLength, key);
        ar.TransferBytes(key, key.size(), key);
        if (field.number != nullptr) {
            std::uint32_t length = sizeof(double);
            ar.Transfer(length, key);
            ar.Transfer(r.inputs.*field.number, key);
        } else {
            std::string& text = r.*field.text;
            auto length = static_cast<std::uint32_t>(text.size());
            ar.Transfer(length, key);
            ar.TransferBytes(text, text.size(), key);
        }
    }
}

// A key as a message shows it: its printable ASCII, anything else as '?'.
std::string ShownKey(const std::string& key) {
    std::string shown;
    for (const char c : key) {
        shown += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return shown;
}

const ExtensionField* FindExtensionField(const std::string& key) {
    for (const ExtensionField& field : CASE_FILE_EXTENSION) {
        if (field.key == key) {
            return &field;
        }
    }
    return nullptr;
}

// One entry of the extension: the field it names takes its value; an unknown one is passed
// over and its key added to `unknown`.
void ReadExtensionEntry(CCaseArchive& ar, CaseFileRecord& r, std::uint32_t index,
                        std::vector<const ExtensionField*>& read,
                        std::vector<std::string>& unknown) {
    const std::string entry = "entry " + std::to_string(index + 1) + " of the extension";
    std::uint8_t keyLength = 0;
    ar.Transfer(keyLength, "the key of " + entry);
    std::string key;
    ar.TransferBytes(key, keyLength, "the key of " + entry);
    std::uint32_t length = 0;
    ar.Transfer(length, "the length of " + entry);
    if (ar.Failed()) {
        return;
    }
    const ExtensionField* field = FindExtensionField(key);
    const std::string value = "the value of " + entry + " (" + ShownKey(key) + ")";
    if (field == nullptr) {
        unknown.push_back(ShownKey(key));
        ar.Skip(length, value);
        return;
    }
    if (std::find(read.begin(), read.end(), field) != read.end()) {
        ar.Fail("the extension holds " + key + " twice");
        return;
    }
    read.push_back(field);
    if (field->text != nullptr) {
        std::string& text = r.*field->text;
        ar.TransferBytes(text, length, value);
        if (!ar.Failed() && FindInvalidUtf8(text)) {
            ar.Fail(key + " in the extension is not valid UTF-8 text");
        }
        return;
    }
    if (length != sizeof(double)) {
        ar.Fail(key + " in the extension is " + std::to_string(length) +
                " bytes long, not the 8 of a number");
        return;
    }
    double number = 0.0;
    ar.Transfer(number, value);
    if (!ar.Failed() && !std::isfinite(number)) {
        ar.Fail(key + " in the extension is not a finite number");
        return;
    }
    r.inputs.*field->number = number;
}

// The fields of a later version, which this one leaves out.
std::string UnknownFields(const std::vector<std::string>& keys) {
    std::string list;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        list += (i == 0 ? "" : ", ") + keys[i];
    }
    return "the file holds " +
           std::string(keys.size() == 1 ? "a field" : std::to_string(keys.size()) + " fields") +
           " of a later version that this one does not know (" + list +
           "): the case is read without " + (keys.size() == 1 ? "it" : "them") +
           ", and saving it leaves " + (keys.size() == 1 ? "it" : "them") + " out";
}

void ReadExtension(CCaseArchive& ar, CaseFileRecord& r, std::vector<std::string>& warnings) {
    std::uint32_t count = 0;
    ar.Transfer(count, "the count of the extension");
    std::vector<const ExtensionField*> read;
    std::vector<std::string> unknown;
    // Each entry takes five bytes at least: a count beyond them fails at the first entry that
    // is not there, before anything more is allocated.
    for (std::uint32_t i = 0; i < count && !ar.Failed(); ++i) {
        ReadExtensionEntry(ar, r, i, read, unknown);
    }
    if (!ar.Failed() && !unknown.empty()) {
        warnings.push_back(UnknownFields(unknown));
    }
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
    std::vector<std::string> extensionWarnings;
    SerializeFields(ar, record);
    if (!ar.Failed() && ar.TransferTag(CASE_FILE_TRAILER_TAG)) {
        SerializeTrailer(ar, record);
        if (const std::string problem = CheckTrailer(record); !ar.Failed() && !problem.empty()) {
            ar.Fail(problem);
        }
        if (!ar.Failed() && ar.TransferTag(CASE_FILE_EXTENSION_TAG)) {
            ReadExtension(ar, record, extensionWarnings);
        }
    }
    for (const std::string& problem :
         {CheckFinite(record), CheckLines(record), CheckExtension(record)}) {
        if (!ar.Failed() && !problem.empty()) {
            ar.Fail(problem);
        }
    }
    parse.warnings = ar.Warnings();
    parse.warnings.insert(parse.warnings.end(), extensionWarnings.begin(), extensionWarnings.end());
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
    for (const std::string& problem :
         {CheckFinite(record), CheckLines(record), CheckExtension(record)}) {
        if (!problem.empty()) {
            out.error = problem + ", which a case file cannot hold";
            return out;
        }
    }
    SerializeFields(ar, fields);
    if (fields.HasTrailer()) {
        ar.TransferTag(CASE_FILE_TRAILER_TAG);
        SerializeTrailer(ar, fields);
        WriteExtension(ar, fields);
    } else if (std::any_of(std::begin(CASE_FILE_EXTENSION), std::end(CASE_FILE_EXTENSION),
                           [&](const ExtensionField& f) { return !AtDefault(f, fields); })) {
        out.error =
            "the case has fields of the extension but no unit system for the trailer "
            "that comes before it";
        return out;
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
