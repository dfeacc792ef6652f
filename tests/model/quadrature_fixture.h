// A process-wide integrator with the document's tolerances, for tests of the model alone.
#pragma once

#include <gtest/gtest.h>

#include "model/quadrature.h"

class WithQuadrature : public ::testing::Test {
protected:
    void SetUp() override {
        m_quadrature.SetTolerances(1e-5, 1e-5);
        g_pQuadrature = &m_quadrature;
    }
    void TearDown() override { g_pQuadrature = nullptr; }

    CQuadrature m_quadrature;
};
