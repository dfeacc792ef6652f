/*
 * Evaluates a tabulated atmosphere at an altitude and runs it backwards from a density or pressure
 * to an altitude. The forward path finds the layer, interpolates T/M, then gets pressure by the
 * rule for that layer and density from the gas law. The backward path calls the forward one
 * repeatedly, so both share the same public state fields, and an inversion replaces whatever state
 * an earlier SetAltitude left there. Each kind of inversion remembers its last outcome, including
 * that leftover state.
 */
#include "atmosphere/standard_atmosphere.h"

#include <array>
#include <bit>
#include <cmath>

#include "atmosphere/air_constants.h"

namespace {

// Multiplying tm by M0_AIR gives kelvin: 9.94841944 * 28.9644 is 288.15 K in the first row.
struct Row {
    double z;     // geometric altitude, km
    double tm;    // molecular-scale temperature over M0_AIR
    double lnTm;  // ln(tm) rounded to 8 decimals, as the published table has it
    double lnP;   // ln(pressure in Pa) rounded to 8 decimals
};

constexpr std::array<Row, CStandardAtmosphere::TABLE_ROWS> kRows = {{
    {0.0, 9.94841944, 2.29741369, 11.52608845},     {4.0, 9.05131817, 2.20291040, 11.02939719},
    {8.0, 8.15535623, 2.09867492, 10.48154931},     {11.019, 7.47987184, 2.01221566, 10.02712011},
    {16.0, 7.47987184, 2.01221566, 9.24501229},     {20.063, 7.47987184, 2.01221566, 8.60792381},
    {24.0, 7.61486514, 2.03010228, 7.99690292},     {28.0, 7.75182638, 2.04792848, 7.38782681},
    {32.162, 7.89417354, 2.06612496, 6.76620784},   {36.0, 8.26124484, 2.11157528, 6.21164772},
    {40.0, 8.6433691, 2.15679245, 5.65998035},      {44.0, 9.02497549, 2.19999579, 5.13282933},
    {47.35, 9.34422947, 2.23475898, 4.70867398},    {50.0, 9.34422947, 2.23475898, 4.37926031},
    {52.429, 9.34422947, 2.23475898, 4.07754592},   {57.0, 9.03395202, 2.20098993, 3.50073196},
    {61.591, 8.72277693, 2.16593764, 2.9019654},    {66.0, 8.12594081, 2.09506151, 2.29663442},
    {70.0, 7.58517352, 2.02619549, 1.708463},       {75.0, 6.91020701, 1.93299960, 0.91244334},
    {79.994, 6.23696676, 1.83049397, 0.03700673},   {83.0, 6.23696676, 1.83049397, -0.51711201},
    {86.0, 6.23696676, 1.83049397, -1.06964589},    {90.0, 6.23696676, 1.83049397, -1.80557446},
    {100.0, 7.27216066, 1.98405345, -3.50406102},   {110.0, 8.99859944, 2.19706895, -4.91245651},
    {120.0, 12.45065907, 2.52177356, -5.982822},    {130.0, 19.35460479, 2.96293036, -6.70775754},
    {140.0, 26.25808824, 3.26797407, -7.20745595},  {150.0, 33.16456166, 3.50148189, -7.58863798},
    {160.0, 38.34208552, 3.64654813, -7.90354928},  {170.0, 41.79545455, 3.73278759, -8.18336731},
    {190.0, 46.63056093, 3.84225614, -8.68845612},  {230.0, 53.53441296, 3.98032468, -9.57268852},
    {300.0, 63.19947043, 4.14629592, -10.87963445}, {400.0, 74.59378134, 4.31205714, -12.42164493},
    {500.0, 83.56744705, 4.42565405, -13.72411713}, {600.0, 89.43586698, 4.49352180, -14.87966345},
    {700.0, 93.23438466, 4.53511659, -15.94263088},
}};

// The table takes each field as a contiguous array, while kRows interleaves them; the member
// pointer picks the field at compile time.
template <double Row::*field>
constexpr std::array<double, CStandardAtmosphere::TABLE_ROWS> Column() {
    std::array<double, CStandardAtmosphere::TABLE_ROWS> column{};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        column[i] = kRows[i].*field;
    }
    return column;
}

constexpr auto kAltitudes = Column<&Row::z>();
static_assert(StrictlyIncreasing(kAltitudes), "the table's altitudes must rise from row to row");
constexpr auto kTm = Column<&Row::tm>();

