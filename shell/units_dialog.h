// The Units dialog: SI or US customary units for input and output. It returns the choice and
// never touches the document.
#pragma once

#include <QDialog>
#include <optional>

#include "base/units.h"

class QRadioButton;

class CUnitsDialog : public QDialog {
    Q_OBJECT

public:
    // Opens with the current choice marked.
    CUnitsDialog(UnitSystem units, QWidget* parent = nullptr);

    // Runs the dialog: the choice on OK, nothing on Cancel.
    static std::optional<UnitSystem> Choose(QWidget* parent, UnitSystem units);

    UnitSystem Chosen() const;
    QRadioButton* SIButton() const { return m_si; }
    QRadioButton* USButton() const { return m_us; }

private:
    QRadioButton* m_si;
    QRadioButton* m_us;
};
