// The charts window: what its results tab sweeps and shows, the other two tabs, a redraw when
// the case changes, the files it exports, and the choices it keeps.
#include "shell/charts_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <charconv>
#include <cmath>

#include "charts/chart_csv.h"
#include "document/case_evaluator.h"
#include "resources/resource_ids.h"
#include "shell/case_document.h"
#include "shell/chart_view.h"
#include "shell/main_frame.h"
#include "shell/sweep_panel.h"
#include "tests/shell/mnemonics.h"

namespace {

// Finds a control of the sweep panel by its object name and type. QVERIFY2 returns without a value
// when it fails, which a function returning a pointer cannot do, so the check stands in a lambda
// of its own.
template <class T>
T* Control(const CChartsWindow& window, const char* name) {
    T* control = window.Sweep()->findChild<T*>(QLatin1String(name));
    [&] { QVERIFY2(control != nullptr, name); }();
    return control;
}

// QLineEdit::setText does not send textEdited, which Qt keeps for edits by the user. It is sent
// here by hand, so the panel takes the text as typed.
void Type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    emit edit->textEdited(text);
}

// Fields are found by the key stored under Qt::UserRole, not by the text the list shows. The ticks
// of the other fields stay, so ticking powerRequired adds it to the line tension that a new window
// starts with.
void Tick(const CChartsWindow& window, const char* field, bool on) {
    QListWidget* list = window.Sweep()->FieldList();
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(Qt::UserRole).toString() == QLatin1String(field)) {
            list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
}

// findText gives -1 for a noun that the box does not hold. The failed check leaves this helper
// before the index is set.
void SelectInput(const CChartsWindow& window, const char* noun) {
    QComboBox* box = window.Sweep()->InputBox();
    const int index = box->findText(QLatin1String(noun));
    QVERIFY2(index >= 0, noun);
    box->setCurrentIndex(index);
}

// The charts again, now, with the results that their threads compute.
void Redraw(CChartsWindow& window) {
    window.Refresh();
    // The chart returned is dropped. The call is there so that the results are in place when a
    // test next reads the view, its problem or the note.
    window.Chart(CChartsWindow::Tab::Results);
}

// Without a precision, std::to_chars writes the fewest digits that read back as the same double,
// so 30.0 becomes "30". The longest such text has 24 characters and fits the buffer. No terminator
// is written, hence the pair of pointers.
std::string Shortest(double value) {
    char buffer[32];
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr};
}

// A file that cannot be opened gives the same empty array as an empty file, so callers look for
// content they know.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data fills the
// table for the slot it is named after, which then runs once per row and reads its columns with
// QFETCH.
class ChartsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each test and each row of its data. The window keeps its choices between
    // instances, so without this one test's input, range or tab would become the next one's
    // starting point.
    void init() { QSettings().clear(); }

    void firstChartIsTensionAgainstAirspeed();
    void secondInputDrawsOneLinePerValue();
    void refusedSweepsSayWhy_data();
    void refusedSweepsSayWhy();
    void dragTabsShowTheCase();
    void caseChangeRedraws();
    void unitSwitchStartsRangesAgain();
    void csvExportHoldsTheRecalculation();
    void picturesExportWithTheirTitles_data();
    void picturesExportWithTheirTitles();
    void failedExportLeavesNoFile();
    void choicesKeptForTheNextWindow();
    void viewMenuOpensOneWindow();
    void caseWithoutMeaningfulResultSaysWhy();
    void pointsWithoutResultAreCountedUnderTheChart();
    void noteOnPointsWithoutResult_data();
    void noteOnPointsWithoutResult();
    void aChangeDuringALongRunGivesTheNewRunsChart();
    void rangeEditsStandInOneColumn();
    void altKeysReachOneControlEach_data();
    void altKeysReachOneControlEach();
    void eachInputKeepsItsOwnCount();
    void aCountAboveTheMostIsTheMostAndSaysSo_data();
    void aCountAboveTheMostIsTheMostAndSaysSo();
};

void ChartsWindowTest::initTestCase() {
    // A QSettings made without arguments finds its store by these two names, so they must be set
    // before init() first clears it.
    QCoreApplication::setOrganizationName(QStringLiteral("Vemora_Kordax"));
    QCoreApplication::setApplicationName(QStringLiteral("Tethra"));
}

