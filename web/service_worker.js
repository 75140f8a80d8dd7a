// sw.js: keeps every file of the site for offline visits. The build writes
// in the list of files and a version drawn from their contents, so that a
// changed site is a changed worker: the browser installs it beside the old
// one, and it takes over, dropping the old files, once no page of the old
// site is open, so that a page never mixes files of two versions.
const VERSION = 'unbuilt';
const FILES = [];
const KEPT = 'thalorian-' + VERSION;

self.addEventListener('install', (event) => {
  const fresh = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(KEPT).then((kept) => kept.addAll(fresh)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('thalorian-') && name !== KEPT)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// Every file comes from what was kept, and from the network only when it
// was not.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(KEPT)
    .then((kept) => kept.match(event.request, { ignoreSearch: true }))
    .then((file) => file || fetch(event.request)));
});
