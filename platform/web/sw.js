// The page's service worker: keeps every file of the game in a cache of this
// build's own, so that the page starts and plays without the network after its
// first visit. The build writes it into the site with VERSION made from the
// content of every file of the site (sw_version.cmake), so a rebuilt file makes
// the browser install a new worker; that installs in the background and takes
// over only once no page of the old one is open: a running game keeps the old
// worker and with it the old build's files, never a mix of two builds.
"use strict";

const VERSION = "@GRIDVANE_SITE_VERSION@";
// The site's files, relative to this script; "./" is the page itself.
const FILES = "@GRIDVANE_SITE_FILES@".split(",");
// The caches of this page's builds are told apart from those of another page
// on the same host (another folder, another scope) by the scope in their name.
const PREFIX = `gridvane ${self.registration.scope} `;
const CACHE = PREFIX + VERSION;

self.addEventListener("install", (event) => {
  // Each file asked of the host again (not of the browser's HTTP cache
  // unchecked); a file that fails leaves this worker uninstalled and the
  // old one (or none) in charge.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((name) => new Request(name, { cache: "no-cache" })))));
});

self.addEventListener("activate", (event) => {
  // Only now is no page left on the old build's files, so its cache can go.
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith(PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name)))));
});

// Cache first: a file of the game comes from this build's cache (the page
// opened at any address of its folder, whatever its query, is the page);
// anything else, or everything when the cache cannot be read, goes to the
// network as it would without a worker.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === "navigate" }))
    .then((kept) => kept || fetch(request), () => fetch(request)));
});
