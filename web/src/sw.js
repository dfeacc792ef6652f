// The page's service worker: it keeps every file of one build, so that Tethra opens and computes
// with no network at all. The build writes the list of files and a version made from their
// bytes into this file (web/vite.config.js). A new build waits until the user agrees to take
// it (web/src/offline.js), so that a page in use never changes under the modeller's thumb.
const VERSION = '__TETHRA_VERSION__';
const FILES = ['__TETHRA_FILES__'];
const CACHE = `tethra-${VERSION}`;
const PAGE = 'index.html';

function inScope(name) {
  return new URL(name, self.registration.scope).href;
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES.map((name) => new Request(inScope(name), { cache: 'reload' })))),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) =>
        Promise.all(
          keys.filter((key) => key.startsWith('tethra-') && key !== CACHE).map((key) => caches.delete(key)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-update') {
    self.skipWaiting();
  }
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  // Every page of the app is the one page, whatever case its address names.
  const key = request.mode === 'navigate' ? inScope(PAGE) : request;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(key, { ignoreSearch: request.mode === 'navigate' }))
      .then((cached) => cached ?? fetch(request)),
  );
});
