/*
 * Gives CInputPage three air inputs in two orders; the second moves temperature from last to
 * first.
 */
#include "shell/atmosphere_prop_page.h"

CAtmospherePropPage::CAtmospherePropPage(UnitSystem units, QWidget* parent)
    : CInputPage(QStringLiteral("Atmosphere"),
                 {InputId::Pressure, InputId::RelHumidity, InputId::Temperature},
                 {InputId::Temperature, InputId::Pressure, InputId::RelHumidity}, units, parent) {}
