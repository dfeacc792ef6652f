// The Solve dialog: a known answer comes back, OK returns it and the main frame types it into
// the case as the input sheet's OK does; no root and several roots are told as such and leave
// the case alone; and the solver's thread never shows the answer of a run that a change left
// behind.
#include "shell/solve_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "base/number_text.h"
#include "document/case_evaluator.h"
#include "resources/resource_ids.h"
#include "shell/case_document.h"
#include "shell/main_frame.h"
#include "tests/shell/modal.h"

namespace {

void Choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

// The lap time of the new case flown at another airspeed: a target whose answer is known.
double LapTimeAt(CaseDocument& document, double airspeed) {
    const CTethraDoc& doc = document.Computed();
    CaseInputs inputs = doc.Inputs();
    inputs.m_dAirspeed = airspeed;
    return CCaseEvaluator(doc).Evaluate(inputs).lapTime;
}

// The shortest text that reads back as the same double: the answer must come back exactly.
QString Exactly(double value) {
    return QString::fromStdString(ShortestText(value));
}

// Starts a run and waits for its outcome; true when it found the one value.
bool Solved(CSolveDialog& dialog) {
    QSignalSpy finished(&dialog, &CSolveDialog::solveFinished);
    return dialog.StartSolve() && finished.wait(60000) && dialog.Result().has_value();
}

// Types over what an edit holds, as the user does (so that the dialog hears of it).
void TypeOver(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

}  // namespace

class SolveDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { QSettings().clear(); }

    void knownAirspeedIsFoundAndReturned();
    void altOSetsTheValueFound();
    void unsolvedTargetsAreToldAndRefused_data();
    void unsolvedTargetsAreToldAndRefused();
    void editAfterSolveForgetsIt();
    void rangeAsFilledIsSearched_data();
    void rangeAsFilledIsSearched();
    void enterSolvesAgainAfterAnEdit();
    void caseWithoutFlightCircleOffersNoTarget();
    void menuCommandRunsTheDialog_data();
    void menuCommandRunsTheDialog();
    void aChangeDuringARunGivesTheNewRunsAnswer_data();
    void aChangeDuringARunGivesTheNewRunsAnswer();
    void aChangeWithoutANewRunShowsNoAnswer();
};

void SolveDialogTest::initTestCase() {
    QCoreApplication::setOrganizationName(QStringLiteral("Vemora_Kordax"));
    QCoreApplication::setApplicationName(QStringLiteral("Tethra"));
}

void SolveDialogTest::knownAirspeedIsFoundAndReturned() {
    CaseDocument document;
    const double target = LapTimeAt(document, 60.0);
    CSolveDialog dialog(document);
    Choose(dialog.InputBox(), QStringLiteral("Airspeed"));
    Choose(dialog.FieldBox(), QStringLiteral("Lap time"));
    dialog.TargetEdit()->setText(Exactly(target));
    QVERIFY(!dialog.OkButton()->isEnabled());

    QVERIFY2(Solved(dialog), qPrintable(dialog.Outcome()));
    QVERIFY(!dialog.Running());
    QVERIFY(!dialog.Progress()->isVisible());
    QVERIFY2(std::fabs(dialog.Result()->input - 60.0) < 1e-9, qPrintable(dialog.Outcome()));
    QVERIFY(std::fabs(dialog.Result()->achieved - target) < 1e-9);
    QVERIFY2(dialog.Outcome().startsWith(QStringLiteral("Airspeed 60 m/s gives lap time")),
             qPrintable(dialog.Outcome()));
    QVERIFY(dialog.OkButton()->isEnabled());
    // Nothing changes before OK.
    QCOMPARE(document.Inputs().m_dAirspeed, 53.0);
    QVERIFY(!document.IsModified());

    // OK returns the value and leaves the case to whoever opened the dialog.
    QSignalSpy changed(&document, &CaseDocument::changed);
    dialog.OkButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.Chosen().has_value());
    QCOMPARE(dialog.Chosen()->input, InputId::Airspeed);
    QCOMPARE(dialog.Chosen()->value, dialog.Result()->input);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!document.IsModified());
}

