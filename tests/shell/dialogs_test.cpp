// The Units and case-name dialogs, alone and through the view's commands, which hand their
// values to the case; and the sheet's values kept when the units change before a repaint.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <cmath>

#include "base/units.h"
#include "shell/about_dialog.h"
#include "shell/case_document.h"
#include "shell/case_name_dialog.h"
#include "shell/input_page.h"
#include "shell/input_sheet.h"
#include "shell/solve_dialog.h"
#include "shell/tethra_view.h"
#include "shell/units_dialog.h"
#include "tests/shell/mnemonics.h"
#include "tests/shell/modal.h"

// Checks what the dialogs show when they open, what they return, and what the case makes of it. A
// modal call returns only when its dialog closes, so each such test first gives WhenModal a
// callback that fills in and closes the dialog, and then makes the call. A confirmed unit choice
// is only marked in the document's record; the next paint, forced here with grab(), carries it out
// and clears the mark. That is why the tests through the view look at the marks before and after a
// grab.
Q_DECLARE_METATYPE(UnitSystem)

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void unitsDialogOpensWithTheChoice_data();
    void unitsDialogOpensWithTheChoice();
    void unitsDialogReturnsTheChoice_data();
    void unitsDialogReturnsTheChoice();
    void caseNameDialog_data();
    void caseNameDialog();
    void viewCommandsHandValuesToTheCase();
    void sheetValuesKeptWhenUnitsChangeBeforeARepaint();
    void altKeysReachOneControlEach();
    void aboutBoxSaysWhichVersionIsTethras();
};

void DialogsTest::unitsDialogOpensWithTheChoice_data() {
    QTest::addColumn<UnitSystem>("units");
    QTest::newRow("SI") << UNITS_SI;
    QTest::newRow("US") << UNITS_US;
}

