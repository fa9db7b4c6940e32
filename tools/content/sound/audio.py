"""Shared helpers for the Barnlark sound generators, in plain Python (standard library only).

Signals are lists of channels; each channel is a sequence of floats in -1..1 at 44.1 kHz.
Heavy work is left to the command-line tools: sox decodes and filters, oggenc encodes,
fluidsynth renders MIDI. Python does the arithmetic that has to be exact: gains, fades,
loop seams and the measurements of the loudness report.
"""

import math
import os
import subprocess
import sys
import tempfile
import wave
import zlib
from array import array

from kit import target

SR = 44100

# The loudness every effect and voice is brought to: RMS over its audible part, in dBFS.
TARGET_RMS_DB = -19.0
# Peaks stay at or below this before encoding; Vorbis adds a little on top.
PEAK_LIMIT_DB = -2.0
# What a decoded file may not exceed.
PEAK_MAX_DB = -1.0

SOUNDS = "assets/sounds"

# What the sound generators run, as (command, Debian package).
TOOLS = [("sox", "sox"), ("oggenc", "vorbis-tools"), ("oggdec", "vorbis-tools")]


def db(x):
    return 20.0 * math.log10(max(float(x), 1e-12))


def undb(d):
    return 10.0 ** (d / 20.0)


def samples(t):
    return int(round(t * SR))


# --------------------------------------------------------------------------- files

def read_wav(path):
    """16-bit PCM WAV -> (channels, rate)."""
    with wave.open(path, "rb") as w:
        ch, width, rate, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        raw = w.readframes(n)
    if width != 2:
        raise ValueError(f"{path}: only 16-bit WAV is read here")
    pcm = array("h")
    pcm.frombytes(raw)
    if sys.byteorder == "big":
        pcm.byteswap()
    scale = 1.0 / 32768.0
    return [[v * scale for v in pcm[c::ch]] for c in range(ch)], rate


def write_wav(path, chans, rate=SR):
    """Write channels as 16-bit PCM, rounding and clipping to the 16-bit range."""
    ch = len(chans)
    n = len(chans[0])
    pcm = array("h", bytes(2 * n * ch))
    for c, x in enumerate(chans):
        pcm[c::ch] = array("h", [32767 if v >= 0.99997 else -32768 if v <= -1.0 else int(round(v * 32767.0))
                                 for v in x])
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(ch)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def read_raw_float(path, channels):
    """Interleaved 32-bit float samples (native order) -> channels."""
    data = array("f")
    with open(path, "rb") as f:
        data.frombytes(f.read())
    return [data[c::channels].tolist() for c in range(channels)]


def sox_read(path, effects=(), channels=None):
    """Decode any file sox reads (Ogg Vorbis, WAV, raw with options) through optional sox effects.
    Returns (channels, rate)."""
    if channels is None:
        channels = int(subprocess.run(["soxi", "-c", path], check=True, capture_output=True,
                                      text=True).stdout.strip())
    rate = int(subprocess.run(["soxi", "-r", path], check=True, capture_output=True, text=True).stdout.strip())
    out = subprocess.run(["sox", "-R", "-V1", path, "-t", "raw", "-e", "floating-point", "-b", "32",
                          "-L" if sys.byteorder == "little" else "-B", "-"] + list(effects),
                         check=True, capture_output=True).stdout
    data = array("f")
    data.frombytes(out)
    return [data[c::channels].tolist() for c in range(channels)], rate


