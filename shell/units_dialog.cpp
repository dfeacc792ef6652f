/*
 * Turns a pair of radio buttons into an optional unit system. Choose builds the dialog on the
 * stack, runs it modally and reads the buttons only after OK, so Cancel or closing the window
 * gives nullopt.
 */
#include "shell/units_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

CUnitsDialog::CUnitsDialog(UnitSystem units, QWidget* parent)
    : QDialog(parent),
      m_si(new QRadioButton(tr("&SI units"), this)),
      m_us(new QRadioButton(tr("&US units"), this)) {
    setWindowTitle(tr("Select Units"));
    auto* choice = new QGroupBox(tr("Units for input and output"), this);
    auto* radios = new QVBoxLayout(choice);
    // Adding the buttons to the group box's layout makes them its children, and sibling radio
    // buttons exclude each other. Chosen can therefore ask m_si alone and take anything else as
    // US.
    radios->addWidget(m_si);
    radios->addWidget(m_us);
    QRadioButton* chosen = units == UNITS_SI ? m_si : m_us;
    chosen->setChecked(true);
    chosen->setFocus();

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(choice, 1);
    layout->addWidget(buttons);
}

UnitSystem CUnitsDialog::Chosen() const {
    return m_si->isChecked() ? UNITS_SI : UNITS_US;
}

std::optional<UnitSystem> CUnitsDialog::Choose(QWidget* parent, UnitSystem units) {
    CUnitsDialog dialog(units, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Chosen();
}
