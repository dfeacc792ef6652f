// Parameters > Timed Laps: the airspeed at which the laps take their time in the case's wind
// becomes the case's, with the timing, as one step of the undo stack; a time that no airspeed
// gives is told with the solve's explanation and keeps the dialog open; both fields are needed.
#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>
#include <cmath>

#include "analysis/solve.h"
#include "resources/resource_ids.h"
#include "shell/case_document.h"
#include "shell/input_page.h"
#include "shell/main_frame.h"
#include "shell/timed_laps_dialog.h"
#include "tests/shell/modal.h"

namespace {

// Replaces whatever the two edits held, so passing "" empties a field rather than leaving it as it
// was.
void Type(CTimedLapsDialog* dialog, const char* laps, const char* time) {
    dialog->Page()->Edit(InputId::TimedLaps)->setText(QString::fromLatin1(laps));
    dialog->Page()->Edit(InputId::TimedTime)->setText(QString::fromLatin1(time));
}

// Finds the button box by its type, so the dialog must have one; button() gives null for a
// standard button that the box lacks.
QPushButton* Button(QDialog* dialog, QDialogButtonBox::StandardButton which) {
    return dialog->findChild<QDialogButtonBox*>()->button(which);
}

}  // namespace

class TimedLapsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theLapsSetTheAirspeedAsOneStep_data();
    void theLapsSetTheAirspeedAsOneStep();
    void aTimeThatNoAirspeedGivesKeepsTheDialogOpen();
    void bothFieldsAreNeeded_data();
    void bothFieldsAreNeeded();
    void theDialogOpensWithTheCasesTiming();
};

void TimedLapsTest::initTestCase() {
    // A default-constructed QSettings takes its storage place from these two names. Qt Test runs
    // initTestCase once before the first test, so they are set before any window or dialog is
    // made.
    QCoreApplication::setOrganizationName(QStringLiteral("Vemora_Kordax"));
    QCoreApplication::setApplicationName(QStringLiteral("Tethra"));
}

void TimedLapsTest::theLapsSetTheAirspeedAsOneStep_data() {
    QTest::addColumn<double>("windspeed");
    QTest::addColumn<QString>("laps");
    QTest::addColumn<QString>("time");
    // The target is the time of one lap: 19.11 / 10 = 1.911 s here and in the next row, which
    // differs only in its wind, and 2.5 / 1 = 2.5 s in the last.
    QTest::newRow("no wind") << 0.0 << "10"
                             << "19.11";
    QTest::newRow("a wind") << 4.0 << "10"
                            << "19.11";
    QTest::newRow("one lap against a wind") << -6.0 << "1"
                                            << "2.5";
}

void TimedLapsTest::theLapsSetTheAirspeedAsOneStep() {
    QFETCH(double, windspeed);
    QFETCH(QString, laps);
    QFETCH(QString, time);
    CaseDocument document;
    CaseInputs windy = document.Inputs();
    windy.m_dWindspeed = windspeed;
    document.ConfirmInputSheet(windy);
    // The clean mark is set after the wind is entered. The window then counts as modified through
    // the timing alone, and undoing that one step must make it unmodified again.
    document.UndoStack()->setClean();
    CMainFrame frame(document);
    // The handler is set up before the action is triggered, because the dialog it waits for
    // appears only then.
    WhenModal<CTimedLapsDialog>([&](CTimedLapsDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Timed Laps"));
        Type(dialog, laps.toLatin1().constData(), time.toLatin1().constData());
        Button(dialog, QDialogButtonBox::Ok)->click();
    });
    frame.Action(ID_TIMED_LAPS)->trigger();
    // A QCOMPARE that fails inside the lambda returns from the lambda only. This check ends the
    // test itself, before it goes on to compare a case that the dialog may not have changed.
    QVERIFY(!QTest::currentTestFailed());

    const CTethraDoc& computed = document.Computed();
    const double lap = time.toDouble() / laps.toDouble();
    // The error is relative, so one bound serves long and short laps: with a target of 1.911 s the
    // computed lap may be off by less than 1.911 * SOLVE_VALUE_TOLERANCE seconds.
    QVERIFY(std::fabs(computed.Results().lapTime / lap - 1.0) < SOLVE_VALUE_TOLERANCE);
    QCOMPARE(computed.Inputs().m_dTimedLaps, laps.toDouble());
    QCOMPARE(computed.Inputs().m_dTimedTime, time.toDouble());
    // The solve may move the airspeed only; the wind it worked with must come out as it was
    // entered.
    QCOMPARE(computed.Inputs().m_dWindspeed, windspeed);
    QVERIFY(frame.isWindowModified());
    QCOMPARE(frame.Action(ID_EDIT_UNDO)->text(), QStringLiteral("&Undo Timed Laps"));

    // One step: undone, the airspeed and the case without a timing are back.
    frame.Action(ID_EDIT_UNDO)->trigger();
    // Comparing the whole record shows that one undo is enough: had the airspeed and the timing
    // been separate steps, one of them would still differ from windy.
    QCOMPARE(document.Inputs(), windy);
    QVERIFY(!frame.isWindowModified());
    frame.Action(ID_EDIT_REDO)->trigger();
    QCOMPARE(document.Inputs().m_dTimedLaps, laps.toDouble());
}