// With the settings cleared, this pins what a new window starts with: airspeed as the input, line
// tension as the result and no second input.
void ChartsWindowTest::firstChartIsTensionAgainstAirspeed() {
    CaseDocument document;
    CChartsWindow window(document);
    const ChartData& chart = window.Chart(CChartsWindow::Tab::Results);
    QCOMPARE(chart.title, std::string("Line tension against airspeed"));
    QCOMPARE(chart.xTitle, std::string("Airspeed"));
    QCOMPARE(chart.xUnit, std::string("m/s"));
    QCOMPARE(chart.plots.size(), std::size_t(1));
    const ChartPlot& plot = chart.plots.front();
    QCOMPARE(plot.yUnit, std::string("N"));
    QCOMPARE(plot.series.size(), std::size_t(1));
    // Half to one and a half times the case's 53 m/s.
    QCOMPARE(plot.series.front().points.size(), std::size_t(41));
    // 41 points make 40 steps, here (79.5 - 26.5) / 40 = 1.325 m/s each. QCOMPARE on doubles
    // allows for rounding.
    QCOMPARE(plot.series.front().points.front().x, 26.5);
    QCOMPARE(plot.series.front().points.back().x, 79.5);
    // The safe load of the case's line across the plot.
    QCOMPARE(plot.references.size(), std::size_t(1));
    QVERIFY(plot.references.front().label.find("Safe load") != std::string::npos);
}

void ChartsWindowTest::secondInputDrawsOneLinePerValue() {
    CaseDocument document;
    CChartsWindow window(document);
    // The second input starts as the line diameter with three values, half, once and one and a
    // half times the case's 0.3 mm.
    Control<QCheckBox>(window, "secondShown")->setChecked(true);
    Tick(window, "powerRequired", true);
    Redraw(window);
    const ChartData& chart = window.Chart(CChartsWindow::Tab::Results);
    QCOMPARE(chart.title,
             std::string(
                 "Line tension and power required against airspeed, one line per line diameter"));
    QCOMPARE(chart.plots.size(), std::size_t(2));
    // Each result ticked has a plot of its own, in its own unit: tension first, power second. Each
    // plot repeats the three lines.
    const ChartPlot& power = chart.plots[1];
    QCOMPARE(power.yUnit, std::string("W"));
    QCOMPARE(power.series.size(), std::size_t(3));
    QCOMPARE(power.series[0].name, std::string("Line diameter 0.15 mm"));
    QCOMPARE(power.series[2].name, std::string("Line diameter 0.45 mm"));
    // A thicker line: more drag, more power at the same airspeed.
    QVERIFY(power.series[2].points.back().y > power.series[0].points.back().y);
    // The safe load of each diameter's line.
    QCOMPARE(chart.plots.front().references.size(), std::size_t(3));
}

// Each row breaks one thing and leaves the rest fit to draw. The problem column is a part of the
// message to look for, not the whole of it.
void ChartsWindowTest::refusedSweepsSayWhy_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("fieldTicked");
    QTest::addColumn<int>("lines");  // 0 for none
    QTest::addColumn<QString>("problem");
    // clang-format off
    QTest::newRow("From not a number") << "Airspeed" << "fast" << true << 0 << "Type a number in From of the input varied.";
    // 500 reads as a number, so it passes the check of the row above and is refused for its size.
    // The row asks just that the message name the input.
    QTest::newRow("outside the sheet's range") << "Line diameter" << "500" << true << 0 << "line diameter";
    QTest::newRow("no result ticked") << "Airspeed" << "30" << false << 0 << "Tick at least one of the results to show.";
    QTest::newRow("more points than a chart holds") << "Airspeed" << "30" << true << 12 << "A chart holds at most 1000000 points, and 12 lines of 100000 points would be 1200000.";
    // clang-format on
}

