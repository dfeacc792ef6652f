// The air of one flying case: temperature, pressure and humidity, and what follows from them
// (density, viscosity, pressure altitude, vapour pressure, humid density and its altitude).
#pragma once

#include "atmosphere/standard_atmosphere.h"
#include "base/last_result.h"

// Saturation vapour pressure over water at T kelvin, Pa.
double SaturationVapourPressure(double temperatureK);

class CAtmosphere : public CStandardAtmosphere {
public:
    CAtmosphere();
    ~CAtmosphere() override = default;

    // The setters take values in range: the line model clamps before it calls them.
    void SetTemperatureK(double temperatureK);
    void SetPressurePa(double pressurePa);
    // Clamps to 0..1 (NaN becomes 0) and redoes the humidity step only.
    void SetHumidityFraction(double fraction);

    void Recompute();
    // Refreshes the two values the US report shows; recomputes nothing.
    void ComputeUSUnits();

    double m_pressure = 0.0;              // Pa
    double m_pressureAltitude = 0.0;      // km
    double m_density = 0.0;               // dry-air gas law, kg/m^3
    double m_temperature = 0.0;           // K
    double m_viscosity = 0.0;             // Pa s
    double m_kinViscosity = 0.0;          // m^2/s
    double m_relHumidity = 0.0;           // fraction 0..1
    double m_vapourPressure = 0.0;        // Pa
    double m_satPressure = 0.0;           // Pa
    double m_humidDensity = 0.0;          // kg/m^3
    double m_humidDensityAltitude = 0.0;  // km
    double m_pressureAltitudeFt = 0.0;    // ft
    double m_humidDensityUS = 0.0;        // slug/ft^3

private:
    // What follows from the temperature alone, remembered for the last temperature.
    struct TemperatureTerms {
        double viscosity = 0.0;
        double satPressure = 0.0;
    };
    const TemperatureTerms& TermsAt(double temperatureK);
    void HumidityStep();

    CLastResult<TemperatureTerms, 1> m_lastTemperatureTerms;
};
