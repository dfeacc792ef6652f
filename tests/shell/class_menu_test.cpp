// Parameters > Class: the classes to choose from, the choice as an edit of the case (undone,
// kept in its file), the checks in the report, and the user's own file of classes in the
// settings folder, merged over the built-in ones or, when damaged, told and left out.
#include "shell/class_menu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "report/composed_report.h"
#include "resources/resource_ids.h"
#include "shell/case_document.h"
#include "shell/main_frame.h"
#include "shell/user_classes.h"
#include "tests/shell/mnemonics.h"
#include "tests/shell/modal.h"

namespace {

// Drives the Class menu of a real main frame over a real case document and compares menu entries,
// report lines and undo state with exact texts. Before each test, init clears the settings and
// removes the user's file, so a test that wants such a file writes it first and only then builds
// the document and the frame. A choice goes in by triggering the action for a class id and comes
// out in the document's class id, the check mark in the menu and the report from its "Class " line
// on.
constexpr const char* CLUB_FILE = R"({"classes": [
  {"id": "f2d", "name": "F2D & friends", "source": "Club rules", "year": 2026,
   "mostWeight": "100 g"},
  {"id": "club-racing", "name": "Club racing", "source": "Club rules", "year": 2026,
   "lineLength": {"least": "15 m", "most": "16 m"}}
]})";

// Makes the folder first, because opening a QFile for writing does not create missing directories.
// The bytes are flushed when `file` goes out of scope, so the text is whole on the disk before the
// caller builds its document.
void WriteUserClasses(const QByteArray& text) {
    QDir().mkpath(QFileInfo(UserClassesPath()).absolutePath());
    QFile file(UserClassesPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// The texts of the report's lines from the one that starts with `first` to the end.
QStringList ReportFrom(CaseDocument& document, const QString& first) {
    QStringList texts;
    for (const ReportLine& line : document.Report().lines) {
        const QString text = QString::fromStdString(line.text);
        // The list being non-empty doubles as the "already found" mark: once the first match is
        // in, each later line follows whatever it starts with. With no match the result is empty,
        // which the undo test takes as "no class in the report".
        if (!texts.isEmpty() || text.startsWith(first)) {
            texts.append(text);
        }
    }
    return texts;
}

QStringList EntryTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        // Hidden actions are no entries to the user. The one for an unknown class is hidden as
        // long as the case's class is a known one.
        if (!action->isSeparator() && action->isVisible()) {
            texts.append(action->text());
        }
    }
    return texts;
}

// Gives the first visible checked entry, or a null string when there is none, so that a menu
// without a check mark fails the comparison with its expected text.
QString CheckedEntry(const QMenu& menu) {
    for (const QAction* action : menu.actions()) {
        if (action->isChecked() && action->isVisible()) {
            return action->text();
        }
    }
    return {};
}

}  // namespace

class ClassMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void listsNoneAndTheBuiltInClasses();
    void aChoiceIsAnEditOfTheCase();
    void theClassGoesWithTheCaseFile();
    void theUserFileOverridesOneAndAddsAnother();
    void aDamagedUserFileIsToldAndLeftOut_data();
    void aDamagedUserFileIsToldAndLeftOut();
};

void ClassMenuTest::initTestCase() {
    // A QSettings built without arguments finds its store by these two names, so they must be set
    // before init first clears it.
    QCoreApplication::setOrganizationName(QStringLiteral("Vemora_Kordax"));
    QCoreApplication::setApplicationName(QStringLiteral("Tethra"));
}

void ClassMenuTest::init() {
    // Runs before every test function and every data row, so no test sees the class file of the
    // one before. Removing a file that is not there merely returns false, which is ignored.
    QSettings().clear();
    QFile::remove(UserClassesPath());
}

void ClassMenuTest::listsNoneAndTheBuiltInClasses() {
    CaseDocument document;
    CMainFrame frame(document);
    CClassMenu& menu = *frame.ClassMenu();
    // Gives whatever hangs on opening the menu its turn, without putting a popup on the screen.
    emit menu.aboutToShow();
    // The comparison covers order as well as wording, and the ampersand of "&None", which marks
    // its Alt letter, is part of the text.
    QCOMPARE(EntryTexts(menu),
             QStringList({"&None", "FAI F2A speed (f2a)", "FAI F2B aerobatics (f2b)",
                          "FAI F2C team racing (f2c)", "FAI F2D combat (f2d)",
                          "NW Speed (.29–.40) (nw-speed)", "NW Jet (nw-jet)",
                          "F2D Proto speed (f2d-proto)", "CL Endurance trials (endurance)"}));
    QCOMPARE(CheckedEntry(menu), QStringLiteral("&None"));
    QCOMPARE(menu.ClassAction(QStringLiteral("f2d"))->statusTip(),
             QStringLiteral("Line rules from \"Rules for F2D – 2011 version\" (f2d.dk), 2011"));
    QCOMPARE(frame.Action(ID_EVENT_CLASS)->statusTip(),
             QStringLiteral("Check the case against the line rules of an event class"));
    QCOMPARE(menu.title(), QStringLiteral("C&lass"));
    QVERIFY2(ShortcutProblems(frame).isEmpty(), qPrintable(ShortcutProblems(frame).join('\n')));
}

