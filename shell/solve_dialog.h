// Parameters, Solve: the value of one input at which one result takes a target value. The
// dialog searches the input's range (narrowed if the user likes) with the analysis layer's
// solver on the case as it stands, shows the value found and the result it achieves, or says
// why there is none, and on OK returns the value; it reads the case and never changes it.
//
// The solver runs on a thread of its own with its own copy of the case, so that the dialog
// never waits for it: a run that takes longer than a moment shows its progress, and any change
// of what is asked, or of the case, leaves the run under way behind (its answer is never
// shown).
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>
#include <thread>

#include "analysis/solve.h"
#include "shell/shown_number.h"

class CaseDocument;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// What the dialog's OK gives: an input and the value found for it, in the units in force.
struct SolvedInput {
    InputId input = InputId::Airspeed;
    double value = 0.0;
};

class CSolveDialog : public QDialog {
    Q_OBJECT

public:
    explicit CSolveDialog(CaseDocument& document, QWidget* parent = nullptr);
    ~CSolveDialog() override;

    // Runs the dialog on the case: the value found on OK, nothing on Cancel.
    static std::optional<SolvedInput> Solve(QWidget* parent, CaseDocument& document);

    // Starts the solver on what the controls hold, leaving any run under way behind. False
    // when the controls hold nothing that can be solved; the sentence under them says why.
    // `solveFinished` tells when the run's outcome is shown.
    bool StartSolve();
    // Whether a run is under way whose outcome the dialog waits for.
    bool Running() const { return m_running; }
    // The last run's root, while the controls still hold what it was asked.
    const std::optional<SolveResult>& Result() const { return m_result; }
    // After OK: the input and the value found.
    const std::optional<SolvedInput>& Chosen() const { return m_chosen; }
    // The sentence under the controls.
    QString Outcome() const;

    QComboBox* InputBox() const { return m_input; }
    QComboBox* FieldBox() const { return m_field; }
    QLineEdit* TargetEdit() const { return m_target; }
    QLineEdit* FromEdit() const { return m_from; }
    QLineEdit* ToEdit() const { return m_to; }
    QPushButton* SolveButton() const { return m_solve; }
    QPushButton* OkButton() const;
    QProgressBar* Progress() const { return m_progress; }

    void accept() override;

signals:
    // The outcome of the run last started is shown: a root (Result) or why there is none.
    void solveFinished();

private:
    // The constructor's steps: the inputs and results to choose from, with the last choice;
    // the controls laid out; and what each of them does.
    void FillChoices();
    void LayOut();
    void Connect();
    void ShowRange();
    void ShowFieldUnit();
    void OfferCaseValue();
    void Forget();
    void Tell(const QString& text, bool good);
    // The value of a range edit: the exact end of the input's range while the edit still
    // shows it as filled, otherwise the number typed.
    static std::optional<double> RangeEnd(const QLineEdit* edit, const ShownNumber& shown);
    void ShowProgress(std::uint64_t run, int percent);
    void Finish(std::uint64_t run, const SolveResult& result, const SolveRequest& request);
    QString Found(const SolveResult& result, const SolveRequest& request) const;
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
    QProgressBar* m_progress;
    QTimer* m_slow;  // shows the progress of a run that takes longer than a moment
    QDialogButtonBox* m_buttons;
    std::optional<SolveResult> m_result;
    std::optional<SolvedInput> m_chosen;
    // The ends of the range as ShowRange filled them.
    ShownNumber m_fromShown;
    ShownNumber m_toShown;
    // The run whose outcome the dialog waits for; an outcome of any other is left unshown.
    std::uint64_t m_run = 0;
    bool m_running = false;
    // Last, so that it is stopped and joined before anything it posts to goes.
    std::jthread m_worker;
};
