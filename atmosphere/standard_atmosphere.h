// The U.S. Standard Atmosphere, 1962, from its 39-row table: the standard state at an
// altitude, and the altitudes of a given density or pressure. Altitudes are geometric, in km.
#pragma once

#include <cstdint>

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
    // The last inversion of each kind: its argument, its result and the state it left. A case's
    // air is set again and again to the same values, and the same argument gives the same
    // result and state, bit for bit.
    struct Inversion {
        bool valid = false;
        std::uint64_t argument = 0;  // the argument's bits: NaN never matches, -0 is not 0
        double altitude = 0.0;
        double pressure = 0.0, density = 0.0, temperature = 0.0, stateAltitude = 0.0;
    };
    template <double CStandardAtmosphere::*field>
    double Invert(double target, double firstGuess, Inversion& last);

    OrdTable m_table;
    Inversion m_lastDensityInversion;
    Inversion m_lastPressureInversion;
};
