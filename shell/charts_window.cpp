#include "shell/charts_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "charts/case_charts.h"
#include "charts/chart_csv.h"
#include "charts/line_chart.h"
#include "charts/sweep_results.h"
#include "document/case_notes.h"
#include "shell/case_document.h"
#include "shell/chart_view.h"
#include "shell/file_places.h"
#include "shell/settings_keys.h"
#include "shell/sweep_panel.h"

namespace {

// How long the case must stay as it is before the charts are computed again: edits come in
// bursts, and a chart a moment late reads better than one that flickers.
constexpr int REFRESH_DELAY_MS = 250;
constexpr QSize FIRST_SIZE(1100, 760);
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
    const std::optional<std::string> problem = FindCaseProblem(doc);
    if (!problem) {
        return {};
    }
    QString text = QString::fromStdString(*problem);
    text[0] = text[0].toUpper();
    return QObject::tr("This case has no meaningful result: %1.").arg(text);
}

// Whether any line of the chart has a point to draw.
bool HasFinitePoint(const ChartData& chart) {
    for (const ChartPlot& plot : chart.plots) {
        for (const ChartSeries& series : plot.series) {
            for (const ChartPoint& p : series.points) {
                if (std::isfinite(p.x) && std::isfinite(p.y)) {
                    return true;
                }
            }
        }
    }
    return false;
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

CChartsWindow::CChartsWindow(CaseDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_document(document),
      m_tabs(new QTabWidget(this)),
      m_refreshTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("chartsWindow"));
    m_sweep = new CSweepPanel(
        [this](InputId input, std::int64_t count) {
            return AxisAroundCase(m_document.Computed(), input, count);
        },
        this);
    for (std::size_t i = 0; i < m_views.size(); ++i) {
        m_views[i] = new CChartView(this);
        QWidget* page = Scrolled(m_views[i], m_tabs);
        if (TABS[i].tab == Tab::Results) {
            auto* results = new QWidget(m_tabs);
            auto* row = new QHBoxLayout(results);
            m_sweep->setFixedWidth(SWEEP_PANEL_WIDTH);
            row->addWidget(m_sweep);
            row->addWidget(page, 1);
            page = results;
        }
        m_tabs->addTab(page, tr(TABS[i].title));
    }
    connect(m_sweep, &CSweepPanel::changed, this, &CChartsWindow::AskForRefresh);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_exportButton = buttons->addButton(tr("&Export..."), QDialogButtonBox::ActionRole);
    m_exportButton->setIcon(QIcon::fromTheme(QStringLiteral("document-export")));
    m_exportButton->setToolTip(tr("Write the chart on this tab to a PNG, SVG or CSV file"));
    connect(m_exportButton, &QPushButton::clicked, this, &CChartsWindow::Export);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CChartsWindow::UpdateExport);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    // The keys of a dialog's Close button: Escape, and the desktop's Close (Ctrl+W).
    auto* closeKeys = new QAction(this);
    closeKeys->setShortcuts(QList<QKeySequence>{QKeySequence(Qt::Key_Escape)} +
                            QKeySequence::keyBindings(QKeySequence::Close));
    connect(closeKeys, &QAction::triggered, this, &QWidget::close);
    addAction(closeKeys);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buttons);

    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(REFRESH_DELAY_MS);
    connect(m_refreshTimer, &QTimer::timeout, this, &CChartsWindow::Refresh);
    connect(&m_document, &CaseDocument::changed, this, [this] {
        UpdateTitle();
        AskForRefresh();
    });
    UpdateTitle();

    const QSettings settings;
    if (!restoreGeometry(settings.value(settings::CHARTS_GEOMETRY).toByteArray())) {
        resize(FIRST_SIZE);
    }
    m_unitsShown = m_document.UnitsInForce();
    if (!m_sweep->Restore(settings, m_unitsShown)) {
        m_sweep->Reset(m_unitsShown);
    }
    const int tab = settings.value(settings::CHARTS_TAB, 0).toInt();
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
    // A hidden window computes nothing until it is shown again.
    if (isVisible()) {
        m_refreshTimer->start();
    }
}

void CChartsWindow::Refresh() {
    m_refreshTimer->stop();
    const CTethraDoc& doc = m_document.Computed();
    RefreshResults(doc);
    // The two charts of the case itself would show a line of figures that mean nothing.
    if (const QString problem = CaseProblem(doc); !problem.isEmpty()) {
        View(Tab::DragCoefficient)->SetProblem(problem);
        View(Tab::LocalDrag)->SetProblem(problem);
    } else {
        View(Tab::DragCoefficient)->SetChart(DragCoefficientChart(doc));
        View(Tab::LocalDrag)->SetChart(LocalDragChart(doc));
    }
    m_stale = false;
    UpdateExport();
    emit refreshed();
}

void CChartsWindow::UpdateExport() {
    // A tab that says why it has no chart has nothing to write.
    m_exportButton->setEnabled(View(CurrentTab())->HasChart());
}

void CChartsWindow::RefreshResults(const CTethraDoc& doc) {
    // Ranges typed in one unit system mean nothing in the other: they start again around the
    // case's values.
    if (doc.m_nUnits != m_unitsShown) {
        m_unitsShown = doc.m_nUnits;
        const QSignalBlocker quiet(m_sweep);
        m_sweep->Reset(m_unitsShown);
    }
    CChartView* view = View(Tab::Results);
    const SweepReading reading = m_sweep->Read();
    if (!reading.choice) {
        view->SetProblem(reading.problem);
        return;
    }
    const SweepChoice& choice = *reading.choice;
    SweepGrid grid{{choice.first}};
    if (choice.second) {
        grid.axes.push_back(*choice.second);
    }
    if (const std::optional<SweepRefusal> refusal = CheckSweepGrid(grid)) {
        view->SetProblem(QString::fromStdString(refusal->text));
        return;
    }
    const ResultsGrid results =
        SweepResults(doc, choice.first, choice.second, QThread::idealThreadCount());
    ChartData chart = ResultsChart(results, choice.fields);
    // Empty axes would pass for a chart; say why there is none.
    if (!HasFinitePoint(chart)) {
        const QString problem = CaseProblem(doc);
        view->SetProblem(problem.isEmpty()
                             ? tr("No point of this range has a meaningful value of the results "
                                  "chosen. Try another range.")
                             : problem);
        return;
    }
    view->SetChart(std::move(chart));
}

void CChartsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_stale) {
        Refresh();
    }
}

void CChartsWindow::closeEvent(QCloseEvent* event) {
    SaveSettings();
    event->accept();
}

void CChartsWindow::SaveSettings() const {
    QSettings settings;
    settings.setValue(settings::CHARTS_GEOMETRY, saveGeometry());
    settings.setValue(settings::CHARTS_TAB, m_tabs->currentIndex());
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
    QSettings settings;
    QString folder = settings.value(settings::CHARTS_EXPORT_FOLDER).toString();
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
    settings.setValue(settings::CHARTS_EXPORT_FOLDER, QFileInfo(path).absolutePath());
    return true;
}
