#include "document/tethra_doc.h"

#include "document/time_stamp.h"
#include "document/units.h"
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

void CTethraDoc::ReadAirBack() {
    m_dTemperature = m_lineModel.GetTemperature();
    m_dPressure = m_lineModel.GetPressure();
    m_dRelHumidity = m_lineModel.GetRelativeHumidity();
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
    g_pQuadrature->SetLimits(m_lineModel);
    m_lineModel.Calculate(&m_results, m_nUnits);
    m_lineModel.m_caseAir.Recompute();
    m_lineModel.m_caseAir.ComputeUSUnits();
    ReadAirBack();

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
    m_lineModel.SetTemperature(m_dTemperature);
    m_lineModel.SetPressure(m_dPressure);
    m_lineModel.SetRelativeHumidity(m_dRelHumidity);
    air.ComputeUSUnits();
    g_pQuadrature->SetLimits(m_lineModel);
    m_lineModel.Calculate(&m_results, m_nUnits);
    m_bInputsChanged = false;
}
