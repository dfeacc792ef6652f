// The picture of the case's flight circle seen from above, for the pane beside the report:
// drawn with the shared DrawFlightCircle on white, scaled to the pane, and drawn again when
// the case changes. The geometry is taken from the case at the first paint after a change,
// so that a hidden pane computes nothing.
#pragma once

#include <QWidget>

#include "charts/flight_circle.h"

class CaseDocument;

class CFlightCircleView : public QWidget {
    Q_OBJECT

public:
    explicit CFlightCircleView(CaseDocument& document, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // The geometry that the picture shows, brought up to date with the case.
    const FlightCircleGeometry& Geometry();

signals:
    // After each drawing of the picture.
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CaseDocument& m_document;
    FlightCircleGeometry m_geometry;
    bool m_stale = true;
};
