// The main window: the states, prompts and keys of its commands, the bars, the title with its
// modified mark, the recent-file list, the save question before New, Open and Exit, and a
// failed open that leaves the case as it was.
#include "shell/main_frame.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>
#include <QUrl>

#include "document/case_file.h"
#include "document/file_io.h"
#include "resources/resource_ids.h"
#include "shell/case_document.h"
#include "shell/charts_window.h"
#include "shell/flight_circle_view.h"
#include "shell/lock_key_indicators.h"
#include "shell/notes_banner.h"
#include "shell/settings_keys.h"
#include "shell/tethra_view.h"
#include "tests/shell/mnemonics.h"
#include "tests/shell/modal.h"

namespace {

// The case name stored in a case file.
QString NameInFile(const QString& path) {
    const FileBytes file = ReadFileBytes(path.toStdString(), CASE_FILE_MAX_BYTES);
    if (!file.bytes) {
        return QStringLiteral("(unreadable)");
    }
    const CaseFileParse parse = ParseCaseFile(*file.bytes);
    return parse.record ? QString::fromStdString(parse.record->name) : QStringLiteral("(bad)");
}

void Answer(QMessageBox::StandardButton button, QString* text = nullptr) {
    WhenModal<QMessageBox>([=](QMessageBox* box) {
        if (text != nullptr) {
            *text = box->text();
        }
        box->button(button)->click();
    });
}

}  // namespace

class MainFrameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void commandStates_data();
    void commandStates();
    void accelerators_data();
    void accelerators();
    void barsToggle_data();
    void barsToggle();
    void menusHoldTheCaseViews_data();
    void menusHoldTheCaseViews();
    void flightCirclePaneToggledAndKept();
    void flightCircleFollowsTheCase();
    void titleWithModifiedMark();
    void recentFilesAfterFiveOpens();
    void saveQuestion_data();
    void saveQuestion();
    void untitledSaveCancelledInItsDialog();
    void failedOpenLeavesTheCase_data();
    void failedOpenLeavesTheCase();
    void droppedCaseIsOpened();
    void notesBannerKeepsTheNotesInSight();
    void firstWindowFitsTheScreen();
    void longCaseNameNeverWidensTheWindow();
    void reportKeepsItsWidthBesideThePane();
    void keysOfTheMainWindowWorkInTheChartsWindow_data();
    void keysOfTheMainWindowWorkInTheChartsWindow();
    void everyKeyReachesOneCommand();
    void lockKeysThatCannotBeReadAreSaidSo();

private:
    QString SavedCase(const QString& name);

    std::unique_ptr<QTemporaryDir> m_folder;
};

void MainFrameTest::initTestCase() {
    QCoreApplication::setOrganizationName(QStringLiteral("Vemora_Kordax"));
    QCoreApplication::setApplicationName(QStringLiteral("Tethra"));
    // Qt's own file dialog, which a test can fill in, on any platform.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void MainFrameTest::init() {
    QSettings().clear();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

QString MainFrameTest::SavedCase(const QString& name) {
    CaseDocument document;
    document.ConfirmCaseName(name);
    const QString path = m_folder->filePath(name + QStringLiteral(".tqx"));
    [&] { QVERIFY(document.Save(path).ok); }();
    return path;
}

void MainFrameTest::commandStates_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("enabledAfterEdit");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("statusTip");
    // clang-format off
    QTest::newRow("New") << ID_FILE_NEW << true << true << false << "Create a new document";
    QTest::newRow("Open") << ID_FILE_OPEN << true << true << false << "Open an existing document";
    QTest::newRow("Save") << ID_FILE_SAVE << true << true << false << "Save the active document";
    QTest::newRow("Save As") << ID_FILE_SAVE_AS << true << true << false << "Save the active document with a new name";
    QTest::newRow("Export to PDF") << ID_FILE_EXPORT_PDF << true << true << false << "Export the printed page to a PDF file";
    QTest::newRow("Print") << ID_FILE_PRINT << true << true << false << "Print the active document";
    QTest::newRow("Print Preview") << ID_FILE_PRINT_PREVIEW << true << true << false << "Display full pages";
    QTest::newRow("Print Setup") << ID_FILE_PRINT_SETUP << true << true << false << "Change the printer and printing options";
    QTest::newRow("Exit") << ID_APP_EXIT << true << true << false << "Quit the application; prompts to save documents";
    QTest::newRow("Undo") << ID_EDIT_UNDO << false << true << false << "Undo the last action";
    QTest::newRow("Redo") << ID_EDIT_REDO << false << false << false << "Redo the previously undone action";
    QTest::newRow("Cut") << ID_EDIT_CUT << false << false << false << "Cut the selection and put it on the Clipboard";
    QTest::newRow("Copy") << ID_EDIT_COPY << true << true << false << "Copy the selection and put it on the Clipboard";
    QTest::newRow("Paste") << ID_EDIT_PASTE << false << false << false << "Insert Clipboard contents";
    QTest::newRow("Toolbar") << ID_VIEW_TOOLBAR << true << true << true << "Show or hide the toolbar";
    QTest::newRow("Status Bar") << ID_VIEW_STATUS_BAR << true << true << true << "Show or hide the status bar";
    QTest::newRow("Units") << ID_VIEW_UNITS << true << true << false << "Select units for input and output";
    QTest::newRow("Flight Circle") << ID_VIEW_FLIGHT_CIRCLE << true << true << false << "Show or hide the picture of the flight circle beside the report";
    QTest::newRow("Charts") << ID_VIEW_CHARTS << true << true << false << "Chart results against an input, and the drag of the lines";
    QTest::newRow("Solve") << ID_SOLVE << true << true << false << "Find the value of an input at which a result takes a target value";
    QTest::newRow("Input Parameters") << ID_INPUT_PARAMETERS << true << true << false << "";
    QTest::newRow("Case Name") << ID_CASE_NAME << true << true << false << "";
    QTest::newRow("About") << ID_APP_ABOUT << true << true << false << "Display program information, version number and copyright";
    // clang-format on
}

