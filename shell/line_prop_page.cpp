/*
 * Gives the base page its title and the same three inputs in two lists, one the other's reverse.
 */
#include "shell/line_prop_page.h"

CLinePropPage::CLinePropPage(UnitSystem units, QWidget* parent)
    : CInputPage(QStringLiteral("Line Length & Diameter"),
                 {InputId::LineDiameter, InputId::LineLength, InputId::Lines},
                 {InputId::Lines, InputId::LineLength, InputId::LineDiameter}, units, parent) {}
