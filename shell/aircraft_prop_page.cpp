/*
 * Gives CInputPage the same four inputs twice, the second list reversed; a new field belongs in
 * both.
 */
#include "shell/aircraft_prop_page.h"

CAircraftPropPage::CAircraftPropPage(UnitSystem units, QWidget* parent)
    : CInputPage(QStringLiteral("Aircraft Data"),
                 {InputId::CoverLength, InputId::Weight, InputId::Airspeed, InputId::Windspeed},
                 {InputId::Windspeed, InputId::Airspeed, InputId::Weight, InputId::CoverLength},
                 units, parent) {}
