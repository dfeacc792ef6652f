/*
 * Ties each page class to its own entry of the core's page table, looked up with SheetPageOf, and
 * leaves everything else to CInputPage, which also receives the units.
 */
#include "shell/prop_pages.h"

CLinePropPage::CLinePropPage(UnitSystem units, QWidget* parent)
    : CInputPage(SheetPageOf(SheetPageId::Lines), units, parent) {}

CHandlePropPage::CHandlePropPage(UnitSystem units, QWidget* parent)
    : CInputPage(SheetPageOf(SheetPageId::Handle), units, parent) {}

CAircraftPropPage::CAircraftPropPage(UnitSystem units, QWidget* parent)
    : CInputPage(SheetPageOf(SheetPageId::Aircraft), units, parent) {}

CAtmospherePropPage::CAtmospherePropPage(UnitSystem units, QWidget* parent)
    : CInputPage(SheetPageOf(SheetPageId::Atmosphere), units, parent) {}
