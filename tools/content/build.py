#!/usr/bin/env python3
"""Makes all of the game's content: every picture, animation controller, generated scene, privacy
page, sound, tune and voice under assets/, the desktop icons under packaging/linux/icons/ and the web
page's pictures under web/. The hand-written content (handwritten.txt) is kept as it is.

  tools/content/build.py            rebuild in place, from an empty assets/ if need be
  tools/content/build.py --check    rebuild into a temporary folder and compare byte for byte: names
                                    each file that differs, is missing or is extra; exit 1 if any
  tools/content/build.py --only S   run only the steps S (in place), e.g. --only orchard world-scene
  tools/content/build.py --list     the steps in their order, what each makes and what it waits for
  --keep DIR                        with --check: build into DIR (a new folder) and keep it
  -j N                              N generators at once (default: one per core)
  -v                                print what each step printed

The steps run in the order of STEPS, each once the steps it reads from are done; independent steps
and the parts of the sound steps run in parallel, and every file has one writer, so the bytes do not
depend on the order. Needs python3, rsvg-convert, sox, vorbis-tools, espeak-ng and fluidsynth with
the General MIDI soundfont: BARNLARK_CONTENT_TOOLS=1 tools/deps.sh installs them.
"""

import argparse
import concurrent.futures
import contextlib
import filecmp
import importlib
import io
import multiprocessing
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

import kit

HERE = os.path.dirname(os.path.abspath(__file__))
HANDWRITTEN = os.path.join(HERE, "handwritten.txt")
# Folders made only of content: in them, a file neither generated nor hand-written is extra.
CONTENT_ROOTS = ["assets", "packaging/linux/icons"]


class Step:
    def __init__(self, name, module, after=(), makes=""):
        self.name, self.module, self.after, self.makes = name, module, tuple(after), makes

    def jobs(self):
        """(function, args) pairs to run, and the function that gathers their results, if any."""
        mod = importlib.import_module(self.module)
        if hasattr(mod, "jobs"):
            return mod.jobs(), getattr(mod, "gather", None)
        return [(mod.build, ())], None


# The stated order. A step's "after" names the steps whose output it reads.
STEPS = [
    Step("shared", "shared.pictures", makes="the shared buttons, fade, hand, balloons, puffs and clouds"),
    Step("chick", "shared.chick", makes="the chick in every colour and pose (pictures/chars)"),
    Step("egg", "shared.egg", makes="the eggs and their cracks (pictures/chars)"),
    Step("hen", "shared.hen", makes="the hen's poses"),
    Step("shared-animations", "shared.animations", after=["shared", "chick", "egg", "hen"],
         makes="the balloon, explosion, chicken and chick controllers"),
    Step("corner", "corner.pictures", makes="the grown-ups' corner: buttons, flags, gate, rating"),
    Step("world-landscape", "world.landscape", makes="the farm: sky, hills, ground tiles, props"),
    Step("world-entries", "world.entries", makes="the ten entry pictures, the laying hen and her controller"),
    Step("world-scene", "world.scene", after=["shared", "corner", "world-landscape", "world-entries"],
         makes="scenes/World.json"),
    Step("eggs", "games.eggs", makes="Game 1: yard, nests, controllers"),
    Step("garden", "games.garden", makes="Game 2"),
    Step("memory", "games.memory", makes="Game 3"),
    Step("sorting", "games.sorting", makes="Game 4"),
    Step("juice", "games.juice", makes="Game 5: pictures and controllers"),
    Step("picture", "games.picture", after=["shared", "chick", "hen", "world-landscape", "world-entries"],
         makes="Game 6: pictures, markers from the farm's things, controllers, scene"),
    Step("orchard", "games.orchard", makes="Game 7: pictures, egg controller, scene"),
    Step("counting", "games.counting", makes="Game 8"),
    Step("patterns", "games.patterns", makes="Game 9"),
    Step("sizes", "games.sizes", makes="Game 10: pictures, chick controller, scene"),
    Step("pages", "pages", makes="the privacy pages"),
    Step("icon", "icon", makes="the desktop icon, SVG and PNGs"),
    Step("web", "web", makes="the web page's pictures and icon PNGs"),
    Step("voices", "sound.voices", makes="the spoken colours and numbers of every language"),
    Step("effects", "sound.effects", makes="the sound effects"),
    Step("music", "sound.music", makes="the tunes"),
    Step("report", "sound.report", after=["voices", "effects", "music"], makes="sounds/REPORT.md"),
]