void ClassMenuTest::aChoiceIsAnEditOfTheCase() {
    CaseDocument document;
    CMainFrame frame(document);
    CClassMenu& menu = *frame.ClassMenu();
    QVERIFY(!document.IsModified());
    menu.ClassAction(QStringLiteral("nw-speed"))->trigger();
    QCOMPARE(document.EventClassId(), std::string("nw-speed"));
    QVERIFY(document.IsModified());
    QCOMPARE(CheckedEntry(menu), QStringLiteral("NW Speed (.29–.40) (nw-speed)"));
    QCOMPARE(document.UndoStack()->undoText(), QStringLiteral("Class"));
    // The limits are converted from the units in brackets: 70 ft is 21.336 m, more than the case's
    // 15.920 m, so the length fails; 34 oz is 0.964 kg, more than 0.350 kg, so the weight passes.
    // The pull is 0.350 kg × 40 × 9.80665 m/s², or 137.29 N.
    QCOMPARE(ReportFrom(document, QStringLiteral("Class ")),
             QStringList({"Class nw-speed: NW Speed (.29–.40); source flyinglines.org, "
                          "rules.nwcspeed",
                          "Number of lines: 1 or 2; case 2: passes",
                          "Least line diameter: at least 0.457 mm (.018 in) with 2 lines; case "
                          "0.300 mm: fails",
                          "Line length: at least 21.336 m (70 ft); case 15.920 m: fails",
                          "Most weight: at most 0.964 kg (34 oz); case 0.350 kg: passes",
                          "Pull test 40 g: a load of 137.29 N", "Check the current rule book."}));
    // Choosing it again is no edit.
    menu.ClassAction(QStringLiteral("nw-speed"))->trigger();
    // A second step here would leave the single undo below still at nw-speed instead of at no
    // class.
    QCOMPARE(document.UndoStack()->count(), 1);

    document.UndoStack()->undo();
    // No class is an empty id. The case had no other edit, so undoing this one also takes it back
    // to unmodified.
    QCOMPARE(document.EventClassId(), std::string());
    QVERIFY(!document.IsModified());
    QCOMPARE(CheckedEntry(menu), QStringLiteral("&None"));
    QVERIFY(ReportFrom(document, QStringLiteral("Class ")).isEmpty());
    document.UndoStack()->redo();
    QCOMPARE(document.EventClassId(), std::string("nw-speed"));
    // The null id stands for the "None" entry, which takes the class away again.
    menu.ClassAction(QString())->trigger();
    QCOMPARE(document.EventClassId(), std::string());
}

void ClassMenuTest::theClassGoesWithTheCaseFile() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("combat.tqx"));
    {
        // This document ends with its block and the check uses a fresh one, so the class can only
        // have come through the file.
        CaseDocument document;
        document.ConfirmEventClass("f2d");
        QVERIFY(document.Save(path).ok);
    }
    CaseDocument document;
    CMainFrame frame(document);
    // The frame exists before the case is opened and aboutToShow is not emitted, so the check mark
    // must follow the document by itself.
    QVERIFY(document.Open(path).ok);
    QCOMPARE(CheckedEntry(*frame.ClassMenu()), QStringLiteral("FAI F2D combat (f2d)"));
    QVERIFY(!frame.ClassMenu()->UnknownClassAction()->isVisible());

    // A club's class from elsewhere: shown, checked and not to be chosen.
    {
        // With the user's file removed by init, "club-racing" is among no known classes, yet the
        // document takes the id and saves it. A class that is unknown here is therefore not lost
        // from the file.
        CaseDocument elsewhere;
        elsewhere.ConfirmEventClass("club-racing");
        QVERIFY(elsewhere.Save(path).ok);
    }
    QVERIFY(document.Open(path).ok);
    QAction* unknown = frame.ClassMenu()->UnknownClassAction();
    QVERIFY(unknown->isVisible());
    QVERIFY(unknown->isChecked());
    QVERIFY(!unknown->isEnabled());
    QCOMPARE(unknown->text(), QStringLiteral("club-racing (not among the classes known here)"));
    QVERIFY(ReportFrom(document, QStringLiteral("The case's class 'club-racing'")).size() >= 1);
}

