#include "report/draw_report.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QString>

#include "report/shown_text.h"

namespace {

constexpr int PITCH_GAP = 5;
constexpr int PITCH_WITHOUT_METRICS = 25;

QColor ToQColor(ReportColour colour) {
    const Rgb rgb = ToRgb(colour);
    return {rgb.red, rgb.green, rgb.blue};
}

}  // namespace

int ReportLinePitch(const QPainter& painter) {
    // Measured on the painter's device: a printer's dots are not the screen's pixels.
    const int height = painter.isActive() ? painter.fontMetrics().height() : 0;
    return height > 0 ? height + PITCH_GAP : PITCH_WITHOUT_METRICS;
}

void DrawReport(const ComposedReport& report, QPainter& painter) {
    const int pitch = ReportLinePitch(painter);
    const int ascent = painter.isActive() ? painter.fontMetrics().ascent() : 0;
    painter.save();
    for (const ReportLine& line : report.lines) {
        painter.setPen(ToQColor(line.colour));
        // drawText places the baseline; the report places the top of the text. A name far
        // longer than the page would cost gigabytes to lay out.
        painter.drawText(line.x, line.row * pitch + ascent,
                         QString::fromStdString(ShownText(line.text)));
    }
    QPen rule(QColor(0, 0, 0), RULE_WIDTH, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(rule);
    painter.drawLine(RULE_LEFT, report.ruleRow * pitch, RULE_RIGHT, report.ruleRow * pitch);
    painter.restore();
}