void MainFrameTest::commandStates() {
    QFETCH(int, id);
    QFETCH(bool, enabled);
    QFETCH(bool, enabledAfterEdit);
    QFETCH(bool, checked);
    QFETCH(QString, statusTip);
    CaseDocument document;
    CMainFrame frame(document);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QAction* action = frame.Action(id);
    QVERIFY(action != nullptr);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->isChecked(), checked);
    QCOMPARE(action->statusTip(), statusTip);
    // A command on the toolbar is in the same state there.
    if (QWidget* button = frame.ToolBar()->widgetForAction(action)) {
        QCOMPARE(button->isEnabled(), enabled);
    }
    // After a change of the case, only Undo has something to do that it had not before.
    document.ConfirmCaseName(QStringLiteral("Changed"));
    QCOMPARE(action->isEnabled(), enabledAfterEdit);
    if (QWidget* button = frame.ToolBar()->widgetForAction(action)) {
        QCOMPARE(button->isEnabled(), enabledAfterEdit);
    }
}

void MainFrameTest::accelerators_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");
    QTest::newRow("New") << ID_FILE_NEW << "Ctrl+N";
    QTest::newRow("Redo") << ID_EDIT_REDO << "Ctrl+Shift+Z";
    QTest::newRow("Open") << ID_FILE_OPEN << "Ctrl+O";
    QTest::newRow("Save") << ID_FILE_SAVE << "Ctrl+S";
    QTest::newRow("Print") << ID_FILE_PRINT << "Ctrl+P";
    QTest::newRow("Undo") << ID_EDIT_UNDO << "Ctrl+Z";
    QTest::newRow("Undo, old key") << ID_EDIT_UNDO << "Alt+Backspace";
    QTest::newRow("Cut") << ID_EDIT_CUT << "Ctrl+X";
    QTest::newRow("Cut, old key") << ID_EDIT_CUT << "Shift+Del";
    QTest::newRow("Copy") << ID_EDIT_COPY << "Ctrl+C";
    QTest::newRow("Copy, old key") << ID_EDIT_COPY << "Ctrl+Ins";
    QTest::newRow("Paste") << ID_EDIT_PASTE << "Ctrl+V";
    QTest::newRow("Paste, old key") << ID_EDIT_PASTE << "Shift+Ins";
    QTest::newRow("Save As, desktop's key") << ID_FILE_SAVE_AS << "Ctrl+Shift+S";
    QTest::newRow("Exit, desktop's key") << ID_APP_EXIT << "Ctrl+Q";
}

void MainFrameTest::accelerators() {
    QFETCH(int, id);
    QFETCH(QString, key);
    CaseDocument document;
    CMainFrame frame(document);
    QVERIFY(frame.Action(id)->shortcuts().contains(QKeySequence(key)));
}

