// The charts window (View, Charts): charts of the case in the main window, drawn again when
// the case changes. The results against an input over a range, one line per value of a second
// input; the drag coefficient against the Reynolds number with the stretch that the line
// spans; the local drag along the line. Each exports as PNG, SVG or CSV. The window reads the
// case and never changes it, and remembers its size and choices.
#pragma once

#include <QString>
#include <QWidget>
#include <array>

#include "charts/chart_data.h"

class CaseDocument;
class CChartView;
class CSweepPanel;
class CTethraDoc;
class QPushButton;
class QTabWidget;
class QTimer;

class CChartsWindow : public QWidget {
    Q_OBJECT

public:
    enum class Tab { Results, DragCoefficient, LocalDrag };
    enum class ExportFormat { Png, Svg, Csv };

    explicit CChartsWindow(CaseDocument& document, QWidget* parent = nullptr);
    ~CChartsWindow() override;

    // The chart on a tab, as last drawn; refreshes first when the case changed since.
    const ChartData& Chart(Tab tab);
    CChartView* View(Tab tab) const;
    Tab CurrentTab() const;
    void SetCurrentTab(Tab tab);
    // What the results tab sweeps.
    CSweepPanel* Sweep() const { return m_sweep; }
    // The Export button, enabled while the current tab shows a chart.
    QPushButton* ExportButton() const { return m_exportButton; }

    // The charts again from the case, now; a change of the case asks for this a moment
    // later, once the changes have stopped coming.
    void Refresh();
    bool RefreshPending() const { return m_stale; }

    // The chart on the current tab as a file: the reason of a failure, or an empty text.
    QString ExportTo(const QString& path, ExportFormat format);
    // The Export button: the file dialog, then the file. False when cancelled or failed.
    bool Export();

signals:
    // After the charts were computed again.
    void refreshed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AskForRefresh();
    void RefreshResults(const CTethraDoc& doc);
    void UpdateTitle();
    void UpdateExport();
    void SaveSettings() const;

    CaseDocument& m_document;
    QTabWidget* m_tabs;
    CSweepPanel* m_sweep = nullptr;
    QPushButton* m_exportButton = nullptr;
    std::array<CChartView*, 3> m_views{};
    int m_unitsShown = -1;  // the unit system the sweep's ranges were typed in
    QTimer* m_refreshTimer;
    bool m_stale = true;
};
