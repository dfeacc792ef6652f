#include "shell/units_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

CUnitsDialog::CUnitsDialog(bool si, QWidget* parent)
    : QDialog(parent),
      m_si(new QRadioButton(tr("&SI units"), this)),
      m_us(new QRadioButton(tr("&US units"), this)) {
    setWindowTitle(tr("Select Units"));
    auto* choice = new QGroupBox(tr("Units for input and output"), this);
    auto* radios = new QVBoxLayout(choice);
    radios->addWidget(m_si);
    radios->addWidget(m_us);
    (si ? m_si : m_us)->setChecked(true);
    (si ? m_si : m_us)->setFocus();

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(choice, 1);
    layout->addWidget(buttons);
}

bool CUnitsDialog::SIChosen() const {
    return m_si->isChecked();
}

std::optional<bool> CUnitsDialog::Choose(QWidget* parent, bool si) {
    CUnitsDialog dialog(si, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.SIChosen();
}
