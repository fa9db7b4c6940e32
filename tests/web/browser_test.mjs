// The web build in Debian's chromium (headless, software WebGL), driven as a child and a parent would,
// against a host that sends "no-cache" and no validators (tests/web/server.mjs):
//   1. a first visit with the service worker: only the farm's files before "play", Enter on the play
//      button, the rest in the background once the farm is up (held back while a scene loads; each
//      file once, also with a second tab open), then offline play of the games and the corner's text,
//      a second visit that fetches nothing but the worker, and a new build that fetches what changed;
//      a full storage and one that never answers, with which the farm still starts and a game comes
//      when it is opened; a browser asked to save data, which fetches each game only when opened;
//   2. play without the worker: World, a drag, Game 1 after a package cut half-way and one naming
//      "../x", the back key, sound, a language chosen in the corner, Game 2, the privacy page past the
//      gate, the font fetched with the corner's first text, quitting, the settings store, the page's
//      policy in force with no violation, and the pages for a browser without WebAssembly or JavaScript;
//   3. a phone held the wide way: the canvas drawn at most 1920 pixels wide.
// Reports start-up time, frame rates and download sizes, and saves screenshots.
//   node browser_test.mjs SITE_DIR SCREENSHOT.png
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";
import { serve } from "./server.mjs";

const [siteArg, shotFile] = process.argv.slice(2);
if (!siteArg || !shotFile) {
  console.error("usage: node browser_test.mjs SITE_DIR SCREENSHOT.png");
  process.exit(2);
}
const site = path.resolve(siteArg);
const shotBase = shotFile.replace(/\.png$/, "");
const W = 1280, H = 800;
const build = JSON.parse(fs.readFileSync(path.join(site, "index.html"), "utf8")
  .match(/<script id="build" type="application\/json">(.*?)<\/script>/)[1]);
const FARM = [build.js, build.wasm, build.core];
// What the page itself loads before the worker is there, and what the browser asks for by itself.
const PAGE = ["index.html", "page.css", "page.js", "play.svg", "sw.js", "manifest.webmanifest", "icon.svg"];
// Every file the worker should keep: the whole site but itself and the pictures for an installing browser.
const ALL = [];
(function walk(dir) {
  for (const n of fs.readdirSync(path.join(site, dir)).sort()) {
    const rel = dir ? `${dir}/${n}` : n;
    if (fs.statSync(path.join(site, rel)).isDirectory()) walk(rel);
    else if (rel !== "sw.js" && !rel.startsWith("screenshots/")) ALL.push(rel);
  }
})("");

const failures = [];
let passes = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (ok) ++passes;
  else failures.push(what);
}
// Frame rate and start-up time depend on how busy the machine is: always reported, and checked
// against their targets only when asked (BARNLARK_WEB_SPEED=1) on an otherwise idle machine.
const checkSpeed = process.env.BARNLARK_WEB_SPEED === "1";
const speed = (ok, what) => (checkSpeed ? check(ok, what) : console.log(`info ${what}`));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const host = await serve(site, { gzip: true });
const origin = host.origin;
const since = (t) => host.log.filter((e) => e.at >= t);
const isRoot = process.getuid && process.getuid() === 0;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: [...(isRoot ? ["--no-sandbox"] : []), "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    `--window-size=${W},${H}`, "--disable-background-timer-throttling", "--disable-renderer-backgrounding"],
});
const pageErrors = [];
const allLines = [];
// Browser lines about downloads the test cuts on purpose, and touch notes, are not the page's errors.
let expectedLost = [];
let expectedViolations = false;
const expectedError = (text) => text.startsWith("Ignored attempt to cancel") ||
  (expectedViolations && text.includes("violates the following Content Security Policy")) ||
  (/ERR_(INTERNET_DISCONNECTED|EMPTY_RESPONSE|CONNECTION_|INCOMPLETE_CHUNKED|CONTENT_LENGTH_MISMATCH)|Failed to load resource|Failed to fetch|did not come/.test(text) && expectedLost.length > 0);

