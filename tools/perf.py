#!/usr/bin/env python3
"""Barnlark's performance figures, each against its target.

Run by tools/perf.sh inside a virtual display (software renderer); prints a table and exits 0 (it
measures and compares, it does not fail). Figures:
- cold start: wall time of `barnlark --scene S --frames 1` against bench/start_reference (an SDL
  program that opens the same window and presents one frame), run pair by pair in one run; the
  median ratio and the spread of the pairs, at 1920x1080 and 2400x1080. Target 1.5x.
- peak memory: maximum resident set of a 10 s run at 1920x1080 with sound on (SDL's dummy audio
  device), software renderer (and SDL's default renderer for comparison). Target 64 MB.
- frames of play: a 20 s window run of each scene (World dragged across the landscape and back, each
  game autoplayed), from the program's --stats: the frames after a scene's first second that waited
  for a picture (target 0), pictures drawn late or from another size's raster meanwhile, the longest
  frame.
- SDL's instructions per window frame (callgrind, the difference of two runs of different length).
  Target 15 M for World.
- headless instructions per frame of every scene (callgrind, 400 frames minus 100). Target 25 K.
- headless frames per second of a whole autoplayed Game 1.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = "World,Game1,Game2,Game3,Game4,Game5,Game6,Game7,Game8,Game9,Game10"
TARGET_START = 1.5
TARGET_MB = 64
TARGET_SDL_M = 15
TARGET_HEADLESS_K = 25


def verdict(ok):
    return "ok" if ok else "OVER"


def run(cmd, env=None, timeout=1800):
    """Runs cmd; returns (wall seconds, standard error)."""
    start = time.perf_counter()
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        _, err = p.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        p.kill()
        _, err = p.communicate()
    return time.perf_counter() - start, err


def run_peak(cmd, env):
    """Maximum resident set size (MB) of one child, by wait4."""
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        try:
            os.execvpe(cmd[0], cmd, env)
        finally:
            os._exit(127)
    _, status, usage = os.wait4(pid, 0)
    return usage.ru_maxrss / 1024.0, os.waitstatus_to_exitcode(status)


def window_env(driver):
    env = dict(os.environ)
    env["SDL_FRAMEBUFFER_ACCELERATION"] = "0"
    env["SDL_AUDIODRIVER"] = "dummy"
    if driver:
        env["SDL_RENDER_DRIVER"] = driver
    else:
        env.pop("SDL_RENDER_DRIVER", None)
    return env


def game_cmd(args, scene, *extra, screen="1920x1080", sound=False):
    cmd = [args.barnlark, "--scene", scene, "--screen", screen, "--window", "--seed", "1"]
    if not sound:
        cmd.append("--mute")
    if args.assets:
        cmd += ["--assets", args.assets]
    return cmd + list(extra)


def cold_start(args, scenes, screen):
    env = window_env("software")
    w, h = screen.split("x")
    ref, game, ratios = [], {s: [] for s in scenes}, {s: [] for s in scenes}
    for _ in range(args.pairs):
        for s in scenes:
            r = run([args.reference, w, h], env)[0]
            g = run(game_cmd(args, s, "--frames", "1", screen=screen), env)[0]
            ref.append(r)
            game[s].append(g)
            ratios[s].append(g / r)
    return statistics.median(ref), game, ratios


def drag_script(path):
    """Strokes across the whole landscape to the left, to the right and back, each a second long."""
    lines = []
    t = 0.5
    directions = [-1] * 3 + [1] * 6 + [-1] * 3
    for i, d in enumerate(directions):
        x0, x1 = -7 * d, 7 * d
        y0, y1 = (3.5, 0.5) if i % 2 == 0 else (0.5, 3.5)
        lines.append(f"{t:.3f} touch-began {x0} {y0}")
        for k in range(1, 31):
            f = k / 30
            lines.append(f"{t + f:.3f} touch-moved {x0 + (x1 - x0) * f:.3f} {y0 + (y1 - y0) * f:.3f}")
        lines.append(f"{t + 1.02:.3f} touch-ended")
        t += 1.5
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


STATS = re.compile(r"stats: rasterised (\d+) \((\d+) of.*?, in the background (\d+)")
PLAY = re.compile(r"stats: after the first second of a scene, (\d+) frames waited for (\d+) rasters \(([\d.e+-]+) ms\); "
                  r"(\d+) draws late, (\d+) from a stand-in; longest frame ([\d.e+-]+) ms")


def play(args, tmp, scene):
    script = os.path.join(tmp, "drag.txt")
    drag_script(script)
    extra = ["--input", script] if scene == "World" else ["--autoplay"]
    _, err = run(game_cmd(args, scene, "--seconds", "20", "--dt", "0.016667", "--stats", *extra), window_env("software"))
    m = PLAY.search(err)
    r = STATS.search(err)
    return m, r, err


def callgrind_objects(path):
    """Instructions per object (ELF file) from a callgrind output file: self cost only."""
    names = {}
    per = {}
    ob = "?"
    skip = False
    with open(path, errors="replace") as f:
        for line in f:
            if line.startswith("ob="):
                v = line[3:].strip()
                m = re.match(r"\((\d+)\)\s*(.*)", v)
                if m:
                    if m.group(2):
                        names[m.group(1)] = m.group(2)
                    ob = names.get(m.group(1), "?")
                else:
                    ob = v
            elif line.startswith(("cob=", "cfi=", "cfl=", "cfn=")):
                v = line.split("=", 1)[1].strip()
                m = re.match(r"\((\d+)\)\s*(.*)", v)
                if line.startswith("cob=") and m and m.group(2):
                    names[m.group(1)] = m.group(2)
            elif line.startswith("calls="):
                skip = True
            elif line[:1].isdigit() or line[:1] in "+-*":
                if skip:
                    skip = False
                    continue
                parts = line.split()
                if len(parts) >= 2:
                    per[ob] = per.get(ob, 0) + int(parts[1])
    return per


def callgrind_start(cmd, env, tmp, tag):
    out = os.path.join(tmp, f"cg.{tag}")
    p = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"] + cmd, env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return p, out


def split(per):
    sdl = sum(v for k, v in per.items() if "libSDL2" in os.path.basename(k))
    return sdl, sum(per.values())


def window_instructions(args, tmp, scenes):
    env = window_env("software")
    short, long_ = args.frames_short, args.frames_long
    runs = {}
    for s in scenes:
        for n in (short, long_):
            runs[(s, n)] = callgrind_start(game_cmd(args, s, "--frames", str(n), "--dt", "0.016667"), env, tmp, f"{s}w{n}")
    out = {}
    for s in scenes:
        res = {}
        for n in (short, long_):
            p, path = runs[(s, n)]
            p.wait()
            res[n] = split(callgrind_objects(path))
        (sa, ta), (sb, tb) = res[short], res[long_]
        out[s] = ((sb - sa) / (long_ - short), ((tb - sb) - (ta - sa)) / (long_ - short))
    return out


def headless_instructions(args, tmp, scenes):
    env = dict(os.environ)
    runs = {}
    for s in scenes:
        for n in (100, 400):
            runs[(s, n)] = callgrind_start(game_cmd(args, s, "--headless", "--frames", str(n)), env, tmp, f"{s}h{n}")
    out = {}
    for s in scenes:
        totals = {}
        for n in (100, 400):
            p, path = runs[(s, n)]
            p.wait()
            totals[n] = sum(callgrind_objects(path).values())
        out[s] = (totals[400] - totals[100]) / 300
    return out


def autoplay_fps(args, tmp):
    trace = os.path.join(tmp, "autoplay.trace")
    seconds, _ = run(game_cmd(args, "Game1", "--headless", "--autoplay", "--seconds", "3600", "--trace", trace),
                     os.environ)
    frames = 0
    with open(trace) as f:
        for line in f:
            m = re.search(r"frame=(\d+)", line)
            if m:
                frames = int(m.group(1))
    return frames, seconds


def load():
    try:
        return "load average " + " ".join(f"{v:.1f}" for v in os.getloadavg())
    except OSError:
        return "load average unknown"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--barnlark", default=os.path.join(ROOT, "build/release/barnlark"))
    p.add_argument("--reference", default=os.path.join(ROOT, "build/release/bench/start_reference"))
    p.add_argument("--assets", default="")
    p.add_argument("--pairs", type=int, default=5)
    p.add_argument("--frames-short", type=int, default=10)
    p.add_argument("--frames-long", type=int, default=30)
    p.add_argument("--scenes", default=SCENES)
    p.add_argument("--window-scenes", default="World,Game1,Game7", help="scenes whose window frames callgrind counts")
    p.add_argument("--skip", default="", help="comma list of: start, memory, play, callgrind, headless, autoplay")
    args = p.parse_args()
    skip = set(filter(None, args.skip.split(",")))
    scenes = args.scenes.split(",")
    print(f"barnlark performance ({args.barnlark}), {load()}")
    with tempfile.TemporaryDirectory(prefix="barnlark-perf-") as tmp:
        if "start" not in skip:
            for screen in ("1920x1080", "2400x1080"):
                ref, times, ratios = cold_start(args, scenes, screen)
                print(f"cold start at {screen}, software renderer, {args.pairs} pairs in one run ({load()}): "
                      f"bare SDL window {ref * 1000:.0f} ms; target {TARGET_START}x")
                for s in scenes:
                    r = statistics.median(ratios[s])
                    print(f"  {s:7} {statistics.median(times[s]) * 1000:6.0f} ms  {r:5.2f}x the bare window "
                          f"(pairs {min(ratios[s]):.2f}-{max(ratios[s]):.2f})  {verdict(r <= TARGET_START)}")
        if "memory" not in skip:
            print(f"peak resident memory, 10 s at 1920x1080 with sound on (dummy audio device), MB; target {TARGET_MB}")
            print("  scene    software  (SDL's default renderer)")
            for s in scenes:
                cells = []
                for driver in ("software", ""):
                    mb, code = run_peak(game_cmd(args, s, "--seconds", "10", "--dt", "0.016667", sound=True),
                                        window_env(driver))
                    cells.append((mb, code))
                (mb, code), (mb2, code2) = cells
                note = "" if code == 0 and code2 == 0 else f" (exit {code}/{code2})"
                print(f"  {s:7} {mb:8.0f}  ({mb2:4.0f})  {verdict(mb <= TARGET_MB)}{note}")
        if "play" not in skip:
            print("frames of play: 20 s in a window (World dragged across and back, games autoplayed), "
                  "after each scene's first second; target: no frame waits for a picture")
            for s in scenes:
                m, r, err = play(args, tmp, s)
                if not m:
                    print(f"  {s:7} no statistics: {err.strip().splitlines()[-1:] }")
                    continue
                waited, rasters, ms, late, stand, longest = m.groups()
                made = f"; rasterised {r.group(1)} waited for, {r.group(3)} in the background" if r else ""
                print(f"  {s:7} {waited:>3} frames waited ({rasters} rasters, {float(ms):.0f} ms); {late} draws late, "
                      f"{stand} from a stand-in; longest frame {float(longest):.1f} ms{made}  {verdict(waited == '0')}")
        if "callgrind" not in skip:
            print(f"window instructions per frame (callgrind, frames {args.frames_long} minus {args.frames_short}, "
                  f"software renderer); target for SDL's {TARGET_SDL_M} M")
            for s, (sdl, rest) in window_instructions(args, tmp, args.window_scenes.split(",")).items():
                print(f"  {s:7} SDL {sdl / 1e6:7.2f} M, the rest {rest / 1e6:6.2f} M  {verdict(sdl <= TARGET_SDL_M * 1e6)}")
        if "headless" not in skip:
            print(f"headless instructions per frame (callgrind, 400 frames minus 100); target {TARGET_HEADLESS_K} K")
            for s, n in headless_instructions(args, tmp, scenes).items():
                print(f"  {s:7} {n / 1e3:6.1f} K  {verdict(n <= TARGET_HEADLESS_K * 1e3)}")
        if "autoplay" not in skip:
            frames, seconds = autoplay_fps(args, tmp)
            print(f"headless autoplayed Game 1: {frames} frames in {seconds:.2f} s, {frames / seconds:.0f} frames/s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