// OK answers to Alt+O, as every button of the dialog answers to its Alt key, where the key
// would otherwise type an "o" into the field that has the focus.
void SolveDialogTest::altOSetsTheValueFound() {
    CaseDocument document;
    CSolveDialog dialog(document);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    Choose(dialog.InputBox(), QStringLiteral("Airspeed"));
    Choose(dialog.FieldBox(), QStringLiteral("Lap time"));
    const QString target = Exactly(LapTimeAt(document, 60.0));
    dialog.TargetEdit()->setText(target);
    QVERIFY2(Solved(dialog), qPrintable(dialog.Outcome()));
    dialog.TargetEdit()->setFocus();
    QTest::keyClick(dialog.TargetEdit(), Qt::Key_O, Qt::AltModifier);
    // A button's Alt key clicks it as a click of the pointer does, a moment later.
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.TargetEdit()->text(), target);
    QVERIFY(dialog.Chosen().has_value());
    QCOMPARE(dialog.Chosen()->value, dialog.Result()->input);
}

void SolveDialogTest::unsolvedTargetsAreToldAndRefused_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("runs");  // refused before any run, or told once the run is done
    QTest::addColumn<QString>("outcome");
    // clang-format off
    QTest::newRow("no root") << "Airspeed" << "Lap time" << "1000" << "" << true << "No root: over the airspeed from 1 to 150 m/s the lap time stays between 0.675127 s and 101.269 s, so it never takes 1000 s. Choose a target in between.";
    QTest::newRow("no root in a narrowed range") << "Airspeed" << "Lap time" << "1000" << "10" << true << "No root: over the airspeed from 10 to 150 m/s the lap time stays between 0.675127 s and 10.1269 s, so it never takes 1000 s. Choose a target in between, or search a wider range.";
    QTest::newRow("one value") << "Line diameter" << "Line tension" << "30" << "" << true << "No root: the line tension is 60.999 N all over the line diameter from 0.05 to 3.5 mm, so it never takes 30 N.";
    QTest::newRow("several roots") << "Handle angle" << "Flight circle radius" << "16.2" << "" << true << "Several roots: the flight circle radius takes 16.2 m in 2 places";
    QTest::newRow("a pair between samples") << "Windspeed" << "Lap time" << "1.9108" << "" << true << "Several roots: the lap time takes 1.9108 s in 2 places of the windspeed from -53 to 53 m/s: at -0.432805; at 0.432805 m/s.";
    QTest::newRow("target not a number") << "Airspeed" << "Lap time" << "fast" << "" << false << "Type the value that the result should take as a number.";
    QTest::newRow("range not a number") << "Airspeed" << "Lap time" << "5" << "x" << false << "Type the range to search as two numbers.";
    QTest::newRow("range outside the model's") << "Line diameter" << "Line tension" << "50" << "0.01" << false << "The range to search must lie within the line diameter's range 0.05 to 3.5 mm.";
    // clang-format on
}

void SolveDialogTest::unsolvedTargetsAreToldAndRefused() {
    QFETCH(QString, input);
    QFETCH(QString, field);
    QFETCH(QString, target);
    QFETCH(QString, from);
    QFETCH(bool, runs);
    QFETCH(QString, outcome);
    CaseDocument document;
    CSolveDialog dialog(document);
    Choose(dialog.InputBox(), input);
    Choose(dialog.FieldBox(), field);
    dialog.TargetEdit()->setText(target);
    if (!from.isEmpty()) {
        dialog.FromEdit()->setText(from);
    }
    QSignalSpy finished(&dialog, &CSolveDialog::solveFinished);
    QCOMPARE(dialog.StartSolve(), runs);
    if (runs) {
        QVERIFY(finished.wait(60000));
    }
    QVERIFY(!dialog.Result().has_value());
    QVERIFY2(dialog.Outcome().startsWith(outcome), qPrintable(dialog.Outcome()));
    QVERIFY(!dialog.OkButton()->isEnabled());
    // OK, however it comes (the Enter key), changes nothing and leaves the dialog up.
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.Chosen().has_value());
    QVERIFY(!document.IsModified());
    QCOMPARE(document.Inputs(), CaseDocument().Inputs());
}

void SolveDialogTest::editAfterSolveForgetsIt() {
    CaseDocument document;
    CSolveDialog dialog(document);
    dialog.TargetEdit()->setText(Exactly(LapTimeAt(document, 45.0)));
    QVERIFY(Solved(dialog));
    QTest::keyClick(dialog.TargetEdit(), Qt::Key_0);
    QVERIFY(!dialog.Result().has_value());
    QVERIFY(!dialog.OkButton()->isEnabled());
    // Another input brings its own range: where the model computes, short of the sheet's 125.
    Choose(dialog.InputBox(), QStringLiteral("Line diameter"));
    QCOMPARE(dialog.FromEdit()->text(), QStringLiteral("0.05"));
    QCOMPARE(dialog.ToEdit()->text(), QStringLiteral("3.5"));
}

