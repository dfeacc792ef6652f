// Physical constants of dry air and water vapour shared by the standard atmosphere and the
// air of a case.
#pragma once

constexpr double M0_AIR = 28.9644;       // molecular weight of air at sea level, kg/kmol
constexpr double R_UNIVERSAL = 8314.32;  // J/(kmol K)
constexpr double R_AIR = R_UNIVERSAL / M0_AIR;
constexpr double RHO0_STD = 1.225;  // standard sea-level density, kg/m^3

constexpr double M_WATER = 18.01534;  // kg/kmol
constexpr double RV_WATER = R_UNIVERSAL / M_WATER;
constexpr double EPS_WATER = M_WATER / M0_AIR;
