// Figures of the web build as a parent on a phone would meet them (not part of the test run):
//   - a first visit on a fresh device over a shared 5 Mbit/s link (every answer gzipped and sent
//     through one link with 40 ms before each answer): when "play" is ready, what was fetched by
//     then, and what had come in all once nothing more came for 3 s after the farm was up;
//   - a second visit with nothing changed, from a host that sends "no-cache" and no validators;
//   - pictures of the start page at 412x915 and 915x412 (2.625 pixels a point) while the first
//     download comes over slow 4G (1.6 Mbit/s, 150 ms) and once it is ready;
//   - World's frame rate on that phone, and at the same screen drawn at full density (2401x1081).
//   node measure.mjs SITE_DIR OUT_DIR [runs]
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "./server.mjs";

const [siteArg, outArg, runsArg] = process.argv.slice(2);
if (!siteArg || !outArg) {
  console.error("usage: node measure.mjs SITE_DIR OUT_DIR [runs]");
  process.exit(2);
}
const site = path.resolve(siteArg);
const out = path.resolve(outArg);
fs.mkdirSync(out, { recursive: true });
const runs = Number(runsArg || 3);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const isRoot = process.getuid && process.getuid() === 0;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: [...(isRoot ? ["--no-sandbox"] : []), "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding"],
});
const host = await serve(site, { gzip: true });
const mb = (n) => (n / 1e6).toFixed(2);
const rawSize = (p) => { try { return fs.statSync(path.join(site, p)).size; } catch (e) { return 0; } };
const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

async function newPage(context, { width = 1280, height = 800, scale = 1, mobile = false } = {}) {
  const page = await context.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: mobile, hasTouch: true });
  page.lines = [];
  page.on("console", (m) => page.lines.push(m.text()));
  return page;
}
// Taps "play" and waits for the farm.
async function play(page, x, y) {
  await page.touchscreen.tap(x, y);
  for (let i = 0; i < 600 && !page.lines.some((l) => / scene World$/.test(l)); ++i) await sleep(50);
}
const ready = (page, ms = 120000) => page.waitForSelector("#start:not(.waiting)", { timeout: ms });
async function quiet(ms) {
  for (;;) {
    const last = host.log.reduce((t, e) => Math.max(t, e.at), 0);
    if (host.log.every((e) => e.done) && Date.now() - last > ms) return;
    await sleep(200);
  }
}

// 1 and 2: first and second visits on 5 Mbit/s.
const firsts = [];
for (let run = 0; run < runs; ++run) {
  host.setLink({ bitsPerSecond: 5e6, delayMs: 40 });
  const context = await browser.createBrowserContext();
  const page = await newPage(context);
  const from = host.log.length;
  const t0 = Date.now();
  await page.goto(`${host.origin}/index.html?trace`, { waitUntil: "domcontentloaded" });
  await ready(page);
  const readyMs = Date.now() - t0;
  const before = host.log.slice(from).filter((e) => e.at <= t0 + readyMs);
  await sleep(300);
  await play(page, 640, 400);
  await sleep(2000);
  await quiet(3000);
  const all = host.log.slice(from);
  const second = host.log.length;
  const page2 = await newPage(context);
  await page2.goto(`${host.origin}/index.html?trace`, { waitUntil: "domcontentloaded" });
  await ready(page2);
  await sleep(300);
  await play(page2, 640, 400);
  await sleep(2000);
  await quiet(3000);
  const again = host.log.slice(second);
  const sum = (l, f) => l.reduce((n, e) => n + f(e), 0);
  firsts.push({
    readyMs,
    beforeRequests: before.length, beforeSent: sum(before, (e) => e.bytes), beforeRaw: sum(before, (e) => rawSize(e.path)),
    allRequests: all.length, allSent: sum(all, (e) => e.bytes),
    secondRequests: again.length, secondSent: sum(again, (e) => e.bytes), secondFiles: again.map((e) => e.path),
    beforeFiles: before.map((e) => e.path),
  });
  await context.close();
}
const f = firsts[firsts.length >> 1];
console.log(`"play" ready on 5 Mbit/s: ${firsts.map((x) => x.readyMs).join(", ")} ms (median ${median(firsts.map((x) => x.readyMs))} ms)`);
console.log(`fetched before "play": ${f.beforeRequests} requests, ${mb(f.beforeRaw)} MB raw, ${mb(f.beforeSent)} MB sent (${[...new Set(f.beforeFiles)].join(" ")})`);
console.log(`fetched in all on the first visit: ${f.allRequests} requests, ${mb(f.allSent)} MB sent`);
console.log(`second visit: ${f.secondRequests} requests, ${mb(f.secondSent)} MB sent (${f.secondFiles.join(" ")})`);

// 3: the start page while downloading over slow 4G, and ready.
for (const [w, h] of [[412, 915], [915, 412]]) {
  host.setLink({ bitsPerSecond: 1.6e6, delayMs: 150 });
  const context = await browser.createBrowserContext();
  const page = await newPage(context, { width: w, height: h, scale: 2.625, mobile: true });
  const t0 = Date.now();
  await page.goto(`${host.origin}/index.html`, { waitUntil: "domcontentloaded" });
  const percent = () => page.evaluate(() => {
    const p = document.getElementById("progress");
    return p ? Number(p.getAttribute("aria-valuenow")) : -1;
  });
  for (let i = 0; i < 600 && (await percent()) < 40 && (await percent()) >= 0; ++i) await sleep(100);
  const at = await percent();
  const shotMs = Date.now() - t0;
  await page.screenshot({ path: path.join(out, `start-${w}x${h}-downloading.png`) });
  await ready(page, 180000);
  console.log(`slow 4G at ${w}x${h}: the ring at ${at}% after ${shotMs} ms, "play" ready after ${Date.now() - t0} ms`);
  await sleep(600);
  await page.screenshot({ path: path.join(out, `start-${w}x${h}.png`) });
  await context.close();
}
host.setLink({});

// 4: frame rate on the phone (915x412 at 2.625) and at its full density, run after run in turn so
// that both meet the same load of the machine.
async function worldFps(viewport) {
  const context = await browser.createBrowserContext();
  const page = await newPage(context, viewport);
  await page.goto(`${host.origin}/index.html?nosw&trace`, { waitUntil: "load" });
  await ready(page);
  await play(page, viewport.width / 2, viewport.height / 2);
  await sleep(3000);
  const size = await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  const rate = await page.evaluate(() => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const tick = (now) => { ++frames; if (now - start < 5000) requestAnimationFrame(tick); else done((frames - 1) / ((now - start) / 1000)); };
    requestAnimationFrame(tick);
  }));
  await context.close();
  return { size, rate };
}
const phones = [{ width: 915, height: 412, scale: 2.625, mobile: true }, { width: 2401, height: 1081, scale: 1 }];
const rates = phones.map(() => []);
const sizes = [];
for (let run = 0; run < Math.max(runs, 5); ++run) {
  for (const [i, v] of phones.entries()) {
    const { size, rate } = await worldFps(v);
    sizes[i] = size;
    rates[i].push(rate);
  }
}
for (const [i, v] of phones.entries())
  console.log(`World at ${sizes[i]} (${v.width}x${v.height} at ${v.scale}): ${rates[i].map((r) => r.toFixed(1)).join(", ")} frames/s (median ${median(rates[i]).toFixed(1)})`);
await browser.close();
await host.close();