void SolveDialogTest::rangeAsFilledIsSearched_data() {
    QTest::addColumn<bool>("si");
    QTest::newRow("SI units") << true;
    QTest::newRow("US units") << false;
}

// The range shown is rounded; searched as shown, its ends would lie outside the input's range
// (3.28084 ft/s for 1 m/s) and every solve would be refused before it began.
void SolveDialogTest::rangeAsFilledIsSearched() {
    QFETCH(bool, si);
    CaseDocument document;
    document.ConfirmUnits(si ? UNITS_SI : UNITS_US);
    document.Computed();
    CSolveDialog dialog(document);
    for (int i = 0; i < dialog.InputBox()->count(); ++i) {
        dialog.InputBox()->setCurrentIndex(i);
        dialog.StartSolve();
        QVERIFY2(
            !dialog.Outcome().startsWith(QStringLiteral("The range to search")),
            qPrintable(dialog.InputBox()->currentText() + QStringLiteral(": ") + dialog.Outcome()));
    }
    Choose(dialog.InputBox(), QStringLiteral("Airspeed"));
    Choose(dialog.FieldBox(), QStringLiteral("Lap time"));
    dialog.TargetEdit()->setText(QStringLiteral("5.2"));
    QVERIFY2(Solved(dialog), qPrintable(dialog.Outcome()));
}

void SolveDialogTest::enterSolvesAgainAfterAnEdit() {
    CaseDocument document;
    CSolveDialog dialog(document);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.TargetEdit()->setFocus();
    dialog.TargetEdit()->setText(QStringLiteral("5.2"));
    QTest::keyClick(dialog.TargetEdit(), Qt::Key_Return);
    QTRY_VERIFY2_WITH_TIMEOUT(dialog.Result().has_value(), qPrintable(dialog.Outcome()), 60000);
    const double first = dialog.Result()->input;
    // Another target: Enter solves for it rather than doing nothing on the disabled OK.
    dialog.TargetEdit()->selectAll();
    QTest::keyClicks(dialog.TargetEdit(), QStringLiteral("1.5"));
    QVERIFY(!dialog.OkButton()->isEnabled());
    QTest::keyClick(dialog.TargetEdit(), Qt::Key_Return);
    QTRY_VERIFY2_WITH_TIMEOUT(dialog.Result().has_value(), qPrintable(dialog.Outcome()), 60000);
    QVERIFY(dialog.Result()->input > first);
    QVERIFY(dialog.isVisible());
    // Found: now Enter is OK.
    QTest::keyClick(dialog.TargetEdit(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.Chosen().has_value());
    QCOMPARE(dialog.Chosen()->value, dialog.Result()->input);
}

void SolveDialogTest::caseWithoutFlightCircleOffersNoTarget() {
    CaseDocument document;
    CaseInputs inputs = document.Inputs();
    inputs.m_dHandleRadius = 5.0;
    inputs.m_dLineLength = 2.0;
    document.ConfirmInputSheet(inputs);
    CSolveDialog dialog(document);
    QCOMPARE(dialog.TargetEdit()->text(), QString());
    dialog.TargetEdit()->setText(QStringLiteral("5"));
    QVERIFY(!Solved(dialog));
    QVERIFY2(dialog.Outcome().startsWith(
                 QStringLiteral("No root: the lap time has no meaningful value anywhere")),
             qPrintable(dialog.Outcome()));
}

void SolveDialogTest::menuCommandRunsTheDialog_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void SolveDialogTest::menuCommandRunsTheDialog() {
    QFETCH(bool, ok);
    CaseDocument document;
    const double target = LapTimeAt(document, 40.0);
    CMainFrame frame(document);
    WhenModal<CSolveDialog>([=](CSolveDialog* dialog) {
        dialog->TargetEdit()->setText(Exactly(target));
        QTest::mouseClick(dialog->SolveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->Result().has_value(), 60000);
        (ok ? dialog->OkButton()
            : dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel))
            ->click();
    });
    frame.Action(ID_SOLVE)->trigger();
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(document.IsModified(), ok);
    if (ok) {
        QVERIFY(std::fabs(document.Inputs().m_dAirspeed - 40.0) < 1e-9);
        QVERIFY(frame.isWindowModified());
        // The case as recomputed gives the target, and only the airspeed moved.
        QVERIFY(std::fabs(document.Computed().Results().lapTime - target) < 1e-9);
        CaseInputs expected = CaseDocument().Inputs();
        expected.m_dAirspeed = document.Inputs().m_dAirspeed;
        QVERIFY(document.Inputs() == expected);
    } else {
        QCOMPARE(document.Inputs().m_dAirspeed, 53.0);
    }
}

