/*
 * Answers questions about a computed case by passing them on to the document that the view was
 * built on. The names and paths, the inputs and the results are references into that document, so
 * the document must outlive both the view and what it hands out. Air and Line instead copy the
 * model's SI members into plain structs, which a later computation does not change.
 */
#include "document/case_view.h"

#include "document/tethra_doc.h"

UnitSystem CCaseView::Units() const {
    return m_doc.Units();
}

const std::string& CCaseView::CaseName() const {
    return m_doc.CaseName();
}

const std::string& CCaseView::EventClassId() const {
    return m_doc.EventClassId();
}

const std::string& CCaseView::DateTime() const {
    return m_doc.DateTime();
}

const std::string& CCaseView::PathName() const {
    return m_doc.GetPathName();
}

const CaseInputs& CCaseView::Inputs() const {
    return m_doc.Inputs();
}

const LineResults& CCaseView::Results() const {
    return m_doc.Results();
}

// A field of CaseAir without its line here keeps its default of 0.0, and a listing through
// AIR_FIGURES would write that zero with no error.
CaseAir CaseAirOf(const CAtmosphere& air) {
    CaseAir a;
    a.temperatureK = air.m_temperature;
    a.pressurePa = air.m_pressure;
    a.relHumidity = air.m_relHumidity;
    a.density = air.m_density;
    a.humidDensity = air.m_humidDensity;
    a.viscosity = air.m_viscosity;
    a.kinViscosity = air.m_kinViscosity;
    a.vapourPressure = air.m_vapourPressure;
    a.satPressure = air.m_satPressure;
    a.pressureAltitude = air.m_pressureAltitude;
    a.humidDensityAltitude = air.m_humidDensityAltitude;
    a.pressureAltitudeFt = air.m_pressureAltitudeFt;
    a.humidDensityUS = air.m_humidDensityUS;
    return a;
}

CaseAir CCaseView::Air() const {
    return CaseAirOf(m_doc.m_lineModel.m_caseAir);
}

// The values are SI, whereas Results() gives display units, so the two must not be mixed without a
// conversion.
CaseLine CCaseView::Line() const {
    const CLineModel& model = m_doc.m_lineModel;
    CaseLine line;
    line.lineLength = model.m_lineLength;
    line.handleRadius = model.m_handleRadius;
    line.coverLength = model.m_coverLength;
    line.circleRadius = model.m_circleRadius;
    line.handleAngle = model.m_handleAngle;
    line.lineAngle = model.m_lineAngle;
    line.lineDiameter = model.m_lineDiameter;
    line.airspeed = model.m_speed;
    line.windspeed = model.m_wind;
    line.exposedFraction = model.m_exposedFraction;
    line.reynolds = model.m_reynolds;
    return line;
}

// The braces fill the struct by position, tip before handle as it declares them.
IntegrandEvaluations CCaseView::Evaluations() const {
    return {m_doc.m_lineModel.m_tipEvaluations, m_doc.m_lineModel.m_handleEvaluations};
}

double CCaseView::DragCoefficient(double reynolds) const {
    return m_doc.m_lineModel.DragCoefficient(reynolds);
}

double CCaseView::CrossFlow(double x) const {
    return m_doc.m_lineModel.CrossFlow(x);
}

double CCaseView::DragTerm(double x) const {
    return m_doc.m_lineModel.DragTerm(x);
}
