#include "charts/flight_circle_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/units.h"
#include "report/printable_text.h"

namespace {

// The picture is laid out on a canvas of this many units, then scaled to the area given.
constexpr double CANVAS_WIDTH = 1000;
constexpr double CANVAS_HEIGHT = 660;
const QPointF CIRCLE_CENTRE(330, 350);
constexpr double SMALLEST_MARKED_ANGLE = 3.0 * DEG_IN_RAD;
constexpr double CIRCLE_RADIUS = 255;
constexpr double KEY_LEFT = 680;
constexpr double KEY_TOP = 96;
// The key's rows as DrawKey lays them out, every note of exaggeration included, and the part
// of the canvas left of it: what goes apart when the key would be too small to read.
const QRectF KEY_BLOCK(KEY_LEFT - 8, KEY_TOP - 20, CANVAS_WIDTH - KEY_LEFT + 8, 330);
constexpr double CIRCLE_BLOCK_WIDTH = KEY_LEFT;
// Below this scale the key's names (9.5 points on the canvas) are too small to read, so the
// key keeps this scale and the circle takes what is left.
constexpr double LEGIBLE_KEY_SCALE = 0.8;
constexpr double SMALLEST_CIRCLE_SHARE = 0.6;

const QColor INK(30, 30, 30);
const QColor CIRCLE_COLOUR(74, 111, 165);
const QColor GUIDE_COLOUR(140, 140, 140);
const QColor LINE_COLOUR(20, 40, 120);
const QColor HANDLE_COLOUR(180, 30, 30);
const QColor ANGLE_COLOUR(217, 120, 20);
const QColor OFFSET_COLOUR(30, 140, 60);
const QColor WING_FILL(238, 240, 245);
const QColor NOTE_COLOUR(100, 100, 100);

QString Text(const std::string& text) {
    return QString::fromStdString(PrintableText(text));
}

QString Word(std::string_view word) {
    return QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
}

QColor PartColour(FlightCirclePart part) {
    switch (part) {
        case FlightCirclePart::Circle:
            return CIRCLE_COLOUR;
        case FlightCirclePart::Line:
            break;
        case FlightCirclePart::Handle:
            return HANDLE_COLOUR;
        case FlightCirclePart::Angle:
            return ANGLE_COLOUR;
        case FlightCirclePart::Offset:
            return OFFSET_COLOUR;
    }
    return LINE_COLOUR;
}

// World metres to canvas units: y turned up, the centre of the circle at CIRCLE_CENTRE.
class CCanvas {
public:
    explicit CCanvas(double circleRadius) : m_scale(CIRCLE_RADIUS / circleRadius) {}
    QPointF operator()(PlanePoint p) const {
        return {CIRCLE_CENTRE.x() + p.x * m_scale, CIRCLE_CENTRE.y() - p.y * m_scale};
    }
    double Length(double metres) const { return metres * m_scale; }

private:
    double m_scale;
};

double Degrees(double radians) {
    return radians / DEG_IN_RAD;
}

// The point at `radius` canvas units from `centre` in the world direction `angle`.
QPointF Polar(QPointF centre, double radius, double angle) {
    return {centre.x() + radius * std::cos(angle), centre.y() - radius * std::sin(angle)};
}

// An arc about `centre` from one world angle to another, the short way.
void DrawArc(QPainter& painter, QPointF centre, double radius, double from, double to) {
    QPainterPath path;
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    path.arcMoveTo(box, Degrees(from));
    path.arcTo(box, Degrees(from), Degrees(to - from));
    painter.drawPath(path);
}

void DrawArrowHead(QPainter& painter, QPointF tip, QPointF from, double size) {
    const QPointF d = tip - from;
    const double length = std::hypot(d.x(), d.y());
    if (length <= 0.0) {
        return;
    }
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    painter.save();
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(
        QPolygonF({tip, tip - u * size + n * size * 0.45, tip - u * size - n * size * 0.45}));
    painter.restore();
}

// A measure between two points: a line with arrowheads at both ends.
void DrawMeasure(QPainter& painter, QPointF a, QPointF b) {
    painter.drawLine(a, b);
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    const double head = std::min(7.0, length * 0.4);
    DrawArrowHead(painter, a, b, head);
    DrawArrowHead(painter, b, a, head);
}

// A text centred on a point.
void DrawCentred(QPainter& painter, QPointF at, const QString& text) {
    const QFontMetricsF metrics(painter.font());
    const QRectF box(at.x() - metrics.horizontalAdvance(text) / 2 - 2,
                     at.y() - metrics.height() / 2, metrics.horizontalAdvance(text) + 4,
                     metrics.height());
    painter.drawText(box, Qt::AlignCenter, text);
}

void DrawSymbol(QPainter& painter, QPointF at, const QString& symbol, const QColor& colour) {
    painter.save();
    painter.setPen(colour);
    painter.setFont(PictureFont(10, true));
    DrawCentred(painter, at, symbol);
    painter.restore();
}

QPen Pen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(colour, width, style, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

// A unit vector in canvas units along the world direction `angle`.
QPointF Unit(double angle) {
    return {std::cos(angle), -std::sin(angle)};
}

void DrawKey(QPainter& painter, const std::vector<FlightCircleKeyRow>& rows) {
    const QFont nameFont = PictureFont(9.5);
    const QFont noteFont = PictureFont(8, false);
    const double rowHeight = QFontMetricsF(nameFont).height() + 9;
    const double noteHeight = QFontMetricsF(noteFont).height();
    double y = KEY_TOP;
    painter.setFont(PictureFont(10, true));
    painter.setPen(INK);
    painter.drawText(QPointF(KEY_LEFT, y), Word(FLIGHT_CIRCLE_WORDS.key));
    y += 12;
    for (const FlightCircleKeyRow& row : rows) {
        const QRectF band(KEY_LEFT, y, CANVAS_WIDTH - KEY_LEFT - 16, rowHeight);
        painter.setPen(PartColour(row.part));
        painter.setFont(PictureFont(10, true));
        painter.drawText(QRectF(band.left(), band.top(), 34, band.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, Word(row.symbol));
        painter.setPen(INK);
        painter.setFont(nameFont);
        painter.drawText(QRectF(band.left() + 34, band.top(), 190, band.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, Word(row.name));
        painter.drawText(QRectF(band.left() + 34, band.top(), band.width() - 34, band.height()),
                         Qt::AlignRight | Qt::AlignVCenter, Text(row.value));
        y += rowHeight;
        if (row.exaggerated) {
            painter.setPen(NOTE_COLOUR);
            QFont italic = noteFont;
            italic.setItalic(true);
            painter.setFont(italic);
            painter.drawText(QRectF(band.left() + 34, y - 6, band.width() - 34, noteHeight),
                             Qt::AlignLeft | Qt::AlignTop, Word(FLIGHT_CIRCLE_WORDS.exaggerated));
            y += noteHeight - 2;
        }
    }
}

// Across `width` canvas units from the left edge.
void DrawTitle(QPainter& painter, const FlightCircleGeometry& g, double width) {
    painter.setPen(INK);
    painter.setFont(PictureFont(13, true));
    painter.drawText(QRectF(0, 8, width, 26), Qt::AlignCenter, Word(FLIGHT_CIRCLE_WORDS.title));
    if (!g.caseName.empty()) {
        painter.setFont(PictureFont(10));
        painter.drawText(QRectF(0, 34, width, 20), Qt::AlignCenter, Text(g.caseName));
    }
}

// On one line across the canvas, on two across the circle alone.
void DrawFootnote(QPainter& painter, double width) {
    painter.setPen(NOTE_COLOUR);
    painter.setFont(PictureFont(8));
    painter.drawText(QRectF(20, CANVAS_HEIGHT - 34, width - 40, 30),
                     Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap,
                     Word(FLIGHT_CIRCLE_WORDS.footnote));
}

// The aircraft at the end of the line, seen from above: the wing along the radius with the
// line inside it, the fuselage along the flight path.
void DrawAircraft(QPainter& painter, const CCanvas& canvas, const FlightCircleGeometry& g,
                  const FlightCircleLayout& layout) {
    const QPointF a = canvas(g.aircraft);
    const double inboard = std::max(canvas.Length(layout.coverLength), 40.0) + 8;
    const double outboard = inboard * 0.55;
    const QPointF leadouts = canvas(layout.leadouts);
    // Deep enough to hold the leadouts, which lie behind the radius.
    const double behind = std::max(a.y() < leadouts.y() ? leadouts.y() - a.y() + 8 : 0.0, 10.0);
    const double ahead = 12;
    QPolygonF wing({QPointF(a.x() - inboard, a.y() - ahead),
                    QPointF(a.x() + outboard, a.y() - ahead * 0.8),
                    QPointF(a.x() + outboard, a.y() + behind * 0.8),
                    QPointF(a.x() - inboard, a.y() + behind)});
    painter.setPen(Pen(GUIDE_COLOUR, 1.0));
    painter.setBrush(WING_FILL);
    painter.drawPolygon(wing);
    const double body = (ahead + behind) * 0.6 + 26;
    const QRectF fuselage(a.x() - 6, a.y() - ahead - body * 0.9, 12,
                          body * 0.9 + behind + body * 0.8);
    painter.drawRoundedRect(fuselage, 6, 6);
    painter.setBrush(Qt::NoBrush);
}

// The line from the handle to the leadouts, bowed back by its drag: it leaves the handle along
// its direction there and reaches the leadouts at the total angle. Drag grows towards the
// aircraft, so the line bends most near its outer end.
QPainterPath BowedLine(QPointF handle, QPointF leadouts, const FlightCircleLayout& layout) {
    const double span = std::hypot(leadouts.x() - handle.x(), leadouts.y() - handle.y());
    const QPointF startDirection = Unit(layout.lineAngle - layout.handleSlopeAngle);
    const QPointF endDirection = -Unit(layout.totalAngle + PI);
    QPainterPath line(handle);
    line.cubicTo(handle + startDirection * span * 0.3, leadouts - endDirection * span * 0.45,
                 leadouts);
    return line;
}

// In place of the picture: why the case has none.
void DrawWhyNotDrawn(QPainter& painter, const FlightCircleGeometry& g) {
    painter.setPen(INK);
    painter.setFont(PictureFont(11));
    painter.drawText(QRectF(CANVAS_WIDTH * 0.15, 0, CANVAS_WIDTH * 0.7, CANVAS_HEIGHT),
                     Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(g.whyNotDrawn));
}

// The flight circle and the way the aircraft flies.
void DrawFlightPath(QPainter& painter, QPointF c) {
    painter.setPen(Pen(CIRCLE_COLOUR, 1.6));
    painter.drawEllipse(c, CIRCLE_RADIUS, CIRCLE_RADIUS);
    const double r = CIRCLE_RADIUS + 16;
    const double from = 32 * DEG_IN_RAD;
    const double to = 52 * DEG_IN_RAD;
    painter.setPen(Pen(CIRCLE_COLOUR, 1.4));
    DrawArc(painter, c, r, from, to);
    DrawArrowHead(painter, Polar(c, r, to), Polar(c, r, to - 0.03), 9);
    painter.setFont(PictureFont(9));
    const QPointF at = Polar(c, r + 16, 42 * DEG_IN_RAD);
    painter.drawText(QRectF(at.x(), at.y() - 20, 160, 20), Qt::AlignLeft | Qt::AlignBottom,
                     Word(FLIGHT_CIRCLE_WORDS.direction));
}

// The radius to the aircraft, the reference of the line's angles, and the flight circle's
// radius, measured where the picture is empty.
void DrawRadius(QPainter& painter, QPointF c, QPointF a) {
    painter.setPen(Pen(GUIDE_COLOUR, 1.0, Qt::DashLine));
    painter.drawLine(c, a);
    const double towards = 135 * DEG_IN_RAD;
    const QPointF rim = Polar(c, CIRCLE_RADIUS, towards);
    painter.setPen(Pen(CIRCLE_COLOUR, 1.0));
    painter.drawLine(Polar(c, 6, towards), rim);
    DrawArrowHead(painter, rim, c, 9);
    DrawSymbol(painter, Polar(c, CIRCLE_RADIUS * 0.6, towards) + QPointF(12, 10),
               QStringLiteral("R"), CIRCLE_COLOUR);
}

// The centre and the handle on its circle, with the handle's angle.
void DrawCentreAndHandleCircle(QPainter& painter, const CCanvas& canvas,
                               const FlightCircleGeometry& g, const FlightCircleLayout& layout,
                               QPointF c) {
    painter.setPen(Pen(INK, 1.0));
    painter.setBrush(INK);
    painter.drawEllipse(c, 3, 3);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(PictureFont(9));
    painter.drawText(QRectF(c.x() - 80, c.y() - 9, 72, 18), Qt::AlignRight | Qt::AlignVCenter,
                     Word(FLIGHT_CIRCLE_WORDS.centre));
    if (!(layout.handleRadius > 0.0)) {
        return;
    }
    const double rh = canvas.Length(layout.handleRadius);
    painter.setPen(Pen(HANDLE_COLOUR, 1.0, Qt::DashLine));
    painter.drawEllipse(c, rh, rh);
    // Lower left, away from the radius R; elsewhere when the handle is there.
    const double lowerLeft = -130 * DEG_IN_RAD;
    const double apart = std::remainder(-g.handleAngle - lowerLeft, TWO_PI);
    const double where = std::fabs(apart) > 45 * DEG_IN_RAD ? lowerLeft : 160 * DEG_IN_RAD;
    DrawSymbol(painter, Polar(c, rh + 14, where), QStringLiteral("Rh"), HANDLE_COLOUR);
    if (g.handleAngle != 0.0) {
        painter.setPen(Pen(HANDLE_COLOUR, 1.2));
        DrawArc(painter, c, rh * 0.55, 0.0, -g.handleAngle);
        DrawSymbol(painter, Polar(c, rh * 0.55 + 11, -g.handleAngle / 2), QStringLiteral("θ"),
                   HANDLE_COLOUR);
    }
}

// The straight line from the handle to the aircraft, and the direction in which the line
// leaves the handle, with the offset between it and the aircraft.
void DrawProjectedOffset(QPainter& painter, const CCanvas& canvas, const FlightCircleLayout& layout,
                         QPointF h, QPointF a) {
    painter.setPen(Pen(GUIDE_COLOUR, 1.0, Qt::DashLine));
    painter.drawLine(h, a);
    const QPointF handleEnd = canvas(layout.handleDirectionEnd);
    painter.setPen(Pen(OFFSET_COLOUR, 1.0, Qt::DashDotLine));
    painter.drawLine(h, handleEnd);
    painter.setPen(Pen(OFFSET_COLOUR, 1.3));
    // Measured beside the aircraft, clear of its wing.
    const double beside = a.x() + 64;
    DrawMeasure(painter, QPointF(beside, a.y()), QPointF(beside, handleEnd.y()));
    painter.setPen(Pen(OFFSET_COLOUR, 0.8, Qt::DotLine));
    painter.drawLine(a, QPointF(beside + 4, a.y()));
    painter.drawLine(handleEnd, QPointF(beside + 4, handleEnd.y()));
    DrawSymbol(painter, QPointF(beside + 14, (a.y() + handleEnd.y()) / 2), QStringLiteral("p"),
               OFFSET_COLOUR);
}

// The line itself, then inside the wing to the aircraft, and the handle at its inner end.
void DrawLineAndHandle(QPainter& painter, const FlightCircleGeometry& g,
                       const FlightCircleLayout& layout, const QPainterPath& line, QPointF h,
                       QPointF a, QPointF leadouts, double side) {
    painter.setPen(Pen(LINE_COLOUR, 2.2));
    painter.drawPath(line);
    painter.setPen(Pen(LINE_COLOUR, 1.6, Qt::DotLine));
    painter.drawLine(leadouts, a);
    // Nearer the handle, clear of the angles at the aircraft.
    DrawSymbol(painter, line.pointAtPercent(0.3) + QPointF(0, 14 * side), QStringLiteral("L"),
               LINE_COLOUR);

    painter.setPen(Pen(HANDLE_COLOUR, 1.0));
    painter.setBrush(HANDLE_COLOUR);
    painter.drawEllipse(h, 3.5, 3.5);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(PictureFont(9));
    painter.setPen(HANDLE_COLOUR);
    // Outward from the centre, clear of the handle circle; below the centre without one.
    const QPointF outward = layout.handleRadius > 0.0 ? Unit(-g.handleAngle) : QPointF(0, 1);
    DrawCentred(painter, h + outward * 24, Word(FLIGHT_CIRCLE_WORDS.handle));
}

// The angles at the aircraft against the radius: the straight line's and the line's own.
void DrawAnglesAtAircraft(QPainter& painter, const FlightCircleLayout& layout, QPointF a,
                          QPointF leadouts) {
    painter.setPen(Pen(ANGLE_COLOUR, 1.0));
    // On from the leadouts: up to there the line inside the wing shows the direction.
    painter.drawLine(leadouts, a + Unit(PI + layout.totalAngle) * CIRCLE_RADIUS * 0.7);
    const double rPhi = CIRCLE_RADIUS * 0.42;
    const double rAlpha = CIRCLE_RADIUS * 0.62;
    painter.setPen(Pen(ANGLE_COLOUR, 1.4));
    // An angle too small to hold its symbol has none: the key gives its value.
    if (std::fabs(layout.lineAngle) >= SMALLEST_MARKED_ANGLE) {
        DrawArc(painter, a, rPhi, PI, PI + layout.lineAngle);
        DrawSymbol(painter, Polar(a, rPhi - 14, PI + layout.lineAngle / 2), QStringLiteral("φ"),
                   ANGLE_COLOUR);
    }
    if (std::fabs(layout.totalAngle) >= SMALLEST_MARKED_ANGLE) {
        DrawArc(painter, a, rAlpha, PI, PI + layout.totalAngle);
        DrawSymbol(painter, Polar(a, rAlpha - 14, PI + layout.totalAngle / 2), QStringLiteral("α"),
                   ANGLE_COLOUR);
    }
}

// The leadouts, and their offset from the straight line; then the aircraft's point.
void DrawLeadoutsAndAircraftPoint(QPainter& painter, const CCanvas& canvas,
                                  const FlightCircleLayout& layout, QPointF a, QPointF leadouts,
                                  double side) {
    painter.setPen(Pen(OFFSET_COLOUR, 1.3));
    if (layout.coverLength > 0.0) {
        const QPointF chord = canvas(layout.chordAtLeadouts);
        DrawMeasure(painter, chord, leadouts);
        // Below the leadouts, where no line passes.
        DrawSymbol(painter, leadouts + QPointF(10, 22 * side), QStringLiteral("e"), OFFSET_COLOUR);
        DrawSymbol(painter, (leadouts + a) / 2 + QPointF(0, -14 * side), QStringLiteral("Lc"),
                   LINE_COLOUR);
    }
    painter.setPen(INK);
    painter.setBrush(INK);
    painter.drawEllipse(a, 3, 3);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(PictureFont(9));
    painter.drawText(QRectF(a.x() + 14, a.y() - 40 * side - 9, 120, 18),
                     Qt::AlignLeft | Qt::AlignVCenter, Word(FLIGHT_CIRCLE_WORDS.aircraft));
}

// The picture on the canvas; with `withKey` false, the circle's part alone, its title and
// footnote across that part.
void DrawPicture(QPainter& painter, const FlightCircleGeometry& g, bool withKey) {
    const double width = withKey ? CANVAS_WIDTH : CIRCLE_BLOCK_WIDTH;
    DrawTitle(painter, g, width);
    if (!g.drawable) {
        DrawWhyNotDrawn(painter, g);
        return;
    }
    const FlightCircleLayout layout = LayOutFlightCircle(g);
    const CCanvas canvas(g.circleRadius);
    const QPointF c = canvas(g.centre);
    const QPointF a = canvas(g.aircraft);
    const QPointF h = canvas(layout.handle);
    const QPointF leadouts = canvas(layout.leadouts);
    const bool lag = g.handleAngle >= 0.0;
    const double side = lag ? 1.0 : -1.0;  // canvas y of "behind": down for a lagging handle

    DrawFlightPath(painter, c);
    DrawRadius(painter, c, a);
    DrawCentreAndHandleCircle(painter, canvas, g, layout, c);
    DrawAircraft(painter, canvas, g, layout);
    DrawProjectedOffset(painter, canvas, layout, h, a);
    DrawLineAndHandle(painter, g, layout, BowedLine(h, leadouts, layout), h, a, leadouts, side);
    DrawAnglesAtAircraft(painter, layout, a, leadouts);
    DrawLeadoutsAndAircraftPoint(painter, canvas, layout, a, leadouts, side);
    if (withKey) {
        DrawKey(painter, FlightCircleKey(g, layout));
    }
    DrawFootnote(painter, width);
}

}  // namespace

QSize FlightCirclePictureSize() {
    return {static_cast<int>(CANVAS_WIDTH), static_cast<int>(CANVAS_HEIGHT)};
}

namespace {

// The whole canvas scaled to fit the area and centred in it.
FlightCirclePlaces WholeCanvas(QSizeF area) {
    const double uniform = std::min(area.width() / CANVAS_WIDTH, area.height() / CANVAS_HEIGHT);
    const QSizeF canvas(CANVAS_WIDTH * uniform, CANVAS_HEIGHT * uniform);
    const QRectF whole(
        QPointF((area.width() - canvas.width()) / 2, (area.height() - canvas.height()) / 2),
        canvas);
    return {uniform, uniform, false, whole, {}};
}

}  // namespace

FlightCirclePlaces PlaceFlightCircle(QSizeF area) {
    FlightCirclePlaces places = WholeCanvas(area);
    const double uniform = places.circleScale;
    if (uniform >= LEGIBLE_KEY_SCALE) {
        return places;
    }
    // The key at the scale where it reads, as far as the area holds it, beside the circle or
    // below it, whichever leaves the circle larger.
    const QSizeF key = KEY_BLOCK.size();
    const double keyScale =
        std::min({LEGIBLE_KEY_SCALE, area.width() / key.width(), area.height() / key.height()});
    const double beside = std::min((area.width() - keyScale * key.width()) / CIRCLE_BLOCK_WIDTH,
                                   area.height() / CANVAS_HEIGHT);
    const double below = std::min(area.width() / CIRCLE_BLOCK_WIDTH,
                                  (area.height() - keyScale * key.height()) / CANVAS_HEIGHT);
    // A key that reads is worth a somewhat smaller circle, not one that can hardly be seen.
    const double circleScale = std::max(beside, below);
    if (circleScale < SMALLEST_CIRCLE_SHARE * uniform) {
        return places;
    }
    const QSizeF circle(CIRCLE_BLOCK_WIDTH * circleScale, CANVAS_HEIGHT * circleScale);
    const QSizeF keySize = key * keyScale;
    places = {circleScale, keyScale, true, {}, {}};
    if (beside >= below) {
        const double left = (area.width() - circle.width() - keySize.width()) / 2;
        const double top = (area.height() - circle.height()) / 2;
        places.circle = QRectF(QPointF(left, top), circle);
        // Level with the key's place on the canvas.
        places.key =
            QRectF(QPointF(left + circle.width(), top + KEY_BLOCK.top() * circleScale), keySize);
        if (places.key.bottom() > area.height()) {
            places.key.moveBottom(area.height());
        }
    } else {
        const double top = (area.height() - circle.height() - keySize.height()) / 2;
        places.circle = QRectF(QPointF((area.width() - circle.width()) / 2, top), circle);
        places.key =
            QRectF(QPointF((area.width() - keySize.width()) / 2, top + circle.height()), keySize);
    }
    return places;
}

void DrawFlightCircle(const FlightCircleGeometry& geometry, QPainter& painter, const QRectF& area) {
    // A case with nothing to draw has a sentence and no key.
    const FlightCirclePlaces places =
        geometry.drawable ? PlaceFlightCircle(area.size()) : WholeCanvas(area.size());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(area.topLeft() + places.circle.topLeft());
    painter.scale(places.circleScale, places.circleScale);
    DrawPicture(painter, geometry, !places.keyApart);
    painter.restore();
    if (places.keyApart) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(area.topLeft() + places.key.topLeft());
        painter.scale(places.keyScale, places.keyScale);
        painter.translate(-KEY_BLOCK.topLeft());
        DrawKey(painter, FlightCircleKey(geometry, LayOutFlightCircle(geometry)));
        painter.restore();
    }
}

QByteArray RenderFlightCircle(const FlightCircleGeometry& geometry, PictureFormat format,
                              QSize size) {
    if (size.isEmpty()) {
        size = FlightCirclePictureSize();
    }
    const QString title = Word(FLIGHT_CIRCLE_WORDS.title);
    return RenderPicture(size, format, title, [&geometry](QPainter& painter, const QRectF& area) {
        DrawFlightCircle(geometry, painter, area);
    });
}
