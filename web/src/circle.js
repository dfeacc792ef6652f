// The flight circle seen from above, drawn as SVG from the core's geometry and layout (the
// centre at the origin, the aircraft on the x axis flying anticlockwise), with the core's key.
// The picture is placed as the desktop places it on its canvas; the key is a table beside it,
// which a phone can read at any width.
import { el, svg, whileInSight } from './dom.js';

const CENTRE = { x: 330, y: 350 };
const RADIUS = 255;
const VIEW_BOX = '40 70 690 575';
const SMALLEST_MARKED_ANGLE = (3 * Math.PI) / 180;
const DEGREE = Math.PI / 180;

const add = (a, b) => ({ x: a.x + b.x, y: a.y + b.y });
const times = (a, k) => ({ x: a.x * k, y: a.y * k });
const length = (a, b) => Math.hypot(b.x - a.x, b.y - a.y);
// A unit vector in canvas units along the world direction `angle` (y turned down).
const unit = (angle) => ({ x: Math.cos(angle), y: -Math.sin(angle) });
const polar = (centre, radius, angle) => add(centre, times(unit(angle), radius));

function arc(centre, radius, from, to, className) {
  const a = polar(centre, radius, from);
  const b = polar(centre, radius, to);
  const large = Math.abs(to - from) > Math.PI ? 1 : 0;
  const sweep = to > from ? 0 : 1; // a larger world angle turns anticlockwise on the screen
  return svg('path', { class: className, d: `M${a.x} ${a.y}A${radius} ${radius} 0 ${large} ${sweep} ${b.x} ${b.y}` });
}

function arrowHead(tip, from, size, className) {
  const d = length(from, tip);
  if (d <= 0) {
    return null;
  }
  const u = { x: (tip.x - from.x) / d, y: (tip.y - from.y) / d };
  const n = { x: -u.y, y: u.x };
  const corner = (side) => add(add(tip, times(u, -size)), times(n, side * size * 0.45));
  const points = [tip, corner(1), corner(-1)].map((p) => `${p.x},${p.y}`).join(' ');
  return svg('polygon', { class: `${className} head`, points });
}

function line(a, b, className) {
  return svg('line', { class: className, x1: a.x, y1: a.y, x2: b.x, y2: b.y });
}

// A measure between two points: a line with arrowheads at both ends.
function measure(a, b, className) {
  const head = Math.min(7, length(a, b) * 0.4);
  return [line(a, b, className), arrowHead(a, b, head, className), arrowHead(b, a, head, className)];
}

function symbol(at, text, part) {
  return svg('text', { class: `symbol ${part}`, x: at.x, y: at.y, text });
}

function label(at, text, anchor = 'middle', className = 'label') {
  return svg('text', { class: `${className} anchor-${anchor}`, x: at.x, y: at.y, text });
}

// The line from the handle to the leadouts, bowed back by its drag: it leaves the handle along
// its direction there and reaches the leadouts at the total angle.
function bowedLine(handle, leadouts, layout) {
  const span = length(handle, leadouts);
  const start = unit(layout.lineAngle - layout.handleSlopeAngle);
  const end = times(unit(layout.totalAngle + Math.PI), -1);
  const c1 = add(handle, times(start, span * 0.3));
  const c2 = add(leadouts, times(end, -span * 0.45));
  const at = (t) => {
    const s = 1 - t;
    return {
      x: s * s * s * handle.x + 3 * s * s * t * c1.x + 3 * s * t * t * c2.x + t * t * t * leadouts.x,
      y: s * s * s * handle.y + 3 * s * s * t * c1.y + 3 * s * t * t * c2.y + t * t * t * leadouts.y,
    };
  };
  // The point at a share of the curve's length, as a painter's path gives it.
  const pointAt = (share) => {
    const steps = 64;
    const points = Array.from({ length: steps + 1 }, (_, i) => at(i / steps));
    const lengths = [0];
    for (let i = 1; i <= steps; ++i) {
      lengths.push(lengths[i - 1] + length(points[i - 1], points[i]));
    }
    const wanted = share * lengths[steps];
    const i = Math.max(1, lengths.findIndex((l) => l >= wanted));
    const k = (wanted - lengths[i - 1]) / (lengths[i] - lengths[i - 1] || 1);
    return add(points[i - 1], times({ x: points[i].x - points[i - 1].x, y: points[i].y - points[i - 1].y }, k));
  };
  const d = `M${handle.x} ${handle.y}C${c1.x} ${c1.y} ${c2.x} ${c2.y} ${leadouts.x} ${leadouts.y}`;
  return { element: svg('path', { class: 'line-of-flight', d }), pointAt };
}