def tools_missing():
    need = [("rsvg-convert", "librsvg2-bin")]
    files = []
    for step in STEPS:
        mod = importlib.import_module(step.module)
        need += getattr(mod, "TOOLS", [])
        files += getattr(mod, "FILES", [])
    missing = sorted({f"{cmd} (apt-get install {pkg})" for cmd, pkg in need if shutil.which(cmd) is None})
    missing += sorted({f"{path} (apt-get install {pkg})" for path, pkg in files if not os.path.exists(path)})
    return missing


def read_handwritten():
    out = []
    with open(HANDWRITTEN, encoding="utf-8") as fh:
        for line in fh:
            line = line.split("#", 1)[0].strip()
            if line:
                out.append(line)
    return out


def run_job(root, fn, args):
    """One generator call in a worker: its result, what it printed, how long it took, or its error."""
    kit.set_root(root)
    buf = io.StringIO()
    start = time.monotonic()
    try:
        with contextlib.redirect_stdout(buf):
            result = fn(*args)
        return result, buf.getvalue(), time.monotonic() - start, None
    except BaseException:  # noqa: B902 - a worker reports every failure to the build
        return None, buf.getvalue(), time.monotonic() - start, traceback.format_exc()


def run_steps(root, steps, workers, verbose):
    """Runs STEPS (those named in steps) into the tree at root. Returns the names of failed steps."""
    kit.set_root(root)
    todo = [s for s in STEPS if s.name in steps]
    done, failed = set(), []
    times = {}
    pending = {}      # future -> (step, index)
    results = {}      # step name -> list of results
    remaining = {}    # step name -> jobs not finished
    finishers = {}
    ctx = multiprocessing.get_context("fork")
    with concurrent.futures.ProcessPoolExecutor(max_workers=workers, mp_context=ctx) as pool:
        def start_ready():
            for s in todo:
                if s.name in remaining or s.name in done or s.name in failed:
                    continue
                if all(a in done or a not in steps for a in s.after):
                    jobs, finishers[s.name] = s.jobs()
                    remaining[s.name] = len(jobs)
                    results[s.name] = [None] * len(jobs)
                    times[s.name] = time.monotonic()
                    for i, (fn, args) in enumerate(jobs):
                        pending[pool.submit(run_job, root, fn, args)] = (s, i)
                    if not jobs:
                        finish_step(s)

        def finish_step(s):
            del remaining[s.name]
            if finishers[s.name]:
                try:
                    finishers[s.name](results[s.name])
                except Exception:  # noqa: B902 - reported as the step's failure
                    failed.append(s.name)
                    print(f"{s.name}: failed\n{traceback.format_exc()}", file=sys.stderr)
                    return
            done.add(s.name)
            if verbose:
                print(f"{s.name}: {time.monotonic() - times[s.name]:.1f} s")

        start_ready()
        while pending and not failed:
            finished, _ = concurrent.futures.wait(pending, return_when=concurrent.futures.FIRST_COMPLETED)
            for fut in finished:
                s, i = pending.pop(fut)
                result, printed, _, error = fut.result()
                if verbose and printed:
                    print("".join(f"{s.name}: {line}\n" for line in printed.splitlines()), end="")
                if error:
                    if s.name not in failed:
                        failed.append(s.name)
                    print(f"{s.name}: failed\n{printed}{error}", file=sys.stderr)
                    continue
                results[s.name][i] = result
                remaining[s.name] -= 1
                if remaining[s.name] == 0:
                    finish_step(s)
            if not failed:
                start_ready()
        if failed:
            for fut in pending:
                fut.cancel()
    return failed


def restore_handwritten(files):
    """In place: a hand-written file missing from the tree is taken back from git."""
    missing = [f for f in files if not os.path.exists(os.path.join(kit.REPO, f))]
    if not missing:
        return []
    run = subprocess.run(["git", "-C", kit.REPO, "checkout", "--"] + missing, capture_output=True, text=True)
    if run.returncode != 0:
        print(run.stderr, file=sys.stderr, end="")
    return [f for f in missing if not os.path.exists(os.path.join(kit.REPO, f))]


def files_under(root, rels):
    out = set()
    for rel in rels:
        base = os.path.join(root, rel)
        for dirpath, _, names in os.walk(base):
            for name in names:
                out.add(os.path.relpath(os.path.join(dirpath, name), root))
    return out


