// The web build's test host: serves a site folder on the loopback address as a plain host would,
// "no-cache" and without validators (no ETag, no Last-Modified), so nothing is saved by the
// browser's own cache and whatever is kept is the service worker's doing. Every request is logged;
// a test may cut or replace answers; on request the answers are gzipped and sent through one shared
// link of a given speed and delay, as a phone on a busy network would get them.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".svg": "image/svg+xml", ".png": "image/png", ".jpg": "image/jpeg", ".webmanifest": "application/manifest+json",
  ".json": "application/json", ".ttf": "font/ttf" };
const COMPRESSED = new Set([".html", ".js", ".css", ".wasm", ".data", ".svg", ".json", ".webmanifest", ".ttf", ".pack"]);

// options: { gzip, bitsPerSecond, delayMs } ; returns { origin, log, handle, setLink, close }
export async function serve(siteDir, options = {}) {
  const site = path.resolve(siteDir);
  const log = []; // { at, path, bytes (as sent), done }
  let handler = null; // (name, req, res) → true (or a promise of it) when it answered
  let link = { bitsPerSecond: options.bitsPerSecond || 0, delayMs: options.delayMs || 0 };
  const gzipCache = new Map();
  // One link for every connection: a byte goes out only when the link has room for it.
  let linkFreeAt = 0;
  const sendThroughLink = async (res, data) => {
    if (!link.bitsPerSecond) { res.end(data); return; }
    const bytesPerMs = link.bitsPerSecond / 8 / 1000;
    for (let at = 0; at < data.length;) {
      const piece = data.subarray(at, at + 16384);
      const now = performance.now();
      linkFreeAt = Math.max(linkFreeAt, now) + piece.length / bytesPerMs;
      await new Promise((r) => setTimeout(r, Math.max(0, linkFreeAt - now)));
      if (res.destroyed) return;
      res.write(piece);
      at += piece.length;
    }
    res.end();
  };
  const server = http.createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "") || "index.html";
    const entry = { at: Date.now(), path: name, bytes: 0, done: false };
    log.push(entry);
    res.on("close", () => { entry.done = true; });
    if (link.delayMs) await new Promise((r) => setTimeout(r, link.delayMs));
    if (handler && (await handler(name, req, res, entry))) return;
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    const ext = path.extname(file);
    let data = fs.readFileSync(file);
    const headers = { "Content-Type": TYPES[ext] || "application/octet-stream", "Cache-Control": "no-cache" };
    if (options.gzip && COMPRESSED.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      const key = `${file}:${data.length}`;
      if (!gzipCache.has(key)) gzipCache.set(key, zlib.gzipSync(data, { level: 6 }));
      data = gzipCache.get(key);
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = data.length;
    entry.bytes = data.length;
    res.writeHead(200, headers);
    await sendThroughLink(res, data);
  });
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    log,
    handle: (h) => { handler = h; },
    setLink: (l) => { link = { bitsPerSecond: 0, delayMs: 0, ...l }; linkFreeAt = 0; },
    close: () => new Promise((r) => { server.closeAllConnections(); server.close(r); }),
  };
}
