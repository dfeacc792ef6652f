// The report in the main window: drawn with the shared DrawReport in report units (a
// ninety-sixth of an inch, as on paper), black, red and blue on white, and scrolled when the
// window is smaller than the report. Each drawing asks the case for its report, which runs the
// document's repaint step, so that an edit is computed at the next paint and only once.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QSize>

#include "report/composed_report.h"

class CaseDocument;
class QPainter;

class CTethraView : public QAbstractScrollArea {
    Q_OBJECT

public:
    CTethraView(CaseDocument& document, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The size of `report` on this view's screen, with the margin around it. The case name
    // counts only as far as the other lines reach: it wraps within them.
    QSize ReportSize(const ComposedReport& report) const;
    // `report` as this view draws it, on white, at the resolution of the view's screen.
    QImage ReportImage(const ComposedReport& report) const;

    // The commands that edit the case: each runs its dialog and hands the values of its OK
    // to the case, which the next paint computes and shows.
    void OnInputParameters();
    void OnUnits();
    void OnCaseName();

signals:
    // After each drawing of the report.
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Draws `report` with its margin on `painter`, whose origin is the report's corner.
    void Draw(const ComposedReport& report, QPainter& painter, QPointF origin) const;
    // The report's width and height in report units, without the margin.
    QSizeF ReportExtent(const ComposedReport& report) const;
    // Device pixels per report unit.
    double Scale() const;
    void UpdateScrollBars();

    CaseDocument& m_document;
    // The size of the report drawn last, which the scroll bars cover.
    QSize m_reportSize;
};
