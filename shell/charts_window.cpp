#include "shell/charts_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "analysis/case_ranges.h"
#include "analysis/sweep_point.h"
#include "base/number_text.h"
#include "charts/case_charts.h"
#include "charts/chart_csv.h"
#include "charts/line_chart.h"
#include "charts/sweep_results.h"
#include "document/case_notes.h"
#include "document/case_view.h"
#include "document/typed_number.h"
#include "shell/case_document.h"
#include "shell/chart_view.h"
#include "shell/file_places.h"
#include "shell/settings.h"
#include "shell/settings_keys.h"
#include "shell/sweep_panel.h"

namespace {

// How long the case must stay as it is before the charts are computed again: edits come in
// bursts, and a chart a moment late reads better than one that flickers.
constexpr int REFRESH_DELAY_MS = 250;
constexpr QSize FIRST_SIZE(1100, 760);
// A run of the results shows its progress once it has taken this long, and then every tick.
constexpr int PROGRESS_DELAY_MS = 200;
constexpr int PROGRESS_TICK_MS = 100;
constexpr int PROGRESS_STEPS = 1000;
// The sweep's controls beside its chart, as wide as their longest input's name needs.
constexpr int SWEEP_PANEL_WIDTH = 300;

struct TabInfo {
    CChartsWindow::Tab tab;
    const char* title;     // on the tab, with its mnemonic
    const char* fileName;  // the exported file's name after the case's
};

constexpr TabInfo TABS[] = {
    {CChartsWindow::Tab::Results, "&Results", "results"},
    {CChartsWindow::Tab::DragCoefficient, "&Drag Coefficient", "drag-coefficient"},
    {CChartsWindow::Tab::LocalDrag, "&Local Drag", "local-drag"},
};

struct ExportChoice {
    CChartsWindow::ExportFormat format;
    const char* filter;
    const char* suffix;
};

constexpr ExportChoice FORMATS[] = {
    {CChartsWindow::ExportFormat::Png, "PNG Images (*.png)", "png"},
    {CChartsWindow::ExportFormat::Svg, "SVG Images (*.svg)", "svg"},
    {CChartsWindow::ExportFormat::Csv, "CSV Files (*.csv)", "csv"},
};

// Why the case itself has no meaningful result, as a sentence; empty when it has one.
QString CaseProblem(const CTethraDoc& doc) {
    const std::optional<NoResult> problem = CCaseView(doc).WhyNoResult();
    if (!problem) {
        return {};
    }
    return QObject::tr("This case has no meaningful result: %1.")
        .arg(QString::fromStdString(Capitalised(problem->text)));
}

// "line length 2 m, weight 0.3 kg": the values of the varied inputs at a point of the sweep.
QString PointText(const SweepGrid& grid, std::int64_t index, UnitSystem units) {
    const auto values = grid.ValuesAt(index);
    QStringList parts;
    for (std::size_t i = 0; i < grid.axes.size(); ++i) {
        const InputInfo& input = InputInfoOf(grid.axes[i].input);
        parts.append(
            QString::fromStdString(std::string(input.noun) + ' ' +
                                   WithUnit(FormatTypedNumber(values[i]), input.Unit(units))));
    }
    return parts.join(QStringLiteral(", "));
}

// A chart view that fills its tab, and scrolls when its plots need more height than that.
QScrollArea* Scrolled(CChartView* view, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(view);
    return area;
}

}  // namespace

// One computation of the results chart: a thread of its own runs the sweep (on the sweep's
// threads, each with its own evaluator) from a copy of the case, so that the case may change
// while it runs. Going, it stops the sweep and waits for its threads, which end within a chunk
// of points.
class CResultsRun {
public:
    struct Outcome {
        std::optional<ChartData> chart;  // nothing when stopped or failed
        PointsWithoutValue missing;
        QString firstMissing;  // where the first point without a result is, and why not
        QString why;
        QString failure;
    };

