#include "document/tethra_doc.h"

#include "base/units.h"
#include "document/file_io.h"
#include "document/time_stamp.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace {

// The integrator's tolerances for both line integrals.
constexpr double kAbsTolerance = 1e-5;
constexpr double kRelTolerance = 1e-5;

std::time_t SystemClock() {
    return std::time(nullptr);
}

}  // namespace

CTethraDoc::CTethraDoc() : m_clock(SystemClock) {}

CTethraDoc::~CTethraDoc() {
    // Another document may have made the current integrator since; leave that one in place.
    if (g_pQuadrature == m_quadrature.get()) {
        g_pQuadrature = nullptr;
    }
}

void CTethraDoc::StampTime() {
    const auto now = static_cast<std::uint32_t>(m_clock());
    const std::string_view format = LoadString(IDS_DATE_FORMAT);
    // Within the same second the text cannot change; recalculations come in bursts.
    m_time = now;
    m_strDateFormat = std::string(format);
    if (now != m_stampedTime || m_stampedText.empty()) {
        m_stampedText = FormatTimeStamp(static_cast<std::time_t>(now), format);
        m_stampedTime = now;
    }
    m_strDateTime = m_stampedText;
}

void CTethraDoc::PushInputs(double windspeed) {
    m_lineModel.SetNumLines(m_nLines);
    m_lineModel.SetLineDiameter(m_dLineDiameter);
    m_lineModel.SetWeight(m_dWeight);
    m_lineModel.SetSpeeds(m_dAirspeed, windspeed);
    m_lineModel.SetGeometry(m_dLineLength, m_dHandleRadius, m_dCoverLength, m_dHandleAngle);
}

void CTethraDoc::PushAir() {
    m_lineModel.SetTemperature(m_dTemperature);
    m_lineModel.SetPressure(m_dPressure);
    m_lineModel.SetRelativeHumidity(m_dRelHumidity);
}

void CTethraDoc::ReadAirBack() {
    m_dTemperature = m_lineModel.GetTemperature();
    m_dPressure = m_lineModel.GetPressure();
    m_dRelHumidity = m_lineModel.GetRelativeHumidity();
}

void CTethraDoc::ComputeAndReadAirBack() {
    g_pQuadrature->SetLimits(m_lineModel);
    m_lineModel.Calculate(&m_results, m_nUnits);
    m_lineModel.m_caseAir.Recompute();
    m_lineModel.m_caseAir.ComputeUSUnits();
    ReadAirBack();
}

bool CTethraDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) {
        return false;
    }
    StampTime();
    m_strCaseName = std::string(LoadString(IDS_DEFAULT_CASE_NAME));
    m_bSIUnits = true;
    m_bUnitsChanged = false;
    m_nUnits = UNITS_SI;
    m_nLines = 2;

    m_dLineLength = 15.92;
    m_dLineDiameter = 0.3;
    m_dHandleRadius = 0.361;
    m_dHandleAngle = 56.3;
    m_dCoverLength = 0.337;
    m_dWeight = 0.35;
    m_dAirspeed = 53.0;
    m_dWindspeed = 0.0;

    m_lineModel.SetUnits(UNITS_SI);

    // Replace the integrator that an earlier new case made, if any.
    m_quadrature = std::make_unique<CQuadrature>();
    g_pQuadrature = m_quadrature.get();
    g_pQuadrature->SetTolerances(kAbsTolerance, kRelTolerance);

    PushInputs(0.0);
    ComputeAndReadAirBack();

    m_bInputsChanged = false;
    return true;
}

void CTethraDoc::Recalculate() {
    StampTime();
    CAtmosphere& air = m_lineModel.m_caseAir;

    if (m_bUnitsChanged) {
        if (m_bSIUnits) {
            m_nUnits = UNITS_SI;
        } else {
            m_nUnits = UNITS_US;
            air.ComputeUSUnits();
        }
        m_lineModel.SetUnits(m_nUnits);
        // Nothing is pushed: this re-expresses the case of the last computation.
        m_lineModel.Calculate(&m_results, m_nUnits);
        m_dWeight = m_results.weight;
        m_dCoverLength = m_results.coverLength;
        m_dHandleRadius = m_results.handleRadius;
        m_dLineLength = m_results.lineLength;
        m_dLineDiameter = m_results.lineDiameter;
        m_dWindspeed = m_results.windSpeed;
        m_dAirspeed = m_results.airSpeed;
        ReadAirBack();
        m_bUnitsChanged = false;
        return;
    }

    PushInputs(m_dWindspeed);
    PushAir();
    air.ComputeUSUnits();
    g_pQuadrature->SetLimits(m_lineModel);
    m_lineModel.Calculate(&m_results, m_nUnits);
    m_bInputsChanged = false;
}

CaseFileRecord CTethraDoc::ToCaseFile() const {
    CaseFileRecord r;
    r.name = m_strCaseName;
    r.time = m_time;
    r.lines = m_nLines;
    r.lineLength = m_dLineLength;
    r.lineDiameter = m_dLineDiameter;
    r.handleRadius = m_dHandleRadius;
    r.handleAngle = m_dHandleAngle;
    r.coverLength = m_dCoverLength;
    r.weight = m_dWeight;
    r.temperature = m_dTemperature;
    r.pressure = m_dPressure;
    r.relHumidity = m_dRelHumidity;
    r.trailer = CaseFileTrailer{m_nUnits, m_dAirspeed, m_dWindspeed};
    return r;
}

void CTethraDoc::ApplyCaseFile(const CaseFileRecord& r) {
    if (r.trailer) {
        // The values are in the file's own unit system: switch to it as the Units dialog
        // would. A unit choice still waiting for a repaint is void, since the case it was
        // made for is gone.
        m_nUnits = r.trailer->units;
        m_bSIUnits = m_nUnits == UNITS_SI;
        m_bUnitsChanged = false;
        m_lineModel.SetUnits(m_nUnits);
        m_dAirspeed = r.trailer->airspeed;
        m_dWindspeed = r.trailer->windspeed;
    }
    m_strCaseName = r.name;
    m_time = r.time;
    m_nLines = r.lines;
    m_dLineLength = r.lineLength;
    m_dLineDiameter = r.lineDiameter;
    m_dHandleRadius = r.handleRadius;
    m_dHandleAngle = r.handleAngle;
    m_dCoverLength = r.coverLength;
    m_dWeight = r.weight;
    m_dTemperature = r.temperature;
    m_dPressure = r.pressure;
    m_dRelHumidity = r.relHumidity;

    // Computed at once in still air; the next repaint recomputes with the record's windspeed.
    m_bInputsChanged = true;
    PushInputs(0.0);
    // In the air stored with the case, not in the air of the case before.
    PushAir();
    ComputeAndReadAirBack();
}

CaseFileStatus CTethraDoc::OpenCase(std::span<const std::uint8_t> bytes, const std::string& path) {
    const CaseFileParse parse = ParseCaseFile(bytes);
    if (!parse.record) {
        return {false, "cannot open '" + path + "': " + parse.error, {}};
    }
    if (!m_quadrature) {
        OnNewDocument();
    }
    ApplyCaseFile(*parse.record);
    SetPathName(path);
    SetModifiedFlag(false);
    return {true, {}, parse.warnings};
}

CaseFileStatus CTethraDoc::OpenCase(const std::string& path) {
    const FileBytes file = ReadFileBytes(path, CASE_FILE_MAX_BYTES);
    if (!file.bytes) {
        return {false, "cannot open '" + path + "': " + file.error, {}};
    }
    return OpenCase(*file.bytes, path);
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