// A page with the game on it, its console lines, and the policy violations it saw.
async function open(context, url, { width = W, height = H, scale = 1, mobile = false, label = "page" } = {}) {
  const page = await context.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: mobile, hasTouch: true });
  const lines = [];
  page.on("console", (m) => {
    const text = m.text();
    lines.push({ at: Date.now(), text });
    allLines.push(`${label}: ${text}`);
    if (m.type() === "error" && !expectedError(text)) pageErrors.push(`${label}: ${text}`);
  });
  page.on("pageerror", (e) => pageErrors.push(`${label}: ${e}`));
  await page.evaluateOnNewDocument(() => {
    window.__violations = [];
    document.addEventListener("securitypolicyviolation", (e) => window.__violations.push(`${e.violatedDirective} ${e.blockedURI}`));
    // Everything the game sends to the speakers also goes through a meter.
    const connect = AudioNode.prototype.connect;
    AudioNode.prototype.connect = function (target, ...rest) {
      if (target instanceof AudioDestinationNode) {
        const ctx = target.context;
        if (!ctx.__meter) ctx.__meter = ctx.createAnalyser();
        window.__meter = ctx.__meter;
        connect.call(this, ctx.__meter);
      }
      return connect.call(this, target, ...rest);
    };
  });
  const g = { page, lines, width, height };
  g.waitLine = async (re, after, ms) => {
    const until = Date.now() + ms;
    for (;;) {
      const hit = lines.find((l) => l.at >= after && re.test(l.text));
      if (hit) return hit;
      if (Date.now() > until) return null;
      await sleep(20);
    }
  };
  // Where an object of the running scene is on the page (from the game itself), or null.
  g.where = (objectPath) => page.evaluate((p) => {
    const at = Module.ccall("barnlark_where", "string", ["string"], [p]);
    if (!at) return null;
    const [x, y] = at.split(" ").map(Number);
    const c = Module.canvas, r = c.getBoundingClientRect();
    return [r.left + (x * r.width) / c.width, r.top + (y * r.height) / c.height];
  }, objectPath);
  g.tapObject = async (objectPath) => {
    const at = await g.where(objectPath);
    if (!at) throw new Error(`${objectPath} is not on the screen`);
    await page.touchscreen.tap(at[0], at[1]);
  };
  g.onScreen = (at) => !!at && at[0] > 40 && at[0] < width - 40 && at[1] > 40 && at[1] < height - 40;
  g.touchDrag = async (from, to, steps, ms) => {
    const client = await page.createCDPSession();
    await client.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: from[0], y: from[1] }] });
    for (let i = 1; i <= steps; ++i) {
      const x = from[0] + ((to[0] - from[0]) * i) / steps, y = from[1] + ((to[1] - from[1]) * i) / steps;
      await client.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y }] });
      await sleep(ms / steps);
    }
    await client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await client.detach();
  };
  // Drags the farm until an entry button is well on the screen, then taps it.
  g.enter = async (game) => {
    const button = `Landscape/EntryButtons/${game}Button`;
    for (let i = 0; i < 50 && !(await g.where(button)); ++i) await sleep(100);
    for (let i = 0; i < 5 && !g.onScreen(await g.where(button)); ++i) {
      const at = await g.where(button);
      const [from, to] = !at || at[0] > width / 2 ? [0.9, 0.1] : [0.1, 0.9];
      await g.touchDrag([width * from, height * 0.45], [width * to, height * 0.45], 16, 600);
      await sleep(1200);
    }
    const at = Date.now();
    await g.tapObject(button);
    return at;
  };
  g.ready = () => page.waitForSelector("#start:not(.waiting)", { timeout: 60000 });
  g.fileSize = (file) => page.evaluate((f) => {
    try { return Module.FS.stat(f).size; } catch (e) { return -1; }
  }, file);
  // Whether the font is in the program's files, without looking it up (a look asks the page for it).
  g.hasFont = () => page.evaluate((where) => {
    const at = where.lastIndexOf("/");
    const folder = Module.FS.lookupPath(where.slice(0, at)).node;
    return !!(folder.contents && folder.contents[where.slice(at + 1)]);
  }, build.font.path);
  g.violations = () => page.evaluate(() => window.__violations.slice());
  g.shot = () => page.screenshot({ type: "png", encoding: "binary" });
  if (url) await page.goto(url, { waitUntil: "load" });
  return g;
}

// The files the worker keeps, by name.
const keptFiles = (g) => g.page.evaluate(async () => {
  const cache = await caches.open("barnlark");
  return (await cache.keys()).map((r) => decodeURIComponent(new URL(r.url).pathname.slice(1)));
});
const fps = (g, ms = 3000) => g.page.evaluate((ms) => new Promise((done) => {
  let frames = 0;
  const start = performance.now();
  const tick = (now) => {
    ++frames;
    if (now - start < ms) requestAnimationFrame(tick);
    else done((frames - 1) / ((now - start) / 1000));
  };
  requestAnimationFrame(tick);
}), ms);

// Mean difference of two screenshots, on the raw PNG-decoded pixels (via the page's own canvas).
const difference = async (g, a, b) => g.page.evaluate(async (a64, b64) => {
  // Decoded from memory: the page's policy allows it to fetch nothing but its own files.
  const load = (s) => createImageBitmap(new Blob([Uint8Array.from(atob(s), (ch) => ch.charCodeAt(0))], { type: "image/png" }));
  const [ia, ib] = [await load(a64), await load(b64)];
  const c = new OffscreenCanvas(ia.width, ia.height), x = c.getContext("2d", { willReadFrequently: true });
  x.drawImage(ia, 0, 0);
  const da = x.getImageData(0, 0, c.width, c.height).data;
  x.drawImage(ib, 0, 0);
  const db = x.getImageData(0, 0, c.width, c.height).data;
  let sum = 0;
  for (let i = 0; i < da.length; i += 4) sum += Math.abs(da[i] - db[i]) + Math.abs(da[i + 1] - db[i + 1]) + Math.abs(da[i + 2] - db[i + 2]);
  return sum / (da.length / 4) / 3;
}, Buffer.from(a).toString("base64"), Buffer.from(b).toString("base64"));

// The share of a screenshot's pixels that are dark (words on the gate's light panel).
const darkShare = (g, png) => g.page.evaluate(async (b64) => {
  const image = await createImageBitmap(new Blob([Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0))], { type: "image/png" }));
  const c = new OffscreenCanvas(image.width, image.height), x = c.getContext("2d", { willReadFrequently: true });
  x.drawImage(image, 0, 0);
  const d = x.getImageData(0, 0, c.width, c.height).data;
  let dark = 0;
  for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] < 3 * 110) ++dark;
  return dark / (d.length / 4);
}, Buffer.from(png).toString("base64"));

// A package as the build writes it, naming `names` (for a package that must be refused).
function packageOf(names) {
  const head = Buffer.from(JSON.stringify(names.map((n) => [n, 1])));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(head.length);
  return Buffer.concat([Buffer.from("BLPK"), length, head, Buffer.alloc(names.length, 120)]);
}

