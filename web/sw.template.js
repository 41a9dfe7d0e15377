// The service worker: keeps every file of the site, so the calculator opens with
// no network after the first visit. The cache is named after its contents; a new
// build brings a new cache and the old one is dropped.
'use strict';

const cacheName = 'calculator-@VERSION@';
const files = @FILES@;

self.addEventListener('install', event => {
    event.waitUntil(caches.open(cacheName)
        // Past the browser's HTTP cache: one stale file would not fit the others.
        .then(cache => cache.addAll(files.map(file => new Request(file, { cache: 'reload' }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
        .then(names => Promise.all(names
            .filter(name => name.startsWith('calculator-') && name !== cacheName)
            .map(name => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The cache first: the site changes only with a new build, which brings a new worker.
self.addEventListener('fetch', event => {
    if (event.request.method !== 'GET')
        return;
    event.respondWith(caches.open(cacheName)
        .then(cache => cache.match(event.request, { ignoreSearch: true }))
        .then(hit => hit || fetch(event.request)));
});
