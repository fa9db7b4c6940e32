// The page around the game: checks the browser, loads the game while the "play" picture waits for
// the first tap, keeps the settings in the browser's storage, and pauses the sound while hidden.
"use strict";
(function () {
  const params = new URLSearchParams(location.search);
  const start = document.getElementById("start");
  const canvas = document.getElementById("canvas");

  function canRun() {
    if (typeof WebAssembly !== "object") return false;
    const c = document.createElement("canvas");
    return !!(c.getContext("webgl2") || c.getContext("webgl"));
  }
  if (!canRun()) {
    start.style.display = "none";
    document.getElementById("unsupported").style.display = "flex";
    return;
  }

  // The same options as the desktop program: content and settings folders inside the page, and on
  // request (?trace) the event trace on the console.
  const args = ["--assets", "/assets", "--settings", "/settings"];
  if (params.has("trace")) args.push("--trace", "-");
  if (params.get("lang")) args.push("--lang", params.get("lang"));
  if (params.has("mute")) args.push("--mute");

  let ready = false;
  let wantPlay = false;
  let running = false;

  // Settings live in IndexedDB, copied in before the game starts and out after changes. When the
  // storage is full or refused, the game keeps them in memory for as long as the page is open.
  function saveSettings() {
    if (!ready) return;
    Module.FS.syncfs(false, (err) => { if (err) console.warn("barnlark: settings not stored:", err); });
  }

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  // The farm is laid out for the wide screen it starts on, so a phone held upright starts once it
  // has been turned (the picture asks for it); sound then starts with the first touch in the game.
  const upright = window.matchMedia("(orientation: portrait) and (pointer: coarse)");
  let waitingForTurn = false;
  upright.addEventListener("change", () => {
    if (!upright.matches && waitingForTurn) {
      waitingForTurn = false;
      startGame();
    }
  });

  function play() {
    if (!ready) { wantPlay = true; return; }
    if (running || waitingForTurn) return;
    document.body.classList.add("playing");
    start.style.display = "none";
    // Full screen needs the tap itself; where it is granted, Android also turns the screen.
    const root = document.documentElement;
    if (root.requestFullscreen && !params.has("window")) {
      root.requestFullscreen({ navigationUI: "hide" })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
        .catch(() => {});
    }
    if (upright.matches) waitingForTurn = true;
    else startGame();
  }

  // The phone's back key (a step back in the browser's history) is the game's back key while it
  // runs, as Escape is on a desktop: it leaves a game, and in the farm it quits to "play".
  function sendBackKey() {
    const send = (type) => {
      const e = new KeyboardEvent(type, { key: "Escape", code: "Escape", bubbles: true, cancelable: true });
      Object.defineProperty(e, "keyCode", { get: () => 27 });
      Object.defineProperty(e, "which", { get: () => 27 });
      window.dispatchEvent(e);
    };
    send("keydown");
    setTimeout(() => send("keyup"), 100);
  }
  window.addEventListener("popstate", () => {
    if (!running) return;
    history.pushState({ barnlark: true }, "");
    sendBackKey();
  });

  function startGame() {
    if (!history.state || !history.state.barnlark) history.pushState({ barnlark: true }, "");
    running = true;
    canvas.style.visibility = "visible";
    canvas.focus();
    if (!Module._barnlark_play()) showStart();
    const ctx = audioContext();
    if (ctx && ctx.state === "suspended") ctx.resume();
  }

  function showStart() {
    running = false;
    waitingForTurn = false;
    document.body.classList.remove("playing");
    saveSettings();
    canvas.style.visibility = "hidden";
    start.style.display = "flex";
    if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(() => {});
  }

  start.addEventListener("pointerup", (e) => { e.preventDefault(); play(); });
  document.addEventListener("visibilitychange", () => {
    const ctx = audioContext();
    if (document.hidden) {
      saveSettings();
      if (ctx && ctx.state === "running") ctx.suspend();
    } else if (running && ctx && ctx.state === "suspended") {
      ctx.resume();
    }
  });
  window.addEventListener("pagehide", saveSettings);
  setInterval(saveSettings, 3000);

  // The pictures and music of each scene but World come when the child enters it. The game asks
  // once a frame while "Loading" shows: 0 the content is on hand, 1 it is on its way, 2 it could not
  // come (the game goes home; the next visit tries again). The voices of each language but English
  // come the same way when that language is chosen; nothing waits for them, and the game asks again
  // at the next change of scene when they could not come.
  let packages = {};
  let extras = { voices: {} };
  const packageState = {};
  const listOf = (url) => fetch(url).then((r) => (r.ok ? r.json() : {}));
  const packagesListed = Promise.all([
    listOf("content/index.json").then((list) => { packages = list; }),
    listOf("content/extras.json").then((list) => { extras = Object.assign({ voices: {} }, list); }),
  ]).catch((err) => console.warn("barnlark: no list of content packages:", err));

  function fetchPackage(name) {
    const base = `content/${encodeURIComponent(name)}`;
    const get = (url) => fetch(url).then((r) => {
      if (!r.ok) throw new Error(`${url}: ${r.status}`);
      return r;
    });
    return Promise.all([get(`${base}.json`).then((r) => r.json()), get(`${base}.pack`).then((r) => r.arrayBuffer())])
      .then(([places, data]) => {
        const bytes = new Uint8Array(data);
        for (const [file, at, length] of places.files) {
          if (at + length > bytes.length) throw new Error(`${base}.pack is cut short`);
          const full = `/assets/${file}`;
          Module.FS.mkdirTree(full.slice(0, full.lastIndexOf("/")));
          Module.FS.writeFile(full, bytes.subarray(at, at + length));
        }
      });
  }

  function askPackage(name) {
    const state = packageState[name];
    if (state === "ready") return 0;
    if (state === "failed") { delete packageState[name]; return 2; }
    if (state !== "loading") {
      packageState[name] = "loading";
      fetchPackage(name).then(() => { packageState[name] = "ready"; }, (err) => {
        console.warn(`barnlark: the content of ${name} did not come:`, String(err));
        packageState[name] = "failed";
      });
    }
    return 1;
  }

  function scenePackage(scene) {
    return Object.prototype.hasOwnProperty.call(packages, scene) ? askPackage(scene) : 0;
  }

  // Nothing waits for voices, so a fetch of them that failed starts again at the next ask.
  function voicesPackage(code) {
    if (!Object.prototype.hasOwnProperty.call(extras.voices, code)) return 0;
    const name = `voices-${code}`;
    if (packageState[name] === "failed") delete packageState[name];
    return askPackage(name);
  }

  window.Module = {
    barnlarkScenePackage: scenePackage,
    barnlarkVoicesPackage: voicesPackage,
    canvas: canvas,
    arguments: args,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onRunEnded: showStart,
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir("/settings");
      try {
        FS.mount(Module.IDBFS, {}, "/settings");
      } catch (err) {
        console.warn("barnlark: no browser storage for the settings:", err);
        return;
      }
      Module.addRunDependency("settings");
      FS.syncfs(true, (err) => {
        if (err) console.warn("barnlark: settings not read from the browser's storage:", err);
        Module.removeRunDependency("settings");
      });
    }],
    onRuntimeInitialized: () => {
      packagesListed.then(() => {
        ready = true;
        start.classList.remove("waiting");
        if (wantPlay) play();
      });
    },
  };
  const script = document.createElement("script");
  script.src = "barnlark.js";
  script.async = true;
  script.onerror = () => console.error("barnlark: the game did not load");
  document.body.appendChild(script);

  if ("serviceWorker" in navigator && !params.has("nosw")) {
    navigator.serviceWorker.register("sw.js").catch((err) => console.warn("barnlark: no offline copy:", err));
  }
})();