// Layers of constant temperature, where ln p is linear in altitude instead of in ln(T/M).
constexpr bool IsIsothermal(int interval) {
    // Interval i runs from row i to row i + 1, and the listed ones have equal lnTm at both ends.
    // The gradient formula would divide by zero there, so a change to the rows must be matched
    // here.
    switch (interval) {
        case 3:
        case 4:
        case 12:
        case 13:
        case 20:
        case 21:
        case 22:
            return true;
        default:
            return false;
    }
}

constexpr int kSecantSteps = 4;
constexpr double kFirstGuessKmPerLn = 9.5;  // about one scale height per e-fold

}  // namespace

// The columns are constants of static storage, so the pointers handed over stay valid. Starting at
// altitude 0 gives derived classes a sea-level state to initialise from.
CStandardAtmosphere::CStandardAtmosphere() : m_table(TABLE_ROWS, kAltitudes.data(), kTm.data()) {
    SetAltitude(0.0);
}

void CStandardAtmosphere::SetAltitude(double z) {
    m_altitude = z;
    // One bisection serves both the interpolated T/M and the choice of layer.
    double t = 0.0;
    const int i = m_table.Locate(z, t);
    const double tau = m_table.ValueAt(i, t);
    const Row& lo = kRows[static_cast<std::size_t>(i)];
    const Row& hi = kRows[static_cast<std::size_t>(i) + 1];
    double lnP = 0.0;
    if (IsIsothermal(i)) {
        // At 12 km, in the layer from 11.019 to 16 km, the fraction is 0.981 / 4.981 = 0.197, so
        // lnP is about 9.873 and the pressure about 19.4 kPa.
        lnP = lo.lnP + (hi.lnP - lo.lnP) * (z - lo.z) / (hi.z - lo.z);
    } else {
        // Exact for a layer of constant temperature gradient.
        lnP = lo.lnP + (std::log(tau) - lo.lnTm) * (hi.lnP - lo.lnP) / (hi.lnTm - lo.lnTm);
    }
    m_stdPressure = std::exp(lnP);
    m_stdTemperature = tau * M0_AIR;
    m_stdDensity = m_stdPressure / (m_stdTemperature * R_AIR);
}

// Secant steps on the logarithm of the state field, with a forward difference of 1 km.
template <double CStandardAtmosphere::*field>
double CStandardAtmosphere::Invert(double target, double firstGuess, Inversion& last) {
    const auto bits = std::bit_cast<std::uint64_t>(target);
    // A hit restores the state fields as well as returning the altitude, so callers see the same
    // object whether or not the steps were run.
    if (last.valid && last.argument == bits && !std::isnan(target)) {
        m_stdPressure = last.pressure;
        m_stdDensity = last.density;
        m_stdTemperature = last.temperature;
        m_altitude = last.stateAltitude;
        return last.altitude;
    }
    const double lnTarget = std::log(target);
    // `firstGuess` is the logarithm of the sea-level value, not an altitude. A target of half that
    // value starts at ln 2 * 9.5, about 6.6 km. The target must be positive for its logarithm to
    // be finite.
    double h = (firstGuess - lnTarget) * kFirstGuessKmPerLn;
    for (int step = 0; step < kSecantSteps; ++step) {
        SetAltitude(h);
        const double a = std::log(this->*field);
        SetAltitude(h + 1.0);
        const double b = std::log(this->*field);
        // The two samples lie 1 km apart, so a - b is the fall of the logarithm per km. If a is
        // 0.2 above the target and the fall is 0.125, h rises by 1.6 km.
        h = h + (a - lnTarget) / (a - b);
    }
    // The saved state belongs to the last sample, 1 km above the previous h, and not to the
    // altitude returned. Call SetAltitude with the result to get the state there.
    last = {true, bits, h, m_stdPressure, m_stdDensity, m_stdTemperature, m_altitude};
    return h;
}

double CStandardAtmosphere::DensityAltitude(double rho) {
    return Invert<&CStandardAtmosphere::m_stdDensity>(rho, std::log(RHO0_STD),
                                                      m_lastDensityInversion);
}

double CStandardAtmosphere::PressureAltitude(double p) {
    return Invert<&CStandardAtmosphere::m_stdPressure>(p, kRows[0].lnP, m_lastPressureInversion);
}
