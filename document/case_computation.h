// The building blocks that every computation of a case shares: the document's new case, its
// opened case, its recalculation, and the evaluations of a sweep. One place, so that each of
// them gives the same bits for the same typed values.
#pragma once

#include <cstdint>

#include "document/case_inputs.h"
#include "model/line_model.h"
#include "model/line_results.h"
#include "model/quadrature.h"

// The integrator's tolerances for both line integrals.
constexpr double CASE_ABS_TOLERANCE = 1e-5;
constexpr double CASE_REL_TOLERANCE = 1e-5;

// An integrator with the case's tolerances.
CQuadrature MakeCaseQuadrature();

// Pushes the inputs into the model, in the model's unit system, with the given windspeed:
// lines, diameter, weight, speeds, the geometry, then the line's rated strength and the
// elevation.
void PushInputs(CLineModel& model, const CaseInputs& inputs, double windspeed);
// Pushes the temperature, pressure and humidity.
void PushAir(CLineModel& model, const CaseInputs& inputs);
// Reads the model's temperature, pressure and humidity into the inputs (clamped as it holds
// them), in the model's unit system.
void ReadAirBack(const CLineModel& model, CaseInputs& inputs);

// Computes the case over the exposed part of the line that the last push set, in
// `outputSystem`.
void ComputeCase(CLineModel& model, CQuadrature& quadrature, UnitSystem outputSystem,
                 LineResults* out);

// The typed values computed as the recalculation after an edit computes them: the inputs
// with their own windspeed, the air, its US mirror, then the case.
void ComputeTypedCase(CLineModel& model, CQuadrature& quadrature, const CaseInputs& inputs,
                      UnitSystem outputSystem, LineResults* out);

// The same, bit for bit, when the model's air was last pushed from the same temperature,
// pressure and humidity (the same bits) in the same unit system: the air is then left as it
// is. The air setters make every figure of the air a function of those three values alone,
// and no other setter touches the air.
void ComputeTypedCaseInSameAir(CLineModel& model, CQuadrature& quadrature, const CaseInputs& inputs,
                               UnitSystem outputSystem, LineResults* out);

// True when both hold the same temperature, pressure and humidity, bit for bit.
bool SameAirInputs(const CaseInputs& a, const CaseInputs& b);