void MainFrameTest::barsToggle_data() {
    QTest::addColumn<int>("id");
    QTest::newRow("Toolbar") << ID_VIEW_TOOLBAR;
    QTest::newRow("Status Bar") << ID_VIEW_STATUS_BAR;
}

void MainFrameTest::barsToggle() {
    QFETCH(int, id);
    CaseDocument document;
    CMainFrame frame(document);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QWidget* bar =
        id == ID_VIEW_TOOLBAR ? static_cast<QWidget*>(frame.ToolBar()) : frame.statusBar();
    QAction* action = frame.Action(id);
    QVERIFY(bar->isVisible() && action->isChecked());
    action->trigger();
    QVERIFY(!bar->isVisible());
    QVERIFY(!action->isChecked());
    action->trigger();
    QVERIFY(bar->isVisible());
    QVERIFY(action->isChecked());
}

void MainFrameTest::menusHoldTheCaseViews_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("id");
    QTest::newRow("Flight Circle") << "&View" << ID_VIEW_FLIGHT_CIRCLE;
    QTest::newRow("Charts") << "&View" << ID_VIEW_CHARTS;
    QTest::newRow("Solve") << "&Parameters" << ID_SOLVE;
}

void MainFrameTest::menusHoldTheCaseViews() {
    QFETCH(QString, menu);
    QFETCH(int, id);
    CaseDocument document;
    CMainFrame frame(document);
    QMenu* found = nullptr;
    for (QAction* entry : frame.menuBar()->actions()) {
        if (entry->text() == menu) {
            found = entry->menu();
        }
    }
    QVERIFY(found != nullptr);
    QVERIFY(found->actions().contains(frame.Action(id)));
}

void MainFrameTest::flightCirclePaneToggledAndKept() {
    {
        CaseDocument document;
        CMainFrame frame(document);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QAction* action = frame.Action(ID_VIEW_FLIGHT_CIRCLE);
        QVERIFY(action->isCheckable());
        // Hidden for a new user.
        QVERIFY(!frame.FlightCirclePane()->isVisible() && !action->isChecked());
        action->trigger();
        QVERIFY(frame.FlightCirclePane()->isVisible() && action->isChecked());
        // Beside the report, which keeps its width.
        QCOMPARE(frame.dockWidgetArea(frame.FlightCirclePane()), Qt::RightDockWidgetArea);
        QTRY_VERIFY(frame.View()->width() >= frame.View()->sizeHint().width() ||
                    frame.width() >= frame.screen()->availableGeometry().width() - 50);
        // Its own close button unticks the command.
        frame.FlightCirclePane()->close();
        QVERIFY(!action->isChecked());
        action->trigger();
        QVERIFY(frame.close());
    }
    // Shown again at the next start, then hidden and kept so.
    {
        CaseDocument document;
        CMainFrame frame(document);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(frame.FlightCirclePane()->isVisible());
        QVERIFY(frame.Action(ID_VIEW_FLIGHT_CIRCLE)->isChecked());
        frame.Action(ID_VIEW_FLIGHT_CIRCLE)->trigger();
        QVERIFY(!frame.FlightCirclePane()->isVisible());
        QVERIFY(frame.close());
    }
    CaseDocument document;
    CMainFrame frame(document);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QVERIFY(!frame.FlightCirclePane()->isVisible());
    QVERIFY(!frame.Action(ID_VIEW_FLIGHT_CIRCLE)->isChecked());
}

void MainFrameTest::flightCircleFollowsTheCase() {
    CaseDocument document;
    CMainFrame frame(document);
    CFlightCircleView* picture = frame.FlightCircle();
    // Before the window is shown: its first paint may come before the wait for it ends.
    QSignalSpy painted(picture, &CFlightCircleView::painted);
    frame.show();
    frame.Action(ID_VIEW_FLIGHT_CIRCLE)->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QTRY_VERIFY(painted.count() > 0);
    QVERIFY(picture->Geometry().drawable);
    QCOMPARE(picture->Geometry().lineLength, document.Inputs().m_dLineLength);

    CaseInputs inputs = document.Inputs();
    inputs.m_dLineLength = 20.0;
    painted.clear();
    document.ConfirmInputSheet(inputs);
    QTRY_VERIFY(painted.count() > 0);
    QCOMPARE(picture->Geometry().lineLength, 20.0);
}

