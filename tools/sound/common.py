"""Shared helpers for the Barnlark sound generators.

Everything works on numpy float64 arrays in the range -1..1 at 44.1 kHz:
shape (n,) for mono, (n, 2) for stereo.  Files are written as 16-bit WAV
into a scratch folder and encoded with oggenc.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import wave

SR = 44100

# The loudness every clip is brought to: RMS over its audible part, in dBFS.
TARGET_RMS_DB = -19.0
# Peaks stay at or below this before encoding; Vorbis adds a little on top.
PEAK_LIMIT_DB = -2.0
# What a decoded file may not exceed.
PEAK_MAX_DB = -1.0

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
SOUNDS = os.path.join(REPO, "assets", "sounds")


def need_tools(tools):
    """tools: list of (command, debian package). Stop with a clear message if one is missing."""
    missing = [(cmd, pkg) for cmd, pkg in tools if shutil.which(cmd) is None]
    for cmd, pkg in missing:
        print(f"{cmd} missing: apt-get install {pkg}", file=sys.stderr)
    if missing:
        sys.exit(2)


def need_file(path, pkg):
    if not os.path.exists(path):
        print(f"{path} missing: apt-get install {pkg}", file=sys.stderr)
        sys.exit(2)


try:
    import numpy as np
except ImportError:  # pragma: no cover - only hit on a bare machine
    print("numpy missing: apt-get install python3-numpy", file=sys.stderr)
    sys.exit(2)


def db(x):
    return 20.0 * np.log10(max(float(x), 1e-12))


def undb(d):
    return 10.0 ** (d / 20.0)


# --------------------------------------------------------------------------- files

def read_wav(path):
    with wave.open(path, "rb") as w:
        ch, width, rate, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        raw = w.readframes(n)
    if width != 2:
        raise ValueError(f"{path}: only 16-bit WAV is read here")
    x = np.frombuffer(raw, dtype="<i2").astype(np.float64) / 32768.0
    if ch > 1:
        x = x.reshape(-1, ch)
    return x, rate


def write_wav(path, x, rate=SR):
    x = np.asarray(x, dtype=np.float64)
    ch = 1 if x.ndim == 1 else x.shape[1]
    pcm = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(ch)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def decode_ogg(path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "d.wav")
        subprocess.run(["oggdec", "-Q", "-b", "16", "-o", wav, path], check=True)
        return read_wav(wav)


def encode_ogg(x, path, quality=4, rate=SR):
    """Encode, then decode and make sure the peak stayed below PEAK_MAX_DB (lower the gain if not)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    x = np.asarray(x, dtype=np.float64)
    for _ in range(6):
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "e.wav")
            write_wav(wav, x, rate)
            subprocess.run(["oggenc", "-Q", "-q", str(quality), "-o", path, wav], check=True)
        y, _ = decode_ogg(path)
        p = db(np.max(np.abs(y)))
        if p <= PEAK_MAX_DB - 0.15:
            return
        x = x * undb(PEAK_MAX_DB - 0.4 - p)
    raise RuntimeError(f"{path}: peak stays at {p:.2f} dBFS")


# --------------------------------------------------------------------------- shaping

def seconds(n):
    return n / SR


def samples(t):
    return int(round(t * SR))


def timeline(dur):
    return np.arange(samples(dur)) / SR


def fade(x, fin=0.005, fout=0.02):
    """Raised-cosine fade-in and fade-out (seconds)."""
    x = np.array(x, dtype=np.float64)
    n = len(x)
    a = min(samples(fin), n // 2)
    b = min(samples(fout), n - a)
    if a > 0:
        w = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a))
        x[:a] = (x[:a].T * w).T
    if b > 0:
        w = 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, b))
        x[n - b:] = (x[n - b:].T * w).T
    return x


def envelope_ad(dur, attack, decay_tau):
    """Attack ramp then exponential decay."""
    t = timeline(dur)
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    a = np.sin(a * np.pi / 2) ** 2
    return a * np.exp(-np.maximum(t - attack, 0) / decay_tau)


def place(dst, src, at):
    """Add src into dst starting at time `at` (seconds); dst grows when needed."""
    i = samples(at)
    end = i + len(src)
    if end > len(dst):
        pad = np.zeros((end - len(dst),) + dst.shape[1:])
        dst = np.concatenate([dst, pad])
    dst[i:end] += src
    return dst


def phase_of(freq):
    """Phase (radians) of a signal whose instantaneous frequency is freq (array, Hz)."""
    return 2 * np.pi * np.cumsum(freq) / SR


def fft_filter(x, response):
    """Zero-phase filter: response(freqs in Hz) -> gain. Works on mono or stereo."""
    x = np.asarray(x, dtype=np.float64)
    n = len(x)
    m = 1 << int(np.ceil(np.log2(max(n, 2) * 2)))
    f = np.fft.rfftfreq(m, 1.0 / SR)
    g = response(f)
    if x.ndim == 1:
        return np.fft.irfft(np.fft.rfft(x, m) * g, m)[:n]
    return np.stack([np.fft.irfft(np.fft.rfft(x[:, c], m) * g, m)[:n] for c in range(x.shape[1])], axis=1)


def lowpass(x, fc, order=2):
    return fft_filter(x, lambda f: 1.0 / np.sqrt(1.0 + (f / fc) ** (2 * order)))


def highpass(x, fc, order=2):
    return fft_filter(x, lambda f: 1.0 / np.sqrt(1.0 + (fc / np.maximum(f, 1e-3)) ** (2 * order)))


def bandpass(x, fc, q):
    def r(f):
        f = np.maximum(f, 1e-3)
        return 1.0 / np.sqrt(1.0 + q * q * (f / fc - fc / f) ** 2)
    return fft_filter(x, r)


