// The web build in Debian's chromium (headless, software WebGL), driven as a child would: tap "play",
// see World, drag the landscape, tap into Game 1, leave it with the back key. Checks the game's trace
// on the console, the sound reaching the speakers and that the page never throws; reports the
// start-up time, the frame rate and the download sizes, and saves a screenshot.
//   node browser_test.mjs SITE_DIR SCREENSHOT.png
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const [siteArg, shotFile] = process.argv.slice(2);
if (!siteArg || !shotFile) {
  console.error("usage: node browser_test.mjs SITE_DIR SCREENSHOT.png");
  process.exit(2);
}
const site = path.resolve(siteArg);
const W = 1280, H = 800;
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".svg": "image/svg+xml", ".png": "image/png",
  ".webmanifest": "application/manifest+json", ".json": "application/json" };

const failures = [];
let passes = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (ok) ++passes;
  else failures.push(what);
}

// A plain static server on the loopback address.
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "") || "index.html";
  const file = path.join(site, path.normalize(name));
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
    "Cache-Control": "no-cache" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", `--window-size=${W},${H}`,
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding"],
});
const lines = [];
const pageErrors = [];
let blockGame1 = true;
let blockVoices = false; // the first fetch of a language's voices is lost too
let voicesLost = false; // until they have come
// Frame rate and start-up time depend on how busy the machine is: always reported, and checked
// against their targets only when asked (BARNLARK_WEB_SPEED=1) on an otherwise idle machine.
const checkSpeed = process.env.BARNLARK_WEB_SPEED === "1";
const speed = (ok, what) => (checkSpeed ? check(ok, what) : console.log(`info ${what}`));
try {
  const page = await browser.newPage();
  await page.setViewport({ width: W, height: H, hasTouch: true });
  page.on("console", (m) => {
    lines.push({ at: Date.now(), text: m.text() });
    // The browser's own notes on touch handling are not the page's errors.
    // (and the one download the test cuts is expected to fail).
    const text = m.text();
    if (m.type() === "error" && !text.startsWith("Ignored attempt to cancel") &&
        !((blockGame1 || voicesLost) && text.includes("ERR_INTERNET_DISCONNECTED")))
      pageErrors.push(text);
  });
  page.on("pageerror", (e) => pageErrors.push(String(e)));
  // The first visit to Game 1 finds its package unreachable, as on a train going into a tunnel.
  await page.setRequestInterception(true);
  const requested = [];
  page.on("request", (r) => {
    requested.push({ at: Date.now(), url: r.url() });
    if (blockGame1 && r.url().endsWith("/content/Game1.pack")) r.abort("internetdisconnected");
    else if (blockVoices && /\/content\/voices-\w+\.pack$/.test(r.url())) {
      blockVoices = false;
      voicesLost = true;
      r.abort("internetdisconnected");
    } else r.continue();
  });
  page.on("requestfailed", (r) => {
    if (!/\/content\/(Game1|voices-\w+)\.pack$/.test(r.url())) pageErrors.push(`request failed: ${r.url()}`);
  });
  // Everything the game sends to the speakers also goes through a meter.
  await page.evaluateOnNewDocument(() => {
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

  const waitLine = async (re, after, ms) => {
    const until = Date.now() + ms;
    for (;;) {
      const hit = lines.find((l) => l.at >= after && re.test(l.text));
      if (hit) return hit;
      if (Date.now() > until) return null;
      await new Promise((r) => setTimeout(r, 20));
    }
  };
  const touchDrag = async (from, to, steps, ms) => {
    const client = await page.target().createCDPSession();
    await client.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: from[0], y: from[1] }] });
    for (let i = 1; i <= steps; ++i) {
      const x = from[0] + ((to[0] - from[0]) * i) / steps, y = from[1] + ((to[1] - from[1]) * i) / steps;
      await client.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y }] });
      await new Promise((r) => setTimeout(r, ms / steps));
    }
    await client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  };
  // Where an object of the running scene is on the page (from the game itself), or null.
  const where = (objectPath) => page.evaluate((p) => {
    const at = Module.ccall("barnlark_where", "string", ["string"], [p]);
    if (!at) return null;
    const [x, y] = at.split(" ").map(Number);
    const c = Module.canvas, r = c.getBoundingClientRect();
    return [r.left + (x * r.width) / c.width, r.top + (y * r.height) / c.height];
  }, objectPath);
  const tapObject = async (objectPath) => {
    const at = await where(objectPath);
    if (!at) throw new Error(`${objectPath} is not on the screen`);
    await page.touchscreen.tap(at[0], at[1]);
  };
  const onScreen = (at) => !!at && at[0] > 40 && at[0] < W - 40 && at[1] > 40 && at[1] < H - 40;
  const shot = async () => page.screenshot({ type: "png", encoding: "binary" });
  // Mean difference of two screenshots, on the raw PNG-decoded pixels (via the page's own canvas).
  const difference = async (a, b) => page.evaluate(async (a64, b64) => {
    const load = async (s) => createImageBitmap(await (await fetch(`data:image/png;base64,${s}`)).blob());
    const [ia, ib] = [await load(a64), await load(b64)];
    const c = new OffscreenCanvas(ia.width, ia.height), g = c.getContext("2d", { willReadFrequently: true });
    g.drawImage(ia, 0, 0);
    const da = g.getImageData(0, 0, c.width, c.height).data;
    g.drawImage(ib, 0, 0);
    const db = g.getImageData(0, 0, c.width, c.height).data;
    let sum = 0;
    for (let i = 0; i < da.length; i += 4) sum += Math.abs(da[i] - db[i]) + Math.abs(da[i + 1] - db[i + 1]) + Math.abs(da[i + 2] - db[i + 2]);
    return sum / (da.length / 4) / 3;
  }, Buffer.from(a).toString("base64"), Buffer.from(b).toString("base64"));

  const t0 = Date.now();
  await page.goto(`${origin}/index.html?trace&nosw`, { waitUntil: "load" });
  await page.waitForSelector("#start:not(.waiting)", { timeout: 60000 });
  console.log(`page ready to play after ${Date.now() - t0} ms`);
  // Only one language's voices come with the first download (English, every voice's stand-in).
  const firstVoices = await page.evaluate(() => Module.FS.readdir("/assets/sounds/voices").filter((n) => !n.startsWith(".")));
  check(firstVoices.join() === "en" && !requested.some((r) => /\/content\/voices-/.test(r.url)),
    `the first download holds the voices of one language only (${firstVoices.join(", ")})`);
  await new Promise((r) => setTimeout(r, 500));
  fs.writeFileSync(shotFile.replace(/\.png$/, "") + "-play.png", await page.screenshot({ type: "png" }));

  // The tap on "play" starts the game; World's first frame traces its scene line.
  const tapAt = Date.now();
  await page.touchscreen.tap(W / 2, H / 2);
  const world = await waitLine(/ scene World$/, tapAt, 20000);
  check(!!world, "a tap on play opens World");
  if (!world) throw new Error("World never came");
  const startMs = world.at - tapAt;
  speed(startMs < 1000, `World's first frame ${startMs} ms after the tap (under 1000 ms)`);
  check(!!(await waitLine(/ music-volume /, tapAt, 5000)), "World starts its music");

  // Frame rate of the page while World plays.
  const fps = await page.evaluate(() => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const tick = (now) => {
      ++frames;
      if (now - start < 3000) requestAnimationFrame(tick);
      else done((frames - 1) / ((now - start) / 1000));
    };
    requestAnimationFrame(tick);
  }));
  speed(fps >= 55, `World at ${fps.toFixed(1)} frames per second at ${W}x${H} (at least 55)`);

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
  const a = await shot();
  await new Promise((r) => setTimeout(r, 600));
  const b = await shot();
  await touchDrag([W * 0.75, H * 0.5], [W * 0.25, H * 0.5], 12, 500);
  await new Promise((r) => setTimeout(r, 100));
  const c = await shot();
  const idle = await difference(a, b), dragged = await difference(b, c);
  check(dragged > 4 * idle + 2, `a drag moves the landscape (change ${dragged.toFixed(1)}, by itself ${idle.toFixed(1)})`);
  // Back where it was, so the entry button of Game 1 is where World puts it.
  await touchDrag([W * 0.25, H * 0.5], [W * 0.75, H * 0.5], 12, 500);
  await new Promise((r) => setTimeout(r, 1500));
  fs.writeFileSync(shotFile.replace(/\.png$/, "") + "-world.png", await shot());

  const tapLost = Date.now();
  await page.touchscreen.tap(795, 604);
  check(!!(await waitLine(/the content of Game1 did not come/, tapLost, 10000)), "a lost download says so on the console");
  const home = await waitLine(/ scene World$/, tapLost, 10000);
  check(!!home && !lines.some((l) => l.at >= tapLost && / scene Game1$/.test(l.text)),
    "a lost download brings the child back to World");
  await new Promise((r) => setTimeout(r, 1500));
  blockGame1 = false;

  const tapGame = Date.now();
  await page.touchscreen.tap(795, 604);
  check(!!(await waitLine(/ play global click /, tapGame, 3000)), "the entry button plays its click");
  const game1 = await waitLine(/ scene Game1$/, tapGame, 15000);
  check(!!game1, "a tap on the nest opens Game 1");
  await new Promise((r) => setTimeout(r, 2500));
  fs.writeFileSync(shotFile, await shot());
  const heap = await page.evaluate(() => Module.HEAP8.length);
  console.log(`info memory of the program after World and Game 1: ${(heap / 1048576).toFixed(0)} MiB`);
  // The phone's back key is a step back in the browser's history.
  const backAt = Date.now();
  await page.evaluate(() => history.back());
  check(!!(await waitLine(/ scene World$/, backAt, 15000)), "the back key brings the child back to World");
  check(!lines.some((l) => l.at >= backAt && / quit$/.test(l.text)), "the back key in a game does not quit");
  check(lines.some((l) => / play (scene|global|color) /.test(l.text)), "the trace has play lines");

  // A hidden page is silent, and its sound comes back with it.
  const audioState = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  await new Promise((r) => setTimeout(r, 300));
  const hiddenState = await audioState();
  await setHidden(false);
  await new Promise((r) => setTimeout(r, 300));
  check(hiddenState === "suspended" && (await audioState()) === "running",
    `the sound pauses while the page is hidden and comes back (${hiddenState}, then ${await audioState()})`);

  // A grown-up chooses another language in the corner: its voices are fetched then (the first
  // fetch is lost, and the next change of scene fetches them again), and a game speaks them.
  await new Promise((r) => setTimeout(r, 1000));
  blockVoices = true;
  const chooseAt = Date.now();
  await tapObject("Canvas/LanguageButton");
  await new Promise((r) => setTimeout(r, 1200));
  await tapObject("LanguageOverlay/Slot3");
  const chosen = await waitLine(/ settings-write language (\w+)$/, chooseAt, 5000);
  const code = chosen ? chosen.text.match(/ language (\w+)$/)[1] : "?";
  check(!!chosen && code !== "en", `a touch on a flag in the corner chooses a language (${code})`);
  const lost = await waitLine(new RegExp(`the content of voices-${code} did not come`), chooseAt, 5000);
  check(!!lost && requested.some((r) => r.at >= chooseAt && r.url.endsWith(`/content/voices-${code}.pack`)),
    `the voices of ${code} are asked for when it is chosen (that fetch is lost)`);
  await new Promise((r) => setTimeout(r, 1000));
  if (await where("LanguageOverlay/Close")) await tapObject("LanguageOverlay/Close");
  await new Promise((r) => setTimeout(r, 1000));
  // Game 2 names a colour soon after it starts; its entry lies to the right on the farm.
  for (let i = 0; i < 4 && !onScreen(await where("Landscape/EntryButtons/Game2Button")); ++i) {
    await touchDrag([W * 0.9, H * 0.45], [W * 0.1, H * 0.45], 16, 600);
    await new Promise((r) => setTimeout(r, 1200));
  }
  const game2At = Date.now();
  await tapObject("Landscape/EntryButtons/Game2Button");
  check(!!(await waitLine(/ scene Game2$/, game2At, 15000)), "a tap on its entry opens Game 2");
  check(await page.waitForFunction((c) => {
    try { return Module.FS.stat(`/assets/sounds/voices/${c}/red.ogg`).size > 0; } catch (e) { return false; }
  }, { timeout: 10000 }, code).then(() => true, () => false), `the change of scene fetches the voices of ${code} again`);
  voicesLost = false;
  const spoken = await waitLine(new RegExp(` play color \\d+ ${code}$`), game2At, 15000);
  check(!!spoken, `Game 2 names a colour in the chosen language (${spoken ? spoken.text.replace(/^.* play/, "play") : "none"})`);
  // Under the word the music goes down, in the frame the word starts, and comes back after it.
  const frameOf = (l) => Number((l.text.match(/ frame=(\d+) /) || [])[1]);
  const ducked = spoken && lines.find((l) => l.at >= game2At && / music-duck 0\.400$/.test(l.text) &&
    frameOf(l) === frameOf(spoken));
  const restored = spoken && await waitLine(/ music-duck 1\.000$/, spoken.at, 5000);
  check(!!ducked && !!restored && frameOf(restored) > frameOf(spoken),
    "the music goes down under the spoken colour from its first frame, and comes back after it");
  fs.writeFileSync(shotFile.replace(/\.png$/, "") + "-game2.png", await shot());
  const leaveAt = Date.now();
  await page.evaluate(() => history.back());
  check(!!(await waitLine(/ scene World$/, leaveAt, 15000)), "the back key leaves Game 2 for World");
  await new Promise((r) => setTimeout(r, 1500));

  // The privacy link: past the grown-ups' gate (a year of birth typed on its shuffled keys) a new tab
  // shows the privacy page of the chosen language, served with the game.
  const tabs = [];
  const onTab = (t) => { if (t.type() === "page") tabs.push(t); };
  browser.on("targetcreated", onTab);
  const gateAt = Date.now();
  await tapObject("Canvas/PrivacyButton");
  await new Promise((r) => setTimeout(r, 1000));
  check(tabs.length === 0, "the privacy button alone opens nothing");
  let typed = true;
  for (const d of "1990") {
    const key = await where(`AgeGate/Keypad/Key${d}`);
    if (!key) { typed = false; break; }
    await page.touchscreen.tap(key[0], key[1]);
    await new Promise((r) => setTimeout(r, 350));
  }
  check(typed, "the gate shows its keys");
  const opened = await waitLine(/ open-url /, gateAt, 5000);
  for (let i = 0; i < 100 && tabs.length === 0; ++i) await new Promise((r) => setTimeout(r, 50));
  let tabUrl = tabs.length ? tabs[0].url() : "";
  let tabLang = null;
  if (tabs.length) {
    const tab = await tabs[0].page();
    if (tab) {
      await tab.waitForFunction(() => document.readyState === "complete", { timeout: 5000 }).catch(() => {});
      tabUrl = tab.url();
      tabLang = await tab.evaluate(() => document.documentElement.lang).catch(() => null);
      await tab.setViewport({ width: 800, height: 600 });
      fs.writeFileSync(shotFile.replace(/\.png$/, "") + "-privacy.png", await tab.screenshot({ type: "png" }));
      await tab.close();
    }
  }
  await page.bringToFront();
  check(!!opened && tabs.length === 1 && tabUrl === `${origin}/privacy/${code}.html` && !!tabLang,
    `a grown-up's year opens the privacy page of ${code} in a new tab (${tabUrl || "none"}, lang ${tabLang})`);
  await new Promise((r) => setTimeout(r, 500));
  const refuseAt = Date.now();
  const refused = await page.evaluate(() => Module.ccall("barnlark_open", "number", ["string"], ["https://example.com/"]));
  await new Promise((r) => setTimeout(r, 500));
  check(refused === 0 && tabs.length === 1 && !!(await waitLine(/refusing to open "https:\/\/example\.com\/"/, refuseAt, 2000)),
    "an address that is not one of the game's own pages is refused");
  browser.off("targetcreated", onTab);

  // The play time, past the gate like the links: the clock faces, and a choice that is stored.
  const windDownAt = Date.now();
  await tapObject("Canvas/WindDownButton");
  await new Promise((r) => setTimeout(r, 1000));
  for (const d of "1990") {
    const key = await where(`AgeGate/Keypad/Key${d}`);
    if (key) await page.touchscreen.tap(key[0], key[1]);
    await new Promise((r) => setTimeout(r, 350));
  }
  await new Promise((r) => setTimeout(r, 1000));
  const clocks = await where("WindDownOverlay/Choice10");
  if (clocks) await page.touchscreen.tap(clocks[0], clocks[1]);
  check(!!clocks && !!(await waitLine(/ settings-write windDown 10$/, windDownAt, 5000)),
    "past the gate the corner's clock faces set a play time, and it is stored");

  // What the game keeps in its settings folder is in the browser's storage after quitting.
  await page.evaluate(() => Module.FS.writeFile("/settings/browser-test", "kept"));

  // The back key in World quits: the page shows "play" again, and a tap plays again.
  await new Promise((r) => setTimeout(r, 1500));
  const quitAt = Date.now();
  await page.keyboard.press("Escape");
  check(!!(await waitLine(/ quit$/, quitAt, 5000)), "the back key in World quits");
  await page.waitForSelector("#start", { visible: true, timeout: 5000 }).catch(() => {});
  check(await page.$eval("#start", (e) => getComputedStyle(e).display !== "none"), "quitting shows the play picture");
  const againAt = Date.now();
  await page.mouse.click(W / 2, H / 2);
  check(!!(await waitLine(/ scene World$/, againAt, 10000)), "a mouse click on play after quitting opens World again");

  await page.reload({ waitUntil: "load" });
  await page.waitForSelector("#start:not(.waiting)", { timeout: 60000 });
  const kept = await page.evaluate(() => {
    try { return Module.FS.readFile("/settings/browser-test", { encoding: "utf8" }); } catch (e) { return null; }
  });
  check(kept === "kept", "the settings folder survives a reload of the page");

  // A browser without WebAssembly gets the plain page with its picture, and no error.
  const plain = await browser.newPage();
  plain.on("pageerror", (e) => pageErrors.push(String(e)));
  await plain.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await plain.goto(`${origin}/index.html?nosw`, { waitUntil: "load" });
  check(await plain.$eval("#unsupported", (e) => getComputedStyle(e).display !== "none" && !!e.querySelector("img").complete) &&
        await plain.$eval("#start", (e) => getComputedStyle(e).display === "none"),
  "a browser without WebAssembly gets the plain page that says so");

  // Offline after the first visit: the service worker keeps every file, so with the server gone the
  // page still opens, plays World and opens Game 1.
  const away = await browser.newPage();
  await away.setViewport({ width: W, height: H, hasTouch: true });
  away.on("console", (m) => lines.push({ at: Date.now(), text: m.text() }));
  away.on("pageerror", (e) => pageErrors.push(`offline: ${e}`));
  await away.goto(`${origin}/index.html`, { waitUntil: "load" });
  const cached = await away.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 200; ++i) {
      if (await caches.match("content/Game1.pack")) return true;
      await new Promise((r) => setTimeout(r, 100));
    }
    return false;
  });
  check(cached, "the service worker keeps the game for offline play");
  server.closeAllConnections();
  await new Promise((r) => server.close(r));
  await away.goto(`${origin}/index.html?trace`, { waitUntil: "load" });
  await away.waitForSelector("#start:not(.waiting)", { timeout: 30000 });
  const offlineAt = Date.now();
  await away.touchscreen.tap(W / 2, H / 2);
  check(!!(await waitLine(/ scene World$/, offlineAt, 10000)), "offline, a tap on play opens World");
  // The language chosen on the earlier visit is not the one that comes with the game: its voices are
  // fetched as the game starts, here from the kept copy.
  check(await away.waitForFunction((c) => {
    try { return Module.FS.stat(`/assets/sounds/voices/${c}/red.ogg`).size > 0; } catch (e) { return false; }
  }, { timeout: 10000 }, code).then(() => true, () => false),
  `offline, the voices of the language chosen before (${code}) come as the game starts`);
  await new Promise((r) => setTimeout(r, 1500));
  const offlineGame = Date.now();
  await away.mouse.click(795, 604);
  check(!!(await waitLine(/ scene Game1$/, offlineGame, 10000)), "offline, a mouse click opens Game 1 from the kept copy");
  await away.close();
} catch (e) {
  failures.push(String(e));
  console.log(`FAIL ${e}`);
} finally {
  await browser.close();
  if (server.listening) server.close();
}
check(pageErrors.length === 0, `no page errors${pageErrors.length ? ": " + pageErrors.slice(0, 5).join(" | ") : ""}`);

// What a phone downloads, compressed as a web server would send it: the first download (the page,
// the program and World's content) and each scene's own package, fetched when it is entered.
const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
const first = ["index.html", "page.js", "play.svg", "manifest.webmanifest", "barnlark.js", "barnlark.wasm",
  "barnlark.data", "content/index.json", "content/extras.json"];
let firstTotal = 0;
for (const f of first) {
  const n = gz(f);
  firstTotal += n;
  console.log(`size ${f}: ${fs.statSync(path.join(site, f)).size} bytes, ${n} gzipped`);
}
check(firstTotal <= 5 * 1000 * 1000, `first download ${(firstTotal / 1e6).toFixed(2)} MB gzipped (at most 5 MB)`);
for (const f of fs.readdirSync(path.join(site, "content")).filter((f) => f.endsWith(".pack")).sort())
  console.log(`size content/${f}: ${gz("content/" + f)} bytes gzipped`);
if (failures.length) {
  for (const l of lines.slice(-40)) console.log(`  console: ${l.text}`);
  console.log(`browser: ${passes} passed, ${failures.length} failed`);
  process.exit(1);
}
console.log(`browser: ${passes} passed, 0 failed`);