    // `ended` is called on the run's thread as it ends.
    CResultsRun(const CTethraDoc& doc, SweepGrid grid, std::vector<const ResultField*> fields,
                int threads, std::function<void()> ended)
        : m_case(CaseForSweep(doc)),
          m_grid(std::move(grid)),
          m_fields(std::move(fields)),
          m_points(m_grid.Points()),
          m_thread([this, threads, ended = std::move(ended)](const std::stop_token& stop) {
              Compute(threads, stop);
              ended();
          }) {}

    std::int64_t Done() const { return m_done.load(std::memory_order_relaxed); }
    std::int64_t Points() const { return m_points; }
    // Waits for the run to end.
    Outcome Take() {
        m_thread.join();
        return std::move(m_outcome);
    }

private:
    void Compute(int threads, const std::stop_token& stop) {
        try {
            std::optional<ChartData> chart =
                SweepChart(*m_case, m_grid, m_fields, threads, [&](std::int64_t done) {
                    m_done.store(done, std::memory_order_relaxed);
                    return !stop.stop_requested();
                });
            if (chart) {
                m_outcome.missing = CountPointsWithoutValue(*chart);
                m_outcome.chart = std::move(chart);
                TellWhy();
            }
        } catch (const std::exception& e) {
            // Out of memory, most likely, for a chart this large.
            m_outcome.chart.reset();
            m_outcome.failure = QString::fromLocal8Bit(e.what());
        }
    }

    // Why the first point without a value has none, in the sentence `report` gives.
    void TellWhy() {
        if (!m_outcome.missing.first) {
            return;
        }
        const std::int64_t first = *m_outcome.missing.first;
        if (const std::optional<NoResult> why = WhyPointHasNoResult(*m_case, m_grid, first)) {
            m_outcome.why = QString::fromStdString(why->text);
            m_outcome.firstMissing = PointText(m_grid, first, m_case->Units());
        }
    }

    const std::unique_ptr<CTethraDoc> m_case;
    const SweepGrid m_grid;
    const std::vector<const ResultField*> m_fields;
    const std::int64_t m_points;
    std::atomic<std::int64_t> m_done{0};
    Outcome m_outcome;      // the thread's until it ends
    std::jthread m_thread;  // last: it starts once the rest is made, and goes first
};

QString PointsWithoutResultNote(const PointsWithoutValue& missing, const QString& firstPoint,
                                const QString& why) {
    if (missing.count == 0) {
        return {};
    }
    QString note =
        missing.count == 1
            ? QObject::tr("1 of %1 points has no meaningful result: the lines break there.")
                  .arg(missing.of)
            : QObject::tr("%1 of %2 points have no meaningful result: the lines break there.")
                  .arg(missing.count)
                  .arg(missing.of);
    if (!why.isEmpty()) {
        note += QLatin1Char(' ') + QObject::tr("The first, at %1: %2.").arg(firstPoint, why);
    }
    return note;
}

CChartsWindow::CChartsWindow(CaseDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_document(document),
      m_tabs(new QTabWidget(this)),
      m_refreshTimer(new QTimer(this)),
      m_threads(QThread::idealThreadCount()),
      m_progress(new QProgressBar(this)),
      m_note(new QLabel(this)),
      m_progressTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("chartsWindow"));
    m_sweep = new CSweepPanel(
        [this](InputId input, std::int64_t count) {
            return AxisAroundCase(m_document.Computed(), input, count);
        },
        this);
    AddTabs();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(MakeButtons());
    SetUpRefresh();
    UpdateTitle();
    RestoreSettings();
}

void CChartsWindow::AddTabs() {
    for (std::size_t i = 0; i < m_views.size(); ++i) {
        m_views[i] = new CChartView(this);
        QWidget* page = Scrolled(m_views[i], m_tabs);
        if (TABS[i].tab == Tab::Results) {
            page = ResultsPage(page);
        }
        m_tabs->addTab(page, tr(TABS[i].title));
    }
    connect(m_tabs, &QTabWidget::currentChanged, this, &CChartsWindow::UpdateExport);
}

