// The sheet's second page: the handle's radius and angle. The fields stand top to bottom as
// modellers know them from the older program; the checks keep its order of exchange.
#pragma once

#include "shell/input_page.h"

class CHandlePropPage : public CInputPage {
    Q_OBJECT

public:
    explicit CHandlePropPage(UnitSystem units, QWidget* parent = nullptr);
};
