// The page around the game: checks the browser, fetches the program and the farm's content while the
// "play" picture waits for the first tap (a ring round it fills as they come), keeps the settings in
// the browser's storage, pauses the sound while hidden, and fetches every other scene's content when
// the child enters it. What the build made is listed in the page (tools/web_site.py); the service
// worker (sw.js) keeps it on the device and brings the rest once the farm is up.
"use strict";
(function () {
  const params = new URLSearchParams(location.search);
  const start = document.getElementById("start");
  const playButton = document.getElementById("play");
  const canvas = document.getElementById("canvas");
  const build = JSON.parse(document.getElementById("build").textContent);
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  function hasWebGL() {
    const c = document.createElement("canvas");
    return !!(c.getContext("webgl2") || c.getContext("webgl"));
  }
  function showCannotRun() {
    start.style.display = "none";
    canvas.style.visibility = "hidden";
    document.getElementById("unsupported").style.display = "flex";
  }
  if (typeof WebAssembly !== "object") {
    showCannotRun();
    return;
  }

  // The page speaks the game's language (a screen reader reads its one label in it); the game's
  // codes for Danish and Swedish are not the web's.
  const WEB_LANGUAGE = { dk: "da", se: "sv" };
  const PLAY = { en: "Play", de: "Spielen", fr: "Jouer", es: "Jugar", it: "Gioca", pt: "Jogar", nl: "Spelen",
    dk: "Spil", se: "Spela", pl: "Graj", ru: "Играть" };
  function setLanguage(code) {
    if (!Object.prototype.hasOwnProperty.call(PLAY, code)) return;
    document.documentElement.lang = WEB_LANGUAGE[code] || code;
    playButton.setAttribute("aria-label", PLAY[code]);
    try { localStorage.setItem("barnlark-language", code); } catch (e) { /* refused storage: this visit only */ }
  }
  try { setLanguage(localStorage.getItem("barnlark-language") || ""); } catch (e) { /* refused storage */ }

  // A phone's screen has more pixels than a child can tell apart (2401 x 1081 at 2.625 pixels a
  // point): the game draws at most 1920 pixels along the long side and the browser scales that up.
  // SDL sizes the canvas by the device's pixel ratio, so that is what is capped.
  const MAX_SIDE = 1920;
  const ratio = Object.getOwnPropertyDescriptor(window, "devicePixelRatio");
  if (ratio && ratio.get && ratio.configurable) {
    Object.defineProperty(window, "devicePixelRatio", {
      configurable: true,
      enumerable: ratio.enumerable,
      get() {
        const side = Math.max(window.innerWidth, window.innerHeight) || MAX_SIDE;
        return Math.min(ratio.get.call(window) || 1, Math.max(1, (MAX_SIDE + 0.5) / side));
      },
    });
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
  let failed = false;

  // ---- the service worker ----
  // On a first visit the downloads wait (a moment) for the worker, so that they pass through it and
  // are kept as they come instead of being fetched a second time for the device's copy.
  const useWorker = "serviceWorker" in navigator && !params.has("nosw");
  const workerReady = useWorker
    ? navigator.serviceWorker.register("sw.js").then(() => navigator.serviceWorker.ready, (err) => {
      console.warn("barnlark: no offline copy:", String(err));
      return null;
    })
    : null;
  const controlled = new Promise((resolve) => {
    if (!useWorker || navigator.serviceWorker.controller) return resolve();
    navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true });
    // A worker that is there but does not take this page (one opened while it was starting), or one
    // that does not come at all: the page fetches without it.
    workerReady.then((r) => setTimeout(resolve, r ? 500 : 0));
    setTimeout(resolve, 3000);
  });
  // "loading" while a scene loads, "up" once the farm has been up and none is loading: the worker
  // brings the rest of the game only then.
  let pageState = ""; // nothing said until the farm has been up
  let upTimer = 0;
  function tellWorker(state) {
    pageState = state;
    if (!workerReady) return;
    const saveData = !!(navigator.connection && navigator.connection.saveData);
    workerReady.then((r) => r && r.active && r.active.postMessage({ type: "state", state, saveData }));
  }
  // A new build's worker that takes over knows nothing of this page yet.
  if (useWorker) navigator.serviceWorker.addEventListener("controllerchange", () => { if (pageState) tellWorker(pageState); });
  let activeScene = "";
  let voicesHeldBack = ""; // while the browser asks to save data, until the farm is left
  function sceneActive(name) {
    activeScene = name;
    if (name !== "World" && voicesHeldBack) {
      voicesPackage(voicesHeldBack);
      voicesHeldBack = "";
    }
    clearTimeout(upTimer);
    if (name === "Loading") {
      tellWorker("loading");
      return;
    }
    // A scene draws its pictures for the first time in its first frames; the rest waits a moment more.
    upTimer = setTimeout(() => {
      tellWorker("up");
      nightPackage();
    }, 1000);
  }

  // ---- the first download, with its progress ----
  const total = build.bytes[build.js] + build.bytes[build.wasm] + build.bytes[build.core];
  let received = 0;
  const bar = document.querySelector("#progress .bar");
  const progress = document.getElementById("progress");
  function count(n) {
    received += n;
    const percent = Math.min(100, Math.round((100 * received) / total));
    bar.style.strokeDashoffset = String(100 - percent);
    progress.setAttribute("aria-valuenow", String(percent));
  }
  function counted(body) {
    if (typeof TransformStream !== "function") return body;
    return body.pipeThrough(new TransformStream({ transform(chunk, c) { count(chunk.byteLength); c.enqueue(chunk); } }));
  }
  async function fetchBytes(url, countIt) {
    const r = await fetch(url);
    if (!r.ok) throw new Error(`${url}: ${r.status}`);
    if (!countIt || !r.body) {
      const bytes = new Uint8Array(await r.arrayBuffer());
      if (countIt) count(bytes.length);
      return bytes;
    }
    return new Uint8Array(await new Response(counted(r.body)).arrayBuffer());
  }
  function downloadFailed(what, err) {
    if (failed) return;
    failed = true;
    console.error(`barnlark: ${what} did not come:`, String(err));
  }

  // ---- content packages ----
  // A package is "BLPK", the length of a JSON list of [name, bytes], that list, then the files. It is
  // checked whole before anything is written: one cut short, or naming a file outside the game's
  // folder ("../x", "/x"), is refused.
  const SAFE_NAME = /^[A-Za-z0-9_-][A-Za-z0-9_.-]*(\/[A-Za-z0-9_-][A-Za-z0-9_.-]*)*$/;
  function unpack(bytes, url) {
    if (bytes.length < 8 || String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]) !== "BLPK")
      throw new Error(`${url} is not a content package`);
    const headLength = new DataView(bytes.buffer, bytes.byteOffset + 4, 4).getUint32(0, true);
    if (8 + headLength > bytes.length) throw new Error(`${url} is cut short`);
    let list;
    try {
      list = JSON.parse(new TextDecoder().decode(bytes.subarray(8, 8 + headLength)));
    } catch (e) {
      throw new Error(`${url} has no list of its files`);
    }
    if (!Array.isArray(list)) throw new Error(`${url} has no list of its files`);
    const files = [];
    let at = 8 + headLength;
    for (const item of list) {
      const [name, length] = Array.isArray(item) ? item : [];
      if (typeof name !== "string" || name.length > 200 || !SAFE_NAME.test(name)) {
        const line = `barnlark: refusing ${url}: ${JSON.stringify(name)} is not a name inside the game's folder`;
        console.warn(line);
        throw new Error(line);
      }
      if (!Number.isInteger(length) || length < 0 || at + length > bytes.length) throw new Error(`${url} is cut short`);
      files.push([name, bytes.subarray(at, at + length)]);
      at += length;
    }
    if (at !== bytes.length) throw new Error(`${url} is not as long as its list says`);
    return files;
  }
  function writeFiles(files) {
    for (const [name, data] of files) {
      const full = `/assets/${name}`;
      Module.FS.mkdirTree(full.slice(0, full.lastIndexOf("/")));
      Module.FS.writeFile(full, data);
    }
  }

  // The pictures and music of each scene but World come when the child enters it (or were kept by
  // the worker before). The game asks once a frame while "Loading" shows: 0 the content is on hand,
  // 1 it is on its way, 2 it could not come (the game goes home; the next visit tries again). The
  // voices of each language but English come the same way when that language is chosen; nothing
  // waits for them, and the game asks again at the next change of scene when they could not come.
  const packageState = {};
  function askPackage(name, url) {
    const state = packageState[name];
    if (state === "ready") return 0;
    if (state === "failed") { delete packageState[name]; return 2; }
    if (state !== "loading") {
      packageState[name] = "loading";
      fetchBytes(url, false).then((bytes) => {
        writeFiles(unpack(bytes, url));
        packageState[name] = "ready";
      }).catch((err) => {
        console.warn(`barnlark: the content of ${name} did not come:`, String(err));
        packageState[name] = "failed";
      });
    }
    return 1;
  }
  function scenePackage(scene) {
    return Object.prototype.hasOwnProperty.call(build.scenes, scene) ? askPackage(scene, build.scenes[scene]) : 0;
  }
  // The farm's night music is heard only once a play time has run out: it comes once the farm is up,
  // never while the browser asks to save data (the farm then falls asleep in silence).
  function nightPackage() {
    if (!build.night || (navigator.connection && navigator.connection.saveData)) return;
    if (packageState.night === "failed") delete packageState.night;
    askPackage("night", build.night);
  }
  // Nothing waits for voices, so a fetch of them that failed starts again at the next ask.
  // A browser asked to save data gets them with the first game that is opened: the farm speaks none.
  function voicesPackage(code) {
    setLanguage(code);
    if (!Object.prototype.hasOwnProperty.call(build.voices, code)) return 0;
    const saveData = !!(navigator.connection && navigator.connection.saveData);
    if (saveData && (activeScene === "" || activeScene === "World")) {
      voicesHeldBack = code;
      return 1;
    }
    const name = `voices-${code}`;
    if (packageState[name] === "failed") delete packageState[name];
    return askPackage(name, build.voices[code]);
  }

  // The text font: World draws no text, so it is fetched when the game first looks for it (the
  // grown-ups' corner's first words); the game looks again a moment later until it is here.
  let fontState = "";
  let fontLostAt = -Infinity;
  function fetchFont() {
    if (fontState || performance.now() - fontLostAt < 5000) return;
    fontState = "coming";
    fetchBytes(build.font.file, false).then((bytes) => {
      Module.FS.writeFile(build.font.path, bytes);
      fontState = "here";
    }, (err) => {
      console.warn("barnlark: the font did not come:", String(err));
      fontState = "";
      fontLostAt = performance.now();
    });
  }
  function askForFontWhenLookedFor() {
    const FS = Module.FS;
    const at = build.font.path.lastIndexOf("/");
    const folder = build.font.path.slice(0, at), file = build.font.path.slice(at + 1);
    FS.mkdirTree(folder);
    const node = FS.lookupPath(folder).node;
    const ops = node.node_ops;
    node.node_ops = Object.assign({}, ops, {
      lookup(parent, name) {
        if (name === file) fetchFont();
        return ops.lookup(parent, name);
      },
    });
  }

  // ---- settings ----
  // Settings live in IndexedDB, copied in before the game starts and out after changes. When the
  // storage is full or refused, the game keeps them in memory for as long as the page is open.
  function saveSettings() {
    if (!ready) return;
    Module.FS.syncfs(false, (err) => { if (err) console.warn("barnlark: settings not stored:", err); });
  }

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  // ---- playing ----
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
    if (failed) { location.reload(); return; }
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
    playButton.focus();
    clearTimeout(upTimer);
    if (pageState) tellWorker("up");
    if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(() => {});
  }

  // A tap anywhere on the meadow plays as it is lifted (started on the click that follows, the
  // farm stopped answering drags after the first game); Enter and Space on the button, which the
  // browser turns into a click of it, play too.
  start.addEventListener("pointerup", (e) => { e.preventDefault(); play(); });
  start.addEventListener("click", (e) => { if (e.detail === 0) play(); });
  document.addEventListener("keydown", (e) => {
    if ((e.key === "Enter" || e.key === " ") && !running && document.activeElement === document.body) {
      e.preventDefault();
      play();
    }
  });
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

  // ---- the program ----
  const farm = controlled.then(() => fetchBytes(build.core, true)).then((bytes) => unpack(bytes, build.core));
  farm.catch((err) => downloadFailed("the farm's content", err));
  const wasm = controlled.then(() => fetch(build.wasm)).then((r) => {
    if (!r.ok || !r.body) throw new Error(`${build.wasm}: ${r.status}`);
    return new Response(counted(r.body), { headers: { "Content-Type": "application/wasm" } });
  });
  wasm.catch(() => {}); // said where it is used

  window.Module = {
    barnlarkScenePackage: scenePackage,
    barnlarkVoicesPackage: voicesPackage,
    barnlarkSceneActive: sceneActive,
    canvas: canvas,
    arguments: args,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onRunEnded: showStart,
    // The program's WebAssembly, compiled as it comes. A browser that refuses to compile it (one whose
    // policy knows no wasm-unsafe-eval) cannot run the game.
    instantiateWasm: (imports, receive) => {
      wasm.then((response) => (WebAssembly.instantiateStreaming
        ? WebAssembly.instantiateStreaming(response, imports)
        : response.arrayBuffer().then((data) => WebAssembly.instantiate(data, imports))))
        .then((result) => receive(result.instance, result.module), (err) => {
          if (err instanceof WebAssembly.CompileError || err instanceof WebAssembly.LinkError || (err && err.name === "EvalError")) {
            console.error("barnlark: this browser cannot run the game:", String(err));
            showCannotRun();
          } else {
            downloadFailed("the program", err);
          }
        });
      return {};
    },
    preRun: [() => {
      const FS = Module.FS;
      askForFontWhenLookedFor();
      Module.addRunDependency("farm");
      farm.then((files) => {
        writeFiles(files);
        Module.removeRunDependency("farm");
      }, () => {});
      FS.mkdir("/settings");
      try {
        FS.mount(Module.IDBFS, {}, "/settings");
      } catch (err) {
        console.warn("barnlark: no browser storage for the settings:", err);
        return;
      }
      // A storage that never answers (it happens) must not keep the farm from starting.
      Module.addRunDependency("settings");
      let read = false;
      const settingsRead = (why) => {
        if (read) return;
        read = true;
        if (why) console.warn(`barnlark: settings not read from the browser's storage: ${why}`);
        Module.removeRunDependency("settings");
      };
      FS.syncfs(true, (err) => settingsRead(err ? String(err) : ""));
      setTimeout(() => settingsRead("it did not answer; they hold for this visit"), 3000);
    }],
    onRuntimeInitialized: () => {
      ready = true;
      start.classList.remove("waiting");
      if (wantPlay) play();
    },
  };
  controlled.then(() => {
    // Making a WebGL context takes a while in some browsers: it is tried while the downloads run.
    if (!hasWebGL()) {
      showCannotRun();
      return;
    }
    const script = document.createElement("script");
    script.src = build.js;
    script.async = true;
    script.onload = () => count(build.bytes[build.js]);
    script.onerror = () => downloadFailed("the program", build.js);
    document.body.appendChild(script);
  });
})();