QWidget* CChartsWindow::ResultsPage(QWidget* chart) {
    auto* results = new QWidget(m_tabs);
    auto* row = new QHBoxLayout(results);
    m_sweep->setFixedWidth(SWEEP_PANEL_WIDTH);
    row->addWidget(m_sweep);
    // Under the chart, a line for its progress or its note, always there so that the chart
    // keeps its size when the progress comes or goes; a long note wraps.
    auto* column = new QVBoxLayout;
    column->addWidget(chart, 1);
    auto* status = new QWidget(results);
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(0, 0, 0, 0);
    m_note->setParent(status);
    m_progress->setParent(status);
    statusRow->addWidget(m_note, 1);
    statusRow->addWidget(m_progress, 1);
    m_note->setWordWrap(true);
    m_note->setObjectName(QStringLiteral("resultsNote"));
    m_progress->setObjectName(QStringLiteral("resultsProgress"));
    m_progress->setRange(0, PROGRESS_STEPS);
    status->setMinimumHeight(
        std::max(m_progress->sizeHint().height(), m_note->sizeHint().height()));
    m_progress->hide();
    column->addWidget(status);
    row->addLayout(column, 1);
    return results;
}

QDialogButtonBox* CChartsWindow::MakeButtons() {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_exportButton = buttons->addButton(tr("&Export..."), QDialogButtonBox::ActionRole);
    m_exportButton->setIcon(QIcon::fromTheme(QStringLiteral("document-export")));
    m_exportButton->setToolTip(tr("Write the chart on this tab to a PNG, SVG or CSV file"));
    connect(m_exportButton, &QPushButton::clicked, this, &CChartsWindow::Export);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    // The keys of a dialog's Close button: Escape, and the desktop's Close (Ctrl+W).
    auto* closeKeys = new QAction(this);
    closeKeys->setShortcuts(QList<QKeySequence>{QKeySequence(Qt::Key_Escape)} +
                            QKeySequence::keyBindings(QKeySequence::Close));
    connect(closeKeys, &QAction::triggered, this, &QWidget::close);
    addAction(closeKeys);
    return buttons;
}

void CChartsWindow::SetUpRefresh() {
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(REFRESH_DELAY_MS);
    connect(m_refreshTimer, &QTimer::timeout, this, &CChartsWindow::Refresh);
    connect(m_progressTimer, &QTimer::timeout, this, &CChartsWindow::ShowProgress);
    connect(m_sweep, &CSweepPanel::changed, this, &CChartsWindow::AskForRefresh);
    connect(&m_document, &CaseDocument::changed, this, [this] {
        UpdateTitle();
        AskForRefresh();
    });
}

void CChartsWindow::RestoreSettings() {
    const CSettings settings;
    if (!restoreGeometry(settings.Bytes(settings::CHARTS_GEOMETRY))) {
        resize(FIRST_SIZE);
    }
    m_unitsShown = m_document.UnitsInForce();
    if (!m_sweep->Restore(settings, m_unitsShown)) {
        m_sweep->Reset(m_unitsShown);
    }
    const int tab = settings.Number(settings::CHARTS_TAB);
    m_tabs->setCurrentIndex(tab >= 0 && tab < m_tabs->count() ? tab : 0);
}

CChartsWindow::~CChartsWindow() = default;

CChartView* CChartsWindow::View(Tab tab) const {
    return m_views[static_cast<std::size_t>(tab)];
}

const ChartData& CChartsWindow::Chart(Tab tab) {
    if (m_stale) {
        Refresh();
    }
    if (tab == Tab::Results) {
        ShowRunResults();
    }
    return View(tab)->Chart();
}

CChartsWindow::Tab CChartsWindow::CurrentTab() const {
    return TABS[static_cast<std::size_t>(m_tabs->currentIndex())].tab;
}

void CChartsWindow::SetCurrentTab(Tab tab) {
    m_tabs->setCurrentIndex(static_cast<int>(tab));
}

void CChartsWindow::UpdateTitle() {
    setWindowTitle(tr("Charts of %1 - Tethra").arg(m_document.DisplayName()));
}

