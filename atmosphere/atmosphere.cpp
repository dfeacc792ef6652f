/*
 * Derives the dependent properties of a case's air whenever one of its inputs is set. The
 * temperature and pressure setters refresh the dry density and run the full recomputation, which
 * ends in the humidity step; a humidity change runs that step alone. Altitudes come from inverting
 * the inherited standard atmosphere, which uses its state fields as scratch, so afterwards those
 * fields do not describe this air.
 */
#include "atmosphere/atmosphere.h"

#include <cmath>

#include "atmosphere/air_constants.h"
#include "base/units.h"

namespace {

// Reference point of the vapour-pressure curve (273.11 K, not 273.15).
constexpr double kTriplePointK = 273.11;
constexpr double kTriplePointPa = 611.0;
// Latent heat falling linearly with temperature: 597 cal/g at the reference, less 0.57 cal/g
// per kelvin, 4.184 J per cal.
constexpr double kLatentA = 4.184 * 597000.0 / RV_WATER;
constexpr double kLatentB = 4.184 * 570.0 / RV_WATER;

// Sutherland's law for the dynamic viscosity of air.
constexpr double kSutherlandC1 = 1.458e-6;
constexpr double kSutherlandS = 110.4;

}  // namespace

double SaturationVapourPressure(double temperatureK) {
    // At 273.11 K the ratio is 1, both terms of the exponent vanish and the result is 611 Pa.
    const double ratio = kTriplePointK / temperatureK;
    // Clausius-Clapeyron integrated with the linear latent heat.
    return kTriplePointPa * std::exp(kLatentB * (std::log(ratio) + 1.0 - ratio) +
                                     kLatentA * (1.0 / kTriplePointK - 1.0 / temperatureK));
}

// The base constructor has already evaluated sea level, so the members copy that state before
// Recompute's inversions overwrite it.
CAtmosphere::CAtmosphere()
    : m_pressure(m_stdPressure), m_density(m_stdDensity), m_temperature(m_stdTemperature) {
    Recompute();
}

void CAtmosphere::SetTemperatureK(double temperatureK) {
    m_temperature = temperatureK;
    m_density = m_pressure / (R_AIR * temperatureK);
    Recompute();
}

void CAtmosphere::SetPressurePa(double pressurePa) {
    m_pressure = pressurePa;
    m_density = pressurePa / (R_AIR * m_temperature);
    Recompute();
}

void CAtmosphere::SetHumidityFraction(double fraction) {
    if (fraction > 1.0) {
        fraction = 1.0;
    } else if (!(fraction >= 0.0)) {
        fraction = 0.0;
    }
    m_relHumidity = fraction;
    HumidityStep();
}

const CAtmosphere::TemperatureTerms& CAtmosphere::TermsAt(double temperatureK) {
    return m_lastTemperatureTerms.Get({temperatureK}, [T = temperatureK] {
        return TemperatureTerms{kSutherlandC1 * std::pow(T, 1.5) / (T + kSutherlandS),
                                SaturationVapourPressure(T)};
    });
}

void CAtmosphere::Recompute() {
    m_pressureAltitude = PressureAltitude(m_pressure);
    m_viscosity = TermsAt(m_temperature).viscosity;
    m_kinViscosity = m_viscosity / m_density;
    HumidityStep();
}

void CAtmosphere::HumidityStep() {
    const double T = m_temperature;
    const double p = m_pressure;
    m_satPressure = TermsAt(T).satPressure;
    m_vapourPressure = m_relHumidity * m_satPressure;
    const double e = m_vapourPressure;
    // Mass of vapour per mass of dry air: p = 100000 and e = 1000 give about 0.622 * 1000 / 99000
    // = 0.0063. It needs e below p, since equality makes the divisor zero.
    const double mixingRatio = EPS_WATER * e / (p - e);
    const double dryDensity = (p - e) / (R_AIR * T);
    m_humidDensity = (1.0 + mixingRatio) * dryDensity;
    m_humidDensityAltitude = DensityAltitude(m_humidDensity);
}

// Call this after the setters, which do not touch the two US figures.
void CAtmosphere::ComputeUSUnits() {
    m_pressureAltitudeFt = m_pressureAltitude * 1000.0 / FT_IN_M;
    m_humidDensityUS = m_humidDensity / SLUG_FT3_IN_KG_M3;
}
