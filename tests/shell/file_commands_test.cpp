// The file commands' questions: a file changed by another window since it was opened or
// saved here, a write-protected file, the Windows-1252 warning once per name, the folder that
// Save As starts in without a documents folder, and what File New says of the air it keeps.
// Every question answers to Alt and a letter.
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "document/case_file.h"
#include "document/file_io.h"
#include "shell/case_document.h"
#include "shell/file_places.h"
#include "shell/main_frame.h"
#include "tests/shell/mnemonics.h"
#include "tests/shell/modal.h"

namespace {

QString NameInFile(const QString& path) {
    const FileBytes file = ReadFileBytes(path.toStdString(), CASE_FILE_MAX_BYTES);
    const CaseFileParse parse = file.bytes ? ParseCaseFile(*file.bytes) : CaseFileParse{};
    return parse.record ? QString::fromStdString(parse.record->name) : QStringLiteral("(none)");
}

// What the next message box offers, checked as it comes; then answered with `button`.
void AnswerChecked(const QString& button, QString* text) {
    WhenModal<QMessageBox>([=](QMessageBox* box) {
        const QStringList problems = MnemonicProblems(*box) + MissingMnemonics(*box);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        *text = box->text() + QLatin1Char('\n') + box->informativeText();
        ClickAnswer(box, button);
    });
}

}  // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void fileChangedByAnotherWindow_data();
    void fileChangedByAnotherWindow();
    void unchangedFileIsSavedWithoutAQuestion();
    void writeProtectedFileIsRefused_data();
    void writeProtectedFileIsRefused();
    void saveQuestionAnswersToAltKeys();
    void windows1252WarningOncePerName();
    void saveAsStartsInTheHomeFolderWithoutDocuments();
    void newCaseSaysWhenItKeepsTheAir();

private:
    QString Path(const QString& name) const { return m_folder->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_folder;
};

void FileCommandsTest::initTestCase() {
    QCoreApplication::setOrganizationName(QStringLiteral("Vemora_Kordax"));
    QCoreApplication::setApplicationName(QStringLiteral("Tethra"));
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void FileCommandsTest::init() {
    QSettings().clear();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void FileCommandsTest::fileChangedByAnotherWindow_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("inFile");  // the name that the file holds afterwards
    QTest::addColumn<bool>("saved");
    QTest::newRow("overwrite") << "Overwrite"
                               << "Mine" << true;
    QTest::newRow("save as") << "Save As..."
                             << "Theirs" << true;
    QTest::newRow("cancel") << "Cancel"
                            << "Theirs" << false;
}

// Two windows on one file: the second saves, then the first; the first asks before it
// replaces what the second saved.
void FileCommandsTest::fileChangedByAnotherWindow() {
    QFETCH(QString, answer);
    QFETCH(QString, inFile);
    QFETCH(bool, saved);
    const QString path = Path(QStringLiteral("shared.tqx"));
    QVERIFY(CaseDocument().Save(path).ok);
    CaseDocument mine;
    QVERIFY(mine.Open(path).ok);
    CaseDocument theirs;
    QVERIFY(theirs.Open(path).ok);
    theirs.ConfirmCaseName(QStringLiteral("Theirs"));
    QVERIFY(theirs.Save(path).ok);

    CMainFrame frame(mine);
    mine.ConfirmCaseName(QStringLiteral("Mine"));
    QString question;
    AnswerChecked(answer, &question);
    const QString other = Path(QStringLiteral("mine.tqx"));
    if (answer == QLatin1String("Save As...")) {
        ChooseFile(other);
    }
    QCOMPARE(frame.FileSave(), saved);
    QVERIFY2(question.startsWith(QStringLiteral(
                 "shared.tqx has been changed on the disk since this case was opened or saved")),
             qPrintable(question));
    QCOMPARE(NameInFile(path), inFile);
    QCOMPARE(mine.IsModified(), !saved);
    if (answer == QLatin1String("Save As...")) {
        QCOMPARE(NameInFile(other), QStringLiteral("Mine"));
        QCOMPARE(mine.PathName(), other);
    }
    if (saved) {
        // Saved here now: the next save asks nothing.
        mine.ConfirmCaseName(QStringLiteral("Mine again"));
        QVERIFY(frame.FileSave());
        QCOMPARE(NameInFile(mine.PathName()), QStringLiteral("Mine again"));
    }
}

void FileCommandsTest::unchangedFileIsSavedWithoutAQuestion() {
    const QString path = Path(QStringLiteral("alone.tqx"));
    CaseDocument document;
    QVERIFY(document.Save(path).ok);
    CMainFrame frame(document);
    for (const char* name : {"One", "Two"}) {
        document.ConfirmCaseName(QLatin1String(name));
        QVERIFY(frame.FileSave());
        QCOMPARE(NameInFile(path), QLatin1String(name));
    }
    // A file that is gone is simply written again.
    QVERIFY(QFile::remove(path));
    document.ConfirmCaseName(QStringLiteral("Three"));
    QVERIFY(frame.FileSave());
    QCOMPARE(NameInFile(path), QStringLiteral("Three"));
}

void FileCommandsTest::writeProtectedFileIsRefused_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("throughQuestion");  // the save of "Save changes?" before New
    QTest::newRow("save as") << "Save As..." << false;
    QTest::newRow("cancel") << "Cancel" << false;
    QTest::newRow("save as, before New") << "Save As..." << true;
    QTest::newRow("cancel, before New") << "Cancel" << true;
}