void CChartsWindow::AskForRefresh() {
    m_stale = true;
    // What is being computed is for a case or a range that no longer holds.
    StopRun();
    // A hidden window computes nothing until it is shown again.
    if (isVisible()) {
        m_refreshTimer->start();
    }
}

void CChartsWindow::Refresh() {
    m_refreshTimer->stop();
    StopRun();
    const CTethraDoc& doc = m_document.Computed();
    // The two charts of the case itself would show a line of figures that mean nothing.
    if (const QString problem = CaseProblem(doc); !problem.isEmpty()) {
        View(Tab::DragCoefficient)->SetProblem(problem);
        View(Tab::LocalDrag)->SetProblem(problem);
    } else {
        View(Tab::DragCoefficient)->SetChart(DragCoefficientChart(doc));
        View(Tab::LocalDrag)->SetChart(LocalDragChart(doc));
    }
    m_stale = false;
    RefreshResults(doc);
    UpdateExport();
}

void CChartsWindow::UpdateExport() {
    // A tab that says why it has no chart has nothing to write, nor one whose chart is about
    // to be replaced.
    const bool computing = m_run != nullptr && CurrentTab() == Tab::Results;
    m_exportButton->setEnabled(View(CurrentTab())->HasChart() && !computing);
}

void CChartsWindow::RefreshResults(const CTethraDoc& doc) {
    // Ranges typed in one unit system mean nothing in the other: they start again around the
    // case's values.
    if (doc.Units() != m_unitsShown) {
        m_unitsShown = doc.Units();
        const QSignalBlocker quiet(m_sweep);
        m_sweep->Reset(m_unitsShown);
    }
    CChartView* view = View(Tab::Results);
    const auto refuse = [&](const QString& problem) {
        view->SetProblem(problem);
        m_note->clear();
        emit refreshed();
    };
    const SweepReading reading = m_sweep->Read();
    if (!reading.choice) {
        refuse(reading.problem);
        return;
    }
    const SweepChoice& choice = *reading.choice;
    SweepGrid grid{{choice.first}};
    if (choice.second) {
        grid.axes.push_back(*choice.second);
    }
    if (const std::optional<SweepRefusal> refusal = CheckSweepGrid(grid)) {
        refuse(QString::fromStdString(refusal->text));
        return;
    }
    const std::uint64_t number = ++m_runNumber;
    m_run =
        std::make_unique<CResultsRun>(doc, std::move(grid), choice.fields, m_threads, [=, this] {
            // Shown on the window's thread, unless another run has come since.
            QMetaObject::invokeMethod(
                this,
                [this, number] {
                    if (m_run != nullptr && number == m_runNumber) {
                        ShowRunResults();
                    }
                },
                Qt::QueuedConnection);
        });
    m_progressTimer->start(PROGRESS_DELAY_MS);
}

void CChartsWindow::StopRun() {
    m_run.reset();
    m_progressTimer->stop();
    m_progress->hide();
}

void CChartsWindow::ShowProgress() {
    if (m_run == nullptr) {
        return;
    }
    m_progressTimer->setInterval(PROGRESS_TICK_MS);
    const std::int64_t points = std::max<std::int64_t>(1, m_run->Points());
    m_progress->setFormat(tr("Computing %1 points: %p%").arg(points));
    m_progress->setValue(static_cast<int>(m_run->Done() * PROGRESS_STEPS / points));
    if (!m_progress->isVisible()) {
        m_note->clear();
        m_progress->show();
        UpdateExport();
    }
    // Until the first chart comes there is nothing to look at but the sentence of before.
    if (!View(Tab::Results)->HasChart()) {
        View(Tab::Results)->SetProblem(tr("Computing the chart..."));
    }
}

