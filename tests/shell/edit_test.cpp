// Edit in the main window: Copy puts the report on the clipboard as the terminal's text and
// as the window's picture; Undo and Redo take back and make again each editor's OK, from the
// menu, the toolbar and the keys, with the modified mark following the state last saved.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <functional>

#include "report/text_report.h"
#include "resources/resource_ids.h"
#include "shell/case_document.h"
#include "shell/main_frame.h"
#include "shell/tethra_view.h"

namespace {

// The report's text without its time stamp, which is the time of the last computation.
QString ReportWithoutTime(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { return line.contains(QLatin1String(" UTC")); });
    return lines.join(QLatin1Char('\n'));
}

QString ReportText(CaseDocument& document) {
    return ReportWithoutTime(QString::fromStdString(RenderReportText(document.Report(), false)));
}

// One way to give a command: its menu entry, its toolbar button or its first key.
enum class Way { Menu, Toolbar, Key };

void Give(CMainFrame& frame, int id, Way way) {
    QAction* action = frame.Action(id);
    switch (way) {
        case Way::Menu:
            action->trigger();
            break;
        case Way::Toolbar:
            qobject_cast<QToolButton*>(frame.ToolBar()->widgetForAction(action))->click();
            break;
        case Way::Key: {
            const QKeyCombination key = action->shortcut()[0];
            QTest::keyClick(frame.View(), key.key(), key.keyboardModifiers());
            break;
        }
    }
}

}  // namespace

Q_DECLARE_METATYPE(Way)

class EditTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void copyPutsTheTerminalReportAndThePicture_data();
    void copyPutsTheTerminalReportAndThePicture();
    void undoAndRedoEachEdit_data();
    void undoAndRedoEachEdit();
    void undoBackToTheSavedStateClearsTheMark();
    void newAndOpenClearTheSteps();
    void unitsWaitingForADrawingUndoneInOrder();
    void anOkThatChangesNothingIsNoStep();
    void cutAndPasteStayDisabled();

private:
    QTemporaryDir m_folder;
};

void EditTest::initTestCase() {
    QCoreApplication::setOrganizationName(QStringLiteral("Vemora_Kordax"));
    QCoreApplication::setApplicationName(QStringLiteral("Tethra"));
    QVERIFY(m_folder.isValid());
}

void EditTest::copyPutsTheTerminalReportAndThePicture_data() {
    QTest::addColumn<Way>("way");
    QTest::newRow("menu") << Way::Menu;
    QTest::newRow("toolbar") << Way::Toolbar;
    QTest::newRow("Ctrl+C") << Way::Key;
}

void EditTest::copyPutsTheTerminalReportAndThePicture() {
    QFETCH(Way, way);
    CaseDocument document;
    document.ConfirmCaseName(QStringLiteral("Copied case"));
    CMainFrame frame(document);
    frame.show();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QGuiApplication::clipboard()->clear();
    Give(frame, ID_EDIT_COPY, way);

    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied != nullptr && copied->hasText() && copied->hasImage());
    QCOMPARE(copied->text(), QString::fromStdString(RenderReportText(document.Report(), false)));
    // What the terminal prints for the same case, time stamp aside.
    const QString path = m_folder.filePath(QStringLiteral("copied.tqx"));
    QVERIFY(document.Save(path).ok);
    QProcess cli;
    cli.start(QStringLiteral(TETHRA_CLI),
              {QStringLiteral("report"), path, QStringLiteral("--color"), QStringLiteral("never")});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(ReportWithoutTime(copied->text()),
             ReportWithoutTime(QString::fromUtf8(cli.readAllStandardOutput())));

    // The picture is the report as the window draws it: its size, white, with the blue of the
    // inputs and the black of the results and the rule.
    const QImage image = qvariant_cast<QImage>(copied->imageData());
    QCOMPARE(image.size() / image.devicePixelRatio(), frame.View()->ReportSize(document.Report()));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    int blue = 0;
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            blue += c.blue() > 200 && c.red() < 100 ? 1 : 0;
            black += c.value() < 60 ? 1 : 0;
        }
    }
    QVERIFY(blue > 500);
    QVERIFY(black > 1000);
}

void EditTest::undoAndRedoEachEdit_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("undoText");
    QTest::addColumn<Way>("way");
    const struct {
        const char* edit;
        const char* undoText;
    } edits[] = {
        {"input sheet", "&Undo Input Parameters"},
        {"solve", "&Undo Airspeed"},
        {"units", "&Undo Units"},
        {"case name", "&Undo Case Name"},
    };
    const struct {
        const char* name;
        Way way;
    } ways[] = {{"menu", Way::Menu}, {"toolbar", Way::Toolbar}, {"keys", Way::Key}};
    for (const auto& e : edits) {
        for (const auto& w : ways) {
            QTest::addRow("%s, %s", e.edit, w.name)
                << QString::fromLatin1(e.edit) << QString::fromLatin1(e.undoText) << w.way;
        }
    }
}