try {
  // ---- 1. a first visit with the service worker, a second tab, offline, and a second visit ----
  {
    const context = await browser.createBrowserContext();
    const t0 = Date.now();
    const a = await open(context, `${origin}/index.html?trace`, { label: "first visit" });
    const b = await open(context, `${origin}/index.html`, { label: "second tab" });
    // A page in a background tab draws no frames, so each is waited for in front.
    await a.page.bringToFront();
    await a.ready();
    const readyAt = Date.now();
    console.log(`info page ready to play after ${readyAt - t0} ms`);
    await b.page.bringToFront();
    await b.ready();
    await a.page.bringToFront();
    const beforePlay = since(t0).filter((e) => e.at <= readyAt).map((e) => e.path);
    const strange = beforePlay.filter((p) => !FARM.includes(p) && !PAGE.includes(p));
    check(FARM.every((f) => beforePlay.includes(f)) && strange.length === 0,
      `before "play" the first visit fetches the farm's files only (${[...new Set(beforePlay)].length} files${strange.length ? "; also " + strange.join(", ") : ""})`);

    // Enter on the focused play button starts the game.
    await a.page.keyboard.press("Tab");
    const focused = await a.page.evaluate(() => document.activeElement && document.activeElement.id);
    const enterAt = Date.now();
    await a.page.keyboard.press("Enter");
    const world = await a.waitLine(/ scene World$/, enterAt, 20000);
    check(focused === "play" && !!world, `Enter on the focused play button starts the game (focus on ${focused})`);
    if (!world) throw new Error("World never came");
    const upAt = world.at;
    const early = since(readyAt).filter((e) => e.at < upAt && !FARM.includes(e.path) && !PAGE.includes(e.path));
    check(early.length === 0, `nothing more is fetched until the farm is up${early.length ? ": " + early.map((e) => e.path).join(", ") : ""}`);

    // A scene that loads holds the rest back: while the rest comes slowly, Game 1's package is held
    // up on its way; no other file starts coming until Game 1 is up, and the rest goes on after.
    const game1 = build.scenes.Game1;
    let holdGame1 = true;
    host.handle(async (name) => {
      if (name === game1 && holdGame1) await sleep(2500);
      else if (!FARM.includes(name) && !PAGE.includes(name)) await sleep(300);
      return false;
    });
    await sleep(1800);
    const tapGame1 = await a.enter("Game1");
    const loading = await a.waitLine(/ scene Loading$/, tapGame1, 5000);
    const game1Up = await a.waitLine(/ scene Game1$/, tapGame1, 15000);
    holdGame1 = false;
    await sleep(2500);
    const during = loading && game1Up ? host.log.filter((e) => e.at > loading.at + 300 && e.at < game1Up.at && e.path !== game1) : [];
    const resumed = game1Up ? host.log.filter((e) => e.at > game1Up.at && e.path !== game1) : [];
    check(!!game1Up && game1Up.at - loading.at > 2000 && during.length === 0 && resumed.length > 0,
      `while Game 1 loads no other file starts coming, and the rest goes on once it is up (${during.length} during, ${resumed.length} after${during.length ? ": " + during.map((e) => e.path).join(", ") : ""})`);
    const homeAt = Date.now();
    await a.page.evaluate(() => history.back());
    await a.waitLine(/ scene World$/, homeAt, 15000);
    host.handle(null);

    // The rest comes in the background, once.
    let kept = [];
    for (let i = 0; i < 300; ++i) {
      kept = await keptFiles(a);
      if (ALL.every((f) => kept.includes(f))) break;
      await sleep(200);
    }
    const missing = ALL.filter((f) => !kept.includes(f)), extra = kept.filter((f) => !ALL.includes(f));
    check(missing.length === 0 && extra.length === 0,
      `the worker keeps every file of the build and nothing else (${kept.length} of ${ALL.length}${missing.length ? "; missing " + missing.slice(0, 4).join(", ") : ""}${extra.length ? "; also " + extra.join(", ") : ""})`);
    const later = since(t0).filter((e) => !FARM.includes(e.path) && !PAGE.includes(e.path));
    check(later.length > 0 && later.every((e) => e.at >= upAt),
      `the rest of the game comes after the farm is up (${later.length} files, the first ${later.length ? later[0].at - upAt : "?"} ms after)`);
    const counts = {};
    for (const e of since(t0)) counts[e.path] = (counts[e.path] || 0) + 1;
    // Two tabs each load the page before the worker is there; it fetches the page's files once more.
    const twice = Object.entries(counts).filter(([p, n]) => n > (PAGE.includes(p) && p !== "sw.js" ? 3 : p === "sw.js" ? 2 : 1));
    check(twice.length === 0, `with two tabs open each file comes from the host once (the page's own ones once for the worker)${twice.length ? ": " + twice.map(([p, n]) => `${p} ${n}x`).join(", ") : ""}`);
    await b.page.close();

    // Offline: the host answers nothing; the page, every game and the corner's text come from the kept copy.
    host.handle((name, req, res) => { res.destroy(); return true; });
    expectedLost = ["offline"];
    await a.page.goto(`${origin}/index.html?trace`, { waitUntil: "load" });
    await a.ready();
    const offAt = Date.now();
    await a.page.touchscreen.tap(W / 2, H / 2);
    check(!!(await a.waitLine(/ scene World$/, offAt, 15000)), "offline, a tap on play opens World");
    await sleep(1500);
    const games = [];
    for (const game of ["Game1", "Game3", "Game8"]) {
      const at = await a.enter(game);
      const opened = !!(await a.waitLine(new RegExp(` scene ${game}$`), at, 15000));
      if (opened) games.push(game);
      await sleep(1500);
      const backAt = Date.now();
      await a.page.evaluate(() => history.back());
      await a.waitLine(/ scene World$/, backAt, 15000);
      await sleep(1500);
    }
    check(games.length === 3, `offline, the games fetched in the background open (${games.join(", ")})`);
    const gateAt = Date.now();
    await a.tapObject("Canvas/PrivacyButton");
    let font = false;
    for (let i = 0; i < 50 && !font; ++i) { await sleep(100); font = await a.hasFont(); }
    check(font && !!(await a.waitLine(/no text yet/, gateAt, 1000)), "offline, the corner's first text brings the font from the kept copy");
    await a.page.keyboard.press("Escape");
    await sleep(500);
    host.handle(null);
    expectedLost = [];

    // A second visit, nothing changed: the browser asks for the worker script, and that is all.
    // The page at the site's root is the same kept page; Space on the play button plays too.
    const secondAt = Date.now();
    const c = await open(context, `${origin}/?trace`, { label: "second visit" });
    await c.ready();
    await c.page.keyboard.press("Tab");
    const playAt = Date.now();
    await c.page.keyboard.press("Space");
    check(!!(await c.waitLine(/ scene World$/, playAt, 15000)), "on a second visit (at the site's root) Space on the play button opens World");
    await sleep(3000);
    const second = since(secondAt).map((e) => e.path);
    check(second.length === 1 && second[0] === "sw.js",
      `a second visit with nothing changed fetches the worker script only (${second.join(", ") || "nothing"})`);

    // A new build in which one file changed: the visit after fetches the worker script and that file.
    const changed = "privacy/en.html";
    const newPage = Buffer.concat([fs.readFileSync(path.join(site, changed)), Buffer.from("\n")]);
    const oldEntry = fs.readFileSync(path.join(site, "sw.js"), "utf8").match(new RegExp(`"${changed}": \\{[^}]*\\}`))[0];
    const newEntry = `"${changed}": ${JSON.stringify({ bytes: newPage.length, sha256: crypto.createHash("sha256").update(newPage).digest("hex") })}`;
    const newWorker = fs.readFileSync(path.join(site, "sw.js"), "utf8").replace(oldEntry, newEntry);
    host.handle((name, req, res) => {
      const body = name === "sw.js" ? Buffer.from(newWorker) : name === changed ? newPage : null;
      if (!body) return false;
      res.writeHead(200, { "Content-Type": name === "sw.js" ? "text/javascript" : "text/html", "Cache-Control": "no-cache" }).end(body);
      return true;
    });
    const updateAt = Date.now();
    const d = await open(context, `${origin}/index.html?trace`, { label: "new build" });
    await d.ready();
    const updatePlay = Date.now();
    await d.page.touchscreen.tap(W / 2, H / 2);
    await d.waitLine(/ scene World$/, updatePlay, 15000);
    let fresh = false;
    for (let i = 0; i < 100 && !fresh; ++i) {
      await sleep(100);
      fresh = await d.page.evaluate(async (f, length) => {
        const copy = await (await caches.open("barnlark")).match(new Request(f), { ignoreSearch: true });
        return !!copy && (await copy.arrayBuffer()).byteLength === length;
      }, changed, newPage.length);
    }
    const update = since(updateAt).map((e) => e.path);
    check(fresh && update.filter((p) => p !== "sw.js").join() === changed,
      `a new build in which one file changed fetches the worker script and that file only (${update.join(", ")})`);
    host.handle(null);
    await context.close();
  }

  // ---- 1b. a full storage, and one that never answers ----
  {
    const context = await browser.createBrowserContext();
    const g = await open(context, null, { label: "full storage" });
    const cdp = await g.page.createCDPSession();
    await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 1000000 });
    await g.page.evaluateOnNewDocument(() => { IDBFactory.prototype.open = () => ({}); });
    await g.page.goto(`${origin}/index.html?trace`, { waitUntil: "load" });
    await g.ready();
    const tapAt = Date.now();
    await g.page.touchscreen.tap(W / 2, H / 2);
    const world = await g.waitLine(/ scene World$/, tapAt, 20000);
    check(!!world && !!(await g.waitLine(/settings not read from the browser's storage/, 0, 100)),
      "with a full storage, and one that never answers, the farm still starts");
    await sleep(2500);
    // The voices of the page's language and the farm's night music are the farm's own asks, into the
    // program's memory.
    const later = world ? since(world.at).filter((e) => !FARM.includes(e.path) && !PAGE.includes(e.path) && e.path !== build.voices.en && e.path !== build.night) : [];
    check(later.length === 0, `with a full storage nothing is fetched in the background (${later.map((e) => e.path).join(", ") || "0 files"})`);
    const enterAt = await g.enter("Game1");
    check(!!(await g.waitLine(/ scene Game1$/, enterAt, 15000)), "with a full storage a game comes when it is opened");
    await context.close();
  }

  // ---- 1c. a browser asked to save data ----
  {
    const context = await browser.createBrowserContext();
    const g = await open(context, null, { label: "save data" });
    await g.page.evaluateOnNewDocument(() => {
      Object.defineProperty(Navigator.prototype, "connection", { configurable: true, get: () => ({ saveData: true }) });
    });
    await g.page.goto(`${origin}/index.html?trace`, { waitUntil: "load" });
    await g.ready();
    const tapAt = Date.now();
    await g.page.touchscreen.tap(W / 2, H / 2);
    const world = await g.waitLine(/ scene World$/, tapAt, 20000);
    await sleep(2500);
    const later = world ? since(world.at).filter((e) => !FARM.includes(e.path) && !PAGE.includes(e.path)) : [];
    check(!!world && later.length === 0, `while the browser asks to save data nothing is fetched in the background, not even voices (${later.map((e) => e.path).join(", ") || "0 files"})`);
    const enterAt = await g.enter("Game1");
    const opened = await g.waitLine(/ scene Game1$/, enterAt, 15000);
    await sleep(500);
    check(since(enterAt).some((e) => e.path === build.voices.en),
      "while the browser asks to save data the voices come with the first game opened");
    check(!!opened && (await keptFiles(g)).includes(build.scenes.Game1),
      "while the browser asks to save data a game comes when it is opened, and is kept");
    await context.close();
  }

  // ---- 2. playing, without the worker ----
  {
    const context = await browser.createBrowserContext();
    const g = await open(context, null, { label: "play" });
    const { page } = g;
    const t0 = Date.now();
    await page.goto(`${origin}/index.html?trace&nosw`, { waitUntil: "load" });
    await g.ready();
    console.log(`page ready to play (without the worker) after ${Date.now() - t0} ms`);
    const firstVoices = await page.evaluate(() => {
      try { return Module.FS.readdir("/assets/sounds/voices").filter((n) => !n.startsWith(".")); } catch (e) { return []; }
    });
    check(firstVoices.length === 0 && !since(t0).some((e) => Object.values(build.voices).includes(e.path)),
      `the first download holds no voices (the farm speaks none)${firstVoices.length ? ": " + firstVoices.join(", ") : ""}`);
    check(!(await g.hasFont()) && !since(t0).some((e) => e.path === build.font.file),
      "the first download holds no font (World draws no text)");
    const nightFirst = await page.evaluate(() => { try { return Module.FS.stat("/assets/sounds/music/lullaby.ogg").size; } catch (e) { return 0; } });
    check(!!build.night && nightFirst === 0 && !since(t0).some((e) => e.path === build.night),
      "the first download holds no night music (the farm sleeps only after a play time)");
    await sleep(500);
    fs.writeFileSync(`${shotBase}-play.png`, await page.screenshot({ type: "png" }));

    const tapAt = Date.now();
    await page.touchscreen.tap(W / 2, H / 2);
    const world = await g.waitLine(/ scene World$/, tapAt, 20000);
    check(!!world, "a tap on play opens World");
    if (!world) throw new Error("World never came");
    speed(world.at - tapAt < 1000, `World's first frame ${world.at - tapAt} ms after the tap (under 1000 ms)`);
    check(await page.waitForFunction(() => {
      try { return Module.FS.stat("/assets/sounds/music/lullaby.ogg").size > 0; } catch (e) { return false; }
    }, { timeout: 10000 }).then(() => true, () => false), "the night music comes once the farm is up");
    check(!!(await g.waitLine(/ music-volume /, tapAt, 5000)), "World starts its music");
    const rate = await fps(g);
    speed(rate >= 55, `World at ${rate.toFixed(1)} frames per second at ${W}x${H} (at least 55)`);

    // Sound reaches the speakers: the loudest sample over a second of music.
    const peak = await page.evaluate(() => new Promise((done) => {
      const m = window.__meter;
      if (!m) return done(0);
      const buf = new Float32Array(m.fftSize);
      let best = 0, n = 0;
      const id = setInterval(() => {
        m.getFloatTimeDomainData(buf);
        for (const v of buf) best = Math.max(best, Math.abs(v));
        if (++n === 20) { clearInterval(id); done(best); }
      }, 50);
    }));
    check(peak > 0.001, `sound above silence (peak ${peak.toFixed(4)})`);

    // A drag moves the landscape: the picture changes far more than it does by itself meanwhile.
    const s1 = await g.shot();
    await sleep(600);
    const s2 = await g.shot();
    await g.touchDrag([W * 0.75, H * 0.5], [W * 0.25, H * 0.5], 12, 500);
    await sleep(100);
    const s3 = await g.shot();
    const idle = await difference(g, s1, s2), dragged = await difference(g, s2, s3);
    check(dragged > 4 * idle + 2, `a drag moves the landscape (change ${dragged.toFixed(1)}, by itself ${idle.toFixed(1)})`);
    await g.touchDrag([W * 0.25, H * 0.5], [W * 0.75, H * 0.5], 12, 500);
    await sleep(1500);
    fs.writeFileSync(`${shotBase}-world.png`, await g.shot());

    // Game 1's package is cut half-way the first time, as on a train going into a tunnel, and names
    // a file outside the game's folder the second time; the third time it comes.
    const game1 = build.scenes.Game1;
    let game1Asks = 0;
    host.handle((name, req, res) => {
      if (name !== game1 || ++game1Asks > 2) return false;
      if (game1Asks === 2) {
        const bad = packageOf(["pictures/ok.svg", "../x"]);
        res.writeHead(200, { "Content-Type": "application/octet-stream", "Content-Length": bad.length }).end(bad);
        return true;
      }
      const data = fs.readFileSync(path.join(site, name));
      res.writeHead(200, { "Content-Type": "application/octet-stream", "Content-Length": data.length });
      res.write(data.subarray(0, data.length >> 1), () => res.destroy());
      return true;
    });
    expectedLost = ["Game1"];
    const lostAt = await g.enter("Game1");
    check(!!(await g.waitLine(/the content of Game1 did not come/, lostAt, 10000)), "a download cut half-way says so on the console");
    const home = await g.waitLine(/ scene World$/, lostAt, 10000);
    check(!!home && !g.lines.some((l) => l.at >= lostAt && / scene Game1$/.test(l.text)),
      "a download cut half-way brings the child back to World");
    await sleep(1500);
    const badAt = await g.enter("Game1");
    const refused = await g.waitLine(/refusing content\/\w+\.pack: "\.\.\/x" is not a name inside the game's folder/, badAt, 10000);
    await g.waitLine(/ scene World$/, badAt, 10000);
    const written = await page.evaluate(() => ["/x", "/assets/pictures/ok.svg"].filter((f) => { try { Module.FS.stat(f); return true; } catch (e) { return false; } }));
    check(!!refused && written.length === 0 && !g.lines.some((l) => l.at >= badAt && / scene Game1$/.test(l.text)),
      `a package naming "../x" is refused whole, with a line on the console${written.length ? " (wrote " + written.join(", ") + ")" : ""}`);
    await sleep(1500);
    expectedLost = [];
    const tapGame = await g.enter("Game1");
    check(!!(await g.waitLine(/ play global click /, tapGame, 3000)), "the entry button plays its click");
    check(!!(await g.waitLine(/ scene Game1$/, tapGame, 15000)), "a tap on the nest opens Game 1");
    host.handle(null);
    await sleep(2500);
    fs.writeFileSync(shotFile, await g.shot());
    const heap = await page.evaluate(() => Module.HEAP8.length);
    console.log(`info memory of the program after World and Game 1: ${(heap / 1048576).toFixed(0)} MiB`);
    // The phone's back key is a step back in the browser's history.
    const backAt = Date.now();
    await page.evaluate(() => history.back());
    check(!!(await g.waitLine(/ scene World$/, backAt, 15000)), "the back key brings the child back to World");
    check(!g.lines.some((l) => l.at >= backAt && / quit$/.test(l.text)), "the back key in a game does not quit");
    check(g.lines.some((l) => / play (scene|global|color) /.test(l.text)), "the trace has play lines");

    // A hidden page is silent, and its sound comes back with it.
    const audioState = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    await sleep(300);
    const hiddenState = await audioState();
    await setHidden(false);
    await sleep(300);
    check(hiddenState === "suspended" && (await audioState()) === "running",
      `the sound pauses while the page is hidden and comes back (${hiddenState}, then ${await audioState()})`);

    check(await page.waitForFunction(() => {
      try { return Module.FS.stat("/assets/sounds/voices/en/red.ogg").size > 0; } catch (e) { return false; }
    }, { timeout: 10000 }).then(() => true, () => false), "the voices of the page's language (en) come once the farm is up");

    // A grown-up chooses another language in the corner: its voices are fetched then (the first
    // fetch is lost, and the next change of scene fetches them again), a game speaks them, and the
    // page is in that language.
    await sleep(1000);
    // The first ask of each language's voices is lost: whichever language is asked for first. It is
    // answered with an error, not a dropped connection, which the browser itself would ask again.
    const voicesAsked = new Set();
    host.handle((name, req, res) => {
      if (!Object.values(build.voices).includes(name) || voicesAsked.has(name)) return false;
      voicesAsked.add(name);
      res.writeHead(503).end();
      return true;
    });
    expectedLost = ["voices"];
    const chooseAt = Date.now();
    await g.tapObject("Canvas/LanguageButton");
    await sleep(1200);
    await g.tapObject("LanguageOverlay/Slot3");
    const chosen = await g.waitLine(/ settings-write language (\w+)$/, chooseAt, 5000);
    const code = chosen ? chosen.text.match(/ language (\w+)$/)[1] : "?";
    check(!!chosen && code !== "en", `a touch on a flag in the corner chooses a language (${code})`);
    const lost = await g.waitLine(new RegExp(`the content of voices-${code} did not come`), chooseAt, 10000);
    check(!!lost && since(chooseAt).some((e) => e.path === build.voices[code]),
      `the voices of ${code} are asked for when it is chosen (that fetch is lost)`);
    const lang = await page.evaluate(() => [document.documentElement.lang, document.getElementById("play").getAttribute("aria-label")]);
    check(lang[0] === ({ dk: "da", se: "sv" }[code] || code) && lang[1] !== "Play", `the page takes the chosen language (lang ${lang[0]}, play button "${lang[1]}")`);
    await sleep(1000);
    if (await g.where("LanguageOverlay/Close")) await g.tapObject("LanguageOverlay/Close");
    await sleep(1000);
    const game2At = await g.enter("Game2");
    check(!!(await g.waitLine(/ scene Game2$/, game2At, 15000)), "a tap on its entry opens Game 2");
    check(await page.waitForFunction((c) => {
      try { return Module.FS.stat(`/assets/sounds/voices/${c}/red.ogg`).size > 0; } catch (e) { return false; }
    }, { timeout: 10000 }, code).then(() => true, () => false), `the change of scene fetches the voices of ${code} again`);
    expectedLost = [];
    host.handle(null);
    const spoken = await g.waitLine(new RegExp(` play color \\d+ ${code}$`), game2At, 15000);
    check(!!spoken, `Game 2 names a colour in the chosen language (${spoken ? spoken.text.replace(/^.* play/, "play") : "none"})`);
    // Under the word the music goes down, in the frame the word starts, and comes back after it.
    const frameOf = (l) => Number((l.text.match(/ frame=(\d+) /) || [])[1]);
    const ducked = spoken && g.lines.find((l) => l.at >= game2At && / music-duck 0\.400$/.test(l.text) &&
      frameOf(l) === frameOf(spoken));
    const restored = spoken && await g.waitLine(/ music-duck 1\.000$/, spoken.at, 5000);
    check(!!ducked && !!restored && frameOf(restored) > frameOf(spoken),
      "the music goes down under the spoken colour from its first frame, and comes back after it");
    fs.writeFileSync(`${shotBase}-game2.png`, await g.shot());
    const leaveAt = Date.now();
    await page.evaluate(() => history.back());
    check(!!(await g.waitLine(/ scene World$/, leaveAt, 15000)), "the back key leaves Game 2 for World");
    await sleep(1500);

    // The privacy link: past the grown-ups' gate (a year of birth typed on its shuffled keys) a new tab
    // shows the privacy page of the chosen language, served with the game. The gate's words are the
    // game's first text: the font is fetched then.
    const tabs = [];
    const onTab = (t) => { if (t.type() === "page") tabs.push(t); };
    browser.on("targetcreated", onTab);
    const gateAt = Date.now();
    check(!since(t0).some((e) => e.path === build.font.file), "no font is fetched before the corner shows its first words");
    await g.tapObject("Canvas/PrivacyButton");
    await sleep(1000);
    check(tabs.length === 0, "the privacy button alone opens nothing");
    const fontAsk = since(gateAt).find((e) => e.path === build.font.file);
    const prompt = await g.where("AgeGate/Prompt");
    const words = prompt ? await darkShare(g, await page.screenshot({ type: "png", clip: { x: prompt[0] - 150, y: prompt[1] - 10, width: 300, height: 20 } })) : 0;
    check(!!fontAsk && (await g.hasFont()) && g.lines.filter((l) => /no text yet/.test(l.text)).length === 1 && words > 0.05,
      `the gate's first words fetch the font (${fontAsk ? fontAsk.at - gateAt : "?"} ms after the tap), and the game draws them once it is there (${(100 * words).toFixed(0)}% of their strip is ink)`);
    let typed = true;
    for (const d of "1990") {
      const key = await g.where(`AgeGate/Keypad/Key${d}`);
      if (!key) { typed = false; break; }
      await page.touchscreen.tap(key[0], key[1]);
      await sleep(350);
    }
    check(typed, "the gate shows its keys");
    const opened = await g.waitLine(/ open-url /, gateAt, 5000);
    for (let i = 0; i < 100 && tabs.length === 0; ++i) await sleep(50);
    let tabUrl = tabs.length ? tabs[0].url() : "";
    let tabLang = null;
    if (tabs.length) {
      const tab = await tabs[0].page();
      if (tab) {
        await tab.waitForFunction(() => document.readyState === "complete", { timeout: 5000 }).catch(() => {});
        tabUrl = tab.url();
        tabLang = await tab.evaluate(() => document.documentElement.lang).catch(() => null);
        await tab.setViewport({ width: 800, height: 600 });
        fs.writeFileSync(`${shotBase}-privacy.png`, await tab.screenshot({ type: "png" }));
        await tab.close();
      }
    }
    await page.bringToFront();
    check(!!opened && tabs.length === 1 && tabUrl === `${origin}/privacy/${code}.html` && !!tabLang,
      `a grown-up's year opens the privacy page of ${code} in a new tab (${tabUrl || "none"}, lang ${tabLang})`);
    await sleep(500);
    const refuseAt = Date.now();
    const refusedUrl = await page.evaluate(() => Module.ccall("barnlark_open", "number", ["string"], ["https://example.com/"]));
    await sleep(500);
    check(refusedUrl === 0 && tabs.length === 1 && !!(await g.waitLine(/refusing to open "https:\/\/example\.com\/"/, refuseAt, 2000)),
      "an address that is not one of the game's own pages is refused");
    browser.off("targetcreated", onTab);

    // The play time, past the gate like the links: the clock faces, and a choice that is stored.
    const windDownAt = Date.now();
    await g.tapObject("Canvas/WindDownButton");
    await sleep(1000);
    for (const d of "1990") {
      const key = await g.where(`AgeGate/Keypad/Key${d}`);
      if (key) await page.touchscreen.tap(key[0], key[1]);
      await sleep(350);
    }
    await sleep(1000);
    const clocks = await g.where("WindDownOverlay/Choice10");
    if (clocks) await page.touchscreen.tap(clocks[0], clocks[1]);
    check(!!clocks && !!(await g.waitLine(/ settings-write windDown 10$/, windDownAt, 5000)),
      "past the gate the corner's clock faces set a play time, and it is stored");

    // What the game keeps in its settings folder is in the browser's storage after quitting.
    await page.evaluate(() => Module.FS.writeFile("/settings/browser-test", "kept"));

    // The back key in World quits: the page shows "play" again, and a click plays again.
    await sleep(1500);
    const quitAt = Date.now();
    await page.keyboard.press("Escape");
    check(!!(await g.waitLine(/ quit$/, quitAt, 5000)), "the back key in World quits");
    await page.waitForSelector("#start", { visible: true, timeout: 5000 }).catch(() => {});
    check(await page.$eval("#start", (e) => getComputedStyle(e).display !== "none"), "quitting shows the play picture");
    const againAt = Date.now();
    await page.mouse.click(W / 2, H / 2);
    check(!!(await g.waitLine(/ scene World$/, againAt, 10000)), "a mouse click on play after quitting opens World again");

    // The page's policy is in force (no inline script, no eval) and nothing the game does breaks it.
    const seen = await g.violations();
    expectedViolations = true;
    await page.evaluate(() => {
      setTimeout("window.__evaluated = true;", 0); // a string for a timer is an eval
      const s = document.createElement("script");
      s.textContent = "window.__inline = true;";
      document.body.appendChild(s);
    });
    await sleep(300);
    const tried = await page.evaluate(() => ({ evaluated: !!window.__evaluated, inline: !!window.__inline }));
    const after = await g.violations();
    expectedViolations = false;
    check(seen.length === 0 && !tried.evaluated && !tried.inline && after.length === 2,
      `the page's policy is in force (eval and an inline script refused: ${after.slice(seen.length).join("; ")}) and the game breaks it nowhere${seen.length ? ": " + seen.join("; ") : ""}`);

    await page.reload({ waitUntil: "load" });
    await g.ready();
    const kept = await page.evaluate(() => {
      try { return Module.FS.readFile("/settings/browser-test", { encoding: "utf8" }); } catch (e) { return null; }
    });
    check(kept === "kept", "the settings folder survives a reload of the page");

    // A browser without WebAssembly gets the plain page with its picture, and no error; one without
    // JavaScript a picture too.
    const plain = await context.newPage();
    plain.on("pageerror", (e) => pageErrors.push(String(e)));
    await plain.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await plain.goto(`${origin}/index.html?nosw`, { waitUntil: "load" });
    await plain.waitForFunction(() => document.querySelector("#unsupported img").complete, { timeout: 5000 }).catch(() => {});
    check(await plain.$eval("#unsupported", (e) => getComputedStyle(e).display !== "none" && e.querySelector("img").naturalWidth > 0) &&
          await plain.$eval("#start", (e) => getComputedStyle(e).display === "none"),
    "a browser without WebAssembly gets the plain page that says so");
    const noJs = await context.newPage();
    await noJs.setJavaScriptEnabled(false);
    await noJs.goto(`${origin}/index.html`, { waitUntil: "load" });
    check(await noJs.$eval("#noscript", (e) => getComputedStyle(e).display !== "none" && e.querySelector("img").naturalWidth > 0).catch(() => false),
      "a browser without JavaScript gets a picture and a line for the grown-up");
    // A browser whose policy knows no wasm-unsafe-eval (Safari before 16) refuses to compile the
    // program: it gets the page that says it cannot run the game.
    host.handle((name, req, res) => {
      if (name !== "index.html") return false;
      const text = fs.readFileSync(path.join(site, name), "utf8").replace(" 'wasm-unsafe-eval'", "");
      res.writeHead(200, { "Content-Type": "text/html", "Cache-Control": "no-cache" }).end(text);
      return true;
    });
    const old = await context.newPage();
    old.on("pageerror", (e) => pageErrors.push(`no wasm-unsafe-eval: ${e}`));
    await old.goto(`${origin}/index.html?nosw`, { waitUntil: "load" });
    check(await old.waitForFunction(() => getComputedStyle(document.getElementById("unsupported")).display !== "none",
      { timeout: 20000 }).then(() => true, () => false), "a browser that may not compile the program gets the page that says it cannot run");
    host.handle(null);
    await context.close();
  }

  // ---- 3. a phone held the wide way (915 x 412 points at 2.625 pixels a point) ----
  {
    const context = await browser.createBrowserContext();
    const g = await open(context, `${origin}/index.html?trace&nosw`, { width: 915, height: 412, scale: 2.625, mobile: true, label: "phone" });
    await g.ready();
    const tapAt = Date.now();
    await g.page.touchscreen.tap(915 / 2, 412 / 2);
    check(!!(await g.waitLine(/ scene World$/, tapAt, 20000)), "on a phone a tap on play opens World");
    await sleep(1500);
    const size = await g.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(size[0] === 1920 && Math.abs(size[1] - Math.round((412 * 1920) / 915)) <= 1,
      `on a phone the game draws ${size[0]}x${size[1]} pixels, scaled up to the screen's ${Math.floor(915 * 2.625)}x${Math.floor(412 * 2.625)}`);
    const rate = await fps(g);
    console.log(`info World at ${rate.toFixed(1)} frames per second at ${size[0]}x${size[1]}`);
    await context.close();
  }
} catch (e) {
  failures.push(String(e));
  console.log(`FAIL ${e}`);
} finally {
  await browser.close();
  await host.close();
}
check(pageErrors.length === 0, `no page errors${pageErrors.length ? ": " + pageErrors.slice(0, 5).join(" | ") : ""}`);

// What a phone downloads, compressed as a web server would send it: the first download (the page,
// the program and the farm's package) and each package fetched later.
const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
let firstTotal = 0;
for (const f of ["index.html", "page.css", "page.js", "play.svg", "sw.js", "manifest.webmanifest", ...FARM]) {
  const n = gz(f);
  firstTotal += n;
  console.log(`size ${f}: ${fs.statSync(path.join(site, f)).size} bytes, ${n} gzipped`);
}
check(firstTotal <= 2 * 1000 * 1000, `first download ${(firstTotal / 1e6).toFixed(2)} MB gzipped (at most 2 MB)`);
const hashes = new Map();
for (const f of ALL) {
  const h = crypto.createHash("sha256").update(fs.readFileSync(path.join(site, f))).digest("hex");
  hashes.set(h, [...(hashes.get(h) || []), f]);
}
const same = [...hashes.values()].filter((l) => l.length > 1);
check(same.length === 0, `no two files of the site are the same${same.length ? ": " + same.map((l) => l.join(" = ")).join("; ") : ""}`);
for (const [scene, pack] of Object.entries(build.scenes)) console.log(`size ${scene} (${pack}): ${gz(pack)} bytes gzipped`);
for (const [code, pack] of Object.entries(build.voices)) console.log(`size voices ${code} (${pack}): ${gz(pack)} bytes gzipped`);
console.log(`size font (${build.font.file}): ${gz(build.font.file)} bytes gzipped`);
if (failures.length) {
  for (const l of allLines.filter((t) => !/ play (scene|global|color) /.test(t)).slice(-40)) console.log(`  console: ${l}`);
  console.log(`browser: ${passes} passed, ${failures.length} failed`);
  process.exit(1);
}
console.log(`browser: ${passes} passed, 0 failed`);
