// The sheet's third page: the aircraft's weight, its line cover and its speeds. The fields stand
// top to bottom as modellers know them from the older program; the checks keep its order of
// exchange.
#pragma once

#include "shell/input_page.h"

class CAircraftPropPage : public CInputPage {
    Q_OBJECT

public:
    explicit CAircraftPropPage(UnitSystem units, QWidget* parent = nullptr);
};