def one_pole_lowpass_varying(x, fc):
    """Time-varying one-pole low-pass; fc is an array of cut-offs (Hz), one per sample."""
    fc = np.broadcast_to(np.asarray(fc, dtype=np.float64), x.shape)
    a = np.exp(-2 * np.pi * fc / SR)
    y = np.empty_like(x)
    s = 0.0
    xs = x.tolist()
    al = a.tolist()
    for i, v in enumerate(xs):
        s = v + al[i] * (s - v)
        y[i] = s
    return y


def noise(dur, seed):
    rng = np.random.default_rng(seed)
    return rng.uniform(-1, 1, samples(dur))


def simple_reverb(x, amount=0.15, seed=7, length=0.6):
    """A small, soft room: the dry signal plus a decaying, low-passed noise tail convolution."""
    rng = np.random.default_rng(seed)
    n = samples(length)
    t = np.arange(n) / SR
    ir = rng.standard_normal(n) * np.exp(-t / (length / 5.0))
    ir = lowpass(ir, 3500)
    ir[: samples(0.008)] = 0
    ir /= np.sqrt(np.sum(ir ** 2)) + 1e-12
    m = 1 << int(np.ceil(np.log2(len(x) + n)))
    wet = np.fft.irfft(np.fft.rfft(x, m) * np.fft.rfft(ir, m), m)[: len(x) + n]
    out = np.concatenate([x, np.zeros(n)])
    return out + amount * wet


# --------------------------------------------------------------------------- loudness

def active_rms_db(x, floor_db=-30.0, win=0.05):
    """RMS over the windows that are no more than |floor_db| below the loudest one."""
    x = np.asarray(x, dtype=np.float64)
    if x.ndim > 1:
        x = x.mean(axis=1) if x.shape[1] == 1 else np.sqrt(np.mean(x ** 2, axis=1))
    w = max(1, samples(win))
    k = len(x) // w
    if k == 0:
        return db(np.sqrt(np.mean(x ** 2)))
    e = np.mean(x[: k * w].reshape(k, w) ** 2, axis=1)
    loud = e >= e.max() * undb(floor_db) ** 2
    return db(np.sqrt(np.mean(e[loud])))


def rms_db(x):
    return db(np.sqrt(np.mean(np.asarray(x, dtype=np.float64) ** 2)))


def peak_db(x):
    return db(np.max(np.abs(x)))


def soft_limit(x, ceiling_db):
    """Gentle saturation that keeps peaks under the ceiling while leaving quiet parts untouched."""
    c = undb(ceiling_db)
    knee = 0.7 * c
    y = np.array(x, dtype=np.float64)
    a = np.abs(y)
    over = a > knee
    # Above the knee, map (knee..inf) smoothly onto (knee..c).
    r = c - knee
    y[over] = np.sign(y[over]) * (knee + r * np.tanh((a[over] - knee) / r))
    return y


def k_weight(x):
    """The ear's weighting of broadcast loudness meters, roughly: no deep bass, +4 dB above 2 kHz."""
    def response(f):
        f = np.maximum(f, 1e-3)
        hp = (f / 38.0) ** 2 / np.sqrt(1 + (f / 38.0) ** 4)
        r = (f / 1700.0) ** 2
        shelf = np.sqrt((1 + r * undb(4.0) ** 2) / (1 + r))
        return hp * shelf
    return fft_filter(x, response)


# K-weighted level of a 1 kHz tone minus its plain level, so that both read the same there.
K_OFFSET_DB = 1.43


def loudness_normalise(x, target_db=TARGET_RMS_DB, peak_db_max=PEAK_LIMIT_DB, max_limit_db=4.0,
                       spread_db=2.5):
    """Bring the audible part to the same heard loudness (K-weighted RMS of the audible part);
    the plain RMS of the audible part stays within spread_db of target_db, so bright clips are
    turned down a little and deep ones up. Where the peak would then exceed the limit, a soft
    limiter takes up to max_limit_db; beyond that the gain is lowered instead."""
    plain = active_rms_db(x)
    heard = active_rms_db(k_weight(x)) - K_OFFSET_DB
    gain_db = target_db - heard
    gain_db = min(max(gain_db, target_db - spread_db - plain), target_db + spread_db - plain)
    g = undb(gain_db)
    y = x * g
    p = peak_db(y)
    if p > peak_db_max:
        excess = p - peak_db_max
        if excess > max_limit_db:
            y = y * undb(-(excess - max_limit_db))
        y = soft_limit(y, peak_db_max)
    return y


def loop_crossfade(x, xfade):
    """Make x loop without a seam: the last `xfade` seconds are blended into the start and
    removed from the end, so the sample after the last one is the first one again."""
    n = samples(xfade)
    x = np.asarray(x, dtype=np.float64)
    head, body, tail = x[:n], x[n:len(x) - n], x[len(x) - n:]
    t = np.linspace(0, 1, n, endpoint=False)
    fin = np.sin(t * np.pi / 2)      # equal-power: the material is uncorrelated noise and tones
    fout = np.cos(t * np.pi / 2)
    if x.ndim > 1:
        fin, fout = fin[:, None], fout[:, None]
    mixed = head * fin + tail * fout
    return np.concatenate([mixed, body])


def seam_jump(x):
    """Size of the jump from the last sample back to the first, relative to the signal's peak."""
    x = np.asarray(x, dtype=np.float64)
    d = np.abs(x[0] - x[-1])
    typ = np.mean(np.abs(np.diff(x, axis=0)), axis=0)
    return float(np.max(d) / (np.max(typ) * 8 + 1e-9))