void FileCommandsTest::writeProtectedFileIsRefused() {
    QFETCH(QString, answer);
    QFETCH(bool, throughQuestion);
    const QString path = Path(QStringLiteral("protected.tqx"));
    CaseDocument document;
    document.ConfirmCaseName(QStringLiteral("Kept"));
    QVERIFY(document.Save(path).ok);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    CMainFrame frame(document);
    document.ConfirmCaseName(QStringLiteral("Edited"));

    if (throughQuestion) {
        AnswerWith(QStringLiteral("Save"));
    }
    QString refusal;
    AnswerChecked(answer, &refusal);
    const QString other = Path(QStringLiteral("copy.tqx"));
    if (answer == QLatin1String("Save As...")) {
        ChooseFile(other);
    }
    const bool wentOn = throughQuestion ? frame.FileNew() : frame.FileSave();
    QCOMPARE(wentOn, answer == QLatin1String("Save As..."));
    QVERIFY2(refusal.startsWith(
                 QStringLiteral("cannot save '%1': the file is write-protected\n").arg(path)),
             qPrintable(refusal));
    QVERIFY2(refusal.contains(QStringLiteral("Save the case under another name")),
             qPrintable(refusal));
    // The protected file is as it was, whatever the answer.
    QCOMPARE(NameInFile(path), QStringLiteral("Kept"));
    QVERIFY(!(QFile::permissions(path) & QFile::WriteOwner));
    if (answer == QLatin1String("Save As...")) {
        QCOMPARE(NameInFile(other), QStringLiteral("Edited"));
    } else {
        QVERIFY(!QFile::exists(other));
        QCOMPARE(document.CaseName(), QStringLiteral("Edited"));
        QVERIFY(document.IsModified());
    }
}

void FileCommandsTest::saveQuestionAnswersToAltKeys() {
    CaseDocument document;
    CMainFrame frame(document);
    document.ConfirmCaseName(QStringLiteral("Edited"));
    QString question;
    AnswerChecked(QStringLiteral("Cancel"), &question);
    QVERIFY(!frame.FileNew());
    QVERIFY(question.startsWith(QStringLiteral("Save changes to Untitled?")));
    // Alt and the letter answer as the click does.
    WhenModal<QMessageBox>(
        [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_D, Qt::AltModifier); });
    QVERIFY(frame.FileNew());
    QVERIFY(!document.IsModified());
}

// A name that Windows-1252 cannot hold is saved as UTF-16 with a warning that says so and
// which characters: once for a name, not at every save of it, nor at the save that the
// question before New makes.
void FileCommandsTest::windows1252WarningOncePerName() {
    // Answers every message box while it lives: Save to the save question, OK to the others,
    // whose texts it keeps.
    QStringList told;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, &answerer, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        if (QAbstractButton* save = box->button(QMessageBox::Save)) {
            save->click();
        } else {
            told.append(box->text());
            box->accept();
        }
    });
    answerer.start(10);

    const QString path = Path(QStringLiteral("polish.tqx"));
    CaseDocument document;
    QVERIFY(document.Save(path).ok);
    CMainFrame frame(document);
    document.ConfirmCaseName(QStringLiteral("Łódź club"));
    QVERIFY(frame.FileSave());
    QTRY_COMPARE(told.size(), 1);
    QCOMPARE(told[0], QStringLiteral("the case name holds characters that the Windows-1252 code "
                                     "page lacks (Ł, ź); it is saved whole as Unicode (UTF-16) "
                                     "text, so that none is lost"));
    QVERIFY(frame.FileSave());
    CaseInputs inputs = document.Inputs();
    inputs.m_dAirspeed = 55;
    document.ConfirmInputSheet(inputs);
    QVERIFY(frame.FileNew());
    QTest::qWait(100);
    QCOMPARE(told.size(), 1);
    // Another such name is told again.
    QVERIFY(document.Open(path).ok);
    QCOMPARE(document.CaseName(), QStringLiteral("Łódź club"));
    document.ConfirmCaseName(QStringLiteral("Kraków ✈"));
    QVERIFY(frame.FileSave());
    QTRY_COMPARE(told.size(), 2);
    QVERIFY(told[1].contains(QStringLiteral("lacks (✈)")));
    QCOMPARE(NameInFile(path), QStringLiteral("Kraków ✈"));
}

void FileCommandsTest::saveAsStartsInTheHomeFolderWithoutDocuments() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir(documents).removeRecursively();
    QCOMPARE(StartFolder(QString()), QDir::homePath());
    CaseDocument document;
    CMainFrame frame(document);
    QString shownIn;
    ChooseFile(QString(), &shownIn);
    QVERIFY(!frame.FileSaveAs());
    QCOMPARE(shownIn, QDir::homePath());
    // With the folder there, it is where a new case goes.
    QVERIFY(QDir().mkpath(documents));
    ChooseFile(QString(), &shownIn);
    QVERIFY(!frame.FileSaveAs());
    QCOMPARE(shownIn, QDir(documents).absolutePath());
}

void FileCommandsTest::newCaseSaysWhenItKeepsTheAir() {
    CaseDocument document;
    CMainFrame frame(document);
    QVERIFY(frame.FileNew());
    QVERIFY(!frame.statusBar()->currentMessage().contains(QStringLiteral("air")));
    CaseInputs warm = document.Inputs();
    warm.m_dTemperature = 30;
    warm.m_dPressure = 700;
    warm.m_dRelHumidity = 50;
    document.ConfirmInputSheet(warm);
    AnswerWith(QStringLiteral("Discard"));
    QVERIFY(frame.FileNew());
    QCOMPARE(frame.statusBar()->currentMessage(),
             QStringLiteral("New case in the air of the last case"));
    QCOMPARE(document.Inputs().m_dTemperature, 30.0);
    QCOMPARE(document.Inputs().m_dLineLength, CaseDocument().Inputs().m_dLineLength);
}

QTEST_MAIN(FileCommandsTest)
#include "file_commands_test.moc"
