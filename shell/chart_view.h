// One chart in a window: chart data drawn with the shared DrawChart on white, filling the
// widget, or in its place a sentence that says why there is no chart.
#pragma once

#include <QString>
#include <QWidget>

#include "charts/chart_data.h"

class CChartView : public QWidget {
    Q_OBJECT

public:
    explicit CChartView(QWidget* parent = nullptr);

    void SetChart(ChartData chart);
    // No chart, and why: "Type a number in From", say.
    void SetProblem(const QString& problem);

    // The chart drawn, empty while there is a problem.
    const ChartData& Chart() const { return m_chart; }
    const QString& Problem() const { return m_problem; }
    bool HasChart() const { return m_problem.isEmpty() && !m_chart.plots.empty(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChartData m_chart;
    QString m_problem;
};
