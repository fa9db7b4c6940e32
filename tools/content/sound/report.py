"""Loudness report of every clip under assets/sounds.

Writes assets/sounds/REPORT.md: a summary per group and a table of every file (channels, length,
peak, RMS, loud RMS, loudness, loop seam, size), with the files that stand out flagged. Exits
non-zero when a clip is silent, peaks at or above -1 dBFS, clips, has the wrong format, a loop has
a seam, or a clip is far louder or quieter than the others of its group.

  RMS        over the whole file.
  loud RMS   over the 50 ms windows within 30 dB of the loudest one: how loud the clip
             sounds while it sounds, independent of its length and its fade-out.
  LUFS       integrated loudness as broadcast meters measure it: K-weighted, in 400 ms blocks,
             gated at -70 and 10 below the mean (a clip shorter than a block as a whole).
  HF         the share of the clip's energy above 5 kHz, in dB (sox, two 5 kHz high-pass stages):
             a hiss or a sharp edge that children's ears find harsh shows as a high value.
  seam       for clips that loop: the jump from the last sample back to the first, relative
             to the 99.9th percentile of the steps inside the clip (below 1: no click).
"""

import os
import statistics
import subprocess

import kit
from sound import audio
from sound.effects import CIRCULAR as LOOPING_SFX

GROUPS = ("voices", "sfx", "music")
# How far a clip's loud RMS (effects, voices) or loudness (music) may stray from its group's median.
OUTLIER_DB = {"voices": 3.0, "sfx": 4.0, "music": 2.0}
MUSIC_LENGTH = (30.0, 90.0)   # long enough not to wear thin, short enough to stay small
# Effects and voices whose energy above 5 kHz comes within this of the whole sound harsh.
HF_MAX_DB = -10.0


def clipped_runs(chans):
    """Runs of three or more samples at full scale: the mark of a clipped recording."""
    runs = 0
    for x in chans:
        k = 0
        for v in x:
            if abs(v) >= 0.999:
                k += 1
                if k == 3:
                    runs += 1
            else:
                k = 0
    return runs


def high_share_db(path, rms_db):
    """The RMS above 5 kHz relative to the whole clip's RMS."""
    out = subprocess.run(["sox", path, "-n", "highpass", "5000", "highpass", "5000", "stats"],
                         check=True, capture_output=True, text=True).stderr
    for line in out.splitlines():
        if line.startswith("RMS lev dB"):
            return float(line.split()[3]) - rms_db
    return float("-inf")


def measure(rel, group):
    """The figures of assets/sounds/REL."""
    path = kit.path(f"{audio.SOUNDS}/{rel}")
    ch, rate = audio.ogg_info(path)
    x, _ = audio.decode_ogg(path)
    stem = os.path.basename(path)[:-4]
    loops = group == "music" or (group == "sfx" and stem in LOOPING_SFX)
    rms = audio.rms_db(x)
    return {
        "file": rel, "group": group, "ch": ch, "rate": rate, "len": len(x[0]) / audio.SR,
        "peak": audio.peak_db(x), "rms": rms, "loud": audio.active_rms_db(x), "hf": high_share_db(path, rms),
        "lufs": audio.loudness_of_file(path), "seam": audio.seam(x) if loops else None,
        "clip": clipped_runs(x), "kb": os.path.getsize(path) / 1024.0,
    }


def clips():
    """(path under assets/sounds, group) of every clip, in the report's order."""
    out = []
    sounds = kit.path(audio.SOUNDS)
    for group in GROUPS:
        for dirpath, _, files in sorted(os.walk(os.path.join(sounds, group))):
            for name in sorted(files):
                if name.endswith(".ogg"):
                    out.append((os.path.relpath(os.path.join(dirpath, name), sounds), group))
    return out


def jobs():
    return [(measure, clip) for clip in clips()]


