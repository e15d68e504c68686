// The page's service worker: it keeps every file of the site in a cache of its own version, so
// that after the first visit the game starts and plays with no network. The build writes the
// version and each file's SHA-256 into this script, so a changed site is a changed worker: the
// browser installs it beside the running one, it fetches the new files, checks each against its
// hash and only then waits to take over. It takes over once no page of the old version is open,
// so a page runs on one version's files from its start to its end, never on half of each.
"use strict";

const Version = "@PLIX_SITE_VERSION@";
// Site paths, relative to this script, and the SHA-256 of each, in hexadecimal.
const Files = @PLIX_SITE_FILES@;
// Caches belong to the origin, which may serve the game from more than one folder: each worker
// keeps and deletes only the caches of its own scope.
const CachePrefix = "plix " + self.registration.scope + " ";
const CacheName = CachePrefix + Version;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), function (byte) {
    return byte.toString(16).padStart(2, "0");
  }).join("");
}

// Fetches one file past the browser's HTTP cache and checks it against its hash: a file that
// changed while the new version was being fetched fails the install, which the browser tries
// again at a later visit.
async function fetchChecked(path) {
  const response = await fetch(path, { cache: "no-cache" });
  if (!response.ok) {
    throw new Error(path + " could not be fetched (" + response.status + ")");
  }
  const bytes = await response.clone().arrayBuffer();
  if (hex(await crypto.subtle.digest("SHA-256", bytes)) !== Files[path]) {
    throw new Error(path + " is not the file of version " + Version);
  }
  return response;
}

self.addEventListener("install", function (event) {
  event.waitUntil((async function () {
    const responses = await Promise.all(Object.keys(Files).map(fetchChecked));
    const cache = await caches.open(CacheName);
    const paths = Object.keys(Files);
    await Promise.all(paths.map(function (path, i) {
      return cache.put(new URL(path, self.registration.scope).href, responses[i]);
    }));
  })());
});

// Once in charge, the worker deletes the older versions: no page uses them any more.
self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith(CachePrefix) && name !== CacheName;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }));
});

// The site's files come from the cache, the page whatever its query (?lang=…) and also under the
// folder's own address; anything else, and a file the browser has dropped from the cache, from
// the network.
function keptAddress(request) {
  if (request.method !== "GET") {
    return null;
  }
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) {
    return null;
  }
  let path = url.pathname.slice(scope.pathname.length);
  if (path === "") {
    path = "index.html";
  }
  if (!Object.prototype.hasOwnProperty.call(Files, path)) {
    return null;
  }
  return new URL(path, scope).href;
}

self.addEventListener("fetch", function (event) {
  const address = keptAddress(event.request);
  if (!address) {
    return;
  }
  event.respondWith(caches.open(CacheName).then(function (cache) {
    return cache.match(address);
  }).then(function (kept) {
    return kept || fetch(event.request);
  }));
});
