// An integrator with the document's tolerances, for tests of the model alone.
#pragma once

#include <gtest/gtest.h>

#include "model/line_model.h"
#include "model/quadrature.h"

class WithQuadrature : public ::testing::Test {
protected:
    void SetUp() override { m_quadrature.SetTolerances(1e-5, 1e-5); }

    // The model's results in `output` units, computed as the document computes them.
    LineResults Compute(CLineModel& model, UnitSystem output) {
        m_quadrature.SetLimits(model);
        LineResults out;
        model.Calculate(&out, output, m_quadrature);
        return out;
    }

    CQuadrature m_quadrature;
};