def decode_ogg(path):
    """Decode exactly as the game does (oggdec keeps the true length)."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "d.wav")
        subprocess.run(["oggdec", "-Q", "-b", "16", "-o", wav, path], check=True)
        return read_wav(wav)


def ogg_info(path):
    """(channels, rate) from the Vorbis identification header."""
    with open(path, "rb") as f:
        head = f.read(4096)
    i = head.find(b"\x01vorbis")
    if i < 0:
        return None, None
    return head[i + 11], int.from_bytes(head[i + 12:i + 16], "little")


def scaled(chans, g):
    return [[v * g for v in x] for x in chans]


def ogg_serial(rel):
    """The Ogg stream serial of the file REL: fixed by its path, so that encoding the same sound again
    gives the same bytes (oggenc picks a random one otherwise)."""
    return zlib.crc32(rel.encode("utf-8")) & 0x7FFFFFFF


def encode_ogg(chans, rel, quality=4, rate=SR):
    """Encode to REL in the output tree, then decode and make sure the peak stayed below PEAK_MAX_DB
    (lower the gain if not)."""
    path = target(rel)
    p = 0.0
    for _ in range(6):
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "e.wav")
            write_wav(wav, chans, rate)
            subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(ogg_serial(rel)), "-o", path, wav],
                           check=True)
        y, _ = decode_ogg(path)
        p = peak_db(y)
        if p <= PEAK_MAX_DB - 0.15:
            return y
        chans = scaled(chans, undb(PEAK_MAX_DB - 0.4 - p))
    raise RuntimeError(f"{path}: peak stays at {p:.2f} dBFS")


# --------------------------------------------------------------------------- measurements

def peak_db(chans):
    return db(max(max(abs(v) for v in x) for x in chans))


def rms_db(chans):
    n = len(chans[0])
    if n == 0:
        return -240.0
    return db(math.sqrt(sum(sum(v * v for v in x) for x in chans) / (n * len(chans))))


def _window_energies(chans, win):
    """Mean square (summed over channels, divided by their number) of consecutive windows."""
    n = len(chans[0])
    w = max(1, samples(win))
    out = []
    for i in range(0, max(n - w + 1, 1), w):
        e = sum(sum(v * v for v in x[i:i + w]) for x in chans)
        out.append(e / (min(w, n - i) * len(chans)))
    return out


def active_rms_db(chans, floor_db=-30.0, win=0.05):
    """RMS over the 50 ms windows that are no more than |floor_db| below the loudest one: how loud a
    clip is while it sounds, independent of its length and its fade-out."""
    e = _window_energies(chans, win)
    top = max(e)
    if top <= 0:
        return -240.0
    loud = [v for v in e if v >= top * undb(floor_db) ** 2]
    return db(math.sqrt(sum(loud) / len(loud)))


def biquad_coefficients(kind, f0, q, gain_db=0.0, rate=SR):
    """The usual second-order sections (b0 b1 b2 a0 a1 a2) of the audio-EQ cookbook formulas."""
    w = 2 * math.pi * f0 / rate
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2 * q)
    if kind == "highpass":
        return ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha)
    if kind == "lowpass":
        return ((1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha)
    if kind == "bandpass":   # 0 dB at the centre
        return (alpha, 0.0, -alpha, 1 + alpha, -2 * cw, 1 - alpha)
    a = 10 ** (gain_db / 40)
    if kind == "peak":
        return (1 + alpha * a, -2 * cw, 1 - alpha * a, 1 + alpha / a, -2 * cw, 1 - alpha / a)
    if kind == "highshelf":
        s = 2 * math.sqrt(a) * alpha
        return (a * ((a + 1) + (a - 1) * cw + s), -2 * a * ((a - 1) + (a + 1) * cw), a * ((a + 1) + (a - 1) * cw - s),
                (a + 1) - (a - 1) * cw + s, 2 * ((a - 1) - (a + 1) * cw), (a + 1) - (a - 1) * cw - s)
    raise ValueError(kind)


def sox_biquad(kind, f0, q, gain_db=0.0):
    return ["biquad"] + [f"{c:.12g}" for c in biquad_coefficients(kind, f0, q, gain_db)]


# The two filters of broadcast loudness meters: a high shelf (+4 dB above ~1.5 kHz, the head's
# effect) and a high-pass that ignores deep rumble.
K_WEIGHTING = sox_biquad("highshelf", 1681.97, 0.7072, 3.99984) + sox_biquad("highpass", 38.135, 0.5003)


def integrated_loudness(chans_k):
    """Gated loudness of K-weighted channels (400 ms blocks, 75 % overlap, an absolute gate at
    -70 and a relative gate 10 below the ungated mean), in LUFS. A clip shorter than one block is
    measured as a whole."""
    n = len(chans_k[0])
    blk, hop = samples(0.4), samples(0.1)
    if n < blk:
        blocks = [sum(sum(v * v for v in x) for x in chans_k) / max(n, 1)]
    else:
        # Sum of squares per 100 ms hop, then four hops per block.
        hops = [sum(sum(v * v for v in x[i:i + hop]) for x in chans_k) for i in range(0, n - hop + 1, hop)]
        blocks = [sum(hops[i:i + 4]) / blk for i in range(0, len(hops) - 3)]

    def lufs(z):
        return -0.691 + 10 * math.log10(max(z, 1e-24))
    kept = [z for z in blocks if lufs(z) > -70]
    if not kept:
        return -70.0
    rel = lufs(sum(kept) / len(kept)) - 10
    kept = [z for z in kept if lufs(z) > rel]
    return lufs(sum(kept) / len(kept))


def loudness_of_file(path):
    """Integrated loudness of a sound file, via sox's K-weighting filters (6 dB of headroom first,
    so that the shelf never clips inside sox)."""
    k, _ = sox_read(path, ["vol", "0.5"] + K_WEIGHTING)
    return integrated_loudness(k) + 6.0206


def seam(chans):
    """Loop seam: the jump from the last sample back to the first, relative to the 99.9th
    percentile of the steps between neighbouring samples inside the clip (below 1: no click)."""
    worst = 0.0
    for x in chans:
        steps = sorted(abs(x[i + 1] - x[i]) for i in range(len(x) - 1))
        typ = steps[min(len(steps) - 1, int(len(steps) * 0.999))] if steps else 0.0
        worst = max(worst, abs(x[0] - x[-1]) / (typ + 1e-9))
    return worst