void MainFrameTest::titleWithModifiedMark() {
    CaseDocument document;
    CMainFrame frame(document);
    QCOMPARE(frame.windowTitle(), QStringLiteral("Untitled[*] - Tethra"));
    QVERIFY(!frame.isWindowModified());
    document.ConfirmCaseName(QStringLiteral("Edited"));
    QVERIFY(frame.isWindowModified());
    const QString path = m_folder->filePath(QStringLiteral("edited.tqx"));
    QVERIFY(document.Save(path).ok);
    QCOMPARE(frame.windowTitle(), QStringLiteral("edited.tqx[*] - Tethra"));
    QVERIFY(!frame.isWindowModified());
}

void MainFrameTest::recentFilesAfterFiveOpens() {
    QStringList paths;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        paths.append(SavedCase(QLatin1String(name)));
    }
    {
        CaseDocument document;
        CMainFrame frame(document);
        QVERIFY(frame.RecentFileActions().isEmpty());
        for (const QString& path : paths) {
            QVERIFY(frame.OpenFile(path));
        }
        // Opening one already listed moves it to the top.
        QVERIFY(frame.OpenFile(paths[2]));
    }
    // The list is there at the next start.
    CaseDocument document;
    CMainFrame frame(document);
    const QList<QAction*> recent = frame.RecentFileActions();
    const QStringList expected = {paths[2], paths[4], paths[3], paths[1]};
    QCOMPARE(recent.size(), 4);
    for (qsizetype i = 0; i < recent.size(); ++i) {
        QCOMPARE(recent[i]->data().toString(), expected[i]);
        // The number as its mnemonic, then the path, which ends with the file's name.
        QVERIFY2(
            recent[i]->text().startsWith(QStringLiteral("&%1 ").arg(i + 1)) &&
                recent[i]->text().endsWith(QLatin1Char('/') + QFileInfo(expected[i]).fileName()),
            qPrintable(recent[i]->text()));
        QCOMPARE(recent[i]->statusTip(), QStringLiteral("Open this document"));
    }
    recent[1]->trigger();
    QCOMPARE(document.PathName(), paths[4]);
}

void MainFrameTest::saveQuestion_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("goesOn");
    for (const char* command : {"New", "Open", "Exit"}) {
        const QString c = QLatin1String(command);
        QTest::addRow("%s, Save", command) << c << int(QMessageBox::Save) << false << true;
        QTest::addRow("%s, Discard", command) << c << int(QMessageBox::Discard) << false << true;
        QTest::addRow("%s, Cancel", command) << c << int(QMessageBox::Cancel) << false << false;
        QTest::addRow("%s, Save fails", command) << c << int(QMessageBox::Save) << true << false;
    }
}

void MainFrameTest::saveQuestion() {
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, goesOn);
    const QString other = SavedCase(QStringLiteral("other"));
    QDir folder(m_folder->filePath(QStringLiteral("cases")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString path = folder.filePath(QStringLiteral("mine.tqx"));
    CaseDocument document;
    QVERIFY(document.Save(path).ok);
    CMainFrame frame(document);
    frame.show();
    document.ConfirmCaseName(QStringLiteral("Edited"));
    if (saveFails) {
        // The file's folder is gone: the save cannot replace it.
        QVERIFY(folder.removeRecursively());
    }

    QString question;
    Answer(QMessageBox::StandardButton(answer), &question);
    QString failure;
    if (saveFails) {
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            failure = box->text();
            box->accept();
        });
    } else if (command == QLatin1String("Open") && goesOn) {
        ChooseFile(other);
    }
    bool wentOn = false;
    if (command == QLatin1String("New")) {
        wentOn = frame.FileNew();
    } else if (command == QLatin1String("Open")) {
        wentOn = frame.FileOpen();
    } else {
        wentOn = frame.close();
    }
    QCOMPARE(question, QStringLiteral("Save changes to mine.tqx?"));
    QCOMPARE(wentOn, goesOn);
    if (saveFails) {
        QVERIFY2(failure.contains(path), qPrintable(failure));
    } else {
        QCOMPARE(NameInFile(path), answer == QMessageBox::Save ? QStringLiteral("Edited")
                                                               : CaseDocument().CaseName());
    }
    if (!goesOn) {
        QCOMPARE(document.CaseName(), QStringLiteral("Edited"));
        QVERIFY(document.IsModified());
        QVERIFY(frame.isVisible());
    } else if (command == QLatin1String("Open")) {
        QCOMPARE(document.PathName(), other);
    } else if (command == QLatin1String("New")) {
        QVERIFY(document.PathName().isEmpty());
        QVERIFY(!document.IsModified());
    }
}

