"""Mono signals as plain Python lists with elementwise arithmetic, and the few filters the effect
and voice generators need (second-order sections, run sample by sample).

    t = timeline(0.5); x = sin(2 * pi * 440 * t) * exp(-t / 0.1)
"""

import math
import random as _random

from sound import audio
from sound.audio import SR, biquad_coefficients, samples

pi = math.pi


class Sig:
    """A list of floats that adds, multiplies, ... elementwise with another Sig or a number."""

    __slots__ = ("v",)

    def __init__(self, values):
        self.v = values if isinstance(values, list) else list(values)

    def __len__(self):
        return len(self.v)

    def __iter__(self):
        return iter(self.v)

    def __getitem__(self, i):
        if isinstance(i, slice):
            return Sig(self.v[i])
        return self.v[i]

    def __setitem__(self, i, value):
        if isinstance(i, slice):
            self.v[i] = value.v if isinstance(value, Sig) else list(value)
        else:
            self.v[i] = value

    def _op(self, other, f):
        if isinstance(other, Sig):
            if len(other.v) != len(self.v):
                raise ValueError(f"length {len(self.v)} against {len(other.v)}")
            return Sig([f(a, b) for a, b in zip(self.v, other.v)])
        return Sig([f(a, other) for a in self.v])

    def _rop(self, other, f):
        return Sig([f(other, a) for a in self.v])

    def __add__(self, o):
        if isinstance(o, Sig):
            return Sig([a + b for a, b in zip(self.v, o.v)]) if len(o.v) == len(self.v) else self._op(o, None)
        return Sig([a + o for a in self.v])

    __radd__ = __add__

    def __sub__(self, o):
        return self._op(o, lambda a, b: a - b)

    def __rsub__(self, o):
        return self._rop(o, lambda a, b: a - b)

    def __mul__(self, o):
        if isinstance(o, Sig):
            return Sig([a * b for a, b in zip(self.v, o.v)]) if len(o.v) == len(self.v) else self._op(o, None)
        return Sig([a * o for a in self.v])

    __rmul__ = __mul__

    def __truediv__(self, o):
        return self._op(o, lambda a, b: a / b)

    def __rtruediv__(self, o):
        return self._rop(o, lambda a, b: a / b)

    def __pow__(self, o):
        # A negative base (a rounding error below zero) with a fractional power reads as 0.
        return self._op(o, lambda a, b: a ** b if a >= 0 or float(b).is_integer() else 0.0)

    def __rpow__(self, o):
        return self._rop(o, lambda a, b: a ** b)

    def __neg__(self):
        return Sig([-a for a in self.v])

    def __lt__(self, o):
        return self._op(o, lambda a, b: a < b)

    def __gt__(self, o):
        return self._op(o, lambda a, b: a > b)

    def tolist(self):
        return self.v


def _map(f, x):
    return Sig([f(a) for a in x.v]) if isinstance(x, Sig) else f(x)


def sin(x):
    return _map(math.sin, x)


def cos(x):
    return _map(math.cos, x)


def exp(x):
    return _map(lambda a: math.exp(a) if a < 700 else math.inf, x)


def sqrt(x):
    return _map(math.sqrt, x)


def tanh(x):
    return _map(math.tanh, x)


def floor(x):
    return _map(math.floor, x)


def absolute(x):
    return _map(abs, x)


def clip(x, lo, hi):
    return _map(lambda a: lo if a < lo else hi if a > hi else a, x)


def maximum(x, c):
    return _map(lambda a: a if a > c else c, x)


def where(cond, a, b):
    av = a.v if isinstance(a, Sig) else [a] * len(cond)
    bv = b.v if isinstance(b, Sig) else [b] * len(cond)
    return Sig([p if c else q for c, p, q in zip(cond.v, av, bv)])


def zeros(n):
    return Sig([0.0] * n)


def full(n, value):
    return Sig([float(value)] * n)


def arange(n):
    return Sig([float(i) for i in range(n)])


def linspace(a, b, n, endpoint=True):
    if n <= 0:
        return Sig([])
    step = (b - a) / ((n - 1) if endpoint and n > 1 else n)
    return Sig([a + i * step for i in range(n)])


def concatenate(parts):
    out = []
    for p in parts:
        out.extend(p.v if isinstance(p, Sig) else p)
    return Sig(out)


def cumsum(x):
    out, s = [], 0.0
    for a in x.v:
        s += a
        out.append(s)
    return Sig(out)


def mean(x):
    return sum(x.v) / max(len(x.v), 1)


def peak(x):
    return max((abs(a) for a in x.v), default=0.0)


def timeline(dur):
    return Sig([i / SR for i in range(samples(dur))])


class Rng:
    """A seeded random source with the handful of draws the generators use."""

    def __init__(self, seed):
        self._r = _random.Random(seed)

    def uniform(self, a, b, n=None):
        if n is None:
            return self._r.uniform(a, b)
        return Sig([self._r.uniform(a, b) for _ in range(n)])

    def standard_normal(self, n=None):
        if n is None:
            return self._r.gauss(0.0, 1.0)
        return Sig([self._r.gauss(0.0, 1.0) for _ in range(n)])

    def random(self):
        return self._r.random()


def noise(dur, seed):
    return Rng(seed).uniform(-1, 1, samples(dur))


# --------------------------------------------------------------------------- filters

def biquad(x, coeffs, state=None):
    """Run one second-order section (b0 b1 b2 a0 a1 a2) over x."""
    b0, b1, b2, a0, a1, a2 = coeffs
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    append = out.append
    for v in x.v:
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        append(y)
    return Sig(out)


