// Timing at the field: start as the model passes a mark, tap once per lap, stop. The core gives
// each lap's text, the mean, and through the one entry of a timing the airspeed, tension, share
// of the safe load and pull in g that the laps mean for the case.
import { el } from './dom.js';

const TICK_MS = 100;

export function createTimer(app) {
  const clock = document.getElementById('timer-clock');
  const lapButton = document.getElementById('timer-lap');
  const stopButton = document.getElementById('timer-stop');
  const result = document.getElementById('timer-result');
  const list = document.getElementById('timer-laps');
  let running = false;
  let lastMark = 0;
  let startMark = 0;
  let laps = [];
  let ticker = 0;
  let wakeLock = null;

  const seconds = (now) => (now - startMark) / 1000;

  function showLaps() {
    const reply = app.webCase.request('laps', { laps, running: running ? seconds(performance.now()) : 0 });
    list.replaceChildren(
      ...reply.laps.map((text, i) => el('li', {}, el('span', { class: 'lap-number', text: `Lap ${i + 1}` }), el('span', { text }))).reverse(),
    );
    if (!reply.mean) {
      result.replaceChildren();
      return;
    }
    const parts = [
      el('p', { class: 'timer-mean' }, el('span', { text: `Mean of ${reply.laps.length}` }), el('strong', { text: reply.mean })),
      reply.figures
        ? el(
            'dl',
            { class: 'timer-figures' },
            reply.figures.flatMap(({ name, value }) => [el('dt', { text: name }), el('dd', { text: value })]),
          )
        : null,
      reply.message ? el('p', { class: 'refusal', text: reply.message }) : null,
      reply.figures && !running
        ? el('button', {
            type: 'button',
            class: 'button wide',
            text: 'Use this airspeed in the case',
            // With the timing, which the report then tells, as Timed Laps sets it.
            onclick: () => {
              const used = app.request('timed', reply.timing, { edited: true });
              if (!used.ok) {
                result.append(el('p', { class: 'refusal', text: used.message }));
              }
            },
          })
        : null,
    ];
    result.replaceChildren(...parts.filter(Boolean));
  }

  function tick() {
    clock.textContent = app.webCase.request('laps', { laps: [], running: seconds(performance.now()) }).running;
  }

  async function keepAwake(on) {
    try {
      if (on && 'wakeLock' in navigator) {
        wakeLock = await navigator.wakeLock.request('screen');
      } else if (!on && wakeLock) {
        await wakeLock.release();
        wakeLock = null;
      }
    } catch {
      wakeLock = null; // the screen may sleep: the times are kept all the same
    }
  }

  lapButton.addEventListener('click', () => {
    const now = performance.now();
    if (!running) {
      running = true;
      laps = [];
      startMark = lastMark = now;
      lapButton.textContent = 'Lap';
      stopButton.disabled = false;
      ticker = setInterval(tick, TICK_MS);
      keepAwake(true);
      tick();
    } else {
      laps.push((now - lastMark) / 1000);
      lastMark = now;
      navigator.vibrate?.(15);
    }
    showLaps();
  });

  stopButton.addEventListener('click', () => {
    const now = performance.now();
    running = false;
    clearInterval(ticker);
    clock.textContent = app.webCase.request('laps', { laps: [], running: seconds(now) }).running;
    lapButton.textContent = 'Start';
    stopButton.disabled = true;
    keepAwake(false);
    showLaps();
  });

  return {
    // The same laps mean something else in another case.
    update() {
      if (laps.length > 0) {
        showLaps();
      }
    },
  };
}
