#!/usr/bin/env python3
"""Loudness report of every clip under assets/sounds.

Prints a table (file, channels, rate, length, peak, RMS, RMS of the audible part, loop seam)
and writes the same table to assets/sounds/REPORT.md.  Exits non-zero when a clip is silent,
peaks at or above -1 dBFS, has the wrong format, or a loop has a seam.

  RMS        over the whole file.
  loud RMS   over the 50 ms windows within 30 dB of the loudest one: how loud the clip
             sounds while it sounds, independent of its length and its fade-out.
  seam       for clips that loop: the jump from the last sample back to the first, relative
             to the largest step between neighbouring samples inside the clip (below 1: no click).
"""

import os
import sys

import common
from common import np

# Effects that may be played in a loop (built to loop without a seam).
from make_sfx import CIRCULAR as LOOPING_SFX


def ogg_info(path):
    """(channels, rate) from the Vorbis identification header."""
    with open(path, "rb") as f:
        head = f.read(4096)
    i = head.find(b"\x01vorbis")
    if i < 0:
        return None, None
    ch = head[i + 11]
    rate = int.from_bytes(head[i + 12:i + 16], "little")
    return ch, rate


def seam(x):
    if x.ndim == 1:
        x = x[:, None]
    steps = np.abs(np.diff(x, axis=0))
    jump = np.abs(x[0] - x[-1])
    return float(np.max(jump / (np.max(steps, axis=0) + 1e-9)))


def collect():
    rows = []
    for group in ("voices", "sfx", "music"):
        base = os.path.join(common.SOUNDS, group)
        for dirpath, _, files in sorted(os.walk(base)):
            for name in sorted(files):
                if not name.endswith(".ogg"):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, common.SOUNDS)
                ch, rate = ogg_info(path)
                x, _ = common.decode_ogg(path)
                stem = name[:-4]
                loops = group == "music" or (group == "sfx" and stem in LOOPING_SFX)
                rows.append({
                    "file": rel, "group": group, "ch": ch, "rate": rate,
                    "len": len(x) / common.SR, "peak": common.peak_db(x), "rms": common.rms_db(x),
                    "loud": common.active_rms_db(x), "seam": seam(x) if loops else None,
                    "kb": os.path.getsize(path) / 1024.0,
                })
    return rows


def problems(r):
    out = []
    want_ch = 2 if r["group"] == "music" else 1
    if r["ch"] != want_ch:
        out.append(f"{r['ch']} channels")
    if r["rate"] != common.SR:
        out.append(f"{r['rate']} Hz")
    if r["peak"] >= common.PEAK_MAX_DB:
        out.append("peak too high")
    if r["rms"] < -45:
        out.append("silent")
    if r["seam"] is not None and r["seam"] > 1.0:
        out.append("loop seam")
    return out


def table(rows):
    lines = ["| file | ch | length s | peak dBFS | RMS dBFS | loud RMS dBFS | seam | KiB | note |",
             "|---|---:|---:|---:|---:|---:|---:|---:|---|"]
    for r in rows:
        s = "" if r["seam"] is None else f"{r['seam']:.2f}"
        lines.append(f"| {r['file']} | {r['ch']} | {r['len']:.2f} | {r['peak']:.1f} | {r['rms']:.1f} | "
                     f"{r['loud']:.1f} | {s} | {r['kb']:.0f} | {', '.join(problems(r))} |")
    return lines


def summary(rows):
    lines = ["| group | files | length s (min–max) | peak dBFS max | RMS dBFS (min–max) | "
             "loud RMS dBFS (min–max) | size MiB |", "|---|---:|---|---:|---|---|---:|"]
    for g in ("voices", "sfx", "music"):
        rs = [r for r in rows if r["group"] == g]
        if not rs:
            continue
        lines.append(
            f"| {g} | {len(rs)} | {min(r['len'] for r in rs):.2f}–{max(r['len'] for r in rs):.2f} | "
            f"{max(r['peak'] for r in rs):.1f} | {min(r['rms'] for r in rs):.1f}–{max(r['rms'] for r in rs):.1f} | "
            f"{min(r['loud'] for r in rs):.1f}–{max(r['loud'] for r in rs):.1f} | "
            f"{sum(r['kb'] for r in rs) / 1024:.2f} |")
    return lines


def main():
    common.need_tools([("oggdec", "vorbis-tools")])
    rows = collect()
    if not rows:
        print("no sounds found under assets/sounds", file=sys.stderr)
        return 1
    bad = [(r["file"], problems(r)) for r in rows if problems(r)]
    text = ["# Sound loudness report", "",
            "Made by `tools/sound/report.py` from the files as the game reads them (decoded Ogg Vorbis).",
            "RMS is over the whole file; loud RMS over the 50 ms windows within 30 dB of the loudest",
            "window (how loud a clip is while it sounds). Seam (looping clips): the jump from the last",
            "sample to the first relative to the largest step inside the clip; below 1 means no click.",
            "", "## Summary", ""] + summary(rows) + ["", "## Every clip", ""] + table(rows) + [""]
    if bad:
        text += ["## Problems", ""] + [f"- {f}: {', '.join(p)}" for f, p in bad] + [""]
    report = "\n".join(text)
    with open(os.path.join(common.SOUNDS, "REPORT.md"), "w") as f:
        f.write(report)
    print(report)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
