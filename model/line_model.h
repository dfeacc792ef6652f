// One flying case in SI: lines, handle, aircraft, speeds and air, and its computation.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "atmosphere/atmosphere.h"
#include "base/last_result.h"
#include "model/line_results.h"

class CQuadrature;

// Weighting of the line integrand: toward the aircraft or toward the handle.
constexpr std::int32_t WEIGHT_HANDLE = 0;
constexpr std::int32_t WEIGHT_TIP = 1;

// The model's range. Setters clamp into it silently; NaN becomes the minimum.
namespace line_limits {
constexpr std::int32_t MIN_LINES = 1;
constexpr std::int32_t MAX_LINES = 5;
constexpr double MIN_AIRSPEED = 1.0;  // m/s
constexpr double MAX_AIRSPEED = 150.0;
constexpr double MIN_DIAMETER = 0.000025;  // m
constexpr double MAX_DIAMETER = 0.0035;
constexpr double MIN_WEIGHT = 0.05;  // kg
constexpr double MAX_WEIGHT = 30.0;
constexpr double MIN_LINE_LENGTH = 0.03625;  // m
constexpr double MAX_LINE_LENGTH = 60.0;
constexpr double MIN_HANDLE_RADIUS = 0.0;  // m
constexpr double MAX_HANDLE_RADIUS = 8.0;
constexpr double MIN_COVER_LENGTH = 0.0;  // m
constexpr double MAX_COVER_LENGTH = 60.0;
constexpr double MIN_TEMPERATURE = 203.15;  // K: -70 C
constexpr double MAX_TEMPERATURE = 403.15;  // K: +130 C
constexpr double MIN_PRESSURE = 500.0;      // Pa
constexpr double MAX_PRESSURE = 200000.0;
constexpr double MIN_EFFECTIVE_CD = 0.125;
constexpr double MAX_EFFECTIVE_CD = 4.0;
constexpr double MIN_ELEVATION = 0.0;   // degrees: level with the handle
constexpr double MAX_ELEVATION = 90.0;  // overhead
}  // namespace line_limits

// Weights that make both line integrals equal Cd when u = x and Cd is constant:
// the integrals of 4x * x^2 and of 12(1 - x) * x^2 over 0..1 are 1.
constexpr double LINE_TIP_WEIGHT = 4.0;
constexpr double LINE_HANDLE_WEIGHT = 12.0;

class CLineModel {
public:
    CLineModel();
    virtual ~CLineModel() = default;

    // Decides how later setters read and getters report; converts nothing stored.
    void SetUnits(UnitSystem system);
    void SetNumLines(std::int32_t n);
    void SetSpeeds(double airspeed, double windspeed);
    void SetLineDiameter(double diameter);
    void SetWeight(double weight);
    void SetGeometry(double lineLength, double handleRadius, double coverLength,
                     double handleAngleDegrees);
    void SetTemperature(double temperature);
    void SetPressure(double pressure);
    void SetRelativeHumidity(double percent);
    // The rated breaking strength of one line, N or lbf. A value that is not a positive
    // number (NOT_GIVEN among them) leaves the safe load to the fit for music wire.
    void SetLineStrength(double strength);
    // Degrees above the handle's height, 0 to 90.
    void SetElevation(double degrees);

    double GetTemperature() const;
    double GetPressure() const;
    double GetRelativeHumidity() const;

    double DragCoefficient(double reynolds) const;
    // ln Cd for a Reynolds number above 1, from a = ln Re.
    double LnDragCoefficientAbove1(double a) const;
    // The drag term Cd(|u| Re0) |u| u of the line integrand at n points (n at most
    // MAX_INTEGRAND_BATCH) along the line: the same for both weightings.
    void DragTerms(const double* x, double* g, int n) const;
    static constexpr int MAX_INTEGRAND_BATCH = 9;
    // The cross-flow at x relative to the airspeed, and the local drag term Cd(|u| Re0) |u| u
    // that both integrals weight: a line's drag per unit length over q d. They read what
    // PrepareIntegrand set.
    double CrossFlow(double x) const {
        return (x + m_handleProjection) * m_velocitySlope + m_windRatio;
    }
    double DragTerm(double x) const {
        const double u = CrossFlow(x);
        return DragCoefficient(std::fabs(u) * m_reynolds) * std::fabs(u) * u;
    }
    // Sets what the integrand reads from the current state: its velocity slope and the line
    // Reynolds number at the airspeed. Calculate does this before it integrates.
    void PrepareIntegrand();
    // The line tension on the side of the circle where the ground speed is V + W,
    // m (V + W)^2 / R in N. With a wind (W > 0) it is the downwind side's, the largest of the
    // lap; the results give the other side's, m (V - W)^2 / R.
    double DownwindTension() const;
    // A tension in N as a percentage of one line's safe load, as the results give it: of the
    // rated strength when one is given, else of the fit for music wire.
    double SafeLoadPercent(double tension) const;
    // Whether a rated strength of the line was given.
    bool HasLineStrength() const { return !std::isnan(m_lineStrength); }
    // In flight above the handle, gravity's share along the line, m g sin(elevation), in N:
    // what the line tension lacks of the centrifugal pull.
    double GravityAlongLine() const;
    // Recomputes every result with `quadrature` (whose limits the caller has set) and copies
    // them, in the output system, to *out.
    void Calculate(LineResults* out, UnitSystem outputSystem, CQuadrature& quadrature);
    // The effective drag coefficient of the lines that a line integral gives, in the model's
    // range: a cover as long as the line leaves an integral of 0 or below.
    static double EffectiveLineCd(double integral);