def compare(built, repo, handwritten):
    """Compares the tree at built (a fresh build, the hand-written files copied in first) with repo.
    Returns the generated files and one line per problem: a generated file that differs from the
    repository's or is missing there, a hand-written one missing or changed by a generator, and a
    file in a content folder that is neither generated nor hand-written."""
    made = {f for f in files_under(built, ["."]) if f not in handwritten}
    problems = []
    for rel in sorted(made):
        there = os.path.join(repo, rel)
        if not os.path.exists(there):
            problems.append(f"missing: {rel}")
        elif not filecmp.cmp(os.path.join(built, rel), there, shallow=False):
            problems.append(f"differs: {rel}")
    for rel in handwritten:
        there = os.path.join(repo, rel)
        if not os.path.exists(there):
            problems.append(f"missing: {rel} (hand-written)")
        elif not filecmp.cmp(os.path.join(built, rel), there, shallow=False):
            problems.append(f"differs: {rel} (hand-written, and a generator writes it too)")
    for rel in sorted(files_under(repo, CONTENT_ROOTS) - made - set(handwritten)):
        problems.append(f"extra: {rel} (neither generated nor in tools/content/handwritten.txt)")
    return made, problems


def check(workers, verbose, keep=None):
    """Builds into a temporary tree (or into keep, which must not exist yet) and compares it with the
    repository. Returns the exit status."""
    handwritten = read_handwritten()
    if keep:
        os.makedirs(keep)
    with (contextlib.nullcontext(os.path.abspath(keep)) if keep else
          tempfile.TemporaryDirectory(prefix="barnlark-content-")) as tmp:
        # The hand-written files go in first, for any generator that reads one.
        for rel in handwritten:
            src = os.path.join(kit.REPO, rel)
            if os.path.exists(src):
                os.makedirs(os.path.dirname(os.path.join(tmp, rel)), exist_ok=True)
                shutil.copy2(src, os.path.join(tmp, rel))
        failed = run_steps(tmp, {s.name for s in STEPS}, workers, verbose)
        if failed:
            print(f"content check: the steps {', '.join(failed)} failed", file=sys.stderr)
            return 1
        made, problems = compare(tmp, kit.REPO, handwritten)
    for p in problems:
        print(p)
    print(f"content check: {len(made)} generated and {len(handwritten)} hand-written files, "
          f"{len(problems)} problems")
    return 1 if problems else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="compare a fresh build with the repository")
    ap.add_argument("--keep", metavar="DIR", help="with --check: build into DIR (a new folder) and keep it")
    ap.add_argument("--only", nargs="+", metavar="STEP", help="run only these steps, in place")
    ap.add_argument("--list", action="store_true", help="name the steps in their order and what each makes")
    ap.add_argument("-j", type=int, default=len(os.sched_getaffinity(0)), metavar="N", help="generators at once")
    ap.add_argument("-v", action="store_true", help="print what each step printed and its time")
    args = ap.parse_args()
    if args.list:
        for s in STEPS:
            after = f" (after {', '.join(s.after)})" if s.after else ""
            print(f"{s.name:18} {s.makes}{after}")
        return 0
    start = time.monotonic()
    missing = tools_missing()
    if missing:
        print("missing: " + ", ".join(missing) + "\nBARNLARK_CONTENT_TOOLS=1 tools/deps.sh installs them",
              file=sys.stderr)
        return 2
    if args.check:
        status = check(args.j, args.v, args.keep)
    else:
        names = {s.name for s in STEPS}
        if args.only:
            unknown = [n for n in args.only if n not in names]
            if unknown:
                print(f"unknown steps: {', '.join(unknown)}; the steps are: " +
                      ", ".join(s.name for s in STEPS), file=sys.stderr)
                return 2
            names = set(args.only)
        else:
            lost = restore_handwritten(read_handwritten())
            if lost:
                print("hand-written files missing, and not in git: " + ", ".join(lost), file=sys.stderr)
                return 1
        failed = run_steps(kit.REPO, names, args.j, args.v)
        status = 1 if failed else 0
        if failed:
            print(f"content build: the steps {', '.join(failed)} failed", file=sys.stderr)
        else:
            print(f"content build: {len(names)} steps")
    print(f"took {time.monotonic() - start:.1f} s")
    return status


if __name__ == "__main__":
    sys.exit(main())