BUTTERWORTH_Q = 1 / math.sqrt(2)


def lowpass(x, fc, q=BUTTERWORTH_Q):
    return biquad(x, biquad_coefficients("lowpass", min(fc, SR * 0.45), q))


def highpass(x, fc, q=BUTTERWORTH_Q):
    return biquad(x, biquad_coefficients("highpass", fc, q))


def bandpass(x, fc, q):
    """Unity gain at fc; q as in the usual resonance of a second-order band-pass."""
    return biquad(x, biquad_coefficients("bandpass", fc, max(q, 0.1)))


def peaking(x, fc, q, gain_db):
    return biquad(x, biquad_coefficients("peak", fc, q, gain_db))


def highshelf(x, fc, q, gain_db):
    return biquad(x, biquad_coefficients("highshelf", fc, q, gain_db))


def circular(filter_fn, x):
    """Filter a loop as a periodic signal: run over two copies and keep the second, so the filter's
    state at the loop's start is the one its end leaves behind."""
    n = len(x)
    return filter_fn(concatenate([x, x]))[n:]


def one_pole_lowpass_varying(x, fc):
    """Time-varying one-pole low-pass; fc is a Sig of cut-offs (Hz), one per sample."""
    out, s = [], 0.0
    for v, f in zip(x.v, fc.v):
        a = math.exp(-2 * pi * f / SR)
        s = v + a * (s - v)
        out.append(s)
    return Sig(out)


def small_room(x, amount=0.15, length=0.5):
    """A soft room: four damped comb filters in parallel and two all-passes, added to the dry signal.
    The tail is `length` seconds long."""
    n = len(x) + samples(length)
    dry = x.v + [0.0] * (n - len(x))
    wet = [0.0] * n
    for d_ms in (29.7, 37.1, 41.1, 43.7):
        d = samples(d_ms / 1000)
        g = 10 ** (-3 * (d / SR) / (length * 0.6))    # -60 dB after 0.6 * length
        buf = [0.0] * d
        low = 0.0
        k = 0
        for i in range(n):
            out = buf[k]
            low = out * 0.65 + low * 0.35             # damping: the tail grows darker
            buf[k] = dry[i] + low * g
            wet[i] += out
            k = k + 1 if k + 1 < d else 0
    for d_ms, g in ((5.0, 0.7), (1.7, 0.7)):
        d = samples(d_ms / 1000)
        buf = [0.0] * d
        k = 0
        for i in range(n):
            b = buf[k]
            v = wet[i] + g * b
            buf[k] = v
            wet[i] = b - g * v
            k = k + 1 if k + 1 < d else 0
    e_dry = sum(a * a for a in x.v) or 1.0
    e_wet = sum(a * a for a in wet) or 1.0
    s = amount * math.sqrt(e_dry / e_wet)
    return Sig([a + s * b for a, b in zip(dry, wet)])


# --------------------------------------------------------------------------- shaping and loudness

def fade(x, fin=0.005, fout=0.02):
    """Raised-cosine fade-in and fade-out (seconds)."""
    v = list(x.v)
    n = len(v)
    a = min(samples(fin), n // 2)
    b = min(samples(fout), n - a)
    for i in range(a):
        v[i] *= 0.5 - 0.5 * math.cos(pi * i / max(a - 1, 1))
    for i in range(b):
        v[n - b + i] *= 0.5 + 0.5 * math.cos(pi * i / max(b - 1, 1))
    return Sig(v)


def place(dst, src, at):
    """Add src into dst starting at time `at` (seconds); dst grows when needed."""
    i = samples(at)
    v = list(dst.v)
    end = i + len(src)
    if end > len(v):
        v.extend([0.0] * (end - len(v)))
    for k, s in enumerate(src.v):
        v[i + k] += s
    return Sig(v)


def k_weight(x):
    """The ear's weighting of broadcast loudness meters: no deep bass, +4 dB above ~1.7 kHz."""
    return highpass(highshelf(x, 1681.97, 0.7072, 3.99984), 38.135, 0.5003)


def active_rms_db(x, floor_db=-30.0, win=0.05):
    return audio.active_rms_db([x.v], floor_db, win)


# K-weighted level of a 1 kHz tone minus its plain level, so that both read the same there.
K_OFFSET_DB = 0.44


def soft_limit(x, ceiling_db):
    """Gentle saturation that keeps peaks under the ceiling while leaving quiet parts untouched."""
    c = 10 ** (ceiling_db / 20)
    knee = 0.7 * c
    r = c - knee
    return Sig([a if abs(a) <= knee else math.copysign(knee + r * math.tanh((abs(a) - knee) / r), a) for a in x.v])


def loudness_normalise(x, target_db, peak_db_max, max_limit_db=4.0, spread_db=2.5):
    """Bring the audible part to the same heard loudness (K-weighted RMS of the audible part);
    the plain RMS of the audible part stays within spread_db of target_db, so bright clips are
    turned down a little and deep ones up. Where the peak would then exceed the limit, a soft
    limiter takes up to max_limit_db; beyond that the gain is lowered instead."""
    plain = active_rms_db(x)
    heard = active_rms_db(k_weight(x)) - K_OFFSET_DB
    gain_db = target_db - heard
    gain_db = min(max(gain_db, target_db - spread_db - plain), target_db + spread_db - plain)
    y = x * 10 ** (gain_db / 20)
    p = 20 * math.log10(max(peak(y), 1e-12))
    if p > peak_db_max:
        excess = p - peak_db_max
        if excess > max_limit_db:
            y = y * 10 ** (-(excess - max_limit_db) / 20)
        y = soft_limit(y, peak_db_max)
    return y