void MainFrameTest::untitledSaveCancelledInItsDialog() {
    CaseDocument document;
    CMainFrame frame(document);
    document.ConfirmCaseName(QStringLiteral("Edited"));
    QString question;
    Answer(QMessageBox::Save, &question);
    ChooseFile(QString());
    QVERIFY(!frame.FileNew());
    QCOMPARE(question, QStringLiteral("Save changes to Untitled?"));
    QCOMPARE(document.CaseName(), QStringLiteral("Edited"));
    QVERIFY(document.IsModified());
}

void MainFrameTest::failedOpenLeavesTheCase_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");
    QTest::newRow("cut short") << QByteArray(
                                      "\x03"
                                      "abc\x01\x02",
                                      6)
                               << true;
    QTest::newRow("name longer than the file") << QByteArray(
                                                      "\xfe"
                                                      "abc",
                                                      4)
                                               << true;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("no such file") << QByteArray() << false;
    // Random bytes that happen to have the length of a case: no such count of lines.
    QByteArray random(84, '\x5a');
    random[0] = '\x03';
    QTest::newRow("1515870810 lines") << random << true;
}

void MainFrameTest::failedOpenLeavesTheCase() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    const QString path = m_folder->filePath(QStringLiteral("bad.tqx"));
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString mine = SavedCase(QStringLiteral("mine"));
    CaseDocument document;
    CMainFrame frame(document);
    QVERIFY(frame.OpenFile(mine));
    document.ConfirmCaseName(QStringLiteral("Edited"));
    const CaseInputs inputs = document.Inputs();

    Answer(QMessageBox::Discard);
    QString message;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    QVERIFY(!frame.OpenFile(path));
    QVERIFY2(message.startsWith(QStringLiteral("cannot open '%1': ").arg(path)),
             qPrintable(message));
    QCOMPARE(document.CaseName(), QStringLiteral("Edited"));
    QCOMPARE(document.PathName(), mine);
    QCOMPARE(document.Inputs(), inputs);
    QVERIFY(document.IsModified());
    QCOMPARE(frame.windowTitle(), QStringLiteral("mine.tqx[*] - Tethra"));
}

void MainFrameTest::droppedCaseIsOpened() {
    const QString path = SavedCase(QStringLiteral("dropped"));
    // The window as the toolkit sees it when something is dropped on it.
    struct DropTarget : CMainFrame {
        using CMainFrame::CMainFrame;
        using CMainFrame::dropEvent;
    };
    CaseDocument document;
    DropTarget frame(document);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    frame.dropEvent(&drop);
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(document.PathName(), path);
    QCOMPARE(document.CaseName(), QStringLiteral("dropped"));
}

// Set Windspeed = 53 and the figures are infinite or zero; the note that says why must be in
// sight however the report is scrolled, and go when it no longer holds.
void MainFrameTest::notesBannerKeepsTheNotesInSight() {
    CaseDocument document;
    CMainFrame frame(document);
    frame.resize(700, 500);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    CNotesBanner* banner = frame.NotesBanner();
    QVERIFY(banner->isHidden());
    CaseInputs inputs = document.Inputs();
    inputs.m_dWindspeed = 53;
    inputs.m_dLineLength = 300;
    document.ConfirmInputSheet(inputs);
    QTRY_VERIFY(banner->isVisible());
    QCOMPARE(banner->Text(),
             QStringLiteral("Line length 300 m is outside the line model's range: computed with "
                            "60 m.\nThe windspeed reaches the airspeed: the aircraft makes no "
                            "headway upwind, so the computed data mean nothing."));
    // Above the report, and whole, in a window too small for the report.
    QVERIFY(banner->geometry().bottom() < frame.View()->geometry().top());
    QVERIFY(banner->height() >= banner->heightForWidth(banner->width()));
    QVERIFY(frame.View()->verticalScrollBar()->maximum() > 0);
    document.UndoStack()->undo();
    QTRY_VERIFY(banner->isHidden());
}

// With QT_FONT_DPI=144 (the second run of this test, shell_main_frame_large_fonts) the
// report is half as large again, taller and wider than the screen: the first window still
// fits, status bar and all, and the report scrolls.
void MainFrameTest::firstWindowFitsTheScreen() {
    CaseDocument document;
    CMainFrame frame(document);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QRect room = frame.screen()->availableGeometry();
    QVERIFY2(frame.width() <= room.width() && frame.height() <= room.height(),
             qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(room.width())
                            .arg(room.height())));
    QVERIFY(frame.statusBar()->isVisible());
    QVERIFY(frame.statusBar()->geometry().bottom() < frame.height());
}