void ChartsWindowTest::refusedSweepsSayWhy() {
    QFETCH(QString, input);
    QFETCH(QString, from);
    QFETCH(bool, fieldTicked);
    QFETCH(int, lines);
    QFETCH(QString, problem);
    CaseDocument document;
    CChartsWindow window(document);
    QComboBox* box = window.Sweep()->InputBox();
    box->setCurrentIndex(box->findText(input));
    Type(Control<QLineEdit>(window, "firstFrom"), from);
    Tick(window, "lineTension", fieldTicked);
    if (lines > 0) {
        // Each count is within its own box's limit, 100000 of 1000000 points and 12 of 12 lines.
        // The product is what goes over.
        Control<QSpinBox>(window, "firstCount")->setValue(100000);
        Control<QCheckBox>(window, "secondShown")->setChecked(true);
        Control<QSpinBox>(window, "secondCount")->setValue(lines);
    }
    Redraw(window);
    const CChartView* view = window.View(CChartsWindow::Tab::Results);
    QVERIFY(!view->HasChart());
    QVERIFY2(view->Problem().contains(problem), qPrintable(view->Problem()));
    // Mended, it draws again.
    const bool airspeed = input == QLatin1String("Airspeed");
    Type(Control<QLineEdit>(window, "firstFrom"),
         airspeed ? QStringLiteral("30") : QStringLiteral("0.2"));
    // The upper end is set too, so that the range does not depend on the case: 30 to 60 m/s, or
    // 0.2 to 0.4 mm.
    Type(Control<QLineEdit>(window, "firstTo"),
         airspeed ? QStringLiteral("60") : QStringLiteral("0.4"));
    Tick(window, "lineTension", true);
    // The first count still stands at 100000 in the row with too many points. One line of them is
    // within the limit again.
    Control<QCheckBox>(window, "secondShown")->setChecked(false);
    Redraw(window);
    QVERIFY2(view->HasChart(), qPrintable(view->Problem()));
}

void ChartsWindowTest::dragTabsShowTheCase() {
    CaseDocument document;
    CChartsWindow window(document);
    const ChartData& cd = window.Chart(CChartsWindow::Tab::DragCoefficient);
    QCOMPARE(cd.title, std::string("Drag coefficient of a line against its Reynolds number"));
    // Reynolds numbers run over several powers of ten, so the axis across is logarithmic.
    QVERIFY(cd.logX);
    QCOMPARE(cd.plots.size(), std::size_t(1));
    QCOMPARE(cd.plots.front().spans.size(), std::size_t(1));
    // The stretch ends where the report's Reynolds number of the line is, or below it.
    const ChartSpan& span = cd.plots.front().spans.front();
    QVERIFY(span.from < span.to);
    // The factor leaves room for rounding, one part in ten million. The check above also fails if
    // either end is not a number, since such a comparison is false.
    QVERIFY(span.to <= document.Computed().Results().lineReynolds * 1.0000001);

    const ChartData& local = window.Chart(CChartsWindow::Tab::LocalDrag);
    QCOMPARE(local.title,
             std::string("Local drag along the line, from the handle to the aircraft"));
    QCOMPARE(local.xUnit, std::string("m"));
    QVERIFY(!local.plots.front().series.front().points.empty());
}

void ChartsWindowTest::caseChangeRedraws() {
    CaseDocument document;
    CChartsWindow window(document);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Nothing may be pending yet, or the check after the change would prove nothing.
    QVERIFY(!window.RefreshPending());
    // Both figures are copied as numbers before the change, because the redraw replaces the charts
    // they are read from.
    const double before =
        window.Chart(CChartsWindow::Tab::Results).plots.front().series.front().points.back().y;
    const double spanBefore =
        window.Chart(CChartsWindow::Tab::DragCoefficient).plots.front().spans.front().to;

    // The spy has to be there before the case changes, so that no signal is missed.
    QSignalSpy refreshed(&window, &CChartsWindow::refreshed);
    CaseInputs inputs = document.Inputs();
    inputs.m_dWeight = 0.5;
    // The Reynolds number grows in proportion to the diameter at the same airspeed, so going from
    // 0.3 to 0.4 mm raises it by a third and moves the end of the marked stretch to the right.
    inputs.m_dLineDiameter = 0.4;
    document.ConfirmInputSheet(inputs);
    // Confirming the sheet just schedules the redraw. The charts change later, from the event
    // loop.
    QVERIFY(window.RefreshPending());
    // A moment later, on its own.
    QVERIFY(refreshed.wait(2000));
    QVERIFY(!window.RefreshPending());
    QVERIFY(window.Chart(CChartsWindow::Tab::Results).plots.front().series.front().points.back().y >
            before);
    QVERIFY(window.Chart(CChartsWindow::Tab::DragCoefficient).plots.front().spans.front().to >
            spanBefore);
}

