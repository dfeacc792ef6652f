#include "document/tethra_doc.h"

#include "base/units.h"
#include "document/case_computation.h"
#include "document/file_io.h"
#include "document/file_size.h"
#include "document/time_stamp.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace {

// An open refused, the document as it was.
CaseFileStatus CannotOpen(const std::string& path, const std::string& reason) {
    return {false, "cannot open '" + path + "': " + reason, {}};
}

std::time_t SystemClock() {
    return std::time(nullptr);
}

// The inputs of a lap's time: the airspeed and the wind, and the circle that the geometry and
// the elevation make. A timing says how the airspeed was found only while they stand.
constexpr InputId LAP_INPUTS[] = {InputId::Airspeed,     InputId::Windspeed,   InputId::LineLength,
                                  InputId::HandleRadius, InputId::HandleAngle, InputId::Elevation};

bool SameTiming(const CaseInputs& a, const CaseInputs& b) {
    return SameTypedValue(a.m_dTimedLaps, b.m_dTimedLaps) &&
           SameTypedValue(a.m_dTimedTime, b.m_dTimedTime);
}

bool SameLap(const CaseInputs& a, const CaseInputs& b) {
    for (const InputId id : LAP_INPUTS) {
        const InputInfo& input = InputInfoOf(id);
        if (!SameTypedValue(input.Get(a), input.Get(b))) {
            return false;
        }
    }
    return true;
}

}  // namespace

CTethraDoc::CTethraDoc() : CTethraDoc(SystemClock) {}

CTethraDoc::CTethraDoc(DocumentClock clock) : m_clock(std::move(clock)) {
    NewCase();
}

void CTethraDoc::StampTime() {
    const auto now = static_cast<std::uint32_t>(m_clock());
    static const std::string_view format = LoadString(IDS_DATE_FORMAT);  // a constant text
    // Within the same second the text cannot change; recalculations come in bursts.
    m_time = now;
    m_strDateFormat.assign(format);  // into the buffer it already has
    if (now != m_stampedTime || m_stampedText.empty()) {
        m_stampedText = FormatTimeStamp(static_cast<std::time_t>(now), format);
        m_stampedTime = now;
    }
    m_strDateTime = m_stampedText;
}

bool CTethraDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) {
        return false;
    }
    NewCase();
    return true;
}

void CTethraDoc::NewCase() {
    StampTime();
    m_strCaseName = std::string(LoadString(IDS_DEFAULT_CASE_NAME));
    m_strEventClass.clear();
    m_bSIUnits = true;
    m_bUnitsChanged = false;
    m_nUnits = UNITS_SI;
    m_inputs.m_nLines = 2;

    m_inputs.m_dLineLength = 15.92;
    m_inputs.m_dLineDiameter = 0.3;
    m_inputs.m_dHandleRadius = 0.361;
    m_inputs.m_dHandleAngle = 56.3;
    m_inputs.m_dCoverLength = 0.337;
    m_inputs.m_dWeight = 0.35;
    m_inputs.m_dAirspeed = 53.0;
    m_inputs.m_dWindspeed = 0.0;
    m_inputs.m_dLineStrength = NOT_GIVEN;
    m_inputs.m_dElevation = 0.0;
    m_inputs.m_dTimedLaps = NOT_GIVEN;
    m_inputs.m_dTimedTime = NOT_GIVEN;

    m_lineModel.SetUnits(UNITS_SI);
    m_openedAir.clear();
    m_quadrature = MakeCaseQuadrature();

    // The air is not pushed: the new case takes over the air that the model holds.
    PushInputs(m_lineModel, m_inputs, 0.0);
    ComputeCase(m_lineModel, m_quadrature, m_nUnits, &m_results);
    m_lineModel.m_caseAir.Recompute();
    m_lineModel.m_caseAir.ComputeUSUnits();
    ReadAirBack(m_lineModel, m_inputs);

    m_bInputsChanged = false;
}

