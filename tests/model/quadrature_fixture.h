// An integrator with the document's tolerances, for tests of the model alone.
#pragma once

#include <gtest/gtest.h>

#include "model/quadrature.h"

class WithQuadrature : public ::testing::Test {
protected:
    void SetUp() override { m_quadrature.SetTolerances(1e-5, 1e-5); }

    CQuadrature m_quadrature;
};
