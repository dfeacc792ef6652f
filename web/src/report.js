// The report of the case, from the core's composed lines: on a phone the rows one under another,
// on a wide screen the page as the window and the exported pages lay it out, and as text the
// terminal's report exactly, to copy into a forum post.
import { el, svg, whileInSight } from './dom.js';

// The exported page: A4 at 96 dots per inch, 15 mm margins, the report's font at 10 points, a
// row one font height plus 5 below the last, tab stops every 80 units from a line's start.
export const PAGE = {
  width: 793,
  height: 1123,
  margin: 57,
  fontSize: 13.333,
  fontFamily: '"DejaVu Sans", "Verdana", sans-serif',
  pitch: 20,
  ascent: 12,
  tab: 80,
};
// The colours of the printed page, as the desktop program prints them.
const PRINTED = { black: '#000000', red: '#ff0000', blue: '#0000ff' };
// A line this far right is a heading: the phone centres it. A line a little right of the data
// column continues the row above it.
const HEADING_X = 100;
const CONTINUED_X = 20;
const SUMMARY_ROWS = 2;
// Where the page takes the place of the rows (style.css says the same).
const WIDE = '(min-width: 1024px)';

function rowsOf(report) {
  const rows = new Map();
  for (const line of report.lines) {
    if (!rows.has(line.row)) {
      rows.set(line.row, []);
    }
    rows.get(line.row).push(line);
  }
  return [...rows.entries()].sort(([a], [b]) => a - b).map(([row, lines]) => ({ row, lines: lines.sort((a, b) => a.x - b.x) }));
}

// The rows one under another. A row that continues the one before (a warning broken for the
// page's width) joins it, since a phone breaks its own lines.
function phoneRows(report) {
  const out = [];
  let previous = 0;
  let paragraph = null;
  for (const { row, lines } of rowsOf(report)) {
    const texts = lines.filter((line) => line.text !== '');
    if (row > report.ruleRow && previous <= report.ruleRow) {
      out.push(el('hr', { class: 'report-rule' }));
      paragraph = null;
    }
    const gap = row - previous > 1 && out.length > 0;
    previous = row;
    if (texts.length === 0) {
      continue;
    }
    const first = texts[0];
    if (paragraph && first.x > CONTINUED_X && first.x < HEADING_X) {
      paragraph.append(' ', ...texts.map((line) => line.text));
      continue;
    }
    const heading = first.x >= HEADING_X;
    paragraph = el(
      'p',
      {
        class: ['report-row', `colour-${first.colour}`, heading ? 'heading' : '', gap ? 'spaced' : '']
          .join(' ')
          .trim(),
      },
      texts.map((line) => el('span', { text: line.text })),
    );
    out.push(paragraph);
  }
  if (previous <= report.ruleRow) {
    out.push(el('hr', { class: 'report-rule' }));
  }
  return out;
}

// What a phone shows above its input sheet, so that a change shows at once: the first rows of
// the computed figures (those in the report's ink, at its data column, below its heading in
// that ink). The notes stand in the banner above it.
function summaryOf(report) {
  const above = report.lines.filter((line) => line.row < report.ruleRow && line.text !== '');
  const heading = above.find((line) => line.colour === 'black' && line.x >= HEADING_X);
  return heading
    ? above.filter((line) => line.colour === 'black' && line.x < HEADING_X && line.row > heading.row).slice(0, SUMMARY_ROWS)
    : [];
}

// The page's lines in place, and its rule; each is kept where a recalculation leaves it as it was.
function pageLines(report) {
  const lines = report.lines
    .filter((line) => line.text !== '')
    .map((line) => {
      const node = el('div', { class: `page-line colour-${line.colour}`, text: line.text });
      node.style.left = `${PAGE.margin + line.x}px`;
      node.style.top = `${PAGE.margin + line.row * PAGE.pitch}px`;
      return node;
    });
  const rule = el('div', { class: 'page-rule' });
  rule.style.left = `${PAGE.margin + report.rule.left}px`;
  rule.style.width = `${report.rule.right - report.rule.left}px`;
  rule.style.height = `${report.rule.width}px`;
  rule.style.top = `${PAGE.margin + report.ruleRow * PAGE.pitch + PAGE.pitch / 2 - report.rule.width / 2}px`;
  return [...lines, rule];
}

function pageHeightOf(report) {
  const lastRow = Math.max(report.ruleRow, ...report.lines.map((line) => line.row));
  return 2 * PAGE.margin + (lastRow + 1.5) * PAGE.pitch;
}

// The frame scales the page down where the column is narrower than the page. Its width comes
// from the frame's observer, so that nothing here waits for the browser to lay the page out.
function fitPage(frame, page, frameWidth, height) {
  const scale = frameWidth > 0 ? Math.min(1, frameWidth / PAGE.width) : 1;
  page.style.transform = scale < 1 ? `scale(${scale})` : '';
  frame.style.height = `${height * scale}px`;
}

