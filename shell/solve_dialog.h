// Parameters, Solve: the value of one input at which one result takes a target value. The
// dialog searches the input's range (narrowed if the user likes) with the analysis layer's
// solver on the case as it stands, shows the value found and the result it achieves, or says
// why there is none, and on OK types the value into the case as the input sheet's OK would.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "analysis/solve.h"
#include "shell/shown_number.h"

class CaseDocument;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CSolveDialog : public QDialog {
    Q_OBJECT

public:
    explicit CSolveDialog(CaseDocument& document, QWidget* parent = nullptr);

    // Runs the solver on what the controls hold; true when it found the one value. The
    // sentence under the controls says what came of it.
    bool SolveNow();
    // The last solve, while the controls still hold what it was asked.
    const std::optional<SolveResult>& Result() const { return m_result; }
    // The sentence under the controls.
    QString Outcome() const;

    QComboBox* InputBox() const { return m_input; }
    QComboBox* FieldBox() const { return m_field; }
    QLineEdit* TargetEdit() const { return m_target; }
    QLineEdit* FromEdit() const { return m_from; }
    QLineEdit* ToEdit() const { return m_to; }
    QPushButton* SolveButton() const { return m_solve; }
    QPushButton* OkButton() const;

    void accept() override;

private:
    void ShowRange();
    void ShowFieldUnit();
    void Forget();
    void Tell(const QString& text, bool good);
    // The value of a range edit: the exact end of the input's range while the edit still
    // shows it as filled, otherwise the number typed.
    static std::optional<double> RangeEnd(const QLineEdit* edit, const ShownNumber& shown);
    QString WhyNot(const SolveResult& result, const SolveRequest& request) const;

    CaseDocument& m_document;
    QComboBox* m_input;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QLabel* m_rangeUnit;
    QComboBox* m_field;
    QLineEdit* m_target;
    QLabel* m_targetUnit;
    QPushButton* m_solve;
    QLabel* m_outcome;
    QDialogButtonBox* m_buttons;
    std::optional<SolveResult> m_result;
    // The ends of the range as ShowRange filled them.
    ShownNumber m_fromShown;
    ShownNumber m_toShown;
};
