// The page's service worker: keeps one build's files for offline play. Its version is a hash of those
// files (web/pack-page.mjs writes it in at build time), so a new build is a new worker: the browser
// installs it at the next visit, it fetches the new build's files into a cache of its own, takes over,
// and deletes every older build's cache. A page is only ever served from its own build's cache, never a
// mix of two builds.

const version = '@VERSION@';
const files = '@FILES@';
const cacheName = `rebound-${version}`;
const scope = self.registration.scope;
const kept = new Set(files.map((file) => new URL(file, scope).href));

self.addEventListener('install', (event) => {
  // 'no-cache': the server is asked whether the browser's copy is still this build's, so the worker
  // never keeps an older file, and a file the first visit downloaded is not downloaded again.
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('rebound-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page itself for any address in the scope (its options ride in the query), the build's files from
// the cache; anything else, or a file the cache somehow lacks, from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET')
    return;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  let key = null;
  if (request.mode === 'navigate' && url.href.startsWith(scope) && !url.href.slice(scope.length).includes('/'))
    key = new URL('index.html', scope).href;
  else if (kept.has(url.href))
    key = url.href;
  if (!key)
    return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(key))
    .then((hit) => hit ?? fetch(request)));
});