// A name of 294 characters once made the window 1960 pixels wide; on the page it wraps.
void MainFrameTest::longCaseNameNeverWidensTheWindow() {
    CaseDocument document;
    const QSize usual = CMainFrame(document).sizeHint();
    const QSize usualReport = CTethraView(document).ReportSize(document.Report());
    document.ConfirmCaseName(QStringLiteral("A very long name for a case, ").repeated(10));
    CMainFrame frame(document);
    QCOMPARE(frame.sizeHint().width(), usual.width());
    QCOMPARE(frame.View()->ReportSize(document.Report()).width(), usualReport.width());
}

// The report's headings and first figures stay in sight beside the picture's pane.
void MainFrameTest::reportKeepsItsWidthBesideThePane() {
    CaseDocument document;
    CMainFrame frame(document);
    frame.resize(700, 500);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.Action(ID_VIEW_FLIGHT_CIRCLE)->trigger();
    QTest::qWait(100);
    frame.resizeDocks({frame.FlightCirclePane()}, {frame.width()}, Qt::Horizontal);
    QTest::qWait(100);
    QVERIFY2(frame.View()->width() >= frame.View()->minimumSizeHint().width(),
             qPrintable(QString::number(frame.View()->width())));
    QVERIFY(frame.View()->minimumSizeHint().width() >= 300);
}

void MainFrameTest::keysOfTheMainWindowWorkInTheChartsWindow_data() {
    QTest::addColumn<int>("id");
    QTest::newRow("Save") << ID_FILE_SAVE;
    QTest::newRow("Open") << ID_FILE_OPEN;
    QTest::newRow("Exit") << ID_APP_EXIT;
    QTest::newRow("Undo") << ID_EDIT_UNDO;
}

void MainFrameTest::keysOfTheMainWindowWorkInTheChartsWindow() {
    QFETCH(int, id);
    CaseDocument document;
    CMainFrame frame(document);
    document.ConfirmCaseName(QStringLiteral("Edited"));
    frame.show();
    frame.ShowCharts();
    CChartsWindow* charts = frame.Charts();
    QVERIFY(QTest::qWaitForWindowActive(charts));
    QAction* action = frame.Action(id);
    QSignalSpy triggered(action, &QAction::triggered);
    // The command asks its questions; here they are cancelled.
    if (id != ID_EDIT_UNDO) {
        AnswerWith(QStringLiteral("Cancel"));
        if (id == ID_FILE_SAVE) {
            ChooseFile(QString());
        }
    }
    const QKeyCombination key = action->shortcut()[0];
    QTest::keyClick(charts, key.key(), key.keyboardModifiers());
    QTRY_COMPARE(triggered.count(), 1);
    QVERIFY(frame.isVisible());
}

void MainFrameTest::everyKeyReachesOneCommand() {
    CaseDocument document;
    CMainFrame frame(document);
    frame.ShowCharts();
    for (const QWidget* window :
         {static_cast<const QWidget*>(&frame), static_cast<const QWidget*>(frame.Charts())}) {
        const QStringList problems = ShortcutProblems(*window);
        QVERIFY2(problems.isEmpty(), qPrintable(window->windowTitle() + QStringLiteral(": ") +
                                                problems.join(QStringLiteral("; "))));
    }
}

// A display that cannot tell (here the offscreen platform, without keyboard lights) leaves
// the indicators dimmed and says why.
void MainFrameTest::lockKeysThatCannotBeReadAreSaidSo() {
    CLockKeyIndicators indicators;
    indicators.Show(LockKeys{std::nullopt, false, true});
    QVERIFY(!indicators.Indicator(0)->isEnabled());
    QCOMPARE(indicators.Indicator(0)->toolTip(),
             QStringLiteral("Whether Caps Lock is on cannot be read on this display"));
    QVERIFY(!indicators.Indicator(1)->isEnabled());
    QCOMPARE(indicators.Indicator(1)->toolTip(), QStringLiteral("Num Lock is off"));
    QVERIFY(indicators.Indicator(2)->isEnabled());
    QCOMPARE(indicators.Indicator(2)->toolTip(), QStringLiteral("Scroll Lock is on"));
    CaseDocument document;
    CMainFrame frame(document);
    QVERIFY(frame.LockKeyIndicators() != nullptr);
    QCOMPARE(frame.statusBar()->findChild<CLockKeyIndicators*>(), frame.LockKeyIndicators());
}

QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
