// The service worker: keeps the site's files, so the calculator opens with no
// network after the first visit. Every file is kept as the page fetches it
// through the worker, so the other page's program only when that page is
// opened; the files the page fetched before the worker took it (on a first
// visit, all of them: the page asks for the worker only once it has started
// and laid out the skins) the page names then, and they are asked again only
// as far as the browser's HTTP cache needs to know they are current. The cache
// is named after the build; a new build brings a new cache and the old one is
// dropped.
'use strict';

const cacheName = 'calculator-@VERSION@';

self.addEventListener('install', () => self.skipWaiting());

self.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
        .then(names => Promise.all(names
            .filter(name => name.startsWith('calculator-') && name !== cacheName)
            .map(name => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// A page of the site never opened with the network there (the other program)
// has nothing kept: a word in place of the browser's error page.
const notKeptPage = `<!doctype html><html lang="ru"><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Калькулятор</title>
<body style="margin:0;padding:24px;background:#303438;color:#fff;font:20px/1.4 sans-serif;text-align:center">
<p>Эта страница ещё не открывалась с сетью, и её файлов здесь нет.</p>
<p>Откройте её один раз, когда сеть есть: потом она работает и без сети.</p>`;

async function cachedOrFetched(request) {
    const cache = await caches.open(cacheName);
    const hit = await cache.match(request, { ignoreSearch: true });
    if (hit)
        return hit;
    let response;
    try {
        response = await fetch(request);
    } catch (error) {
        if (request.mode !== 'navigate')
            throw error;
        return new Response(notKeptPage, { status: 503,
                                           headers: { 'Content-Type': 'text/html; charset=utf-8' } });
    }
    if (response.ok && response.status === 200 && new URL(request.url).origin === self.location.origin)
        await cache.put(request, response.clone());
    return response;
}

// The files the page fetched before the worker took it, named by the page:
// all at once, revalidated (the page may have come from an older build's
// cache), so mostly a 304 answered from the browser's HTTP cache. The page
// hears when they are kept.
async function keep(urls) {
    const cache = await caches.open(cacheName);
    await Promise.all(urls.map(async url => {
        const sameSite = new URL(url, self.location.href).origin === self.location.origin;
        if (!sameSite || await cache.match(url, { ignoreSearch: true }))
            return;
        const response = await fetch(url, { cache: 'no-cache' });
        if (response.ok && response.status === 200)
            await cache.put(url, response);
    }));
}

self.addEventListener('message', event => {
    if (event.data && Array.isArray(event.data.keep))
        event.waitUntil(keep(event.data.keep).then(() => {
            if (event.source)
                event.source.postMessage({ kept: true });
        }));
});

// The cache first: the site changes only with a new build, which brings a new worker.
self.addEventListener('fetch', event => {
    if (event.request.method !== 'GET')
        return;
    event.respondWith(cachedOrFetched(event.request));
});
