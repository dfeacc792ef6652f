// The input sheet's four pages, in the order of its tabs. Each is a CInputPage over its entry
// of the core's SHEET_PAGES, which gives its title and its inputs in the orders of the screen
// and of the checks: an input added to the core's tables and named on a page shows on it with
// no change here.
#pragma once

#include "shell/input_page.h"

// The number of lines, their length and diameter.
class CLinePropPage : public CInputPage {
    Q_OBJECT

public:
    explicit CLinePropPage(UnitSystem units, QWidget* parent = nullptr);
};

// The handle's radius and angle.
class CHandlePropPage : public CInputPage {
    Q_OBJECT

public:
    explicit CHandlePropPage(UnitSystem units, QWidget* parent = nullptr);
};

// The aircraft's weight, its line cover and its speeds.
class CAircraftPropPage : public CInputPage {
    Q_OBJECT

public:
    explicit CAircraftPropPage(UnitSystem units, QWidget* parent = nullptr);
};

// The air.
class CAtmospherePropPage : public CInputPage {
    Q_OBJECT

public:
    explicit CAtmospherePropPage(UnitSystem units, QWidget* parent = nullptr);
};