void ChartsWindowTest::unitSwitchStartsRangesAgain() {
    CaseDocument document;
    CChartsWindow window(document);
    // A range typed by hand, to show that even this one is given up when the units change.
    Type(Control<QLineEdit>(window, "firstFrom"), QStringLiteral("40"));
    Redraw(window);
    document.ConfirmUnits(UNITS_US);
    // Refresh is not called here: asking for the chart right after the switch must already give it
    // in the new units.
    const ChartData& chart = window.Chart(CChartsWindow::Tab::Results);
    QCOMPARE(chart.xUnit, std::string("ft/s"));
    QCOMPARE(chart.plots.front().yUnit, std::string("lbf"));
    // Around the case's airspeed in feet per second, not 40 of them.
    const double airspeed = document.Inputs().m_dAirspeed;
    // 53 m/s is about 173.9 ft/s, so the range starts near 86.9. The tolerance of 0.5 is far too
    // small to let the typed 40 pass.
    QVERIFY(std::fabs(chart.plots.front().series.front().points.front().x - airspeed / 2) < 0.5);
}

void ChartsWindowTest::csvExportHoldsTheRecalculation() {
    CaseDocument document;
    CChartsWindow window(document);
    Type(Control<QLineEdit>(window, "firstFrom"), QStringLiteral("30"));
    Type(Control<QLineEdit>(window, "firstTo"), QStringLiteral("60"));
    // Four points from 30 to 60 fall on 30, 40, 50 and 60, round figures that the expected rows
    // can spell out.
    Control<QSpinBox>(window, "firstCount")->setValue(4);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tension.csv"));
    // ExportTo gives back the reason for a failure, so an empty string means that the file was
    // written. The edits above are not redrawn first: the export has to take them up itself.
    QCOMPARE(window.ExportTo(path, CChartsWindow::ExportFormat::Csv), QString());

    // Each point is the case's own recalculation at that airspeed.
    const CTethraDoc& doc = document.Computed();
    // The expected values come from the evaluator, fed with the document's inputs and one airspeed
    // at a time, and not from the chart. A sweep that changed any other input would show up here.
    CCaseEvaluator evaluator(doc);
    std::string expected = "plot,series,Airspeed (m/s),value,unit\n";
    for (const double airspeed : {30.0, 40.0, 50.0, 60.0}) {
        CaseInputs inputs = doc.Inputs();
        inputs.m_dAirspeed = airspeed;
        expected += "Line tension,Line tension," + Shortest(airspeed) + ',' +
                    Shortest(evaluator.Evaluate(inputs).lineTension) + ",N\n";
    }
    const QByteArray csv = Contents(path);
    // A comparison of text, so the digits must agree to the last one, with no tolerance.
    QVERIFY2(csv.startsWith(QByteArray::fromStdString(expected)), csv.constData());
    // Then the safe load at both ends of the range.
    const QList<QByteArray> rows = csv.trimmed().split('\n');
    // One heading, four points and two ends of the safe load make seven rows. Trimming drops the
    // last newline, which would otherwise give split() an eighth, empty row.
    QCOMPARE(rows.size(), 7);
    QVERIFY(rows[5].startsWith("Line tension,Safe load of one 0.3 mm line"));
    QVERIFY(rows[5].contains(",30,") && rows[6].contains(",60,"));
    // The file holds exactly what ChartCsv makes of the chart on the tab.
    QCOMPARE(csv.toStdString(), ChartCsv(window.Chart(CChartsWindow::Tab::Results)));
}

void ChartsWindowTest::picturesExportWithTheirTitles_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("title");
    // The tab goes through the table as an int and is cast back in the test.
    QTest::newRow("results") << int(CChartsWindow::Tab::Results) << "Line tension against airspeed";
    QTest::newRow("drag coefficient") << int(CChartsWindow::Tab::DragCoefficient)
                                      << "Drag coefficient of a line against its Reynolds number";
    QTest::newRow("local drag") << int(CChartsWindow::Tab::LocalDrag)
                                << "Local drag along the line, from the handle to the aircraft";
}

void ChartsWindowTest::picturesExportWithTheirTitles() {
    QFETCH(int, tab);
    QFETCH(QString, title);
    CaseDocument document;
    CChartsWindow window(document);
    // ExportTo has no argument for the tab: it takes the current one, so this must come first.
    window.SetCurrentTab(static_cast<CChartsWindow::Tab>(tab));
    QTemporaryDir folder;
    const QString svg = folder.filePath(QStringLiteral("chart.svg"));
    const QString png = folder.filePath(QStringLiteral("chart.png"));
    QCOMPARE(window.ExportTo(svg, CChartsWindow::ExportFormat::Svg), QString());
    QCOMPARE(window.ExportTo(png, CChartsWindow::ExportFormat::Png), QString());
    // The title can be found because the SVG holds it as text. In the PNG there are just pixels,
    // so there the check is for the signature that opens such a file.
    QVERIFY(QString::fromUtf8(Contents(svg)).contains(title));
    QVERIFY(Contents(png).startsWith("\x89PNG"));
}