void TimedLapsTest::aTimeThatNoAirspeedGivesKeepsTheDialogOpen() {
    CaseDocument document;
    const CaseInputs before = document.Inputs();
    // The dialog is shown without exec(), so the test keeps control and can look at the dialog
    // after the refusal.
    CTimedLapsDialog dialog(document.Computed());
    dialog.show();
    // Ten laps in 1 s ask for 1 / 10 = 0.1 s a lap, which is below the 0.675127 s that the
    // expected message gives as the shortest lap in the airspeed range.
    Type(&dialog, "10", "1");
    QString told;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        told = box->text();
        box->accept();
    });
    Button(&dialog, QDialogButtonBox::Ok)->click();
    // The QTRY_ macros run the event loop while they wait, so the check also holds if the box
    // comes up only after click() has returned.
    QTRY_VERIFY(!told.isEmpty());
    QCOMPARE(told, QStringLiteral("No airspeed from 1 to 150 m/s gives lapTime 0.1 s: over that "
                                  "range lapTime stays between 0.675127 s and 101.269 s; choose "
                                  "a target in between."));
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.Timed().has_value());
    QTRY_COMPARE(dialog.focusWidget(), dialog.Page()->Edit(InputId::TimedTime));
    // A refused timing must leave no trace in the document, neither a new airspeed nor the laps
    // and time that were typed.
    QCOMPARE(document.Inputs(), before);
}

void TimedLapsTest::bothFieldsAreNeeded_data() {
    QTest::addColumn<QString>("laps");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<InputId>("refused");
    // Each row has one bad field, so the prompt and the focus can be tied to it. An empty text or
    // 2.5 laps is not the kind of number asked for; 0 is, and is turned down by the range instead:
    // 1 to 10000 laps, 0.01 to 36000 for the time.
    QTest::newRow("no laps") << ""
                             << "19.11"
                             << "Please enter a positive integer." << InputId::TimedLaps;
    QTest::newRow("no time") << "10"
                             << ""
                             << "Please enter a number." << InputId::TimedTime;
    QTest::newRow("half a lap") << "2.5"
                                << "19.11"
                                << "Please enter a positive integer." << InputId::TimedLaps;
    QTest::newRow("no laps at all")
        << "0"
        << "19.11"
        << "Please enter an integer between 1 and 10000." << InputId::TimedLaps;
    QTest::newRow("no time at all")
        << "10"
        << "0"
        << "Please enter a number between 0.01 and 36000." << InputId::TimedTime;
}

void TimedLapsTest::bothFieldsAreNeeded() {
    QFETCH(QString, laps);
    QFETCH(QString, time);
    QFETCH(QString, prompt);
    QFETCH(InputId, refused);
    CaseDocument document;
    CTimedLapsDialog dialog(document.Computed());
    dialog.show();
    Type(&dialog, laps.toLatin1().constData(), time.toLatin1().constData());
    QString told;
    QString title;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        told = box->text();
        title = box->windowTitle();
        box->accept();
    });
    dialog.accept();
    QTRY_COMPARE(told, prompt);
    QCOMPARE(title, QStringLiteral("Timed Laps"));
    QVERIFY(dialog.isVisible());
    // The focus must go to the refused field, which in the rows without a time is the second one.
    QTRY_COMPARE(dialog.focusWidget(), dialog.Page()->Edit(refused));
}

void TimedLapsTest::theDialogOpensWithTheCasesTiming() {
    CaseDocument document;
    {
        // This dialog lives only in the inner block. A new one is built after the timing is
        // confirmed, since the test is about what a dialog shows when it opens.
        const CTimedLapsDialog dialog(document.Computed());
        QCOMPARE(dialog.Page()->Edit(InputId::TimedLaps)->text(), QString());
        QCOMPARE(dialog.Page()->Edit(InputId::TimedTime)->text(), QString());
    }
    document.ConfirmTimedLaps(8, 15.5, 52.0);
    const CTimedLapsDialog dialog(document.Computed());
    // The lap count is kept as a double in the inputs but must be shown as a whole number, "8",
    // while the time keeps its decimals.
    QCOMPARE(dialog.Page()->Edit(InputId::TimedLaps)->text(), QStringLiteral("8"));
    QCOMPARE(dialog.Page()->Edit(InputId::TimedTime)->text(), QStringLiteral("15.5"));
    // The timing is required here, so its edits say nothing of being optional.
    QVERIFY(dialog.Page()->Edit(InputId::TimedLaps)->placeholderText().isEmpty());
}

QTEST_MAIN(TimedLapsTest)
#include "timed_laps_test.moc"