void CChartsWindow::ShowRunResults() {
    if (m_run == nullptr) {
        return;
    }
    CResultsRun::Outcome outcome = m_run->Take();
    StopRun();
    CChartView* view = View(Tab::Results);
    m_note->setText(PointsWithoutResultNote(outcome.missing, outcome.firstMissing, outcome.why));
    if (!outcome.chart) {
        view->SetProblem(
            tr("The chart could not be computed (%1). Try fewer points or fewer results.")
                .arg(outcome.failure));
        m_note->clear();
    } else if (outcome.missing.count == outcome.missing.of) {
        // Empty axes would pass for a chart; say why there is none.
        QString problem = CaseProblem(m_document.Computed());
        if (problem.isEmpty() && !outcome.why.isEmpty()) {
            problem = tr("No point of this range has a meaningful result. The first, at %1: %2. "
                         "Try another range.")
                          .arg(outcome.firstMissing, outcome.why);
        } else if (problem.isEmpty()) {
            problem =
                tr("No point of this range has a meaningful value of the results chosen. "
                   "Try another range.");
        }
        view->SetProblem(problem);
        m_note->clear();
    } else {
        view->SetChart(std::move(*outcome.chart));
    }
    UpdateExport();
    emit refreshed();
}

void CChartsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_stale) {
        Refresh();
    }
}

void CChartsWindow::closeEvent(QCloseEvent* event) {
    SaveSettings();
    // A closed window computes nothing; shown again, it starts afresh.
    if (m_run != nullptr) {
        StopRun();
        m_stale = true;
    }
    event->accept();
}

void CChartsWindow::SaveSettings() const {
    CSettings settings;
    settings.Set(settings::CHARTS_GEOMETRY, saveGeometry());
    settings.Set(settings::CHARTS_TAB, m_tabs->currentIndex());
    m_sweep->Save(settings);
}

QString CChartsWindow::ExportTo(const QString& path, ExportFormat format) {
    const ChartData& chart = Chart(CurrentTab());
    if (chart.plots.empty()) {
        return tr("there is no chart on this tab to export");
    }
    QByteArray bytes;
    switch (format) {
        case ExportFormat::Png:
            bytes = RenderChart(chart, PictureFormat::Png);
            break;
        case ExportFormat::Svg:
            bytes = RenderChart(chart, PictureFormat::Svg);
            break;
        case ExportFormat::Csv: {
            const std::string csv = ChartCsv(chart);
            bytes = QByteArray(csv.data(), static_cast<qsizetype>(csv.size()));
            break;
        }
    }
    if (bytes.isEmpty()) {
        return tr("the chart could not be drawn");
    }
    return ReplaceWholeFile(path, bytes);
}

bool CChartsWindow::Export() {
    CSettings settings;
    QString folder = settings.Text(settings::CHARTS_EXPORT_FOLDER);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = StartFolder(m_document.PathName());
    }
    const QString casePath = m_document.PathName();
    const QString base =
        casePath.isEmpty() ? m_document.DisplayName() : QFileInfo(casePath).completeBaseName();
    const TabInfo& tab = TABS[static_cast<std::size_t>(m_tabs->currentIndex())];
    const QString proposed =
        folder + QLatin1Char('/') + base + QLatin1Char('-') + QLatin1String(tab.fileName);

    QStringList filters;
    for (const ExportChoice& info : FORMATS) {
        filters.append(tr(info.filter));
    }
    QFileDialog dialog(this, tr("Export Chart"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QLatin1String(FORMATS[0].suffix));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& f) {
        const qsizetype i = filters.indexOf(f);
        if (i >= 0) {
            dialog.setDefaultSuffix(QLatin1String(FORMATS[i].suffix));
        }
    });
    dialog.selectFile(proposed + QLatin1Char('.') + QLatin1String(FORMATS[0].suffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    const QString path = dialog.selectedFiles().constFirst();
    // The file's own suffix says what it is; where it says nothing known, the filter does.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const qsizetype chosen = std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()));
    ExportFormat format = FORMATS[chosen].format;
    for (const ExportChoice& info : FORMATS) {
        if (suffix == QLatin1String(info.suffix)) {
            format = info.format;
        }
    }
    const QString reason = ExportTo(path, format);
    if (!reason.isEmpty()) {
        QMessageBox::critical(this, tr("Export Chart"),
                              tr("cannot write '%1': %2").arg(path, reason));
        return false;
    }
    settings.Set(settings::CHARTS_EXPORT_FOLDER, QFileInfo(path).absolutePath());
    return true;
}