    // The state is open to the document and the integrator, as a record.
    std::int32_t m_numLines = 0;
    UnitSystem m_units = UNITS_SI;

    // Drag-coefficient fit (see DragCoefficient).
    double m_lnCdLow = 0.0;
    double m_cdSlope = 0.0;
    double m_cdA = 0.0;
    double m_cdB = 0.0;
    double m_cdC = 0.0;
    double m_lnCdHigh = 0.0;
    double m_lnRe1000 = 0.0;
    double m_lnRe4000 = 0.0;
    double m_lnRe10000 = 0.0;

    double m_weight = 0.0;            // kg
    double m_coverLength = 0.0;       // m
    double m_handleRadius = 0.0;      // m
    double m_lineLength = 0.0;        // m
    double m_circleRadius = 0.0;      // m
    double m_handleAngle = 0.0;       // rad, lag positive
    double m_lineAngle = 0.0;         // rad
    double m_upwindSpeed = 0.0;       // m/s
    double m_speed = 0.0;             // m/s
    double m_wind = 0.0;              // m/s
    double m_windRatio = 0.0;         // W / V
    double m_handleProjection = 0.0;  // line lengths
    double m_radiusRatio = 0.0;       // R / L
    double m_velocitySlope = 0.0;     // (1 - w) / (R / L)
    double m_lineDiameter = 0.0;      // m
    double m_reynolds = 0.0;
    CAtmosphere m_caseAir;
    LineResults m_results;           // in SI; Calculate converts only the caller's copy
    double m_exposedFraction = 0.0;  // (L - Lc) / L
    double m_lineStrength = std::numeric_limits<double>::quiet_NaN();  // N; NaN: not given
    double m_elevation = 0.0;                                          // rad above the handle
    double m_elevationSin = 0.0;
    double m_elevationCos = 1.0;  // exactly 0 overhead

    // Integrand evaluations of the last Calculate's two integrals.
    std::int32_t m_tipEvaluations = 0;
    std::int32_t m_handleEvaluations = 0;

private:
    // Every result in SI into m_results, from the current state.
    void ComputeResults(CQuadrature& quadrature);
    // Above the handle: the figures that the elevation changes, over those of level flight.
    void TiltResults(double handleCd);
    // m_results into `out`, the inputs and figures in the display units of `units`.
    void CopyResultsIn(UnitSystem units, LineResults& out) const;

    // The angles of the geometry, remembered for the last Rh / L and handle angle: the
    // document sets the same geometry again at every recalculation.
    struct GeometryAngles {
        double lineAngle = 0.0;
        double handleProjection = 0.0;
        double radiusRatio = 0.0;
    };
    CLastResult<GeometryAngles, 2> m_lastAngles;
};

// Inline: the integrator evaluates these 33 times per integral.
inline double CLineModel::LnDragCoefficientAbove1(double a) const {
    if (a <= m_lnRe1000) {
        return m_lnCdLow + a * m_cdSlope;
    }
    if (a <= m_lnRe4000) {
        return (a * m_cdC + m_cdB) * a + m_cdA;
    }
    if (a <= m_lnRe10000) {
        // Rises from the parabola's end at Re 4000 to ln 1.2, meeting it with zero slope.
        const double t = 1.0 - (a - m_lnRe4000) / (m_lnRe10000 - m_lnRe4000);
        const double p4 = (m_cdC * m_lnRe4000 + m_cdB) * m_lnRe4000 + m_cdA;
        return m_lnCdHigh - t * (t * (m_lnCdHigh - p4));
    }
    return m_lnCdHigh;
}

inline double CLineModel::DragCoefficient(double reynolds) const {
    // Re <= 1 (zero and negative included) is the first range; no logarithm is taken there.
    if (reynolds <= 1.0) {
        return std::exp(m_lnCdLow);
    }
    return std::exp(LnDragCoefficientAbove1(std::log(reynolds)));
}

inline void CLineModel::DragTerms(const double* x, double* g, int n) const {
    // In passes, so that the logarithms of the points, which do not depend on each other,
    // overlap in the processor, and then their exponentials; and so that no arithmetic sits
    // between two calls, where its operands would have to be saved around each call.
    double u[MAX_INTEGRAND_BATCH];
    double reynolds[MAX_INTEGRAND_BATCH];
    double lnReynolds[MAX_INTEGRAND_BATCH];
    for (int i = 0; i < n; ++i) {
        u[i] = CrossFlow(x[i]);
        reynolds[i] = std::fabs(u[i]) * m_reynolds;
    }
    for (int i = 0; i < n; ++i) {
        // Re <= 1 (zero and negative included) is the first range; no logarithm is taken there.
        lnReynolds[i] = reynolds[i] <= 1.0 ? 0.0 : std::log(reynolds[i]);
    }
    for (int i = 0; i < n; ++i) {
        const double lnCd = reynolds[i] <= 1.0 ? m_lnCdLow : LnDragCoefficientAbove1(lnReynolds[i]);
        g[i] = std::exp(lnCd) * std::fabs(u[i]) * u[i];
    }
}
