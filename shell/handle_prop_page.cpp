/*
 * Gives the shared input page a title and the same two inputs in two orders.
 */
#include "shell/handle_prop_page.h"

CHandlePropPage::CHandlePropPage(UnitSystem units, QWidget* parent)
    : CInputPage(QStringLiteral("Handle Radius & Angle"),
                 {InputId::HandleAngle, InputId::HandleRadius},
                 {InputId::HandleRadius, InputId::HandleAngle}, units, parent) {}