void DialogsTest::unitsDialogOpensWithTheChoice() {
    QFETCH(UnitSystem, units);
    const CUnitsDialog dialog(units);
    QCOMPARE(dialog.SIButton()->isChecked(), units == UNITS_SI);
    QCOMPARE(dialog.USButton()->isChecked(), units == UNITS_US);
    // The ampersand is dropped so that the wording is checked whatever letter carries the Alt
    // mark.
    QCOMPARE(dialog.SIButton()->text().remove(QLatin1Char('&')), QStringLiteral("SI units"));
    QCOMPARE(dialog.USButton()->text().remove(QLatin1Char('&')), QStringLiteral("US units"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Units"));
}

void DialogsTest::unitsDialogReturnsTheChoice_data() {
    QTest::addColumn<UnitSystem>("before");
    QTest::addColumn<QString>("click");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("expected");  // 1 SI, 0 US, -1 nothing
    QTest::newRow("SI to US") << UNITS_SI << "US" << true << 0;
    QTest::newRow("US to SI") << UNITS_US << "SI" << true << 1;
    // OK without a click must give back the units the dialog opened with, not an empty result,
    // which is kept for Cancel.
    QTest::newRow("unchanged still returned") << UNITS_SI << "" << true << 1;
    QTest::newRow("cancel") << UNITS_SI << "US" << false << -1;
}

void DialogsTest::unitsDialogReturnsTheChoice() {
    QFETCH(UnitSystem, before);
    QFETCH(QString, click);
    QFETCH(bool, ok);
    QFETCH(int, expected);
    WhenModal<CUnitsDialog>([&](CUnitsDialog* dialog) {
        if (click == QLatin1String("US")) {
            dialog->USButton()->click();
        } else if (click == QLatin1String("SI")) {
            dialog->SIButton()->click();
        }
        // The click is made in the cancel row too, so reject has a changed choice to throw away.
        ok ? dialog->accept() : dialog->reject();
    });
    const std::optional<UnitSystem> chosen = CUnitsDialog::Choose(nullptr, before);
    // Folds the optional into the number of the `expected` column: US chosen gives 0, SI gives 1,
    // and no value gives -1.
    QCOMPARE(chosen.has_value() ? (*chosen == UNITS_SI ? 1 : 0) : -1, expected);
}

void DialogsTest::caseNameDialog_data() {
    QTest::addColumn<QString>("typed");  // what the user types over the selected name
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");  // "(none)" for Cancel
    // Empty here means that no key is pressed, not that the name is cleared.
    QTest::newRow("OK keeps the name") << "" << true << "F2B practice";
    QTest::newRow("typing replaces it") << "Windy day" << true << "Windy day";
    QTest::newRow("cancel") << "Windy day" << false << "(none)";
}

void DialogsTest::caseNameDialog() {
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    const QString name = QStringLiteral("F2B practice");
    WhenModal<CCaseNameDialog>([&](CCaseNameDialog* dialog) {
        QLineEdit* edit = dialog->NameEdit();
        QCOMPARE(edit->text(), name);
        // The whole name selected and the focus in the field are what let typing replace it:
        // "Windy day" typed at once gives just that, not the old name with more text added.
        QCOMPARE(edit->selectedText(), name);
        QCOMPARE(dialog->focusWidget(), edit);
        if (!typed.isEmpty()) {
            QTest::keyClicks(edit, typed);
        }
        ok ? dialog->accept() : dialog->reject();
    });
    const std::optional<QString> result = CCaseNameDialog::Ask(nullptr, name);
    QCOMPARE(result.value_or(QStringLiteral("(none)")), expected);
}

void DialogsTest::viewCommandsHandValuesToTheCase() {
    CaseDocument document;
    CTethraView view(document);
    QSignalSpy modified(&document, &CaseDocument::modifiedChanged);

    WhenModal<CCaseNameDialog>([](CCaseNameDialog* dialog) {
        dialog->NameEdit()->setText(QStringLiteral("Renamed"));
        dialog->accept();
    });
    view.OnCaseName();
    QCOMPARE(document.CaseName(), QStringLiteral("Renamed"));
    QVERIFY(document.IsModified());
    // One signal for the one change from unmodified to modified.
    QCOMPARE(modified.count(), 1);

    // Cancel changes nothing.
    WhenModal<CUnitsDialog>([](CUnitsDialog* dialog) {
        dialog->USButton()->setChecked(true);
        dialog->reject();
    });
    view.OnUnits();
    // Setting the button changed only the dialog; after reject neither the choice nor the mark of
    // a waiting switch has moved.
    QCOMPARE(document.UnitsChosen(), UNITS_SI);
    QVERIFY(!document.Record().UnitsChanged());

    // OK with the same choice still asks for the unit switch at the next paint.
    WhenModal<CUnitsDialog>([](CUnitsDialog* dialog) { dialog->accept(); });
    view.OnUnits();
    QVERIFY(document.Record().UnitsChanged());
    // Draws the view into a pixmap, which runs its paint code without a window on the screen.
    view.grab();
    QVERIFY(!document.Record().UnitsChanged());
}

void DialogsTest::sheetValuesKeptWhenUnitsChangeBeforeARepaint() {
    CaseDocument document;
    CTethraView view(document);
    // Starts from a case that has been drawn once, so that the marks checked below come from the
    // two dialogs alone.
    view.grab();
    WhenModal<CInputSheet>([](CInputSheet* sheet) {
        // Typed while SI is in force, so this is 20 m.
        sheet->Page(0)->Edit(InputId::LineLength)->setText(QStringLiteral("20"));
        sheet->accept();
    });
    view.OnInputParameters();
    WhenModal<CUnitsDialog>([](CUnitsDialog* dialog) {
        dialog->USButton()->setChecked(true);
        dialog->accept();
    });
    view.OnUnits();
    // Both changes now wait together, and their order matters: the sheet's values must be taken in
    // as metres before the units are switched. 20 m then becomes about 65.617 ft; the old 15.92 m
    // would give about 52.23 ft, and a 20 left unconverted would be wrong as well.
    QVERIFY(document.Record().InputsChanged() && document.Record().UnitsChanged());
    view.grab();  // the repaint
    QCOMPARE(document.UnitsInForce(), UNITS_US);
    // 20 m typed in the sheet, now in feet, not the 15.92 m of the case before.
    QVERIFY(std::abs(document.Inputs().m_dLineLength - 20.0 / FT_IN_M) < 1e-9);
    QVERIFY(!document.Record().InputsChanged() && !document.Record().UnitsChanged());
}

// Needs only the class declaration above, so the tests defined after it run like the others.
QTEST_MAIN(DialogsTest)
// Every dialog as it opens, and each page of the input sheet.
void DialogsTest::altKeysReachOneControlEach() {
    CaseDocument document;
    // A failed QVERIFY2 returns from this lambda only, so the failure is recorded and the
    // remaining dialogs are still checked; `where` tells them apart in the message.
    const auto check = [](const QWidget& dialog, const QString& where) {
        const QStringList problems = MnemonicProblems(dialog) + ShortcutProblems(dialog);
        QVERIFY2(problems.isEmpty(),
                 qPrintable(where + QStringLiteral(": ") + problems.join(QStringLiteral("; "))));
    };
    check(CUnitsDialog(UNITS_SI), QStringLiteral("Units"));
    check(CCaseNameDialog(QStringLiteral("name")), QStringLiteral("Case Name"));
    check(CSolveDialog(document), QStringLiteral("Solve"));
    CInputSheet sheet(document.Inputs(), document.UnitsInForce());
    for (int i = 0; i < sheet.Tabs()->count(); ++i) {
        // Each page is brought to the front before its check, so its letters are judged with that
        // page on show.
        sheet.Tabs()->setCurrentIndex(i);
        check(sheet, sheet.Tabs()->tabText(i));
    }
}

// Tethra's version as Tethra's, and the older program's version line as it stands, said to be
// that program's.
void DialogsTest::aboutBoxSaysWhichVersionIsTethras() {
    // Set before the dialog is built. A made-up number shows that the box takes its version from
    // the application and not from a fixed text.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    const CAboutDialog about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About Tethra"));
    const auto* tethra = about.findChild<QLabel*>(QStringLiteral("tethraVersion"));
    const auto* older = about.findChild<QLabel*>(QStringLiteral("olderVersion"));
    // findChild gives null when no label has that object name, so this must come before the texts
    // are read.
    QVERIFY(tethra != nullptr && older != nullptr);
    QCOMPARE(tethra->text(), QStringLiteral("Tethra 1.2.3"));
    QCOMPARE(older->text(), QStringLiteral("Kordax Version 0.09A"));
    QCOMPARE(older->textFormat(), Qt::PlainText);
    // Gathers every label's text for the count below. The filter heeds case, and "Tethra 1.2.3"
    // lacks the word "Version", so only the older program's line is counted.
    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    // No other version line, and the older one named for what it is, just before it.
    QCOMPARE(texts.filter(QStringLiteral("Version")).size(), 1);
    // On a string list, contains() compares whole entries, so a label must hold exactly this
    // sentence.
    QVERIFY(texts.contains(QStringLiteral("It computes as the older program that it follows:")));
}

#include "dialogs_test.moc"