void EditTest::undoAndRedoEachEdit() {
    QFETCH(QString, edit);
    QFETCH(QString, undoText);
    QFETCH(Way, way);
    CaseDocument document;
    CMainFrame frame(document);
    frame.show();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    const QString before = ReportText(document);
    const CaseInputs inputsBefore = document.Inputs();

    CaseInputs inputs = document.Inputs();
    if (edit == QLatin1String("input sheet")) {
        inputs.m_dLineLength = 18.5;
        inputs.m_dTemperature = 30;
        document.ConfirmInputSheet(inputs);
    } else if (edit == QLatin1String("solve")) {
        // What Solve's OK hands over: the case with one input as found.
        inputs.m_dAirspeed = 57.25;
        document.ConfirmInputSheet(inputs);
    } else if (edit == QLatin1String("units")) {
        document.ConfirmUnits(UNITS_US);
    } else {
        document.ConfirmCaseName(QStringLiteral("Renamed"));
    }
    const QString after = ReportText(document);
    QVERIFY(after != before);
    QVERIFY(frame.isWindowModified());
    QCOMPARE(frame.Action(ID_EDIT_UNDO)->text(), undoText);
    QVERIFY(!frame.Action(ID_EDIT_REDO)->isEnabled());

    Give(frame, ID_EDIT_UNDO, way);
    QCOMPARE(ReportText(document), before);
    QCOMPARE(document.Inputs(), inputsBefore);
    QVERIFY(!document.IsModified());
    QVERIFY(!frame.isWindowModified());
    QVERIFY(!frame.Action(ID_EDIT_UNDO)->isEnabled());
    QCOMPARE(frame.Action(ID_EDIT_REDO)->text(), QString(undoText).replace("Undo", "Redo"));

    Give(frame, ID_EDIT_REDO, way);
    QCOMPARE(ReportText(document), after);
    QVERIFY(document.IsModified());
    QVERIFY(frame.isWindowModified());
}

void EditTest::undoBackToTheSavedStateClearsTheMark() {
    CaseDocument document;
    CMainFrame frame(document);
    QUndoStack* steps = document.UndoStack();
    document.ConfirmCaseName(QStringLiteral("First"));
    QVERIFY(document.Save(m_folder.filePath(QStringLiteral("saved.tqx"))).ok);
    QVERIFY(!frame.isWindowModified());
    document.ConfirmCaseName(QStringLiteral("Second"));
    QVERIFY(frame.isWindowModified());
    steps->undo();
    QCOMPARE(document.CaseName(), QStringLiteral("First"));
    QVERIFY(!frame.isWindowModified());
    // Back before the save: changed again against the file.
    steps->undo();
    QVERIFY(frame.isWindowModified());
    QCOMPARE(document.CaseName(), CaseDocument().CaseName());
    steps->redo();
    QVERIFY(!frame.isWindowModified());
}

void EditTest::newAndOpenClearTheSteps() {
    const QString path = m_folder.filePath(QStringLiteral("other.tqx"));
    QVERIFY(CaseDocument().Save(path).ok);
    const std::function<void(CaseDocument&)> commands[] = {
        [](CaseDocument& d) { d.NewCase(); },
        [&](CaseDocument& d) { QVERIFY(d.Open(path).ok); },
    };
    for (const auto& command : commands) {
        CaseDocument document;
        CMainFrame frame(document);
        document.ConfirmCaseName(QStringLiteral("Edited"));
        QVERIFY(frame.Action(ID_EDIT_UNDO)->isEnabled());
        command(document);
        QVERIFY(!document.UndoStack()->canUndo());
        QVERIFY(!frame.Action(ID_EDIT_UNDO)->isEnabled());
        QVERIFY(!frame.isWindowModified());
    }
    // A failed open keeps the case, and the steps to undo with it.
    CaseDocument document;
    document.ConfirmCaseName(QStringLiteral("Edited"));
    QVERIFY(!document.Open(m_folder.filePath(QStringLiteral("no such.tqx"))).ok);
    QVERIFY(document.UndoStack()->canUndo());
    QVERIFY(document.IsModified());
}

// The Units dialog's OK, then the sheet's OK in the units shown before the drawing switched
// them: undone in turn, each brings back the case as it was, to the bit.
void EditTest::unitsWaitingForADrawingUndoneInOrder() {
    CaseDocument document;
    const CaseInputs original = document.Inputs();
    document.ConfirmUnits(UNITS_US);
    CaseInputs typed = document.Inputs();  // still in SI: the switch waits for a drawing
    typed.m_dAirspeed = 60;
    document.ConfirmInputSheet(typed);
    document.Report();
    QCOMPARE(document.UnitsInForce(), 1);
    const CaseInputs inUS = document.Inputs();

    QUndoStack* steps = document.UndoStack();
    steps->undo();
    document.Report();
    // Before the sheet's OK: the default case, in the US units that it was to switch to.
    CaseDocument reference;
    reference.ConfirmUnits(UNITS_US);
    reference.Report();
    QCOMPARE(document.UnitsInForce(), 1);
    QCOMPARE(document.Inputs(), reference.Inputs());
    steps->undo();
    document.Report();
    QCOMPARE(document.UnitsInForce(), 0);
    QCOMPARE(document.Inputs(), original);
    QVERIFY(!document.IsModified());
    steps->redo();
    steps->redo();
    document.Report();
    QCOMPARE(document.Inputs(), inUS);
}

void EditTest::anOkThatChangesNothingIsNoStep() {
    CaseDocument document;
    document.ConfirmInputSheet(document.Inputs());
    document.ConfirmUnits(UNITS_SI);
    document.ConfirmCaseName(document.CaseName());
    QVERIFY(!document.UndoStack()->canUndo());
    QVERIFY(!document.IsModified());
}

void EditTest::cutAndPasteStayDisabled() {
    CaseDocument document;
    CMainFrame frame(document);
    document.ConfirmCaseName(QStringLiteral("Edited"));
    frame.CopyReport();
    for (const int id : {ID_EDIT_CUT, ID_EDIT_PASTE}) {
        QVERIFY(!frame.Action(id)->isEnabled());
    }
}

QTEST_MAIN(EditTest)
#include "edit_test.moc"
