/*
 * Loads typed inputs into a line model and integrates over it, in steps that can be combined. The
 * inputs and the air are pushed first, then the US mirror of the air is renewed, and ComputeCase
 * comes last because it takes its limits from the model as it stands. ComputeTypedCase runs this
 * whole order; ComputeTypedCaseInSameAir leaves out the air steps and relies on the air that the
 * model already holds.
 */
#include "document/case_computation.h"

#include <bit>
#include <cstdint>

CQuadrature MakeCaseQuadrature() {
    CQuadrature quadrature;
    quadrature.SetTolerances(CASE_ABS_TOLERANCE, CASE_REL_TOLERANCE);
    return quadrature;
}

// in.m_dWindspeed is not read here, so a caller can push the same inputs at another windspeed.
void PushInputs(CLineModel& model, const CaseInputs& in, double windspeed) {
    model.SetNumLines(in.m_nLines);
    model.SetLineDiameter(in.m_dLineDiameter);
    model.SetWeight(in.m_dWeight);
    model.SetSpeeds(in.m_dAirspeed, windspeed);
    model.SetGeometry(in.m_dLineLength, in.m_dHandleRadius, in.m_dCoverLength, in.m_dHandleAngle);
    model.SetLineStrength(in.m_dLineStrength);
    model.SetElevation(in.m_dElevation);
}

void PushAir(CLineModel& model, const CaseInputs& in) {
    model.SetTemperature(in.m_dTemperature);
    model.SetPressure(in.m_dPressure);
    model.SetRelativeHumidity(in.m_dRelHumidity);
}

void ReadAirBack(const CLineModel& model, CaseInputs& in) {
    in.m_dTemperature = model.GetTemperature();
    in.m_dPressure = model.GetPressure();
    in.m_dRelHumidity = model.GetRelativeHumidity();
}

void ComputeCase(CLineModel& model, CQuadrature& quadrature, UnitSystem outputSystem,
                 LineResults* out) {
    // The limits follow the geometry that the push has just set.
    quadrature.SetLimits(model);
    model.Calculate(out, outputSystem, quadrature);
}

void ComputeTypedCase(CLineModel& model, CQuadrature& quadrature, const CaseInputs& inputs,
                      UnitSystem outputSystem, LineResults* out) {
    PushInputs(model, inputs, inputs.m_dWindspeed);
    PushAir(model, inputs);
    // Must follow PushAir, or the mirror would still show the previous air.
    model.m_caseAir.ComputeUSUnits();
    ComputeCase(model, quadrature, outputSystem, out);
}

void ComputeTypedCaseInSameAir(CLineModel& model, CQuadrature& quadrature, const CaseInputs& inputs,
                               UnitSystem outputSystem, LineResults* out) {
    PushInputs(model, inputs, inputs.m_dWindspeed);
    ComputeCase(model, quadrature, outputSystem, out);
}

bool SameAirInputs(const CaseInputs& a, const CaseInputs& b) {
    // Compares bits, not numbers: 0.0 and -0.0 count as different, while a NaN matches an
    // identical NaN.
    const auto same = [](double x, double y) {
        return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
    };
    return same(a.m_dTemperature, b.m_dTemperature) && same(a.m_dPressure, b.m_dPressure) &&
           same(a.m_dRelHumidity, b.m_dRelHumidity);
}
