#!/usr/bin/env python3
"""Barnlark's performance figures for World and Game 1 (and the start and memory of every scene).

Run by tools/perf.sh inside a virtual display; prints a table and exits 0 (it measures, it does not
judge). Figures:
- cold start: wall time of `barnlark --scene S --frames 1` against bench/start_reference (an SDL
  program that opens the same window and presents one frame), run pair by pair; the median ratio.
- peak memory: maximum resident set of a 10 s run at 1920x1080, software renderer and SDL's default.
- rasterisations: pictures rasterised in a 20 s World run that drags across the landscape and back.
- instructions per frame (callgrind): the difference of two runs of different length, split into
  SDL's libraries and everything else; headless, the whole program (our code and the C++ library).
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


def game_cmd(args, scene, *extra):
    cmd = [args.barnlark, "--scene", scene, "--screen", "1920x1080", "--mute", "--seed", "1"]
    if args.assets:
        cmd += ["--assets", args.assets]
    return cmd + list(extra)


def cold_start(args, scenes):
    env = window_env("software")
    ref, game = [], {s: [] for s in scenes}
    for _ in range(args.pairs):
        for s in scenes:
            ref.append(run([args.reference, "1920", "1080"], env)[0])
            game[s].append(run(game_cmd(args, s, "--frames", "1"), env)[0])
    ratios = {}
    r = statistics.median(ref)
    for s in scenes:
        ratios[s] = statistics.median(game[s]) / r
    return r, {s: statistics.median(game[s]) for s in scenes}, ratios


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


def rasterisations(args, tmp):
    script = os.path.join(tmp, "drag.txt")
    drag_script(script)
    _, err = run(game_cmd(args, "World", "--seconds", "20", "--dt", "0.016667", "--input", script, "--stats"),
                 window_env("software"))
    m = re.search(r"stats: rasterised (\d+) \((\d+) of", err)
    return (f"{m.group(1)}, {m.group(2)} of them of a picture rasterised before" if m else None), err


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


def callgrind(cmd, env, tmp, tag):
    out = os.path.join(tmp, f"cg.{tag}")
    subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"] + cmd, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return callgrind_objects(out)


def split(per):
    sdl = sum(v for k, v in per.items() if "libSDL2" in os.path.basename(k))
    total = sum(per.values())
    return sdl, total


def instructions(args, tmp, scene):
    env = window_env("software")
    short, long_ = args.frames_short, args.frames_long
    a = callgrind(game_cmd(args, scene, "--frames", str(short), "--dt", "0.016667"), env, tmp, scene + "a")
    b = callgrind(game_cmd(args, scene, "--frames", str(long_), "--dt", "0.016667"), env, tmp, scene + "b")
    sa, ta = split(a)
    sb, tb = split(b)
    n = long_ - short
    window = ((sb - sa) / n, ((tb - sb) - (ta - sa)) / n)
    ha = callgrind(game_cmd(args, scene, "--headless", "--frames", "100"), env, tmp, scene + "ha")
    hb = callgrind(game_cmd(args, scene, "--headless", "--frames", "400"), env, tmp, scene + "hb")
    headless = (sum(hb.values()) - sum(ha.values())) / 300
    return window, headless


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


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--barnlark", default=os.path.join(ROOT, "build/release/barnlark"))
    p.add_argument("--reference", default=os.path.join(ROOT, "build/release/bench/start_reference"))
    p.add_argument("--assets", default="")
    p.add_argument("--pairs", type=int, default=5)
    p.add_argument("--frames-short", type=int, default=10)
    p.add_argument("--frames-long", type=int, default=30)
    p.add_argument("--scenes", default="World,Game1,Game2,Game3,Game4,Game5,Game6,Game7,Game8,Game9,Game10")
    p.add_argument("--skip", default="", help="comma list of: start, memory, raster, callgrind, autoplay")
    args = p.parse_args()
    skip = set(filter(None, args.skip.split(",")))
    scenes = args.scenes.split(",")
    print(f"barnlark performance ({args.barnlark})")
    with tempfile.TemporaryDirectory(prefix="barnlark-perf-") as tmp:
        if "start" not in skip:
            ref, times, ratios = cold_start(args, scenes)
            print(f"cold start, software renderer, median of {args.pairs} pairs: reference {ref * 1000:.0f} ms")
            for s in scenes:
                extra = f", {times[s] / times['World']:.2f}x World" if s != "World" and "World" in times else ""
                print(f"  {s:7} {times[s] * 1000:7.0f} ms  {ratios[s]:5.2f}x reference{extra}")
        if "memory" not in skip:
            print("peak resident memory, 10 s at 1920x1080 (MB): software / SDL's default renderer")
            for s in scenes:
                cells = []
                for driver in ("software", ""):
                    mb, code = run_peak(game_cmd(args, s, "--seconds", "10", "--dt", "0.016667"), window_env(driver))
                    cells.append(f"{mb:6.0f}" + ("" if code == 0 else f" (exit {code})"))
                print(f"  {s:7} {cells[0]} / {cells[1]}")
        if "raster" not in skip:
            n, err = rasterisations(args, tmp)
            print(f"pictures rasterised in a 20 s World drag across the landscape and back: {n}")
            for line in err.splitlines():
                if line.startswith("barnlark:"):
                    print("  " + line)
        if "callgrind" not in skip:
            print(f"instructions per frame (callgrind, frames {args.frames_long} minus {args.frames_short};"
                  " headless 400 minus 100)")
            for s in ("World", "Game1"):
                (sdl, rest), headless = instructions(args, tmp, s)
                print(f"  {s:7} window: SDL {sdl / 1e6:8.2f} M, the rest {rest / 1e6:7.2f} M;"
                      f" headless: {headless / 1e3:7.1f} K")
        if "autoplay" not in skip:
            frames, seconds = autoplay_fps(args, tmp)
            print(f"headless autoplayed Game 1: {frames} frames in {seconds:.2f} s, {frames / seconds:.0f} frames/s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