void ChartsWindowTest::failedExportLeavesNoFile() {
    CaseDocument document;
    CChartsWindow window(document);
    QTemporaryDir folder;
    // The folder named missing is never made, so the file cannot be created.
    const QString path = folder.filePath(QStringLiteral("missing/chart.csv"));
    QVERIFY(!window.ExportTo(path, CChartsWindow::ExportFormat::Csv).isEmpty());
    QVERIFY(!QFile::exists(path));
    // A tab without a chart has nothing to export.
    Tick(window, "lineTension", false);
    const QString empty = folder.filePath(QStringLiteral("empty.csv"));
    QVERIFY(!window.ExportTo(empty, CChartsWindow::ExportFormat::Csv).isEmpty());
    QVERIFY(!QFile::exists(empty));
}

void ChartsWindowTest::choicesKeptForTheNextWindow() {
    CaseDocument document;
    {
        // The inner block ends this window's life before the next one is made, so whatever the
        // second knows has come through the settings.
        CChartsWindow window(document);
        window.show();
        QComboBox* box = window.Sweep()->InputBox();
        // The input comes before the range, so that 0.9 is typed as the upper end for the weight.
        box->setCurrentIndex(box->findText(QStringLiteral("Weight")));
        Type(Control<QLineEdit>(window, "firstTo"), QStringLiteral("0.9"));
        Tick(window, "powerRequired", true);
        window.SetCurrentTab(CChartsWindow::Tab::LocalDrag);
        window.close();
    }
    CChartsWindow again(document);
    QCOMPARE(again.CurrentTab(), CChartsWindow::Tab::LocalDrag);
    // The results can be asked for while another tab is in front.
    const ChartData& chart = again.Chart(CChartsWindow::Tab::Results);
    QCOMPARE(chart.title, std::string("Line tension and power required against weight"));
    QCOMPARE(chart.plots.front().series.front().points.back().x, 0.9);
}

void ChartsWindowTest::viewMenuOpensOneWindow() {
    CaseDocument document;
    CMainFrame frame(document);
    // The frame makes the charts window at the first use of the menu, not at its own start.
    QVERIFY(frame.Charts() == nullptr);
    frame.Action(ID_VIEW_CHARTS)->trigger();
    CChartsWindow* charts = frame.Charts();
    QVERIFY(charts != nullptr && charts->isVisible());
    QCOMPARE(charts->windowTitle(), QStringLiteral("Charts of Untitled - Tethra"));
    charts->close();
    frame.Action(ID_VIEW_CHARTS)->trigger();
    // Closing hides the window without deleting it. The same pointer means that the menu brings
    // back the old window and does not make a second.
    QCOMPARE(frame.Charts(), charts);
    QVERIFY(charts->isVisible());
    // Escape closes it as it closes a dialog, from any control.
    QVERIFY(QTest::qWaitForWindowExposed(charts));
    QTest::keyClick(charts->Sweep()->InputBox(), Qt::Key_Escape);
    QVERIFY(!charts->isVisible());
}

