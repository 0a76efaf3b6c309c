// Keeps the site for the page to open with no network: every file of one build in a cache
// of its own, filled whole before the build is used. A newly served build waits until no
// page of the old one is open, then replaces it; no page ever mixes files of two builds.
// The build stamps its version and files in (web/stamp_service_worker.cmake).
const kVersion = 'unstamped';
const kFiles = [];
const kCache = `quarvel-${kVersion}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(kCache)
      .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, {cache: 'reload'})))),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => names.filter((name) => name.startsWith('quarvel-') && name !== kCache))
      .then((old) => Promise.all(old.map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// A page asks for the waiting build when the user wants it at once (it reloads then).
self.addEventListener('message', (event) => {
  if (event.data === 'use the new build') self.skipWaiting();
});

// The page's address may carry a program and a show: the cached page is the same.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches
      .open(kCache)
      .then((cache) =>
        cache.match(event.request, {ignoreSearch: event.request.mode === 'navigate'}),
      )
      .then((kept) => kept || fetch(event.request)),
  );
});
