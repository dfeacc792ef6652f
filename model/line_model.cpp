#include "model/line_model.h"

#include <cmath>

#include "base/units.h"
#include "model/line_safe_load.h"
#include "model/quadrature.h"

using namespace line_limits;

namespace {

// Below the minimum or not a number: the minimum; above the maximum: the maximum.
template <class T>
T Clamp(T value, T lo, T hi) {
    if (!(value >= lo)) {
        return lo;
    }
    if (value > hi) {
        return hi;
    }
    return value;
}

constexpr double kOneTwelfth = 0.08333333333333333;
constexpr double kOneQuarter = 0.25;

}  // namespace

CLineModel::CLineModel() {
    m_weightingMode = WEIGHT_TIP;
    m_changed = true;
    m_units = UNITS_SI;

    const double ln1000 = std::log(1000.0);
    const double ln2000 = std::log(2000.0);
    const double ln4000 = std::log(4000.0);
    const double ln10000 = std::log(10000.0);
    const double ln1p2 = std::log(1.2);
    m_lnRe1000 = ln1000;
    m_lnRe4000 = ln4000;
    m_lnRe10000 = ln10000;
    m_lnCdHigh = ln1p2;
    m_cdSlope = -0.233;
    m_lnCdLow = 0.233 * ln1000;
    // A parabola in ln Re that leaves the low range with its slope, bottoms out at Re 2000
    // and comes back to Cd = 1 at Re 4000.
    m_cdB = -0.233 / (1.0 - ln1000 / ln2000);
    m_cdC = -0.5 * m_cdB / ln2000;
    m_cdA = -ln1000 * (m_cdB + m_cdC * ln1000);

    m_caseAir.Recompute();
    m_caseAir.ComputeUSUnits();

    SetGeometry(20.0, 0.0, 0.0, 0.0);
    SetWeight(1.5);
    SetSpeeds(30.0, 0.0);
    SetNumLines(2);
    SetLineDiameter(0.1);
    SetEffectiveLineCd(1.0);
}

void CLineModel::SetUnits(UnitSystem system) {
    m_units = system;
}

void CLineModel::SetNumLines(std::int32_t n) {
    m_numLines = Clamp(n, MIN_LINES, MAX_LINES);
    m_results.numLines = m_numLines;
    m_changed = true;
}

void CLineModel::SetSpeeds(double airspeed, double windspeed) {
    if (m_units == UNITS_US) {
        airspeed *= FT_IN_M;
        windspeed *= FT_IN_M;
    }
    m_speed = Clamp(airspeed, MIN_AIRSPEED, MAX_AIRSPEED);
    // A wind stronger than the airspeed, from either side, becomes a tailwind equal to it.
    m_wind = std::fabs(windspeed) > m_speed ? m_speed : windspeed;
    m_upwindSpeed = m_speed - m_wind;
    m_windRatio = m_wind / m_speed;
    m_changed = true;
}

void CLineModel::SetLineDiameter(double diameter) {
    const double metres =
        m_units == UNITS_US ? diameter * FT_IN_M * M_PER_MIL_OVER_FT : diameter * M_PER_MM;
    m_lineDiameter = Clamp(metres, MIN_DIAMETER, MAX_DIAMETER);
    m_changed = true;
}

void CLineModel::SetWeight(double weight) {
    const double kg = m_units == UNITS_US ? weight * LBM_IN_KG : weight;
    m_weight = Clamp(kg, MIN_WEIGHT, MAX_WEIGHT);
    m_changed = true;
}

void CLineModel::SetGeometry(double lineLength, double handleRadius, double coverLength,
                             double handleAngleDegrees) {
    if (m_units == UNITS_US) {
        lineLength *= FT_IN_M;
        handleRadius *= FT_IN_M;
        coverLength *= FT_IN_M;
    }
    double theta = handleAngleDegrees * DEG_IN_RAD;
    m_lineLength = Clamp(lineLength, MIN_LINE_LENGTH, MAX_LINE_LENGTH);
    m_handleRadius = Clamp(handleRadius, MIN_HANDLE_RADIUS, MAX_HANDLE_RADIUS);
    m_coverLength = Clamp(coverLength, MIN_COVER_LENGTH, MAX_COVER_LENGTH);
    if (theta < -PI || theta > PI) {
        theta = 0.0;
        handleAngleDegrees = 0.0;
    }
    m_handleAngle = theta;
    m_results.handleAngle = handleAngleDegrees;

    const double rho = m_handleRadius / m_lineLength;
    const GeometryAngles& angles = m_lastAngles.Get({rho, theta}, [rho, theta] {
        const double lineAngle = std::asin(rho * std::sin(theta));
        return GeometryAngles{lineAngle, rho * std::cos(lineAngle + theta),
                              rho * std::cos(theta) + std::cos(lineAngle)};
    });
    m_lineAngle = angles.lineAngle;
    m_handleProjection = angles.handleProjection;
    m_radiusRatio = angles.radiusRatio;
    m_circleRadius = m_lineLength * m_radiusRatio;
    m_exposedFraction = (m_lineLength - m_coverLength) / m_lineLength;
    m_changed = true;
}

void CLineModel::SetTemperature(double temperature) {
    const double kelvin = m_units == UNITS_US ? (temperature + RANKINE_AT_0F) / RANKINE_PER_KELVIN
                                              : temperature + KELVIN_AT_0C;
    m_caseAir.SetTemperatureK(Clamp(kelvin, MIN_TEMPERATURE, MAX_TEMPERATURE));
    m_changed = true;
}

