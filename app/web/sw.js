// The game's offline copy: every file of the build is cached on install, under a name that changes with the build
// (the build writes it below); pages are answered from that cache first, then the network. An older build's cache
// is dropped once this one is active.
const BUILD = '@BUILD@';
const FILES = @FILES@;
self.addEventListener('install', (event) => {
  // 'reload': past the HTTP cache, so a new build never caches an old file.
  event.waitUntil(caches.open(BUILD)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) if (key !== BUILD && key.startsWith('orbalune-')) await caches.delete(key);
    await self.clients.claim();
  })());
});
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(BUILD)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
