// The Units dialog: SI or US customary units for input and output. It returns the choice and
// never touches the document.
#pragma once

#include <QDialog>
#include <optional>

class QRadioButton;

class CUnitsDialog : public QDialog {
    Q_OBJECT

public:
    // Opens with the current choice marked.
    CUnitsDialog(bool si, QWidget* parent = nullptr);

    // Runs the dialog: true for SI, false for US on OK; nothing on Cancel.
    static std::optional<bool> Choose(QWidget* parent, bool si);

    bool SIChosen() const;
    QRadioButton* SIButton() const { return m_si; }
    QRadioButton* USButton() const { return m_us; }

private:
    QRadioButton* m_si;
    QRadioButton* m_us;
};