def flag(rows):
    """Adds r["notes"]: the problems of each clip."""
    medians = {}
    for g in GROUPS:
        key = "lufs" if g == "music" else "loud"
        vals = [r[key] for r in rows if r["group"] == g]
        if vals:
            medians[g] = (key, statistics.median(vals))
    for r in rows:
        out = []
        want_ch = 2 if r["group"] == "music" else 1
        if r["ch"] != want_ch:
            out.append(f"{r['ch']} channels")
        if r["rate"] != audio.SR:
            out.append(f"{r['rate']} Hz")
        if r["peak"] >= audio.PEAK_MAX_DB:
            out.append("peak too high")
        if r["clip"]:
            out.append("clipped")
        if r["rms"] < -45:
            out.append("silent")
        if r["group"] != "music" and r["hf"] > HF_MAX_DB:
            out.append("harsh")
        if r["seam"] is not None and r["seam"] > 1.0:
            out.append("loop seam")
        key, med = medians[r["group"]]
        d = r[key] - med
        if abs(d) > OUTLIER_DB[r["group"]]:
            out.append(f"{abs(d):.1f} dB {'louder' if d > 0 else 'quieter'} than the group")
        if r["group"] == "music" and not MUSIC_LENGTH[0] <= r["len"] <= MUSIC_LENGTH[1]:
            out.append("length")
        r["notes"] = out


def table(rows):
    lines = ["| file | ch | length s | peak dBFS | RMS dBFS | loud RMS dBFS | LUFS | HF dB | seam | KiB | note |",
             "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|"]
    for r in rows:
        s = "" if r["seam"] is None else f"{r['seam']:.2f}"
        lines.append(f"| {r['file']} | {r['ch']} | {r['len']:.2f} | {r['peak']:.1f} | {r['rms']:.1f} | "
                     f"{r['loud']:.1f} | {r['lufs']:.1f} | {r['hf']:.1f} | {s} | {r['kb']:.0f} | {', '.join(r['notes'])} |")
    return lines


def span(rs, key):
    return f"{min(r[key] for r in rs):.1f} to {max(r[key] for r in rs):.1f}"


def summary(rows):
    lines = ["| group | files | length s | peak dBFS max | RMS dBFS | loud RMS dBFS (median) | LUFS (median) | "
             "HF dB max | size MiB |", "|---|---:|---|---:|---|---|---|---:|---:|"]
    for g in GROUPS:
        rs = [r for r in rows if r["group"] == g]
        if not rs:
            continue
        lines.append(
            f"| {g} | {len(rs)} | {min(r['len'] for r in rs):.2f} to {max(r['len'] for r in rs):.2f} | "
            f"{max(r['peak'] for r in rs):.1f} | {span(rs, 'rms')} | {span(rs, 'loud')} "
            f"({statistics.median(r['loud'] for r in rs):.1f}) | {span(rs, 'lufs')} "
            f"({statistics.median(r['lufs'] for r in rs):.1f}) | {max(r['hf'] for r in rs):.1f} | "
            f"{sum(r['kb'] for r in rs) / 1024:.2f} |")
    return lines


def gather(rows):
    """Writes the report from the figures of every clip; raises when a clip has a problem."""
    if not rows:
        raise RuntimeError("no sounds found under assets/sounds")
    flag(rows)
    bad = [r for r in rows if r["notes"]]
    text = ["# Sound loudness report", "",
            "Made by `tools/content/sound/report.py` from the files as the game reads them (decoded Ogg Vorbis).",
            "RMS is over the whole file; loud RMS over the 50 ms windows within 30 dB of the loudest",
            "window (how loud a clip is while it sounds); LUFS is the K-weighted, gated loudness of",
            "broadcast meters (a clip shorter than 0.4 s is measured as a whole). HF: the energy above",
            f"5 kHz relative to the whole clip (effects and voices above {HF_MAX_DB:g} dB are flagged harsh).",
            "Seam (looping clips):",
            "the jump from the last sample to the first relative to the 99.9th percentile of the steps",
            "inside the clip; below 1 means no click. A clip is flagged when its loud RMS (music: its",
            "LUFS) is more than " + ", ".join(f"{v:g} dB ({g})" for g, v in OUTLIER_DB.items()) +
            " away from the median of its group.",
            "", "## Summary", ""] + summary(rows) + [""]
    text += ["## Problems", ""] + ([f"- {r['file']}: {', '.join(r['notes'])}" for r in bad] or ["None."]) + [""]
    text += ["## Every clip", ""] + table(rows) + [""]
    report = "\n".join(text)
    kit.write_text(f"{audio.SOUNDS}/REPORT.md", report)
    if bad:
        raise RuntimeError("sounds with problems (assets/sounds/REPORT.md):\n" +
                           "\n".join(f"{r['file']}: {', '.join(r['notes'])}" for r in bad))