void CLineModel::SetPressure(double pressure) {
    const double pascal = m_units == UNITS_US ? pressure * INHG_IN_PA : pressure * MMHG_IN_PA;
    m_caseAir.SetPressurePa(Clamp(pascal, MIN_PRESSURE, MAX_PRESSURE));
    m_changed = true;
}

void CLineModel::SetRelativeHumidity(double percent) {
    m_caseAir.SetHumidityFraction(Clamp(percent * PER_PERCENT, 0.0, 1.0));
    m_changed = true;
}

void CLineModel::SetEffectiveLineCd(double cd) {
    m_effectiveCd = Clamp(cd, MIN_EFFECTIVE_CD, MAX_EFFECTIVE_CD);
    m_changed = true;
}

double CLineModel::GetTemperature() const {
    const double T = m_caseAir.m_temperature;
    return m_units == UNITS_US ? T * RANKINE_PER_KELVIN - RANKINE_AT_0F : T - KELVIN_AT_0C;
}

double CLineModel::GetPressure() const {
    const double p = m_caseAir.m_pressure;
    return m_units == UNITS_US ? p / INHG_IN_PA : p / MMHG_IN_PA;
}

double CLineModel::GetRelativeHumidity() const {
    return m_caseAir.m_relHumidity * PERCENT;
}

void CLineModel::PrepareIntegrand() {
    const CAtmosphere& air = m_caseAir;
    m_velocitySlope = (1.0 - m_windRatio) / m_radiusRatio;
    m_reynolds =
        air.m_density * m_lineDiameter * m_speed / (air.m_kinViscosity * air.m_humidDensity);
}

double CLineModel::DownwindTension() const {
    const double downwindSpeed = m_speed + m_wind;
    return downwindSpeed * m_weight * downwindSpeed / m_circleRadius;
}

double CLineModel::SafeLoadPercent(double tension) const {
    return tension * PERCENT / (LineSafeLoad(m_lineDiameter * MILS_PER_FT / FT_IN_M) * LBF_IN_N);
}

void CLineModel::Calculate(LineResults* out, UnitSystem outputSystem, CQuadrature& quadrature) {
    LineResults& r = m_results;
    const CAtmosphere& air = m_caseAir;
    const double V = m_speed;
    const double W = m_wind;
    const double R = m_circleRadius;
    const double L = m_lineLength;
    const double d = m_lineDiameter;
    const double m = m_weight;
    const double N = m_numLines;
    const double rho = air.m_humidDensity;
    // The wind's share left on the upwind side, squared below as (1 - w) m (1 - w).
    const double upwindShare = 1.0 - m_windRatio;

    if (m_changed) {
        m_changed = false;
        PrepareIntegrand();
        r.lineReynolds = m_reynolds;

        const LineIntegrals integrals = quadrature.IntegrateBoth(*this);
        m_weightingMode = WEIGHT_TIP;
        SetEffectiveLineCd(integrals.tip);
        m_tipEvaluations = integrals.tipEvaluations;

        const double groundSpeed = std::sqrt(V * V - W * W);
        r.lapTime = TWO_PI * R / groundSpeed;
        r.timedSpeed = groundSpeed * L / R;
        const double F = m_upwindSpeed * m * m_upwindSpeed / R;
        r.lineTension = F;
        r.dynamicPressure = rho * V * V * 0.5;
        r.linesDragArea = N * d * m_effectiveCd * L * kOneQuarter;
        r.tipDragTangent = r.linesDragArea * rho * R / (upwindShare * m * upwindShare * 2.0);
        r.totalAngle = std::atan(r.tipDragTangent) + m_lineAngle;
        r.powerRequired = r.totalAngle * F * V;
        r.safeLoadPercent = SafeLoadPercent(F);

        m_weightingMode = WEIGHT_HANDLE;
        SetEffectiveLineCd(integrals.handle);
        m_handleEvaluations = integrals.handleEvaluations;
        const double handleSlope = N * d * m_effectiveCd * L * kOneTwelfth * rho * R /
                                   (upwindShare * m * upwindShare * 2.0);
        r.projectedOffset = L * handleSlope;
    }

    r.weight = m;
    r.coverLength = m_coverLength;
    r.handleRadius = m_handleRadius;
    r.lineLength = L;
    r.circleRadius = R;
    r.windSpeed = W;
    r.airSpeed = V;
    r.lineDiameter = d;

    // The cache stays in SI; only the caller's copy is converted.
    LineResults& o = *out;
    o = r;
    if (outputSystem == UNITS_US) {
        o.circleRadius = R / FT_IN_M;
        o.coverLength = m_coverLength / FT_IN_M;
        o.handleRadius = m_handleRadius / FT_IN_M;
        o.lineLength = L / FT_IN_M;
        o.weight = m / LBM_IN_KG;
        o.windSpeed = W / FT_IN_M;
        o.airSpeed = V / FT_IN_M;
        o.timedSpeed = r.timedSpeed / FT_IN_M;
        o.lineDiameter = d * MILS_PER_FT / FT_IN_M;
        o.linesDragArea = r.linesDragArea / FT2_IN_M2;
        o.lineTension = r.lineTension / LBF_IN_N;
        o.dynamicPressure = r.dynamicPressure / PSF_IN_PA;
        o.powerRequired = r.powerRequired / HP_IN_W;
        o.projectedOffset = r.projectedOffset / FT_IN_M;
    } else {
        o.lineDiameter = d * MM_PER_M;
        o.projectedOffset = r.projectedOffset * CM_PER_M;
    }
}
