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
}

void CLineModel::SetUnits(UnitSystem system) {
    m_units = system;
}

void CLineModel::SetNumLines(std::int32_t n) {
    m_numLines = Clamp(n, MIN_LINES, MAX_LINES);
    m_results.numLines = m_numLines;
}

void CLineModel::SetSpeeds(double airspeed, double windspeed) {
    m_speed = Clamp(SpeedToSI(airspeed, m_units), MIN_AIRSPEED, MAX_AIRSPEED);
    const double wind = SpeedToSI(windspeed, m_units);
    // A wind stronger than the airspeed, from either side, becomes a tailwind equal to it.
    m_wind = std::fabs(wind) > m_speed ? m_speed : wind;
    m_upwindSpeed = m_speed - m_wind;
    m_windRatio = m_wind / m_speed;
}

void CLineModel::SetLineDiameter(double diameter) {
    m_lineDiameter = Clamp(DiameterToSI(diameter, m_units), MIN_DIAMETER, MAX_DIAMETER);
}

void CLineModel::SetWeight(double weight) {
    m_weight = Clamp(WeightToSI(weight, m_units), MIN_WEIGHT, MAX_WEIGHT);
}

void CLineModel::SetGeometry(double lineLength, double handleRadius, double coverLength,
                             double handleAngleDegrees) {
    double theta = handleAngleDegrees * DEG_IN_RAD;
    m_lineLength = Clamp(LengthToSI(lineLength, m_units), MIN_LINE_LENGTH, MAX_LINE_LENGTH);
    m_handleRadius = Clamp(LengthToSI(handleRadius, m_units), MIN_HANDLE_RADIUS, MAX_HANDLE_RADIUS);
    m_coverLength = Clamp(LengthToSI(coverLength, m_units), MIN_COVER_LENGTH, MAX_COVER_LENGTH);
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
}

void CLineModel::SetTemperature(double temperature) {
    m_caseAir.SetTemperatureK(
        Clamp(TemperatureToSI(temperature, m_units), MIN_TEMPERATURE, MAX_TEMPERATURE));
}

void CLineModel::SetPressure(double pressure) {
    m_caseAir.SetPressurePa(Clamp(PressureToSI(pressure, m_units), MIN_PRESSURE, MAX_PRESSURE));
}

void CLineModel::SetRelativeHumidity(double percent) {
    m_caseAir.SetHumidityFraction(Clamp(percent * PER_PERCENT, 0.0, 1.0));
}

void CLineModel::SetLineStrength(double strength) {
    const double newtons = ForceToSI(strength, m_units);
    m_lineStrength = newtons > 0.0 && std::isfinite(newtons)
                         ? newtons
                         : std::numeric_limits<double>::quiet_NaN();
}

void CLineModel::SetElevation(double degrees) {
    const double e = Clamp(degrees, MIN_ELEVATION, MAX_ELEVATION);
    m_results.elevation = e;
    m_elevation = e * DEG_IN_RAD;
    // Level flight takes no libm call; overhead, the horizontal circle is a point.
    if (e == MIN_ELEVATION) {
        m_elevationSin = 0.0;
        m_elevationCos = 1.0;
    } else if (e == MAX_ELEVATION) {
        m_elevationSin = 1.0;
        m_elevationCos = 0.0;
    } else {
        m_elevationSin = std::sin(m_elevation);
        m_elevationCos = std::cos(m_elevation);
    }
}

double CLineModel::EffectiveLineCd(double integral) {
    return Clamp(integral, MIN_EFFECTIVE_CD, MAX_EFFECTIVE_CD);
}

double CLineModel::GetTemperature() const {
    return TemperatureFromSI(m_caseAir.m_temperature, m_units);
}

double CLineModel::GetPressure() const {
    return PressureFromSI(m_caseAir.m_pressure, m_units);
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
    // Level, gravity's share is +0, which leaves every bit of the pull as it is.
    return downwindSpeed * m_weight * downwindSpeed / m_circleRadius - GravityAlongLine();
}

double CLineModel::GravityAlongLine() const {
    return m_weight * G_STANDARD * m_elevationSin;
}

double CLineModel::SafeLoadPercent(double tension) const {
    if (HasLineStrength()) {
        return tension * PERCENT / m_lineStrength;
    }
    return tension * PERCENT / (LineSafeLoad(DiameterFromSI(m_lineDiameter, UNITS_US)) * LBF_IN_N);
}

void CLineModel::Calculate(LineResults* out, UnitSystem outputSystem, CQuadrature& quadrature) {
    // Every call computes afresh: the quadrature's limits and tolerances are the caller's and
    // may have changed while the model did not.
    ComputeResults(quadrature);
    CopyResultsIn(outputSystem, *out);
}

