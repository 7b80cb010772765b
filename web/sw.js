// The game's service worker: it makes the page installable and playable offline. Each build writes its
// own copy of this file (cmake/WebServiceWorker.cmake fills in BUILD and FILES), so a new build is a new
// worker. Installing, it caches every file of its build and checks each against the build's hash, so a
// cache never holds a mix of two builds; a worker whose files the server no longer has is never
// installed (the newer one will be). It serves its own build's files and the level files the game
// fetched while playing (their names carry their hash), and drops the caches of older builds once
// active. A page started while a newer build waits asks it to take over and starts again (page.js).
'use strict';

const BUILD = '@BUILD@';
// [file, first 16 hex digits of its SHA-256] for every file of the build.
const FILES = [@FILES@];
const BUILD_CACHE = `tintball-build-${BUILD}`;
const LEVELS_CACHE = 'tintball-levels';
const PREFIX = 'tintball-';

const scope = new URL(self.registration.scope);
const buildFiles = new Set(FILES.map(([file]) => file));

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

async function cacheFile(cache, file, hash) {
  const response = await fetch(new URL(file, scope), {cache: 'no-cache'});
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  if (!digest.startsWith(hash)) throw new Error(`${file} on the server is not build ${BUILD}'s`);
  await cache.put(new URL(file, scope), response);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(BUILD_CACHE).then((cache) => Promise.all(FILES.map(([file, hash]) => cacheFile(cache, file, hash)))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const older = (await caches.keys()).filter((name) => name.startsWith(PREFIX) && name !== BUILD_CACHE && name !== LEVELS_CACHE);
    for (const name of older) await caches.delete(name);
    // The first build installed takes the page that installed it at once, so the levels it plays are
    // kept too; a newer build waits for the next start (page.js) and never takes a running page.
    if (older.length === 0) await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// The file a request asks for, relative to the worker's folder, or null for one elsewhere.
function fileOf(url) {
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  return url.pathname.slice(scope.pathname.length) || 'index.html';
}

async function fromBuild(request, file) {
  const cached = await caches.match(new URL(file, scope), {cacheName: BUILD_CACHE});
  return cached ?? fetch(request);
}

async function fromLevels(request) {
  const cache = await caches.open(LEVELS_CACHE);
  const cached = await cache.match(request);
  if (cached) return cached;
  const response = await fetch(request);
  if (response.ok) await cache.put(request, response.clone());
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const file = fileOf(url);
  if (file === null) return;
  // A page's address carries its command line: every one is the build's index.html.
  if (request.mode === 'navigate') event.respondWith(fromBuild(request, 'index.html'));
  else if (buildFiles.has(file)) event.respondWith(fromBuild(request, file));
  else if (file.startsWith('content/') && url.searchParams.has('v')) event.respondWith(fromLevels(request));
});
