// The charts window (View, Charts): charts of the case in the main window, drawn again when
// the case changes. The results against an input over a range, one line per value of a second
// input; the drag coefficient against the Reynolds number with the stretch that the line
// spans; the local drag along the line. Each exports as PNG, SVG or CSV. The window reads the
// case and never changes it, and remembers its size and choices.
//
// The results are computed on threads of their own from a copy of the case, so that the window
// answers while a million points compute: a progress bar shows under the chart once a run takes
// longer than a moment, and a change of the case or of the range stops the run under way.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

#include "base/units.h"
#include "charts/case_charts.h"
#include "charts/chart_data.h"

class CaseDocument;
class CChartView;
class CResultsRun;
class CSweepPanel;
class CTethraDoc;
class QDialogButtonBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;

// The sentence under the results chart about its points without a meaningful result: how
// many of how many, that the lines break there, and where the first is and why it has none, in
// the sentence `report` gives for that case; empty when every point has one.
QString PointsWithoutResultNote(const PointsWithoutValue& missing, const QString& firstPoint = {},
                                const QString& why = {});

class CChartsWindow : public QWidget {
    Q_OBJECT

public:
    enum class Tab { Results, DragCoefficient, LocalDrag };
    enum class ExportFormat { Png, Svg, Csv };

    explicit CChartsWindow(CaseDocument& document, QWidget* parent = nullptr);
    ~CChartsWindow() override;

    // The chart on a tab, as last drawn; refreshes first when the case changed since, and waits
    // for the results that are being computed.
    const ChartData& Chart(Tab tab);
    CChartView* View(Tab tab) const;
    Tab CurrentTab() const;
    void SetCurrentTab(Tab tab);
    // What the results tab sweeps.
    CSweepPanel* Sweep() const { return m_sweep; }
    // The Export button, enabled while the current tab shows a chart.
    QPushButton* ExportButton() const { return m_exportButton; }

    // The charts again from the case, now: the results start computing on their own threads,
    // the other charts are drawn at once. A change of the case asks for this a moment later,
    // once the changes have stopped coming, and stops the results being computed at once.
    void Refresh();
    bool RefreshPending() const { return m_stale; }
    // Whether results are being computed, and the line under their chart: the progress of a
    // run that takes a while, and then how many points have no result.
    bool Computing() const { return m_run != nullptr; }
    QProgressBar* Progress() const { return m_progress; }
    QLabel* ResultsNote() const { return m_note; }
    // The threads that compute the results: every core unless told.
    void SetSweepThreads(int threads) { m_threads = threads; }

    // The chart on the current tab as a file: the reason of a failure, or an empty text.
    QString ExportTo(const QString& path, ExportFormat format);
    // The Export button: the file dialog, then the file. False when cancelled or failed.
    bool Export();

signals:
    // After the charts were computed again, the results included.
    void refreshed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The constructor's steps: the three tabs, the results' beside the sweep's controls with a
    // line under its chart; the Close and Export buttons; the refresh that follows the case
    // and the sweep; the size, tab and sweep of the last time.
    void AddTabs();
    QWidget* ResultsPage(QWidget* chart);
    QDialogButtonBox* MakeButtons();
    void SetUpRefresh();
    void RestoreSettings();
    void AskForRefresh();
    void RefreshResults(const CTethraDoc& doc);
    void StopRun();
    // The results of the run under way, once it has ended; waits for it to end.
    void ShowRunResults();
    void ShowProgress();
    void UpdateTitle();
    void UpdateExport();
    void SaveSettings() const;

    CaseDocument& m_document;
    QTabWidget* m_tabs;
    CSweepPanel* m_sweep = nullptr;
    QPushButton* m_exportButton = nullptr;
    std::array<CChartView*, 3> m_views{};
    UnitSystem m_unitsShown = UNITS_SI;  // the unit system the sweep's ranges were typed in
    QTimer* m_refreshTimer;
    bool m_stale = true;
    std::unique_ptr<CResultsRun> m_run;
    std::uint64_t m_runNumber = 0;  // of the run under way, so that one stopped is not shown
    int m_threads;
    QProgressBar* m_progress;
    QLabel* m_note;
    QTimer* m_progressTimer;
};
