// The U.S. Standard Atmosphere, 1962, from its 39-row table: the standard state at an
// altitude, and the altitudes of a given density or pressure. Altitudes are geometric, in km.
#pragma once

#include "numerics/ord_table.h"

class CStandardAtmosphere {
public:
    CStandardAtmosphere();
    virtual ~CStandardAtmosphere() = default;

    // Evaluates the standard state at z into the four state fields.
    void SetAltitude(double z);
    // Four secant steps, no convergence test: both leave the state fields at scratch values.
    double DensityAltitude(double rho);
    double PressureAltitude(double p);

    double m_stdPressure = 0.0;     // Pa
    double m_stdDensity = 0.0;      // kg/m^3
    double m_stdTemperature = 0.0;  // molecular-scale temperature, K
    double m_altitude = 0.0;        // km

    static constexpr int TABLE_ROWS = 39;

private:
    OrdTable m_table;
};