void CTethraDoc::ConfirmInputSheet(const CaseInputs& typed) {
    CaseInputs inputs = typed;
    // A timing that comes with the values stands; the one kept from before is dropped once
    // the airspeed, the wind or the circle changes, since the airspeed no longer says what was
    // timed.
    if (SameTiming(inputs, m_inputs) && !SameLap(inputs, m_inputs)) {
        inputs.m_dTimedLaps = NOT_GIVEN;
        inputs.m_dTimedTime = NOT_GIVEN;
    }
    if (inputs != m_inputs) {
        SetModifiedFlag(true);
    }
    std::erase_if(m_openedAir, [&](const OpenedAirInput& air) {
        const InputInfo& input = InputInfoOf(air.id);
        return !SameTypedValue(input.Get(inputs), input.Get(m_inputs));
    });
    m_inputs = inputs;
    m_bInputsChanged = true;
}

void CTethraDoc::ConfirmTimedLaps(double laps, double seconds, double airspeed) {
    CaseInputs typed = m_inputs;
    typed.m_dAirspeed = airspeed;
    typed.m_dTimedLaps = laps;
    typed.m_dTimedTime = seconds;
    ConfirmInputSheet(typed);
}

void CTethraDoc::ConfirmUnits(UnitSystem units) {
    const bool si = units == UNITS_SI;
    if (si != m_bSIUnits) {
        SetModifiedFlag(true);
    }
    m_bSIUnits = si;
    m_bUnitsChanged = true;
}

void CTethraDoc::ConfirmCaseName(const std::string& name) {
    if (name != m_strCaseName) {
        SetModifiedFlag(true);
    }
    m_strCaseName = name;
}

void CTethraDoc::ConfirmEventClass(const std::string& id) {
    if (id != m_strEventClass) {
        SetModifiedFlag(true);
    }
    m_strEventClass = id;
}

bool CTethraDoc::UpdateForDrawing() {
    if (!m_bInputsChanged && !m_bUnitsChanged) {
        return false;
    }
    if (m_bInputsChanged && m_bUnitsChanged) {
        // A switch first would rewrite the record from the case computed before the sheet's
        // values and so throw them away: compute them, then switch.
        StampTime();
        PushAndCompute();
    }
    Recalculate();
    return true;
}

void CTethraDoc::Recalculate() {
    StampTime();
    if (m_bUnitsChanged) {
        SwitchUnits();
        return;
    }
    PushAndCompute();
}

void CTethraDoc::SwitchUnits() {
    if (m_bSIUnits) {
        m_nUnits = UNITS_SI;
    } else {
        m_nUnits = UNITS_US;
        m_lineModel.m_caseAir.ComputeUSUnits();
    }
    m_lineModel.SetUnits(m_nUnits);
    // Nothing is pushed: this re-expresses the case of the last computation.
    m_lineModel.Calculate(&m_results, m_nUnits, m_quadrature);
    m_inputs.m_dWeight = m_results.weight;
    m_inputs.m_dCoverLength = m_results.coverLength;
    m_inputs.m_dHandleRadius = m_results.handleRadius;
    m_inputs.m_dLineLength = m_results.lineLength;
    m_inputs.m_dLineDiameter = m_results.lineDiameter;
    m_inputs.m_dWindspeed = m_results.windSpeed;
    m_inputs.m_dAirspeed = m_results.airSpeed;
    m_inputs.m_dLineStrength = m_results.lineStrength;
    ReadAirBack(m_lineModel, m_inputs);
    m_bUnitsChanged = false;
}

void CTethraDoc::PushAndCompute() {
    ComputeTypedCase(m_lineModel, m_quadrature, m_inputs, m_nUnits, &m_results);
    m_bInputsChanged = false;
}

