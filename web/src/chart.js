// The chart: results of the case against one input, one line per value of a second, computed
// by the core point by point and thinned by it to the width at hand. A point without a result
// arrives as null, and the line breaks there.
import uPlot from 'uplot';
import 'uplot/dist/uPlot.min.css';

import { debounce, el, whileInSight } from './dom.js';

const PHONE_HEIGHT = 240;
const WIDE_HEIGHT = 320;

function cssColour(name) {
  return getComputedStyle(document.documentElement).getPropertyValue(name).trim();
}

function palette() {
  return Array.from({ length: 12 }, (_, i) => cssColour(`--series-${i + 1}`));
}

function axisRow(prefix, label, options) {
  const select = el('select', { id: `${prefix}-input` }, options);
  const text = (name, title, mode) =>
    el(
      'div',
      { class: 'field-row compact' },
      el('label', { for: `${prefix}-${name}`, text: title }),
      el('input', {
        type: 'text',
        id: `${prefix}-${name}`,
        inputmode: mode,
        autocomplete: 'off',
        spellcheck: 'false',
      }),
    );
  return el(
    'fieldset',
    { class: 'group' },
    el('legend', { text: label }),
    el('div', { class: 'field-row compact' }, el('label', { for: `${prefix}-input`, text: 'Input' }), select),
    text('from', 'From', 'decimal'),
    text('to', 'To', 'decimal'),
    text('count', prefix === 'chart-first' ? 'Points' : 'Lines', 'numeric'),
  );
}

export function createChart(app) {
  const { description } = app;
  const form = document.getElementById('chart-form');
  const area = document.getElementById('chart-area');
  const refusal = document.getElementById('chart-refusal');
  const inputOptions = (withNone) => [
    withNone ? el('option', { value: '', text: 'None' }) : null,
    ...description.inputs
      .filter((input) => input.computed)
      .map((input) => el('option', { value: input.key, text: input.label })),
  ];
  form.append(axisRow('chart-first', 'Vary', inputOptions(false)));
  form.append(axisRow('chart-second', 'One line per', inputOptions(true)));
  const fields = el(
    'fieldset',
    { class: 'group results-choice' },
    el('legend', { text: 'Results' }),
    description.results.map((field) =>
      el(
        'label',
        { class: 'choice' },
        el('input', {
          type: 'checkbox',
          value: field.name,
          checked: description.chart.fields.includes(field.name),
        }),
        el('span', { text: field.label }),
      ),
    ),
  );
  form.append(fields);
  form.addEventListener('submit', (event) => event.preventDefault());

  const $ = (id) => document.getElementById(id);
  $('chart-first-input').value = description.chart.input;
  let plots = [];

  const axisAsk = (prefix) => ({
    input: $(`${prefix}-input`).value,
    from: $(`${prefix}-from`).value.trim(),
    to: $(`${prefix}-to`).value.trim(),
    count: $(`${prefix}-count`).value.trim(),
  });
  // The range as the core took it; the field being typed in keeps its text.
  const fillAxis = (prefix, axis) => {
    for (const name of ['from', 'to', 'count']) {
      const field = $(`${prefix}-${name}`);
      if (field !== document.activeElement) {
        field.value = axis[name];
      }
    }
  };
  // A new input to vary starts from the range around the case.
  for (const prefix of ['chart-first', 'chart-second']) {
    $(`${prefix}-input`).addEventListener('change', () => {
      for (const name of ['from', 'to', 'count']) {
        $(`${prefix}-${name}`).value = '';
      }
    });
  }

  function draw() {
    const second = axisAsk('chart-second');
    const reply = app.webCase.request('sweep', {
      first: axisAsk('chart-first'),
      second: second.input ? second : null,
      fields: [...fields.querySelectorAll('input:checked')].map((box) => box.value),
      columns: Math.max(1, Math.round(area.clientWidth)),
    });
    for (const plot of plots) {
      plot.destroy();
    }
    plots = [];
    area.replaceChildren();
    refusal.hidden = reply.ok;
    if (!reply.ok) {
      refusal.textContent = reply.message;
      return;
    }
    fillAxis('chart-first', reply.first);
    if (reply.second) {
      fillAxis('chart-second', reply.second);
    }
    const { chart } = reply;
    area.append(el('h3', { class: 'chart-title', text: chart.title }));
    if (chart.subtitle) {
      area.append(el('p', { class: 'chart-subtitle', text: chart.subtitle }));
    }
    const colours = palette();
    const text = cssColour('--text');
    const grid = cssColour('--rule');
    const width = area.clientWidth;
    const height = window.matchMedia('(min-width: 1024px)').matches ? WIDE_HEIGHT : PHONE_HEIGHT;
    for (const plot of chart.plots) {
      const box = el('div', { class: 'plot' });
      area.append(box);
      if (chart.plots.length > 1) {
        box.append(el('h4', { text: plot.title }));
      }
      // Each line comes thinned at its own points; uPlot lays them over one x axis, where a
      // line that has no point at an x passes over it and a null breaks it.
      const series = [{ label: chart.xTitle }];
      const tables = [];
      plot.series.forEach((line, i) => {
        series.push({ label: line.name, stroke: colours[i % colours.length], width: 2, spanGaps: false });
        tables.push([line.x, line.y]);
      });
      for (const reference of plot.references) {
        const colour = reference.series >= 0 ? colours[reference.series % colours.length] : text;
        series.push({ label: reference.label, stroke: colour, width: 1.5, dash: [6, 4], points: { show: false } });
        tables.push([reference.x, reference.x.map(() => reference.y)]);
      }
      const data = uPlot.join(tables);
      const axis = (label) => ({ label, stroke: text, grid: { stroke: grid, width: 1 }, ticks: { stroke: grid } });
      plots.push(
        new uPlot(
          {
            width,
            height,
            scales: { x: { time: false, distr: chart.logX ? 3 : 1 } },
            axes: [axis(chart.xTitle), axis(plot.yTitle)],
            series,
            legend: { live: false },
            cursor: { drag: { x: false, y: false } },
          },
          data,
          box,
        ),
      );
    }
  }
  // Computed only while in sight; in sight, a change waits for a pause in the typing.
  const drawing = whileInSight(() => draw());
  let visible = false;
  const redraw = debounce(() => visible && draw(), 150);
  form.addEventListener('input', redraw);
  form.addEventListener('change', redraw);
  new ResizeObserver(() => {
    for (const plot of plots) {
      plot.setSize({ width: area.clientWidth, height: plot.height });
    }
  }).observe(area);
  window.matchMedia('(prefers-color-scheme: dark)').addEventListener('change', () => redraw());

  return {
    // The chart follows the case.
    update(state) {
      if (visible) {
        redraw();
      } else {
        drawing.update(state);
      }
    },
    shown(isVisible) {
      visible = isVisible;
      drawing.shown(isVisible);
    },
  };
}