// Puts `fresh` nodes in place of the children of `box` that differ from them: a recalculation
// changes a few figures, and the rest of the report stays as the browser laid it out.
function patch(box, fresh) {
  const old = [...box.children];
  fresh.forEach((node, i) => {
    if (i >= old.length) {
      box.append(node);
    } else if (!old[i].isEqualNode(node)) {
      old[i].replaceWith(node);
    }
  });
  for (const extra of old.slice(fresh.length)) {
    extra.remove();
  }
}

// The pieces of a text between its tabs, each with its x: a tab moves to the next stop.
function tabbedPieces(text, x, measure) {
  const pieces = [];
  let at = x;
  for (const [i, piece] of text.split('\t').entries()) {
    if (i > 0) {
      at = x + (Math.floor((at - x) / PAGE.tab) + 1) * PAGE.tab;
    }
    pieces.push({ x: at, text: piece });
    at += measure(piece);
  }
  return pieces;
}

// The printed page as an SVG file, drawn from the same lines.
export function pageSvg(state) {
  const canvas = document.createElement('canvas').getContext('2d');
  canvas.font = `${PAGE.fontSize}px ${PAGE.fontFamily}`;
  const measure = (text) => canvas.measureText(text).width;
  const { report } = state;
  const texts = report.lines
    .filter((line) => line.text !== '')
    .flatMap((line) =>
      tabbedPieces(line.text, line.x, measure).map((piece) =>
        svg('text', {
          x: piece.x,
          y: line.row * PAGE.pitch + PAGE.ascent,
          fill: PRINTED[line.colour],
          'xml:space': 'preserve',
          text: piece.text,
        }),
      ),
    );
  const root = svg(
    'svg',
    {
      xmlns: 'http://www.w3.org/2000/svg',
      width: '210mm',
      height: '297mm',
      viewBox: `0 0 ${PAGE.width} ${PAGE.height}`,
    },
    svg('title', { text: state.shownName }),
    svg('rect', { width: PAGE.width, height: PAGE.height, fill: '#ffffff' }),
    svg(
      'g',
      {
        transform: `translate(${PAGE.margin} ${PAGE.margin})`,
        'font-family': PAGE.fontFamily.replaceAll('"', "'"),
        'font-size': PAGE.fontSize,
      },
      texts,
      svg('rect', {
        x: report.rule.left,
        y: report.ruleRow * PAGE.pitch + PAGE.pitch / 2 - report.rule.width / 2,
        width: report.rule.right - report.rule.left,
        height: report.rule.width,
        fill: PRINTED.black,
      }),
    ),
  );
  return `<?xml version="1.0" encoding="UTF-8"?>\n${new XMLSerializer().serializeToString(root)}\n`;
}

export function createReport({ showReport }) {
  const summary = document.getElementById('case-summary');
  summary.addEventListener('click', (event) => {
    event.preventDefault();
    showReport();
  });
  const rows = document.getElementById('report-rows');
  const page = document.getElementById('report-page');
  const frame = page.parentElement;
  const text = document.getElementById('report-text');
  const figuresView = document.getElementById('report-figures');
  const textView = document.getElementById('report-text-view');
  const asFigures = document.getElementById('report-as-figures');
  const asText = document.getElementById('report-as-text');
  const copy = document.getElementById('copy-report');
  const copyNote = document.getElementById('copy-note');
  let frameWidth = 0;
  let pageHeight = 0;

  function showAs(textWanted) {
    figuresView.hidden = textWanted;
    textView.hidden = !textWanted;
    asFigures.setAttribute('aria-pressed', String(!textWanted));
    asText.setAttribute('aria-pressed', String(textWanted));
  }
  asFigures.addEventListener('click', () => showAs(false));
  asText.addEventListener('click', () => showAs(true));

  copy.addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText(text.textContent);
      copyNote.textContent = 'Copied: paste it where you like.';
    } catch {
      copyNote.textContent = 'This browser does not let the page copy: select the text and copy it.';
    }
  });

  new ResizeObserver(([entry]) => {
    frameWidth = entry.contentRect.width;
    fitPage(frame, page, frameWidth, pageHeight);
  }).observe(frame);

  // The phone's rows or the wide screen's page, whichever the width shows; the other waits.
  const wide = window.matchMedia(WIDE);
  let drawn = null;
  function draw(report) {
    drawn = report;
    if (wide.matches) {
      patch(page, pageLines(report));
      pageHeight = pageHeightOf(report);
      page.style.height = `${pageHeight}px`;
      fitPage(frame, page, frameWidth, pageHeight);
    } else {
      patch(rows, phoneRows(report));
    }
  }
  wide.addEventListener('change', () => drawn && draw(drawn));
  const drawing = whileInSight(draw);

  return {
    // The text and the phone's summary follow every recalculation; the rows and the page
    // are drawn when the view is in sight.
    update(state) {
      const { report } = state;
      text.textContent = report.text;
      copyNote.textContent = '';
      summary.replaceChildren(
        ...summaryOf(report).map((line) => el('p', { text: line.text.replace(/\s+/g, ' ').trim() })),
        el('p', { class: 'summary-more', text: 'See the whole report' }),
      );
      drawing.update(report);
    },
    shown: drawing.shown,
  };
}