function aircraft(a, leadouts, coverLength) {
  const inboard = Math.max(coverLength, 40) + 8;
  const outboard = inboard * 0.55;
  const behind = Math.max(a.y < leadouts.y ? leadouts.y - a.y + 8 : 0, 10);
  const ahead = 12;
  const wing = [
    { x: a.x - inboard, y: a.y - ahead },
    { x: a.x + outboard, y: a.y - ahead * 0.8 },
    { x: a.x + outboard, y: a.y + behind * 0.8 },
    { x: a.x - inboard, y: a.y + behind },
  ];
  const body = (ahead + behind) * 0.6 + 26;
  return [
    svg('polygon', { class: 'wing', points: wing.map((p) => `${p.x},${p.y}`).join(' ') }),
    svg('rect', {
      class: 'wing',
      x: a.x - 6,
      y: a.y - ahead - body * 0.9,
      width: 12,
      height: body * 0.9 + behind + body * 0.8,
      rx: 6,
    }),
  ];
}

function picture(circle) {
  const { geometry: g, layout, labels } = circle;
  const scale = RADIUS / g.circleRadius;
  const canvas = (p) => ({ x: CENTRE.x + p.x * scale, y: CENTRE.y - p.y * scale });
  const c = canvas(g.centre);
  const a = canvas(g.aircraft);
  const h = canvas(layout.handle);
  const leadouts = canvas(layout.leadouts);
  const side = g.handleAngle >= 0 ? 1 : -1; // canvas y of "behind": down for a lagging handle
  const parts = [];

  // The flight circle and the way the aircraft flies.
  parts.push(svg('circle', { class: 'flight-circle', cx: c.x, cy: c.y, r: RADIUS }));
  {
    const r = RADIUS + 16;
    parts.push(arc(c, r, 32 * DEGREE, 52 * DEGREE, 'flight-circle thin'));
    parts.push(arrowHead(polar(c, r, 52 * DEGREE), polar(c, r, 52 * DEGREE - 0.03), 9, 'flight-circle'));
    parts.push(label(add(polar(c, r + 16, 42 * DEGREE), { x: 0, y: -8 }), labels.direction, 'start', 'label direction'));
  }

  // The radius to the aircraft, the reference of the line's angles, and R where it is empty.
  parts.push(line(c, a, 'guide dashed'));
  {
    const towards = 135 * DEGREE;
    const rim = polar(c, RADIUS, towards);
    parts.push(line(polar(c, 6, towards), rim, 'flight-circle thin'));
    parts.push(arrowHead(rim, c, 9, 'flight-circle'));
    parts.push(symbol(add(polar(c, RADIUS * 0.6, towards), { x: 12, y: 10 }), 'R', 'circle'));
  }

  // The centre, and the handle on its circle with its angle.
  parts.push(svg('circle', { class: 'dot ink', cx: c.x, cy: c.y, r: 3 }));
  parts.push(label({ x: c.x - 8, y: c.y }, labels.centre, 'end'));
  if (layout.handleRadius > 0) {
    const rh = layout.handleRadius * scale;
    parts.push(svg('circle', { class: 'handle-circle dashed', cx: c.x, cy: c.y, r: rh }));
    const lowerLeft = -130 * DEGREE;
    const apart = Math.abs(Math.atan2(Math.sin(-g.handleAngle - lowerLeft), Math.cos(-g.handleAngle - lowerLeft)));
    const where = apart > 45 * DEGREE ? lowerLeft : 160 * DEGREE;
    parts.push(symbol(polar(c, rh + 14, where), 'Rh', 'handle'));
    if (g.handleAngle !== 0) {
      parts.push(arc(c, rh * 0.55, 0, -g.handleAngle, 'handle-circle'));
      parts.push(symbol(polar(c, rh * 0.55 + 11, -g.handleAngle / 2), '\u03b8', 'handle'));
    }
  }

  parts.push(...aircraft(a, leadouts, layout.coverLength * scale));

  // The straight line from the handle to the aircraft, the direction in which the line leaves
  // the handle, and the offset between that direction and the aircraft, measured beside it.
  parts.push(line(h, a, 'guide dashed'));
  const handleEnd = canvas(layout.handleDirectionEnd);
  parts.push(line(h, handleEnd, 'offset dash-dot'));
  const beside = a.x + 64;
  parts.push(...measure({ x: beside, y: a.y }, { x: beside, y: handleEnd.y }, 'offset'));
  parts.push(line(a, { x: beside + 4, y: a.y }, 'offset dotted'));
  parts.push(line(handleEnd, { x: beside + 4, y: handleEnd.y }, 'offset dotted'));
  parts.push(symbol({ x: beside + 14, y: (a.y + handleEnd.y) / 2 }, 'p', 'offset'));

  // The line itself, then inside the wing to the aircraft.
  const bowed = bowedLine(h, leadouts, layout);
  parts.push(bowed.element);
  parts.push(line(leadouts, a, 'line-of-flight inside'));
  parts.push(symbol(add(bowed.pointAt(0.3), { x: 0, y: 14 * side }), 'L', 'line'));
  parts.push(svg('circle', { class: 'dot handle', cx: h.x, cy: h.y, r: 3.5 }));
  const outward = layout.handleRadius > 0 ? unit(-g.handleAngle) : { x: 0, y: 1 };
  parts.push(label(add(h, times(outward, 24)), labels.handle, 'middle', 'label handle'));

  // The angles at the aircraft against the radius: the straight line's and the line's own.
  parts.push(line(leadouts, add(a, times(unit(Math.PI + layout.totalAngle), RADIUS * 0.7)), 'angle thin'));
  const rPhi = RADIUS * 0.42;
  const rAlpha = RADIUS * 0.62;
  if (Math.abs(layout.lineAngle) >= SMALLEST_MARKED_ANGLE) {
    parts.push(arc(a, rPhi, Math.PI, Math.PI + layout.lineAngle, 'angle'));
    parts.push(symbol(polar(a, rPhi - 14, Math.PI + layout.lineAngle / 2), '\u03c6', 'angle'));
  }
  if (Math.abs(layout.totalAngle) >= SMALLEST_MARKED_ANGLE) {
    parts.push(arc(a, rAlpha, Math.PI, Math.PI + layout.totalAngle, 'angle'));
    parts.push(symbol(polar(a, rAlpha - 14, Math.PI + layout.totalAngle / 2), '\u03b1', 'angle'));
  }

  // The leadouts, and their offset from the straight line.
  if (layout.coverLength > 0) {
    parts.push(...measure(canvas(layout.chordAtLeadouts), leadouts, 'offset'));
    parts.push(symbol(add(leadouts, { x: 10, y: 22 * side }), 'e', 'offset'));
    parts.push(symbol(add(times(add(leadouts, a), 0.5), { x: 0, y: -14 * side }), 'Lc', 'line'));
  }
  parts.push(svg('circle', { class: 'dot ink', cx: a.x, cy: a.y, r: 3 }));
  parts.push(label({ x: a.x + 14, y: a.y - 40 * side }, labels.aircraft, 'start'));

  return svg(
    'svg',
    { class: 'circle-svg', viewBox: VIEW_BOX, role: 'img', 'aria-labelledby': 'circle-title' },
    parts.filter(Boolean),
  );
}

