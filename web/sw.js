// Keeps the game on the device, so that it plays offline and a visit fetches nothing it has. The build
// lists every file the worker may keep, with its size and hash: a file is fetched once per hash,
// checked against it as it comes and answered from the device from then on; nothing else is kept. A
// new build is a new list (and so a new worker): what changed comes again, what no list names goes.
//
// On the first visit only the page's own downloads pass through here (the program and the farm's
// package). Once the farm is up the page says so, and the rest comes one file at a time: never while
// a scene is loading in any open tab, and not at all while the browser asks to save data.
"use strict";
const BUILD = { files: {}, later: [] }; // the build writes its list here
const CACHE = "barnlark";
const scope = new URL(self.registration.scope);
const TYPES = { html: "text/html", js: "text/javascript", css: "text/css", wasm: "application/wasm",
  svg: "image/svg+xml", png: "image/png", webmanifest: "application/manifest+json", json: "application/json",
  ttf: "font/ttf" };

// The listed file a request asks for ("" and "index.html" are one page), or null.
function listedPath(url) {
  const u = new URL(url);
  if (u.origin !== scope.origin || !u.pathname.startsWith(scope.pathname)) return null;
  const path = decodeURIComponent(u.pathname.slice(scope.pathname.length)) || "index.html";
  return Object.prototype.hasOwnProperty.call(BUILD.files, path) ? path : null;
}

// A file is kept under its name and hash, so that two builds' files of one name never mix.
const keyOf = (path) => new URL(`${path}?sha256=${BUILD.files[path].sha256}`, scope).href;
const headersOf = (path) => ({ "Content-Type": TYPES[path.slice(path.lastIndexOf(".") + 1)] || "application/octet-stream" });

async function sha256(data) {
  const bytes = new Uint8Array(await crypto.subtle.digest("SHA-256", data));
  return Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
}

let storageFull = false;
const coming = new Map(); // path → the promise of its being kept, while it is on its way

// Fetches a listed file; returns the response to answer with at once, while `kept` settles once the
// copy has been checked and stored (or found wrong: a file cut short or of another build is not kept).
async function fetchAndKeep(path) {
  const response = await fetch(new URL(path, scope), { cache: "no-cache" });
  if (!response.ok || !response.body) throw new Error(`${path}: ${response.status}`);
  const [forPage, forCopy] = response.body.tee();
  const kept = new Response(forCopy).arrayBuffer().then(async (data) => {
    const want = BUILD.files[path];
    if (data.byteLength !== want.bytes || (await sha256(data)) !== want.sha256)
      throw new Error(`${path} is not the file of this build (${data.byteLength} bytes)`);
    try {
      await (await caches.open(CACHE)).put(keyOf(path), new Response(data, { headers: headersOf(path) }));
    } catch (err) {
      if (err && err.name === "QuotaExceededError") storageFull = true;
      throw err;
    }
  });
  return { response: new Response(forPage, { headers: headersOf(path) }), kept };
}

async function keptCopy(path) {
  return (await caches.open(CACHE)).match(keyOf(path));
}

// The answer to a request for a listed file: the kept copy, else the one on its way, else the network.
async function answer(path, event) {
  const copy = await keptCopy(path);
  if (copy) return copy;
  if (coming.has(path)) {
    await coming.get(path).catch(() => {});
    const late = await keptCopy(path);
    if (late) return late;
  }
  const started = fetchAndKeep(path);
  const kept = started.then((s) => s.kept);
  coming.set(path, kept);
  event.waitUntil(kept.catch((err) => console.warn(`barnlark: not kept: ${err}`)).finally(() => coming.delete(path)));
  return (await started).response;
}

// Fetches a listed file into the device's copy unless it is there or on its way.
async function keep(path) {
  if (coming.has(path)) return coming.get(path);
  if (await keptCopy(path)) return undefined;
  const kept = fetchAndKeep(path).then(async ({ response, kept: k }) => {
    await response.body.cancel().catch(() => {});
    return k;
  }).finally(() => coming.delete(path));
  coming.set(path, kept);
  return kept;
}

// What each open page says: "loading" while a scene loads, "up" once the farm has been up.
const pageStates = new Map();
let saveData = false;
let filling = null;

async function mayFetch() {
  if (storageFull || saveData || (self.navigator.connection && self.navigator.connection.saveData)) return false;
  const open = new Set((await self.clients.matchAll({ type: "window" })).map((c) => c.id));
  for (const id of pageStates.keys()) if (!open.has(id)) pageStates.delete(id);
  const states = [...pageStates.values()];
  return states.includes("up") && !states.includes("loading");
}

// The rest of the build, one file at a time, while the pages allow; a file that could not come is
// tried again the next time a page says it is up.
function fillIn() {
  if (!filling) {
    filling = (async () => {
      for (const path of BUILD.farm.concat(BUILD.later)) {
        if (!(await mayFetch())) return;
        await keep(path).catch((err) => console.warn(`barnlark: ${path} did not come: ${err}`));
      }
    })().finally(() => { filling = null; });
  }
  return filling;
}

self.addEventListener("message", (event) => {
  const m = event.data;
  if (!m || m.type !== "state" || !event.source) return;
  pageStates.set(event.source.id, m.state);
  saveData = !!m.saveData;
  if (m.state === "up") event.waitUntil(fillIn());
});

// A new build's worker takes over at once. Before that, on an update, it fetches the farm's new
// files, so that the next start needs nothing from the network; a first visit's page fetches them itself.
self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    if (self.registration.active) await Promise.all(BUILD.farm.map(keep));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    await self.clients.claim();
    const wanted = new Set(Object.keys(BUILD.files).map(keyOf));
    const cache = await caches.open(CACHE);
    for (const request of await cache.keys()) if (!wanted.has(request.url)) await cache.delete(request);
    for (const name of await caches.keys()) if (name !== CACHE && name.startsWith("barnlark")) await caches.delete(name);
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const path = listedPath(request.url);
  if (!path) return; // not the build's: the network answers, and nothing is kept
  event.respondWith(answer(path, event));
});