// A handle that cannot reach the lines: no flight circle, and no figure means anything. The
// tabs say so rather than draw empty axes or a stretch of "nan"; a sweep that reaches cases
// with a flight circle is still drawn.
void ChartsWindowTest::caseWithoutMeaningfulResultSaysWhy() {
    CaseDocument document;
    CaseInputs inputs = document.Inputs();
    // The handle's radius of 5 m is longer than the lines of 2 m.
    inputs.m_dHandleRadius = 5.0;
    inputs.m_dLineLength = 2.0;
    document.ConfirmInputSheet(inputs);
    CChartsWindow window(document);
    Redraw(window);
    for (const CChartsWindow::Tab tab :
         {CChartsWindow::Tab::Results, CChartsWindow::Tab::DragCoefficient,
          CChartsWindow::Tab::LocalDrag}) {
        const CChartView* view = window.View(tab);
        QVERIFY(!view->HasChart());
        QVERIFY2(view->Problem().startsWith(
                     QStringLiteral("This case has no meaningful result: No flight circle")),
                 qPrintable(view->Problem()));
        // The export button follows the tab in front, so each tab is brought there before the
        // button is looked at.
        window.SetCurrentTab(tab);
        QVERIFY(!window.ExportButton()->isEnabled());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("chart.csv"));
        QVERIFY(!window.ExportTo(path, CChartsWindow::ExportFormat::Csv).isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    window.SetCurrentTab(CChartsWindow::Tab::Results);
    SelectInput(window, "Line length");
    // The sweep puts its own line lengths in place of the case's 2 m, and those longer than the
    // handle radius have a flight circle. The document itself is not changed.
    Type(Control<QLineEdit>(window, "firstFrom"), QStringLiteral("5"));
    Type(Control<QLineEdit>(window, "firstTo"), QStringLiteral("10"));
    Redraw(window);
    QVERIFY2(window.View(CChartsWindow::Tab::Results)->HasChart(),
             qPrintable(window.View(CChartsWindow::Tab::Results)->Problem()));
    QVERIFY(window.ExportButton()->isEnabled());
    window.SetCurrentTab(CChartsWindow::Tab::LocalDrag);
    // This tab shows the case as it stands, still with lines of 2 m, so a drawn sweep on the
    // results tab does not enable its export.
    QVERIFY(!window.ExportButton()->isEnabled());
}

// Lines shorter than the handle radius have no flight circle: the chart breaks its lines there
// and says how many points have no result.
void ChartsWindowTest::pointsWithoutResultAreCountedUnderTheChart() {
    CaseDocument document;
    CaseInputs inputs = document.Inputs();
    inputs.m_dHandleRadius = 5.0;
    document.ConfirmInputSheet(inputs);
    CChartsWindow window(document);
    SelectInput(window, "Line length");
    Type(Control<QLineEdit>(window, "firstFrom"), QStringLiteral("2"));
    Type(Control<QLineEdit>(window, "firstTo"), QStringLiteral("10"));
    // Five points from 2 to 10 m are 2, 4, 6, 8 and 10. The first two are shorter than the radius
    // of 5 m, which gives the 2 of 5 in the note.
    Control<QSpinBox>(window, "firstCount")->setValue(5);
    // With a second result there are two plots, and the loop below sees that both break at the
    // same points.
    Tick(window, "lapTime", true);
    Redraw(window);
    QVERIFY2(window.View(CChartsWindow::Tab::Results)->HasChart(),
             qPrintable(window.View(CChartsWindow::Tab::Results)->Problem()));
    const QString note = window.ResultsNote()->text();
    QVERIFY2(note.startsWith(QStringLiteral(
                 "2 of 5 points have no meaningful result: the lines break there. The first, at "
                 "line length 2 m: no flight circle")),
             qPrintable(note));
    const ChartData& chart = window.Chart(CChartsWindow::Tab::Results);
    for (const ChartPlot& plot : chart.plots) {
        const std::vector<ChartPoint>& points = plot.series.front().points;
        // A point without a result stays in the series with a y that is not a number. The indexes
        // therefore still match the steps of the range: 2 m, 4 m, then 6 m.
        QVERIFY(std::isnan(points[0].y) && std::isnan(points[1].y));
        QVERIFY(std::isfinite(points[2].y));
    }
    // Every point of another range has one.
    Type(Control<QLineEdit>(window, "firstFrom"), QStringLiteral("6"));
    Redraw(window);
    QCOMPARE(window.ResultsNote()->text(), QString());
    // And none of a third, which says why in place of the chart.
    Type(Control<QLineEdit>(window, "firstFrom"), QStringLiteral("2"));
    // From 2 to 4 m the points are 2, 2.5, 3, 3.5 and 4, each shorter than the radius.
    Type(Control<QLineEdit>(window, "firstTo"), QStringLiteral("4"));
    Redraw(window);
    const CChartView* view = window.View(CChartsWindow::Tab::Results);
    QVERIFY(!view->HasChart());
    QVERIFY2(view->Problem().startsWith(
                 QStringLiteral("No point of this range has a meaningful result. The first, at "
                                "line length 2 m: no flight circle")),
             qPrintable(view->Problem()));
}

void ChartsWindowTest::noteOnPointsWithoutResult_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("of");
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("note");
    // clang-format off
    QTest::newRow("none") << 0 << 41 << QString() << QString();
    // The verb follows the count of points without a result, not the total: "1 of 41 points has",
    // but "40 of 41 points have".
    QTest::newRow("one") << 1 << 41 << QString() << "1 of 41 points has no meaningful result: the lines break there.";
    QTest::newRow("many") << 40 << 41 << QString() << "40 of 41 points have no meaningful result: the lines break there.";
    QTest::newRow("and why") << 3 << 41 << "the air cannot exist" << "3 of 41 points have no meaningful result: the lines break there. The first, at pressure 0 mmHg: the air cannot exist.";
    // clang-format on
}