CaseFileRecord CTethraDoc::ToCaseFile() const {
    CaseFileRecord r;
    r.name = m_strCaseName;
    r.time = m_time;
    r.inputs = m_inputs;
    r.units = m_nUnits;
    r.eventClass = m_strEventClass;
    return r;
}

void CTethraDoc::ApplyCaseFile(const CaseFileRecord& r) {
    const double airspeed = m_inputs.m_dAirspeed;
    const double windspeed = m_inputs.m_dWindspeed;
    m_inputs = r.inputs;
    if (r.HasTrailer()) {
        // The values are in the file's own unit system: switch to it as the Units dialog
        // would. A unit choice still waiting for a repaint is void, since the case it was
        // made for is gone.
        m_nUnits = *r.units;
        m_bSIUnits = m_nUnits == UNITS_SI;
        m_bUnitsChanged = false;
        m_lineModel.SetUnits(m_nUnits);
    } else {
        // An older file holds no speeds: those in force stay.
        m_inputs.m_dAirspeed = airspeed;
        m_inputs.m_dWindspeed = windspeed;
    }
    m_strCaseName = r.name;
    m_strEventClass = r.eventClass;
    m_time = r.time;

    // Computed at once in still air; the next repaint recomputes with the record's windspeed.
    m_bInputsChanged = true;
    PushInputs(m_lineModel, m_inputs, 0.0);
    // In the air stored with the case, not in the air of the case before.
    PushAir(m_lineModel, m_inputs);
    ComputeCase(m_lineModel, m_quadrature, m_nUnits, &m_results);
    m_lineModel.m_caseAir.Recompute();
    m_lineModel.m_caseAir.ComputeUSUnits();
    const CaseInputs inFile = m_inputs;
    ReadAirBack(m_lineModel, m_inputs);
    m_openedAir.clear();
    for (const InputInfo& input : CASE_INPUTS) {
        if (IsAirInput(input)) {
            m_openedAir.push_back({input.id, input.Get(inFile), input.Get(m_inputs), m_nUnits});
        }
    }
}

CaseFileStatus CTethraDoc::OpenCase(std::span<const std::uint8_t> bytes, const std::string& path) {
    const CaseFileParse parse = ParseCaseFile(bytes);
    if (!parse.record) {
        return CannotOpen(path, parse.error);
    }
    ApplyCaseFile(*parse.record);
    SetPathName(path);
    SetModifiedFlag(false);
    return {true, {}, parse.warnings};
}

CaseFileStatus CTethraDoc::OpenCase(const std::string& path) {
    const FileBytes file = ReadFileBytes(path, CASE_FILE_MAX_BYTES);
    if (!file.bytes) {
        return CannotOpen(path, file.error);
    }
    return OpenCase(*file.bytes, path);
}

std::optional<CaseFileStatus> CTethraDoc::RefuseTooLarge(std::uintmax_t size,
                                                         const std::string& path) {
    if (size <= CASE_FILE_MAX_BYTES) {
        return std::nullopt;
    }
    return CannotOpen(path, TooLargeReason(CASE_FILE_MAX_BYTES, size));
}

CaseFileBytes CTethraDoc::SaveCaseBytes() {
    CaseFileBytes file = WriteCaseFile(ToCaseFile());
    if (file.ok()) {
        SetModifiedFlag(false);
    }
    return file;
}

CaseFileStatus CTethraDoc::SaveCase(const std::string& path, bool replaceExisting) {
    const CaseFileBytes file = WriteCaseFile(ToCaseFile());
    if (!file.ok()) {
        return {false, "cannot save '" + path + "': " + file.error, {}};
    }
    FileWriteOptions options;
    options.replaceExisting = replaceExisting;
    if (const FileWriteResult written = WriteFileSafely(path, file.bytes, options); !written.ok()) {
        return {false, "cannot save '" + path + "': " + written.error, {}, written.exists};
    }
    SetPathName(path);
    SetModifiedFlag(false);
    return {true, {}, file.warnings};
}
