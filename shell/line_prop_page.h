// The sheet's first page: the number of lines, their length and diameter. The fields stand top to
// bottom as modellers know them from the older program; the checks keep its order of exchange.
#pragma once

#include "shell/input_page.h"

class CLinePropPage : public CInputPage {
    Q_OBJECT

public:
    explicit CLinePropPage(UnitSystem units, QWidget* parent = nullptr);
};