void ChartsWindowTest::noteOnPointsWithoutResult() {
    QFETCH(int, count);
    QFETCH(int, of);
    QFETCH(QString, why);
    QFETCH(QString, note);
    const PointsWithoutValue missing{static_cast<std::size_t>(count), static_cast<std::size_t>(of),
                                     std::nullopt};
    // The point's text is passed in each row, but the note names it just where there is a reason
    // to go with it. With an empty reason the note ends at "the lines break there."
    QCOMPARE(PointsWithoutResultNote(missing, QStringLiteral("pressure 0 mmHg"), why), note);
}

// A million points on one thread take a good second: the window shows their progress and
// answers meanwhile, and a change of the range stops them. The run stopped never shows its
// chart, whenever it would have ended, since its results come through the window's own events.
void ChartsWindowTest::aChangeDuringALongRunGivesTheNewRunsChart() {
    CaseDocument document;
    CChartsWindow window(document);
    // One thread makes the run long enough to be caught under way by the checks below.
    window.SetSweepThreads(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Control<QSpinBox>(window, "firstCount")->setValue(CSweepPanel::MOST_POINTS);
    window.Refresh();
    // Refresh comes back while the points are still being computed. Until they are done there is
    // no finished chart to export.
    QVERIFY(window.Computing());
    QVERIFY(!window.ExportButton()->isEnabled());
    // Runs the event loop until the progress shows, for up to 20 seconds, since it need not be
    // there at once.
    QTRY_VERIFY_WITH_TIMEOUT(window.Progress()->isVisible(), 20000);
    QVERIFY(window.Progress()->text().startsWith(QStringLiteral("Computing 1000000 points")));

    QSignalSpy refreshed(&window, &CChartsWindow::refreshed);
    QLineEdit* to = Control<QLineEdit>(window, "firstTo");
    // Ctrl+A selects the old upper end, so the 6 replaces it and the 0 further down makes it 60.
    // Real key events are used because the first of them must already stop the run.
    QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(to, Qt::Key_6);
    QVERIFY(!window.Computing());
    QVERIFY(!window.Progress()->isVisible());
    QTest::keyClick(to, Qt::Key_0);
    Control<QSpinBox>(window, "firstCount")->setValue(5);
    QVERIFY(refreshed.wait(20000));
    // Three edits followed the start of the spy, and one signal answers them together. The stopped
    // run must not add a second.
    QCOMPARE(refreshed.count(), 1);
    const ChartData& chart = window.Chart(CChartsWindow::Tab::Results);
    const std::vector<ChartPoint>& points = chart.plots.front().series.front().points;
    // A chart from the stopped run would have a million points and end at 79.5.
    QCOMPARE(points.size(), std::size_t(5));
    QCOMPARE(points.back().x, 60.0);
    QVERIFY(window.ExportButton()->isEnabled());
}

void ChartsWindowTest::rangeEditsStandInOneColumn() {
    CaseDocument document;
    CChartsWindow window(document);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // An edit's own x() counts from its parent widget. Mapped to the window, the two rows can be
    // compared whatever they are nested in, once the window is shown and its layout is done.
    const auto left = [&](const char* name) {
        const QLineEdit* edit = Control<QLineEdit>(window, name);
        return edit->mapTo(&window, QPoint(0, 0)).x();
    };
    QCOMPARE(left("secondFrom"), left("firstFrom"));
    QCOMPARE(left("secondTo"), left("firstTo"));
}

// Another tab or the second input can put different controls in play, so the keys are checked for
// each of these combinations.
void ChartsWindowTest::altKeysReachOneControlEach_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("second");
    QTest::newRow("results") << int(CChartsWindow::Tab::Results) << false;
    QTest::newRow("results, one line per value") << int(CChartsWindow::Tab::Results) << true;
    QTest::newRow("drag coefficient") << int(CChartsWindow::Tab::DragCoefficient) << true;
    QTest::newRow("local drag") << int(CChartsWindow::Tab::LocalDrag) << true;
}

