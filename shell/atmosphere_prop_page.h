// The sheet's fourth page: the air. The fields stand top to bottom as
// modellers know them from the older program; the checks keep its order of exchange.
#pragma once

#include "shell/input_page.h"

class CAtmospherePropPage : public CInputPage {
    Q_OBJECT

public:
    explicit CAtmospherePropPage(UnitSystem units, QWidget* parent = nullptr);
};
