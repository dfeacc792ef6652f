// The read-only face of a case as last computed, for everything that shows one: the report, the
// charts, the picture of the flight circle, the terminal's JSON, the analysis layer and the
// desktop program. It reads the document and never changes it; the line model behind the
// figures stays the document's own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/case_inputs.h"
#include "document/case_notes.h"
#include "model/line_results.h"

class CTethraDoc;

// The air of the case as the line model holds it: in SI, with the figures that the US report
// shows beside them.
struct CaseAir {
    double temperatureK = 0.0;
    double pressurePa = 0.0;
    double relHumidity = 0.0;           // fraction 0..1
    double density = 0.0;               // dry-air gas law, kg/m^3
    double humidDensity = 0.0;          // kg/m^3
    double viscosity = 0.0;             // Pa s
    double kinViscosity = 0.0;          // m^2/s
    double vapourPressure = 0.0;        // Pa
    double satPressure = 0.0;           // Pa
    double pressureAltitude = 0.0;      // km
    double humidDensityAltitude = 0.0;  // km
    double pressureAltitudeFt = 0.0;
    double humidDensityUS = 0.0;  // slug/ft^3
};

// The figures of the air by their names in machine-readable output, in that output's order.
struct AirFigure {
    const char* name;
    double CaseAir::*member;
};

inline constexpr AirFigure AIR_FIGURES[] = {
    {"temperatureK", &CaseAir::temperatureK},
    {"pressurePa", &CaseAir::pressurePa},
    {"relHumidity", &CaseAir::relHumidity},
    {"density", &CaseAir::density},
    {"humidDensity", &CaseAir::humidDensity},
    {"viscosity", &CaseAir::viscosity},
    {"kinViscosity", &CaseAir::kinViscosity},
    {"vapourPressure", &CaseAir::vapourPressure},
    {"satPressure", &CaseAir::satPressure},
    {"pressureAltitude", &CaseAir::pressureAltitude},
    {"humidDensityAltitude", &CaseAir::humidDensityAltitude},
    {"pressureAltitudeFt", &CaseAir::pressureAltitudeFt},
    {"humidDensityUS", &CaseAir::humidDensityUS},
};

class CAtmosphere;
// The figures of an air, without the scratch state of its altitude inversions.
CaseAir CaseAirOf(const CAtmosphere& air);

// The line and the flight as the line model computed them, in SI, after its clamping: what
// the charts and the picture of the flight circle draw.
struct CaseLine {
    double lineLength = 0.0;       // m
    double handleRadius = 0.0;     // m
    double coverLength = 0.0;      // m
    double circleRadius = 0.0;     // m
    double handleAngle = 0.0;      // rad, lag positive
    double lineAngle = 0.0;        // rad, of the straight line against the radius
    double lineDiameter = 0.0;     // m
    double airspeed = 0.0;         // m/s
    double windspeed = 0.0;        // m/s, at most the airspeed either way
    double exposedFraction = 0.0;  // (L - Lc) / L: the part of the line in the airflow
    double reynolds = 0.0;         // of a line in a cross-flow at the airspeed
};

// Integrand evaluations of the last computation's two line integrals.
struct IntegrandEvaluations {
    std::int32_t tip = 0;
    std::int32_t handle = 0;
};

class CCaseView {
public:
    explicit CCaseView(const CTethraDoc& doc) : m_doc(doc) {}

    UnitSystem Units() const;
    const std::string& CaseName() const;
    // The id of the event class the case is checked against; empty for none.
    const std::string& EventClassId() const;
    const std::string& DateTime() const;
    // The case file, empty for a case never saved or opened.
    const std::string& PathName() const;
    // As typed, in the display units of Units().
    const CaseInputs& Inputs() const;
    // In the display units of Units().
    const LineResults& Results() const;
    CaseAir Air() const;
    CaseLine Line() const;
    IntegrandEvaluations Evaluations() const;

    // A line's drag coefficient at a Reynolds number, as the model takes it.
    double DragCoefficient(double reynolds) const;
    // At x line lengths from the handle: the cross-flow relative to the airspeed, and the drag
    // term Cd(|u| Re0) |u| u that a line's drag per unit length is q d times.
    double CrossFlow(double x) const;
    double DragTerm(double x) const;

    // What the modeller must be told beside the figures.
    std::vector<CaseNote> Notes() const;
    // Why the case has no meaningful result, or nothing.
    std::optional<NoResult> WhyNoResult() const;
    // Whether the wind leaves the aircraft no headway upwind, so that every figure means
    // nothing.
    bool NoHeadway() const;

private:
    const CTethraDoc& m_doc;
};