void ChartsWindowTest::altKeysReachOneControlEach() {
    QFETCH(int, tab);
    QFETCH(bool, second);
    CaseDocument document;
    CChartsWindow window(document);
    Control<QCheckBox>(window, "secondShown")->setChecked(second);
    window.SetCurrentTab(static_cast<CChartsWindow::Tab>(tab));
    // Both helpers give a list of clashes. Joined, they make the failure message, so one run names
    // every problem they found.
    const QStringList problems = MnemonicProblems(window) + ShortcutProblems(window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

// After Vary = Number of lines (one point per count of lines) the airspeed gets back the count
// it had, and an input not yet chosen the first count.
void ChartsWindowTest::eachInputKeepsItsOwnCount() {
    CaseDocument document;
    CChartsWindow window(document);
    auto* count = Control<QSpinBox>(window, "firstCount");
    SelectInput(window, "Airspeed");
    count->setValue(25);
    SelectInput(window, "Number of lines");
    // The count changes with the input: 5 for the number of lines, although 25 was set for the
    // airspeed a moment ago.
    QCOMPARE(count->value(), 5);
    SelectInput(window, "Airspeed");
    QCOMPARE(count->value(), 25);
    SelectInput(window, "Line length");
    QCOMPARE(count->value(), 41);
    // The 7 belongs to the line length alone. The next two switches show that neither input
    // overwrites the other's count.
    count->setValue(7);
    SelectInput(window, "Airspeed");
    QCOMPARE(count->value(), 25);
    SelectInput(window, "Line length");
    QCOMPARE(count->value(), 7);
}

void ChartsWindowTest::aCountAboveTheMostIsTheMostAndSaysSo_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("note");  // empty: none shown
    const QString most = QString::number(CSweepPanel::MOST_POINTS);
    // The first column is the start of the object names: "first" leads to firstCount and
    // firstCountNote. With a 0 appended the limit becomes ten times itself.
    QTest::newRow("points above the most")
        << "first" << most + QStringLiteral("0") << CSweepPanel::MOST_POINTS
        << most + QStringLiteral(" points at most");
    // This number does not fit in a 32-bit int, so the box must bring it down to the limit without
    // reading it as an int first.
    QTest::newRow("points far above")
        << "first"
        << "99999999999999" << CSweepPanel::MOST_POINTS << most + QStringLiteral(" points at most");
    // The limit itself is allowed and brings no note.
    QTest::newRow("the most itself") << "first" << most << CSweepPanel::MOST_POINTS << "";
    QTest::newRow("points within") << "first"
                                   << "1000" << 1000 << "";
    QTest::newRow("lines above the most") << "second"
                                          << "100" << CSweepPanel::MOST_LINES << "12 lines at most";
    QTest::newRow("lines within") << "second"
                                  << "4" << 4 << "";
}

// Typed into the box, each digit taken: a count above the most becomes the most when the box
// is left, and the box says so until another count is chosen.
void ChartsWindowTest::aCountAboveTheMostIsTheMostAndSaysSo() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, note);
    CaseDocument document;
    CChartsWindow window(document);
    Control<QCheckBox>(window, "secondShown")->setChecked(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* count = Control<QSpinBox>(window, qPrintable(box + QStringLiteral("Count")));
    auto* shown = Control<QLabel>(window, qPrintable(box + QStringLiteral("CountNote")));
    count->setFocus();
    // With the old count selected, the first digit typed replaces it. Otherwise the digits would
    // be added to it.
    count->selectAll();
    QTest::keyClicks(count, typed);
    // Left with the Tab key, as often as with Return.
    QTest::keyClick(count, box == QLatin1String("first") ? Qt::Key_Tab : Qt::Key_Return);
    QCOMPARE(count->value(), value);
    // isVisibleTo asks whether the note would show if the window did, so the answer does not hang
    // on the window's own state.
    QCOMPARE(shown->isVisibleTo(&window), !note.isEmpty());
    if (!note.isEmpty()) {
        QCOMPARE(shown->text(), note);
        // Any count within the limit will do here: 3 fits both boxes and differs from the value
        // just set.
        count->setValue(3);
        QVERIFY(!shown->isVisibleTo(&window));
    }
}

// Makes the main function, with the QApplication that widgets need, and runs the slots. The class
// is declared in a source file, so the output of moc for it has to be included below.
QTEST_MAIN(ChartsWindowTest)
#include "charts_window_test.moc"
