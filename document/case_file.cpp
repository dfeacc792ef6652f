#include "document/case_file.h"

#include <cmath>

#include "base/units.h"
#include "document/case_archive.h"

namespace {

// The one order of the fields, for storing and loading alike.
void SerializeFields(CCaseArchive& ar, CaseFileRecord& r) {
    ar.TransferString(r.name, "the case name");
    ar.Transfer(r.time, "the time stamp");
    ar.Transfer(r.lines, "the number of lines");
    ar.Transfer(r.lineLength, "the line length");
    ar.Transfer(r.lineDiameter, "the line diameter");
    ar.Transfer(r.handleRadius, "the handle radius");
    ar.Transfer(r.handleAngle, "the handle angle");
    ar.Transfer(r.coverLength, "the line cover length");
    ar.Transfer(r.weight, "the aircraft weight");
    ar.Transfer(r.temperature, "the temperature");
    ar.Transfer(r.pressure, "the pressure");
    ar.Transfer(r.relHumidity, "the relative humidity");
}

void SerializeTrailer(CCaseArchive& ar, CaseFileTrailer& t) {
    ar.Transfer(t.units, "the unit system of the trailer");
    ar.Transfer(t.airspeed, "the airspeed of the trailer");
    ar.Transfer(t.windspeed, "the windspeed of the trailer");
}

std::string CheckTrailer(const CaseFileTrailer& t) {
    if (t.units != UNITS_SI && t.units != UNITS_US) {
        return "the trailer's unit system is " + std::to_string(t.units) +
               ", neither 0 (SI) nor 1 (US)";
    }
    if (!std::isfinite(t.airspeed) || !std::isfinite(t.windspeed)) {
        return "the trailer's airspeed or windspeed is not a finite number";
    }
    return {};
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
        CaseFileTrailer trailer;
        SerializeTrailer(ar, trailer);
        if (const std::string problem = CheckTrailer(trailer); !ar.Failed() && !problem.empty()) {
            ar.Fail(problem);
        }
        record.trailer = trailer;
    }
    parse.warnings = ar.Warnings();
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
    SerializeFields(ar, fields);
    if (fields.trailer) {
        ar.TransferTag(CASE_FILE_TRAILER_TAG);
        SerializeTrailer(ar, *fields.trailer);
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
