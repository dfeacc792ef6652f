// The program as a user starts it: its command line, --help and --version, and a case that
// cannot be opened, which ends the program with a message and no window.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Result {
    // Stays -1 for a run that gives no exit code of its own: a program that did not start, ran
    // past the time limit or crashed. No test here expects -1, so such a run fails the status
    // check.
    int status = -1;
    QString out;
    QString err;
};

Result RunTethra(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TETHRA_PROGRAM), arguments);
    Result result;
    // False when the program could not be started as well as after 30 seconds. The second wait,
    // after kill(), lets the child end before QProcess is destroyed.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

}  // namespace

// Qt Test runs the private slots in the order declared, and runs a test once for each row that the
// slot of the same name ending in _data adds.
class TethraAppTest : public QObject {
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void caseThatCannotBeOpened_data();
    void caseThatCannotBeOpened();
    void startsAndPaints();
};

void TethraAppTest::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // Also only the start of the text: "Usage: " stands for the whole help. An empty string
    // matches any output.
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");  // how the standard error starts
    QTest::newRow("version") << QStringList{"--version"} << 0 << "Tethra 0.1.0\n"
                             << "";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: "
                          << "";
    QTest::newRow("two cases") << QStringList{"a.tqx", "b.tqx"} << 2 << ""
                               << "tethra: give one case file at most, not 2";
    // Bad arguments are bad arguments, as a second case is.
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                    << "tethra: Unknown option 'bogus'. (tethra --help lists";
    QTest::newRow("unknown option and a case") << QStringList{"-x", "a.tqx"} << 2 << ""
                                               << "tethra: Unknown option 'x'.";
}

void TethraAppTest::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Result r = RunTethra(arguments);
    QCOMPARE(r.status, status);
    // left() returns the whole string when the output is the shorter one, so output that breaks
    // off early compares unequal.
    QVERIFY2(r.out.left(out.size()) == out, qPrintable(r.out));
    if (arguments.contains(QStringLiteral("--help"))) {
        QVERIFY(r.out.contains(QStringLiteral("[CASE.tqx]")));
    }
    QVERIFY2(r.err.left(err.size()) == err, qPrintable(r.err));
}

void TethraAppTest::caseThatCannotBeOpened_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such file") << QByteArray() << false << "there is no such file";
    // The literal is in two pieces because \x takes in every hex digit that follows, and a, b and
    // c are hex digits. The four bytes are a name length of 3 and the name "abc"; the file ends
    // where the time would follow.
    QTest::newRow("cut short") << QByteArray(
                                      "\x03"
                                      "abc",
                                      4)
                               << true << "";
}

void TethraAppTest::caseThatCannotBeOpened() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("case.tqx"));
    if (exists) {
        // The file closes at the end of this block, so its bytes are written out before the
        // program reads them.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const Result r = RunTethra({path});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.startsWith(QStringLiteral("tethra: cannot open '%1': ").arg(path)),
             qPrintable(r.err));
    // Every string contains "", so the cut short row checks only how the message starts.
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

void TethraAppTest::startsAndPaints() {
    // The start-up benchmark's way: the program ends right after its first paint.
    qputenv("TETHRA_EXIT_AFTER_FIRST_PAINT", "1");
    const Result r = RunTethra({});
    // The child inherits this process's environment, so the variable is taken away again before
    // another run could inherit it.
    qunsetenv("TETHRA_EXIT_AFTER_FIRST_PAINT");
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QStringLiteral("painted\n"));
}

QTEST_MAIN(TethraAppTest)
#include "tethra_app_test.moc"