function key(circle) {
  return el(
    'table',
    { class: 'key' },
    el('caption', { text: circle.labels.key }),
    el(
      'tbody',
      {},
      circle.key.map((row) =>
        el(
          'tr',
          {},
          el('th', { scope: 'row', class: `symbol ${row.part}`, text: row.symbol }),
          el(
            'td',
            { class: 'key-name' },
            row.name,
            row.exaggerated ? el('span', { class: 'exaggerated', text: ` ${circle.labels.exaggerated}` }) : null,
          ),
          el('td', { class: 'key-value', text: row.value }),
        ),
      ),
    ),
  );
}

export function createCircle() {
  const title = document.getElementById('circle-title');
  const name = document.getElementById('circle-name');
  const box = document.getElementById('circle-picture');
  const keyBox = document.getElementById('circle-key');
  const footnote = document.getElementById('circle-footnote');
  function draw(circle) {
    title.textContent = circle.labels.title;
    name.textContent = circle.caseName;
    if (!circle.drawable) {
      box.replaceChildren(el('p', { class: 'not-drawn', text: circle.whyNotDrawn }));
      keyBox.replaceChildren();
      footnote.textContent = '';
      return;
    }
    box.replaceChildren(picture(circle));
    keyBox.replaceChildren(key(circle));
    footnote.textContent = circle.labels.footnote;
  }
  const drawing = whileInSight(draw);
  return {
    update: ({ circle }) => drawing.update(circle),
    shown: drawing.shown,
  };
}
