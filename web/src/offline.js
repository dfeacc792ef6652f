// The service worker's life, in one place: the page works offline once its files are kept,
// says so the first time, and when a new build is ready asks before it takes it.
import { tell } from './messages.js';

export async function startOffline() {
  if (!('serviceWorker' in navigator) || import.meta.env.DEV) {
    return;
  }
  let taking = false;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (taking) {
      window.location.reload();
    }
  });
  const offer = (worker) =>
    tell('A new version of Tethra is ready.', {
      id: 'update',
      actions: [
        {
          label: 'Update now',
          primary: true,
          run: () => {
            taking = true;
            worker.postMessage('take-update');
          },
        },
      ],
    });

  let registration;
  try {
    registration = await navigator.serviceWorker.register('sw.js', { scope: './' });
  } catch {
    return; // without a worker the page still works while it is online
  }
  if (registration.waiting && navigator.serviceWorker.controller) {
    offer(registration.waiting);
  }
  registration.addEventListener('updatefound', () => {
    const worker = registration.installing;
    worker?.addEventListener('statechange', () => {
      if (worker.state !== 'installed') {
        return;
      }
      if (navigator.serviceWorker.controller) {
        offer(worker);
      } else {
        tell('Ready to work offline: Tethra now opens without a network.', { id: 'offline', timeout: 6000 });
      }
    });
  });
  // A page left open at the field looks for a new build when it comes back into view.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') {
      registration.update().catch(() => {});
    }
  });
}
