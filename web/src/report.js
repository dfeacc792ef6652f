// The report of the case, from the core's composed lines: on a phone the rows one under another,
// on a wide screen the page as the window and the exported pages lay it out, and as text the
// terminal's report exactly, to copy into a forum post.
import { el, svg } from './dom.js';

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
// that ink), and how many warnings there are.
function summaryOf(report) {
  const above = report.lines.filter((line) => line.row < report.ruleRow && line.text !== '');
  const heading = above.find((line) => line.colour === 'black' && line.x >= HEADING_X);
  const figures = heading
    ? above.filter((line) => line.colour === 'black' && line.x < HEADING_X && line.row > heading.row).slice(0, SUMMARY_ROWS)
    : [];
  const warnings = report.lines.filter((line) => line.row > report.ruleRow && line.x <= CONTINUED_X && line.text !== '');
  return { figures, warnings: warnings.length };
}
function pageLines(report) {
  const lines = report.lines
    .filter((line) => line.text !== '')
    .map((line) =>
      el('div', {
        class: `page-line colour-${line.colour}`,
        'data-x': line.x,
        'data-row': line.row,
        text: line.text,
      }),
    );
  const rule = el('div', { class: 'page-rule', 'data-rule': report.ruleRow });
  return [...lines, rule];
}

// Places the page's lines; the frame scales the page down where the column is narrower.
function placePage(page, report) {
  for (const line of page.querySelectorAll('.page-line')) {
    line.style.left = `${PAGE.margin + Number(line.dataset.x)}px`;
    line.style.top = `${PAGE.margin + Number(line.dataset.row) * PAGE.pitch}px`;
  }
  const rule = page.querySelector('.page-rule');
  rule.style.left = `${PAGE.margin + report.rule.left}px`;
  rule.style.width = `${report.rule.right - report.rule.left}px`;
  rule.style.height = `${report.rule.width}px`;
  rule.style.top = `${PAGE.margin + report.ruleRow * PAGE.pitch + PAGE.pitch / 2 - report.rule.width / 2}px`;
  const lastRow = Math.max(report.ruleRow, ...report.lines.map((line) => line.row));
  page.style.height = `${2 * PAGE.margin + (lastRow + 1.5) * PAGE.pitch}px`;
}

function fitPage(frame, page) {
  const scale = Math.min(1, frame.clientWidth / PAGE.width);
  page.style.transform = scale < 1 ? `scale(${scale})` : '';
  frame.style.height = `${page.offsetHeight * scale}px`;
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
  let report = null;

  function showAs(textWanted) {
    figuresView.hidden = textWanted;
    textView.hidden = !textWanted;
    asFigures.setAttribute('aria-pressed', String(!textWanted));
    asText.setAttribute('aria-pressed', String(textWanted));
    if (!textWanted) {
      fitPage(frame, page);
    }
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

  new ResizeObserver(() => fitPage(frame, page)).observe(frame);

  return {
    update(state) {
      report = state.report;
      rows.replaceChildren(...phoneRows(report));
      const { figures, warnings } = summaryOf(report);
      summary.replaceChildren(
        ...figures.map((line) => el('p', { text: line.text.replace(/\s+/g, ' ').trim() })),
        el('p', {
          class: warnings > 0 ? 'summary-more colour-red' : 'summary-more',
          text: warnings === 1 ? 'One warning: see the report' : warnings > 1 ? `${warnings} warnings: see the report` : 'See the whole report',
        }),
      );
      page.replaceChildren(...pageLines(report));
      placePage(page, report);
      fitPage(frame, page);
      text.textContent = report.text;
      copyNote.textContent = '';
    },
  };
}