void CLineModel::ComputeResults(CQuadrature& quadrature) {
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

    PrepareIntegrand();
    r.lineReynolds = m_reynolds;
    const LineIntegrals integrals = quadrature.IntegrateBoth(*this);
    m_tipEvaluations = integrals.tipEvaluations;
    m_handleEvaluations = integrals.handleEvaluations;
    const double tipCd = EffectiveLineCd(integrals.tip);
    const double handleCd = EffectiveLineCd(integrals.handle);

    // The lap at the ground speed, and the centrifugal force on the upwind side.
    const double groundSpeed = std::sqrt(V * V - W * W);
    r.lapTime = TWO_PI * R / groundSpeed;
    r.timedSpeed = groundSpeed * L / R;
    const double F = m_upwindSpeed * m * m_upwindSpeed / R;
    r.lineTension = F;
    r.dynamicPressure = rho * V * V * 0.5;
    r.safeLoadPercent = SafeLoadPercent(F);

    // The tip-weighted drag: what the lines pass to the aircraft, and the angles it gives.
    r.linesDragArea = N * d * tipCd * L * kOneQuarter;
    r.tipDragTangent = r.linesDragArea * rho * R / (upwindShare * m * upwindShare * 2.0);
    r.totalAngle = std::atan(r.tipDragTangent) + m_lineAngle;
    r.powerRequired = r.totalAngle * F * V;

    // The handle-weighted drag: the line's slope at the handle.
    const double handleSlope =
        N * d * handleCd * L * kOneTwelfth * rho * R / (upwindShare * m * upwindShare * 2.0);
    r.projectedOffset = L * handleSlope;

    // The pull in multiples of the weight, and the lift that holds the aircraft up.
    r.tensionG = F / (m * G_STANDARD);
    r.lift = m * G_STANDARD;
    if (m_elevation != 0.0) {
        TiltResults(handleCd);
    }

    // The inputs as the model used them, after the setters' clamping.
    r.weight = m;
    r.coverLength = m_coverLength;
    r.handleRadius = m_handleRadius;
    r.lineLength = L;
    r.circleRadius = R;
    r.windSpeed = W;
    r.airSpeed = V;
    r.lineDiameter = d;
    r.lineStrength = m_lineStrength;
}

// Flight above the handle at elevation e: the level geometry tilted up by e about the handle.
// The aircraft flies a horizontal circle of radius R cos e, and each point of a line moves as
// it does in level flight at the same distance along the line, so the line integrals stand.
// Along the line, the centrifugal pull m V^2 / R less gravity's share m g sin e is what the
// lines carry; across it, the wing's lift (m g + T sin e) / cos e holds the aircraft up. The
// drag's angles, the offset at the handle and the power are the drag over this tension, as in
// level flight they are over m V^2 / R. With a wind, the level treatment on the smaller circle:
// the ground speed where it is V - W gives the tension, sqrt(V^2 - W^2) the lap.
void CLineModel::TiltResults(double handleCd) {
    LineResults& r = m_results;
    const double m = m_weight;
    const double L = m_lineLength;
    const double horizontalRadius = m_circleRadius * m_elevationCos;
    const double groundSpeed = std::sqrt(m_speed * m_speed - m_wind * m_wind);
    r.lapTime = TWO_PI * horizontalRadius / groundSpeed;
    // The timekeeper's rule of level flight: the lap on a circle of the line's length.
    r.timedSpeed = groundSpeed * L / horizontalRadius;
    const double T = m_upwindSpeed * m * m_upwindSpeed / m_circleRadius - GravityAlongLine();
    r.lineTension = T;
    r.safeLoadPercent = SafeLoadPercent(T);
    r.tensionG = T / (m * G_STANDARD);
    r.lift = (m * G_STANDARD + T * m_elevationSin) / m_elevationCos;
    const double q = r.dynamicPressure;
    r.tipDragTangent = r.linesDragArea * q / T;
    r.totalAngle = std::atan(r.tipDragTangent) + m_lineAngle;
    r.powerRequired = r.totalAngle * T * m_speed;
    const double handleDrag = m_numLines * m_lineDiameter * handleCd * L * kOneTwelfth * q;
    r.projectedOffset = L * handleDrag / T;
}

void CLineModel::CopyResultsIn(UnitSystem units, LineResults& o) const {
    const LineResults& r = m_results;
    o = r;
    o.weight = WeightFromSI(r.weight, units);
    o.coverLength = LengthFromSI(r.coverLength, units);
    o.handleRadius = LengthFromSI(r.handleRadius, units);
    o.lineLength = LengthFromSI(r.lineLength, units);
    o.circleRadius = LengthFromSI(r.circleRadius, units);
    o.windSpeed = SpeedFromSI(r.windSpeed, units);
    o.airSpeed = SpeedFromSI(r.airSpeed, units);
    o.timedSpeed = SpeedFromSI(r.timedSpeed, units);
    o.lineDiameter = DiameterFromSI(r.lineDiameter, units);
    o.lift = ForceFromSI(r.lift, units);
    o.lineStrength = ForceFromSI(r.lineStrength, units);
    if (units == UNITS_US) {
        o.linesDragArea = r.linesDragArea / FT2_IN_M2;
        o.lineTension = r.lineTension / LBF_IN_N;
        o.dynamicPressure = r.dynamicPressure / PSF_IN_PA;
        o.powerRequired = r.powerRequired / HP_IN_W;
        o.projectedOffset = r.projectedOffset / FT_IN_M;
    } else {
        o.projectedOffset = r.projectedOffset * CM_PER_M;
    }
}
