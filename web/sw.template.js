// The service worker: keeps the site's files, so the calculator opens with no
// network after the first visit. The page's shell is kept at install; every
// other file (the program, the faces, the shipped files) is kept as the page
// first fetches it through the worker, so nothing is fetched twice and the other
// page's program only when that page is opened. The cache is named after the
// build; a new build brings a new cache and the old one is dropped.
'use strict';

const cacheName = 'calculator-@VERSION@';
const shell = @FILES@;

self.addEventListener('install', event => {
    // The browser's HTTP cache may answer: these are the files the page itself
    // has just loaded from this build.
    event.waitUntil(caches.open(cacheName)
        .then(cache => cache.addAll(shell))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
        .then(names => Promise.all(names
            .filter(name => name.startsWith('calculator-') && name !== cacheName)
            .map(name => caches.delete(name))))
        .then(() => self.clients.claim()));
});

async function cachedOrFetched(request) {
    const cache = await caches.open(cacheName);
    const hit = await cache.match(request, { ignoreSearch: true });
    if (hit)
        return hit;
    const response = await fetch(request);
    if (response.ok && response.status === 200 && new URL(request.url).origin === self.location.origin)
        await cache.put(request, response.clone());
    return response;
}

// The cache first: the site changes only with a new build, which brings a new worker.
self.addEventListener('fetch', event => {
    if (event.request.method !== 'GET')
        return;
    event.respondWith(cachedOrFetched(event.request));
});
