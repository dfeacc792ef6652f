#include "report/draw_report.h"

#include <QColor>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "report/shown_text.h"

namespace {

constexpr int PITCH_GAP = 5;
constexpr int PITCH_WITHOUT_METRICS = 25;
// A tab moves the text to the next multiple of this many units from the line's start, as a
// 96-dpi device has it. Left to the toolkit, the stops would follow the device's resolution
// and spread out on a printer whose painter is scaled to report units.
constexpr qreal TAB_STOP = 80;

QColor ToQColor(ReportColour colour) {
    const Rgb rgb = ToRgb(colour);
    return {rgb.red, rgb.green, rgb.blue};
}

// Draws the text with its baseline at y; tabs are stops, not characters.
void DrawLineText(QPainter& painter, int x, int y, const QString& text) {
    if (!text.contains(QLatin1Char('\t'))) {
        painter.drawText(x, y, text);
        return;
    }
    const QFontMetricsF metrics = QFontMetricsF(painter.fontMetrics());
    const QStringList parts = text.split(QLatin1Char('\t'));
    qreal at = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!parts[i].isEmpty()) {
            painter.drawText(QPointF(x + at, y), parts[i]);
            at += metrics.horizontalAdvance(parts[i]);
        }
        if (i + 1 < parts.size()) {
            at = (std::floor(at / TAB_STOP) + 1) * TAB_STOP;
        }
    }
}

}  // namespace

int ReportLinePitch(const QPainter& painter) {
    // Measured on the painter's device: a printer's dots are not the screen's pixels.
    return painter.isActive() ? ReportLinePitch(painter.fontMetrics()) : PITCH_WITHOUT_METRICS;
}

int ReportLinePitch(const QFontMetrics& metrics) {
    const int height = metrics.height();
    return height > 0 ? height + PITCH_GAP : PITCH_WITHOUT_METRICS;
}

QSizeF ReportExtent(const ComposedReport& report, const QFont& font, const QPaintDevice& device) {
    const QFontMetricsF metrics(font, &device);
    const int pitch = ReportLinePitch(QFontMetrics(font, &device));
    qreal width = RULE_RIGHT;
    qreal height = report.ruleRow * pitch + RULE_WIDTH;
    for (const ReportLine& line : report.lines) {
        height = std::max(height, line.row * pitch + metrics.height());
        if (line.row != report.nameRow) {
            const QString text = QString::fromStdString(ShownText(line.text));
            width = std::max(width, line.x + metrics.horizontalAdvance(text));
        }
    }
    return {width, height};
}

QStringList CaseNameRows(const QString& name, const QPainter& painter, qreal room) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    if (room <= 0 || metrics.horizontalAdvance(name) <= room) {
        return {name};
    }
    QTextLayout layout(name, painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList rows;
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(room);
    rows.append(name.mid(first.textStart(), first.textLength()).trimmed());
    const qsizetype rest = first.textStart() + first.textLength();
    layout.endLayout();
    if (rest < name.size()) {
        // The rest on the second row, cut where it no longer fits.
        rows.append(metrics.elidedText(name.mid(rest).trimmed(), Qt::ElideRight, room));
    }
    return rows;
}

void DrawReport(const ComposedReport& report, QPainter& painter, qreal width) {
    const int pitch = ReportLinePitch(painter);
    const int ascent = painter.isActive() ? painter.fontMetrics().ascent() : 0;
    painter.save();
    for (const ReportLine& line : report.lines) {
        painter.setPen(ToQColor(line.colour));
        // drawText places the baseline; the report places the top of the text. A name far
        // longer than the page would cost gigabytes to lay out.
        const QString text = QString::fromStdString(ShownText(line.text));
        const QStringList rows = report.nameRow > 0 && line.row == report.nameRow && width > 0
                                     ? CaseNameRows(text, painter, width - line.x)
                                     : QStringList{text};
        for (qsizetype i = 0; i < rows.size(); ++i) {
            DrawLineText(painter, line.x, (line.row + static_cast<int>(i)) * pitch + ascent,
                         rows[i]);
        }
    }
    if (report.ruleRow > 0) {
        QPen rule(QColor(0, 0, 0), RULE_WIDTH, Qt::SolidLine, Qt::FlatCap);
        painter.setPen(rule);
        painter.drawLine(RULE_LEFT, report.ruleRow * pitch, RULE_RIGHT, report.ruleRow * pitch);
    }
    painter.restore();
}
