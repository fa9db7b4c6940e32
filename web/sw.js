// Keeps the game on the device after the first visit, so it plays offline. Answers from the copy at
// once and refreshes the copy from the network behind it; a new build is seen on the next visit.
"use strict";
const CACHE = "barnlark-1"; // the build puts a name of its own here
const FILES = ["./", "index.html", "page.js", "barnlark.js", "barnlark.wasm", "barnlark.data", "play.svg",
  "sleeping.svg", "turn.svg", "icon.svg", "icon-192.png", "icon-512.png", "manifest.webmanifest"];

// The scenes' own packages, every language's voices and the privacy pages too, so that every game
// plays offline after the first visit, in any language.
async function everyFile() {
  const list = await (await fetch("content/index.json")).json();
  const extras = await (await fetch("content/extras.json")).json();
  const names = Object.keys(list).concat(Object.keys(extras.voices || {}).map((code) => `voices-${code}`));
  const packages = names.flatMap((s) => [`content/${s}.json`, `content/${s}.pack`]);
  return FILES.concat(["content/index.json", "content/extras.json"], packages, extras.pages || []);
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then(async (c) => c.addAll(await everyFile())).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const copy = await cache.match(request, { ignoreSearch: true });
    const fresh = fetch(request).then((response) => {
      if (response.ok && response.status === 200) cache.put(request, response.clone());
      return response;
    });
    if (copy) {
      fresh.catch(() => {});
      event.waitUntil(fresh.then(() => {}, () => {}));
      return copy;
    }
    return fresh;
  }));
});