void SolveDialogTest::aChangeDuringARunGivesTheNewRunsAnswer_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("the target typed again") << "target";
    QTest::newRow("another result") << "field";
    QTest::newRow("the range narrowed") << "range";
    QTest::newRow("the case itself") << "case";
}

// The first run's outcome can reach the dialog only through its event loop, after the change
// and the second start below, whenever the first run ends: the test does not depend on
// timing.
void SolveDialogTest::aChangeDuringARunGivesTheNewRunsAnswer() {
    QFETCH(QString, change);
    CaseDocument document;
    CSolveDialog dialog(document);
    Choose(dialog.InputBox(), QStringLiteral("Airspeed"));
    Choose(dialog.FieldBox(), QStringLiteral("Lap time"));
    dialog.TargetEdit()->setText(Exactly(LapTimeAt(document, 45.0)));
    QSignalSpy finished(&dialog, &CSolveDialog::solveFinished);
    QVERIFY(dialog.StartSolve());
    QVERIFY(dialog.Running());

    double expected = 60.0;
    if (change == QLatin1String("target")) {
        TypeOver(dialog.TargetEdit(), Exactly(LapTimeAt(document, 60.0)));
    } else if (change == QLatin1String("field")) {
        // The timed speed at 60 m/s, typed after the field's own value is filled in.
        const CTethraDoc& doc = document.Computed();
        CaseInputs inputs = doc.Inputs();
        inputs.m_dAirspeed = 60.0;
        const double timed = CCaseEvaluator(doc).Evaluate(inputs).timedSpeed;
        Choose(dialog.FieldBox(), QStringLiteral("Timed speed"));
        TypeOver(dialog.TargetEdit(), Exactly(timed));
    } else if (change == QLatin1String("range")) {
        // The same target, searched only below 40 m/s: none there.
        TypeOver(dialog.ToEdit(), QStringLiteral("40"));
        expected = NAN;
    } else {
        // Twice the line length: the lap time typed belongs to another airspeed now.
        const QString typed = Exactly(LapTimeAt(document, 60.0));
        CaseInputs inputs = document.Inputs();
        inputs.m_dLineLength *= 2.0;
        TypeOver(dialog.TargetEdit(), typed);
        document.ConfirmInputSheet(inputs);
        QCOMPARE(dialog.TargetEdit()->text(), typed);
        expected = INFINITY;  // whatever gives that lap time in the new case
    }
    QVERIFY(!dialog.Running());
    QVERIFY(dialog.StartSolve());
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!dialog.Running());
    if (std::isnan(expected)) {
        QVERIFY2(!dialog.Result().has_value(), qPrintable(dialog.Outcome()));
        QVERIFY2(dialog.Outcome().startsWith(
                     QStringLiteral("No root: over the airspeed from 1 to 40 m/s")),
                 qPrintable(dialog.Outcome()));
    } else if (std::isinf(expected)) {
        QVERIFY2(dialog.Result().has_value(), qPrintable(dialog.Outcome()));
        const double target = dialog.TargetEdit()->text().toDouble();
        QVERIFY(std::fabs(LapTimeAt(document, dialog.Result()->input) - target) < 1e-9 * target);
        QVERIFY2(dialog.Result()->input > 100.0, qPrintable(dialog.Outcome()));
    } else {
        QVERIFY2(dialog.Result().has_value(), qPrintable(dialog.Outcome()));
        QVERIFY2(std::fabs(dialog.Result()->input - expected) < 1e-9, qPrintable(dialog.Outcome()));
    }
}

void SolveDialogTest::aChangeWithoutANewRunShowsNoAnswer() {
    CaseDocument document;
    CSolveDialog dialog(document);
    dialog.TargetEdit()->setText(Exactly(LapTimeAt(document, 45.0)));
    QSignalSpy finished(&dialog, &CSolveDialog::solveFinished);
    QVERIFY(dialog.StartSolve());
    QTest::keyClick(dialog.TargetEdit(), Qt::Key_0);
    QVERIFY(!dialog.Running());
    // Whatever the run left behind arrives, if it comes at all, and is not shown.
    QTest::qWait(200);
    QCOMPARE(finished.count(), 0);
    QVERIFY(!dialog.Result().has_value());
    QVERIFY(!dialog.OkButton()->isEnabled());
    QVERIFY(dialog.Outcome().startsWith(QStringLiteral("Choose what to find")));
}

QTEST_MAIN(SolveDialogTest)
#include "solve_dialog_test.moc"