void ClassMenuTest::theUserFileOverridesOneAndAddsAnother() {
    // Written before the document and the frame are built, so that the file is there whichever of
    // them reads it.
    WriteUserClasses(CLUB_FILE);
    CaseDocument document;
    CMainFrame frame(document);
    CClassMenu& menu = *frame.ClassMenu();
    emit menu.aboutToShow();
    const QStringList entries = EntryTexts(menu);
    // None and the eight built-in classes make nine, and only "club-racing" is a new id, which
    // makes ten. The file's "f2d" replaces the built-in one in its place, index 4, instead of
    // being added at the end.
    QCOMPARE(entries.size(), 10);
    // The name holds a single "&". It is doubled in the menu, since Qt would otherwise take it as
    // the mark of an Alt letter and not show it.
    QCOMPARE(entries[4], QStringLiteral("F2D && friends (f2d)"));
    QCOMPARE(entries.last(), QStringLiteral("Club racing (club-racing)"));
    QVERIFY(menu.ClassAction(QStringLiteral("club-racing"))
                ->statusTip()
                .endsWith(QStringLiteral("(in ") + UserClassesPath() + QLatin1Char(')')));
    menu.ClassAction(QStringLiteral("club-racing"))->trigger();
    // The case's 15.920 m lies between 15 m and 16 m, so this class passes the length that
    // nw-speed fails.
    QCOMPARE(ReportFrom(document, QStringLiteral("Class ")).mid(0, 2),
             QStringList({"Class club-racing: Club racing; source Club rules, 2026",
                          "Line length: from 15.000 m to 16.000 m; case 15.920 m: passes"}));
    // Skips the heading to reach the first check: the file's 100 g is 0.100 kg, and the case's
    // 0.350 kg is over it.
    menu.ClassAction(QStringLiteral("f2d"))->trigger();
    QCOMPARE(ReportFrom(document, QStringLiteral("Class ")).mid(1, 1),
             QStringList({"Most weight: at most 0.100 kg (100 g); case 0.350 kg: fails"}));
}

void ClassMenuTest::aDamagedUserFileIsToldAndLeftOut_data() {
    QTest::addColumn<QByteArray>("text");
    // What must follow the file's path directly in the message, hence the leading colon.
    QTest::addColumn<QString>("words");
    QTest::newRow("not JSON") << QByteArray("{\"classes\": [\n  {\"id\": \"club\",}\n]}")
                              << QStringLiteral(": line 2, column 17: the text is not JSON");
    // Sound JSON with a unit that is not known, so it gets past the parser and fails at the field;
    // the message then names class and field instead of line and column.
    QTest::newRow("a bad figure")
        << QByteArray(R"({"classes": [{"id": "club", "name": "Club", "source": "club",
                         "mostWeight": "3 kgs"}]})")
        << QStringLiteral(": class \"club\": field \"mostWeight\": \"3 kgs\" is not a weight");
}

void ClassMenuTest::aDamagedUserFileIsToldAndLeftOut() {
    QFETCH(QByteArray, text);
    QFETCH(QString, words);
    WriteUserClasses(text);
    QString told;
    QStringList problems;
    // Set up before the frame exists, because a modal box holds up its caller until something
    // answers it. The texts are copied out, as the box is not there to be asked later.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        told = box->text() + QLatin1Char('\n') + box->informativeText();
        problems = MnemonicProblems(*box);
        box->accept();
    });
    CaseDocument document;
    CMainFrame frame(document);
    frame.show();
    // Runs the event loop until the callback has filled `told`, which serves as the sign that the
    // box came and was answered.
    QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 60000);
    QVERIFY2(told.contains(QStringLiteral("Your file of event classes is not used, and the "
                                          "built-in classes are in force.")),
             qPrintable(told));
    QVERIFY2(told.contains(UserClassesPath() + words), qPrintable(told));
    QVERIFY(problems.isEmpty());
    // Exactly the built-in ids: a damaged file adds nothing, not even the class "club" that both
    // rows name.
    QCOMPARE(QString::fromStdString(document.EventClasses().KnownIds()),
             QStringLiteral("f2a, f2b, f2c, f2d, nw-speed, nw-jet, f2d-proto, endurance"));
}

QTEST_MAIN(ClassMenuTest)
#include "class_menu_test.moc"
