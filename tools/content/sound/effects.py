"""Sound effects of the game, made by synthesis.

Writes assets/sounds/sfx/NAME.ogg (mono, 44.1 kHz Ogg Vorbis), one per name the game plays.
Every effect is soft-edged (fades at both ends), friendly and brought to the common loudness.
Clips that the game loops are built on a circular time line: whatever rings past the end
continues at the start, so the last sample leads straight back into the first.

  python3 make_sfx.py            all effects
  python3 make_sfx.py plop bell  only these
"""


from sound import audio
from sound.audio import SR, samples
from sound.dsp import (Rng, Sig, absolute, arange, bandpass, circular as circular_filtered, clip, concatenate, cos,
                 cumsum, exp, fade, floor, full, highpass, linspace, lowpass, maximum, mean, noise, one_pole_lowpass_varying,
                 loudness_normalise, pi, place, sin, small_room, sqrt, timeline, where, zeros)

OUT = f"{audio.SOUNDS}/sfx"
TOOLS = audio.TOOLS


# --------------------------------------------------------------------------- building blocks

def rng(seed):
    return Rng(seed)


def phase_of(freq):
    """Phase (radians) of a signal whose instantaneous frequency is freq (Hz, one value a sample)."""
    return cumsum(freq) * (2 * pi / SR)


def glide(f0, f1, dur, curve="exp"):
    """Per-sample frequency moving from f0 to f1 over dur."""
    t = linspace(0, 1, samples(dur), endpoint=False)
    if curve == "exp":
        return f0 * (f1 / f0) ** t
    if curve == "ease":
        s = 0.5 - 0.5 * cos(pi * t)
        return f0 + (f1 - f0) * s
    return f0 + (f1 - f0) * t


def tone(freq, partials=((1, 1.0),)):
    """Sum of harmonics k of the instantaneous frequency freq (array)."""
    ph = phase_of(freq)
    out = zeros(len(ph))
    for k, a in partials:
        out += a * sin(k * ph)
    return out


def ad(n_or_dur, attack, tau, hold=0.0):
    """Envelope: raised-sine attack, optional hold, exponential decay."""
    n = n_or_dur if isinstance(n_or_dur, int) else samples(n_or_dur)
    t = arange(n) / SR
    a = clip(t / max(attack, 1e-4), 0, 1)
    a = sin(a * pi / 2) ** 2
    d = exp(-maximum(t - attack - hold, 0) / tau)
    return a * d


def bell_partials(f, dur, partials, attack=0.002):
    """Inharmonic struck partials: (ratio, amplitude, decay seconds)."""
    t = timeline(dur)
    out = zeros(len(t))
    for r, a, tau in partials:
        out += a * sin(2 * pi * f * r * t) * exp(-t / tau)
    return out * clip(t / attack, 0, 1)


def silence(dur):
    return zeros(samples(dur))


def mix(dur, *events):
    """events: (time, signal). Returns a buffer of at least dur seconds."""
    buf = silence(dur)
    for at, sig in events:
        buf = place(buf, sig, at)
    return buf[: max(len(buf), samples(dur))]


def circular(dur, *events):
    """Like mix, but on a loop of exactly dur seconds: what runs past the end wraps to the start."""
    n = samples(dur)
    buf = [0.0] * n
    for at, sig in events:
        i = samples(at) % n
        for v in sig:
            buf[i] += v
            i = i + 1 if i + 1 < n else 0
    return Sig(buf)


def circular_filter(x, filter_fn):
    """Filter a loop as a periodic signal (no edge where the loop closes)."""
    return circular_filtered(filter_fn, x)


def wood(f, dur=0.12, tau=0.018, seed=1):
    """A small wooden knock: two damped modes and a short filtered tick."""
    t = timeline(dur)
    body = (sin(2 * pi * f * t) * exp(-t / tau)
            + 0.4 * sin(2 * pi * f * 2.71 * t) * exp(-t / (tau * 0.5)))
    tick = lowpass(noise(dur, seed), 3000) * exp(-t / 0.003) * 0.5
    return (body + tick) * clip(t / 0.0008, 0, 1)


# --------------------------------------------------------------------------- voices of animals

def peep(f_top, dur=0.1, shape=(0.82, 1.0, 0.75), seed=0, rough=0.0):
    """One chick peep: a quick rise to f_top and a fall, bright but rounded."""
    n = samples(dur)
    t = linspace(0, 1, n, endpoint=False)
    a, b, c = shape
    # piecewise glide a -> b (first 35 %) -> c
    k = where(t < 0.35, a + (b - a) * sin(t / 0.35 * pi / 2),
                 b + (c - b) * clip((t - 0.35) / 0.65, 0, 1) ** 1.5)
    freq = f_top * k
    if rough:
        freq = freq * (1 + rough * sin(2 * pi * 55 * arange(n) / SR))
    s = tone(freq, ((1, 1.0), (2, 0.08), (3, 0.02)))
    env = sin(pi * clip(t * 1.1, 0, 1)) ** 0.8
    return lowpass(s * env, 5000)


def hen(f0, dur, vowel=(750, 1300), drop=0.25, seed=0, breath=0.05):
    """One hen cluck: a buzzy voice whose pitch falls, shaped by two vowel formants."""
    n = samples(dur)
    t = linspace(0, 1, n, endpoint=False)
    r = rng(seed)
    freq = f0 * (1 + drop * (1 - t) ** 2) * (1 + 0.01 * cumsum(r.standard_normal(n)) / (n ** 0.5))
    ph = phase_of(freq)
    out = zeros(n)
    f1, f2 = vowel
    for k in range(1, 30):
        fk = k * freq
        g = (exp(-0.5 * ((fk - f1) / 260) ** 2) + 0.6 * exp(-0.5 * ((fk - f2) / 380) ** 2)
             + 0.25 * exp(-fk / 400))
        out += g * sin(k * ph) / k ** 0.3
    out += breath * bandpass(r.uniform(-1, 1, n), 1800, 1.0)
    env = clip(t / 0.12, 0, 1) ** 0.7 * exp(-3.0 * t) * clip((1 - t) / 0.15, 0, 1)
    return out * env


# --------------------------------------------------------------------------- the effects

def sfx_click():
    # A soft wooden "tock" for buttons.
    x = wood(1250, 0.09, tau=0.012, seed=3) * 0.8 + wood(620, 0.09, tau=0.01, seed=4) * 0.4
    return lowpass(x, 4500)


def sfx_plop():
    # A round bubble "plop": a sine that springs upwards and dies away.
    d = 0.2
    f = glide(260, 900, 0.07)
    f = concatenate([f, full(samples(d) - len(f), 900.0)])
    s = tone(f, ((1, 1.0), (2, 0.08)))
    return s * ad(samples(d), 0.003, 0.04)


def sfx_balloon():
    # A friendly pop: a short filtered burst with a small round thump underneath.
    d = 0.28
    t = timeline(d)
    n = noise(d, 11)
    burst = bandpass(n, 1300, 0.8) * exp(-t / 0.02) * clip(t / 0.0015, 0, 1)
    thump = sin(2 * pi * cumsum(glide(320, 140, d)) / SR) * exp(-t / 0.05)
    return lowpass(burst * 1.2 + thump * 0.5, 4500)


def sfx_springy():
    # "Boing": a tone with a fast, decaying warble.
    d = 0.7
    t = timeline(d)
    base = 200 + 120 * (1 - exp(-t / 0.15))
    f = base * (1 + 0.28 * exp(-t / 0.22) * sin(2 * pi * 13 * t))
    s = tone(f, ((1, 1.0), (2, 0.25), (3, 0.08)))
    return lowpass(s * ad(samples(d), 0.004, 0.22), 3000)


def boing(f, d=0.45, warble=12.0, seed=0):
    t = timeline(d)
    base = f * (0.8 + 0.2 * (1 - exp(-t / 0.08)))
    fr = base * (1 + 0.22 * exp(-t / 0.16) * sin(2 * pi * warble * t))
    s = tone(fr, ((1, 1.0), (2, 0.2), (3, 0.06)))
    return lowpass(s * ad(samples(d), 0.004, 0.13), 2800)


def sfx_springy_loop():
    # Bouncy footsteps: two boings per second, circular.
    return circular(1.0, (0.0, boing(300, 0.6)), (0.5, boing(255, 0.6, warble=11)))


def sfx_jump():
    # "Whoop": a quick, soft upward slide.
    d = 0.26
    f = glide(280, 760, d, "ease")
    s = tone(f, ((1, 1.0), (2, 0.15)))
    return s * ad(samples(d), 0.02, 0.1)


def sfx_bell():
    # A small, warm hand bell.
    return bell_partials(880, 1.4, [(1, 1.0, 0.9), (2.0, 0.35, 0.5), (2.76, 0.3, 0.35),
                                    (4.07, 0.12, 0.2), (5.4, 0.06, 0.12), (0.5, 0.15, 1.1)], attack=0.003)


def sfx_burst():
    # A soft "poof" as a puff of feathers bursts.
    d = 0.6
    t = timeline(d)
    n = noise(d, 21)
    fc = 2800 * exp(-t / 0.12) + 350
    puff = one_pole_lowpass_varying(n, fc)
    puff = one_pole_lowpass_varying(puff, fc)
    puff *= ad(samples(d), 0.008, 0.13)
    thump = sin(2 * pi * cumsum(glide(240, 130, d)) / SR) * exp(-t / 0.07)
    return lowpass(puff * 3.0, 2500) + thump * 0.35


def sfx_grow():
    # A flower grows: a rising, wavering whistle with a few twinkles.
    d = 0.95
    t = timeline(d)
    f = glide(380, 1500, d) * (1 + 0.012 * sin(2 * pi * 7 * t))
    s = tone(f, ((1, 1.0), (2, 0.1)))
    env = clip(t / 0.12, 0, 1) * clip((d - t) / 0.3, 0, 1)
    x = s * env * 0.7
    for at, fr in ((0.35, 2093), (0.55, 2637), (0.72, 3136)):
        x = place(x, bell_partials(fr, 0.25, [(1, 1, 0.08), (2.76, 0.2, 0.03)]) * 0.35, at)
    return x


def sfx_drop():
    # A chick drops into place: a short falling whistle.
    d = 0.42
    f = glide(1150, 480, d, "ease")
    s = tone(f, ((1, 1.0), (2, 0.06)))
    t = timeline(d)
    return s * clip(t / 0.03, 0, 1) * clip((d - t) / 0.12, 0, 1)


def sfx_shake():
    # An egg wobbles: small alternating knocks with a faint rattle.
    x = silence(0.55)
    for i in range(5):
        x = place(x, wood(720 if i % 2 == 0 else 900, 0.1, tau=0.014, seed=30 + i) * (0.9 - 0.1 * i),
                         0.02 + i * 0.095)
    t = timeline(len(x) / SR)
    rattle = highpass(noise(len(x) / SR, 38), 2500) * 0.08 * sin(pi * t / t[-1]) ** 2
    return lowpass(x + rattle, 5000)


def sfx_chick():
    # One chick says hello: "peep-peep".
    return mix(0.45, (0.01, peep(2900, 0.11)), (0.17, peep(3100, 0.13, (0.8, 1.0, 0.7))))


def chick_loop(dur, pattern, seed):
    r = rng(seed)
    events = []
    for at, f, d in pattern:
        events.append((at, peep(f * (1 + 0.02 * r.standard_normal()), d,
                                (0.8 + 0.04 * r.standard_normal(), 1.0, 0.7 + 0.05 * r.standard_normal())) * 0.9))
    return circular(dur, *events)


def sfx_chick1():
    # Chick voice 1: a middle voice, "peep ... peep-peep".
    return chick_loop(2.0, [(0.05, 2800, 0.12), (0.62, 2950, 0.1), (0.80, 3000, 0.11), (1.40, 2700, 0.14)], 41)


def sfx_chick2():
    # Chick voice 2: a high, quick little voice.
    return chick_loop(1.6, [(0.1, 3150, 0.08), (0.22, 3250, 0.08), (0.34, 3100, 0.09),
                            (0.95, 3200, 0.09), (1.08, 3300, 0.1)], 42)


def sfx_chick3():
    # Chick voice 3: a lower, slower voice with longer peeps.
    return chick_loop(2.4, [(0.1, 2350, 0.18), (0.75, 2500, 0.16), (1.55, 2300, 0.2), (1.82, 2450, 0.13)], 43)


def squeak(f, d, seed):
    """A squeaky-toy chick sound: a rising-falling tone with a little flutter."""
    n = samples(d)
    t = linspace(0, 1, n, endpoint=False)
    fr = f * (0.85 + 0.3 * sin(pi * t) ** 1.5) * (1 + 0.025 * sin(2 * pi * 28 * t * d))
    s = tone(fr, ((1, 1.0), (2, 0.3), (3, 0.1)))
    env = sin(pi * t) ** 0.9
    return lowpass(s * env, 5000)


def sfx_squeek1():
    return circular(1.0, (0.02, squeak(1700, 0.16, 1)), (0.3, squeak(1850, 0.12, 2)))


def sfx_squeek2():
    return circular(1.2, (0.12, squeak(2100, 0.14, 3)), (0.62, squeak(2000, 0.18, 4)))


def sfx_squeek3():
    return circular(1.4, (0.22, squeak(1500, 0.2, 5)), (0.5, squeak(1600, 0.1, 6)), (0.95, squeak(1550, 0.14, 7)))


def sfx_chicken_clucking():
    # A content hen walking: a loop of soft "bok"s of varying pitch and spacing.
    r = rng(51)
    events = []
    times = [0.0, 0.32, 0.52, 0.95, 1.38, 1.56, 1.74, 2.2]
    for i, at in enumerate(times):
        f0 = 330 * (1 + 0.08 * r.standard_normal())
        d = 0.09 + 0.03 * r.random()
        events.append((at, hen(f0, d, seed=60 + i) * (0.8 + 0.2 * r.random())))
    return lowpass(circular(2.6, *events), 4500)


def bagawk(f0=380, seed=0):
    """The long, rising cluck of a hen that has laid."""
    d = 0.34
    n = samples(d)
    t = linspace(0, 1, n, endpoint=False)
    r = rng(seed)
    freq = f0 * (1 + 0.35 * sin(pi * clip(t * 1.2, 0, 1)))
    ph = phase_of(freq)
    out = zeros(n)
    for k in range(1, 25):
        fk = k * freq
        g = exp(-0.5 * ((fk - 900) / 300) ** 2) + 0.5 * exp(-0.5 * ((fk - 1500) / 400) ** 2) \
            + 0.3 * exp(-fk / 500)
        out += g * sin(k * ph) / k ** 0.3
    out += 0.04 * bandpass(r.uniform(-1, 1, n), 1800, 1.0)
    env = clip(t / 0.08, 0, 1) * clip((1 - t) / 0.35, 0, 1) ** 1.2
    return out * env


def sfx_chicken_laying():
    # "Bok bok bok ... ba-gawk!", kindly.
    ev = [(0.0, hen(340, 0.1, seed=1)), (0.2, hen(360, 0.1, seed=2)), (0.38, hen(350, 0.1, seed=3)),
          (0.7, hen(420, 0.08, seed=4)), (0.8, bagawk(390, seed=5))]
    return lowpass(mix(1.3, *ev), 4500)


def sfx_chicken_egg():
    # A hen lays an egg: two clucks, a happy cluck and the soft plop of the egg.
    ev = [(0.0, hen(350, 0.1, seed=11)), (0.18, hen(370, 0.1, seed=12)),
          (0.42, bagawk(400, seed=13) * 0.9), (0.95, sfx_plop() * 0.7)]
    return lowpass(mix(1.3, *ev), 4500)


def sfx_glass_impact():
    # A thing lands: a soft knock with a small glassy ring.
    d = 0.4
    ring = bell_partials(1900, d, [(1, 1.0, 0.11), (2.48, 0.35, 0.05), (4.1, 0.12, 0.025)], attack=0.0015)
    knock = wood(300, d, tau=0.02, seed=71)
    return lowpass(ring * 0.6 + knock * 0.8, 6000)


def sfx_glass1():
    # Clink: two small glasses touch.
    a = bell_partials(2100, 0.7, [(1, 1.0, 0.25), (2.53, 0.3, 0.09), (4.6, 0.1, 0.04)], attack=0.001)
    b = bell_partials(2360, 0.65, [(1, 0.8, 0.2), (2.53, 0.25, 0.08)], attack=0.001)
    return lowpass(mix(0.75, (0.0, a), (0.045, b * 0.8)), 7000)


def sfx_glass2():
    # Ting: one glass rings, with a slow shimmer.
    d = 0.8
    t = timeline(d)
    x = bell_partials(1760, d, [(1, 1.0, 0.3), (1.0035, 0.7, 0.3), (2.71, 0.25, 0.1), (5.1, 0.08, 0.04)],
                      attack=0.001)
    return lowpass(x, 7000) * (1 - 0.1 * exp(-t / 0.05))


def sfx_bombwhistle():
    # A cartoon falling whistle, soft and round.
    d = 1.2
    t = timeline(d)
    f = glide(1400, 420, d, "lin") * (1 + 0.006 * sin(2 * pi * 6 * t))
    s = tone(f, ((1, 1.0), (2, 0.05)))
    env = clip(t / 0.15, 0, 1) * (0.6 + 0.4 * t / d) * clip((d - t) / 0.1, 0, 1)
    return s * env


def sfx_thud():
    # Something heavy but padded sets down.
    d = 0.4
    t = timeline(d)
    body = tone(glide(190, 120, d), ((1, 0.7), (2, 1.0), (3, 0.6), (4, 0.25))) * exp(-t / 0.08)
    knock = bandpass(noise(d, 81), 450, 1.0) * exp(-t / 0.02)
    return lowpass(body * clip(t / 0.002, 0, 1) + knock * 2.0, 2500)


def sfx_impact():
    # A soft landing: a round whump and a little dust.
    d = 0.45
    t = timeline(d)
    body = tone(glide(240, 140, d), ((1, 0.8), (2, 0.8), (3, 0.3))) * exp(-t / 0.07)
    dust = bandpass(noise(d, 91), 1200, 0.7) * exp(-t / 0.09) * clip(t / 0.01, 0, 1)
    return body * clip(t / 0.002, 0, 1) + dust * 0.6


def sfx_air():
    # "Pffff": a puff of air.
    d = 0.5
    t = timeline(d)
    n = bandpass(noise(d, 101), 1500, 0.8)
    return lowpass(n, 4000) * ad(samples(d), 0.03, 0.12)


def sfx_machine():
    # The hoist: a soft, steady chug-chug with gear ticks; a 2 s loop made of whole periods.
    d = 2.0
    t = timeline(d)
    hum = tone(full(len(t), 110.0), ((1, 0.25), (2, 0.5), (3, 0.5), (4, 0.35), (5, 0.2), (6, 0.1)))
    chug = 0.55 + 0.45 * cos(2 * pi * 4 * t) ** 2     # 4 Hz: 8 whole periods
    hiss = circular_filter(noise(d, 111), lambda x: bandpass(x, 900, 0.9)) * 0.25
    x = (hum * 0.5 + hiss) * chug
    ticks = [(i * 0.25, wood(1500 if i % 2 else 1100, 0.06, tau=0.006, seed=120 + i) * 0.3) for i in range(8)]
    x = x + circular(d, *ticks)
    return circular_filter(x, lambda y: lowpass(y, 3000))


def sfx_rumble():
    # The juicer presses: a low, wobbling rumble.
    d = 1.1
    t = timeline(d)
    n = noise(d, 131)
    band = bandpass(lowpass(n, 900), 320, 1.0)
    wobble = 0.6 + 0.4 * sin(2 * pi * 11 * t + 2 * sin(2 * pi * 1.3 * t))
    low = tone(full(len(t), 110.0) * (1 + 0.03 * sin(2 * pi * 5 * t)), ((1, 0.3), (2, 0.5), (3, 0.4), (4, 0.2)))
    env = clip(t / 0.12, 0, 1) * clip((d - t) / 0.35, 0, 1)
    return (band * 6 + low * 0.4) * wobble * env


def bubble(f, d=0.05, rise=1.6):
    s = tone(glide(f, f * rise, d), ((1, 1.0),))
    return s * ad(samples(d), 0.002, d / 3)


def sfx_waterpour():
    # Juice pours: a soft stream with bubbles.
    d = 1.6
    t = timeline(d)
    r = rng(141)
    stream = bandpass(noise(d, 142), 1400, 0.9) * (0.8 + 0.2 * sin(2 * pi * 3.1 * t))
    x = lowpass(stream, 3500) * 0.5
    for _ in range(38):
        at = r.uniform(0.05, d - 0.15)
        x = place(x, bubble(r.uniform(450, 1200), r.uniform(0.03, 0.07)) * r.uniform(0.2, 0.5), at)
    env = clip(t / 0.12, 0, 1) * clip((d - t) / 0.3, 0, 1)
    return x[: len(t)] * env


def glug(f, seed):
    d = 0.16
    t = timeline(d)
    s = tone(glide(f, f * 0.45, d, "ease"), ((1, 1.0), (2, 0.3)))
    thump = lowpass(noise(d, seed), 400) * exp(-t / 0.02)
    return (s + thump * 0.8) * ad(samples(d), 0.006, 0.05)


def sfx_gulp():
    # The hen drinks: glug, glug, glug, glug.
    ev = [(0.05 + i * 0.62, glug(520 - 25 * i, 150 + i)) for i in range(5)]
    return lowpass(mix(3.0, *ev), 3500)


def sfx_falling():
    # A gentle slide-whistle fall.
    d = 1.0
    t = timeline(d)
    f = glide(1050, 360, d, "ease") * (1 + 0.02 * sin(2 * pi * 5.5 * t))
    s = tone(f, ((1, 1.0), (2, 0.08)))
    breath = bandpass(noise(d, 161), 1200, 1.0) * 0.05
    env = clip(t / 0.08, 0, 1) * clip((d - t) / 0.2, 0, 1)
    return (s + breath) * env


def sfx_splash():
    # A fish splashes: a wet burst and a few droplets.
    d = 0.8
    t = timeline(d)
    r = rng(171)
    wash = bandpass(noise(d, 172), 1500, 0.6) * exp(-t / 0.12) * clip(t / 0.008, 0, 1)
    x = lowpass(wash, 5000)
    for _ in range(12):
        x = place(x, bubble(r.uniform(900, 2400), r.uniform(0.025, 0.05), rise=1.8) * r.uniform(0.15, 0.4),
                         r.uniform(0.05, 0.55))
    return x[: len(t)]


def croak(f, d, seed):
    n = samples(d)
    t = linspace(0, 1, n, endpoint=False)
    freq = f * (1 + 0.1 * t)
    ph = phase_of(freq)
    out = zeros(n)
    for k in range(1, 20):
        fk = k * freq
        out += (exp(-0.5 * ((fk - 600) / 250) ** 2) + 0.3 * exp(-fk / 300)) * sin(k * ph)
    pulses = 0.5 + 0.5 * sin(2 * pi * 32 * arange(n) / SR)
    env = sin(pi * t) ** 0.7
    return out * pulses * env


def sfx_frog():
    # "Rib-bit", a friendly frog.
    return lowpass(mix(0.55, (0.0, croak(140, 0.16, 1)), (0.22, croak(175, 0.2, 2))), 3000)


def crunch(d, seed, fc=2600):
    t = timeline(d)
    r = rng(seed)
    grains = zeros(len(t))
    for _ in range(5):
        at = r.uniform(0, d * 0.5)
        g = bandpass(noise(0.03, seed + 7 + _), fc * r.uniform(0.7, 1.3), 1.5)
        g *= exp(-timeline(0.03) / 0.006)
        grains = place(grains, g * r.uniform(0.5, 1.0), at)[: len(t)]
    return lowpass(grains, 5000)


def sfx_apple():
    # A crisp bite of an apple.
    d = 0.35
    t = timeline(d)
    chomp = tone(glide(300, 180, d), ((1, 1.0), (2, 0.3))) * ad(samples(d), 0.004, 0.035)
    return lowpass(crunch(d, 181) * 2.5, 4000) + chomp * 0.35


def munch(seed):
    d = 0.28
    t = timeline(d)
    hum = tone(full(len(t), 210.0) * (1 - 0.1 * t / d), ((1, 1.0), (2, 0.4), (3, 0.15)))
    hum = lowpass(hum, 900) * sin(pi * clip(t / 0.2, 0, 1)) ** 2
    return crunch(d, seed, 2200) * 1.8 + hum * 0.35


def sfx_bite():
    # Nom, nom, nom: a loop of contented munching.
    return circular(1.2, (0.02, munch(191)), (0.42, munch(192)), (0.82, munch(193)))


def creak(d, seed):
    """A wooden creak: stick-slip pulses whose rate rises, ringing two wood modes."""
    n = samples(d)
    t = arange(n) / SR
    rate = 45 + 60 * t / d
    ph = (cumsum(rate) / SR).tolist()
    imp = zeros(n)
    r = rng(seed)
    for i in range(n - 1):
        if int(ph[i + 1]) > int(ph[i]):      # one slip per whole period of the rate
            imp[i] = r.uniform(0.6, 1.0)
    out = bandpass(imp, 750, 6) + 0.6 * bandpass(imp, 1450, 7) + 0.3 * bandpass(imp, 320, 4)
    return out * sin(pi * t / d) ** 0.8


def sfx_door_open():
    # A small wooden door swings open: a latch click, then a short, soft creak.
    x = mix(0.75, (0.0, wood(1400, 0.06, tau=0.006, seed=201) * 0.5), (0.08, creak(0.55, 202) * 6))
    return lowpass(x, 4000)


def sfx_door_closed():
    # The door shuts: a padded wooden thunk and the latch.
    d = 0.45
    t = timeline(d)
    body = (0.5 * sin(2 * pi * 160 * t) * exp(-t / 0.06) + sin(2 * pi * 330 * t) * exp(-t / 0.045)
            + 0.5 * sin(2 * pi * 560 * t) * exp(-t / 0.03) + 0.2 * sin(2 * pi * 910 * t) * exp(-t / 0.015))
    hit = bandpass(noise(d, 211), 700, 0.8) * exp(-t / 0.01)
    x = body * clip(t / 0.002, 0, 1) + hit
    return lowpass(place(x, wood(1600, 0.05, tau=0.005, seed=212) * 0.35, 0.07), 5000)


def sfx_chest():
    # The toy chest's lid closes: a wooden clunk and a tiny metal latch.
    d = 0.5
    t = timeline(d)
    body = (0.5 * sin(2 * pi * 190 * t) * exp(-t / 0.05) + sin(2 * pi * 420 * t) * exp(-t / 0.035)
            + 0.4 * sin(2 * pi * 700 * t) * exp(-t / 0.02))
    hit = lowpass(noise(d, 221), 1200) * exp(-t / 0.008)
    latch = bell_partials(2200, 0.2, [(1, 1.0, 0.04), (2.7, 0.3, 0.015)], attack=0.0008) * 0.25
    x = body * clip(t / 0.002, 0, 1) + hit
    return lowpass(place(x, latch, 0.085), 6000)


def sfx_chest_open():
    # The toy chest's lid lifts: the latch springs with a small metal tick, then a heavier, lower creak
    # than a door's as the lid swings up.
    latch = bell_partials(2400, 0.18, [(1, 1.0, 0.03), (2.6, 0.3, 0.012)], attack=0.0008) * 0.3
    x = mix(0.8, (0.0, latch), (0.06, wood(900, 0.05, tau=0.006, seed=231) * 0.4),
            (0.12, lowpass(creak(0.6, 232), 2200) * 7))
    return lowpass(x, 4500)


def clap(seed, fc):
    d = 0.05
    t = timeline(d)
    n = noise(d, seed)
    s = bandpass(n, fc, 1.1) * exp(-t / 0.009) * clip(t / 0.0007, 0, 1)
    return s


def sfx_applause():
    # A small crowd claps happily for about two and a half seconds.
    d = 2.6
    r = rng(231)
    x = silence(d + 0.2)
    for person in range(9):
        rate = r.uniform(4.0, 5.5)
        fc = r.uniform(900, 2300)
        at = r.uniform(0.0, 0.12)
        loud = r.uniform(0.5, 1.0)
        k = 0
        while at < d - 0.05:
            x = place(x, clap(1000 + person * 100 + k, fc * r.uniform(0.92, 1.08)) * loud * r.uniform(0.7, 1.0),
                             at)
            at += 1.0 / rate * r.uniform(0.85, 1.15)
            k += 1
    t = timeline(len(x) / SR)
    env = clip(t / 0.1, 0, 1) * clip((d - t) / 1.1, 0, 1) ** 1.3 * 0.75 + 0.25 * clip((d - t) / d, 0, 1)
    x = lowpass(x * env, 5500)
    return small_room(x, amount=0.25, length=0.5)[: samples(d + 0.15)]


def uh_note(f, d, bend):
    n = samples(d)
    t = linspace(0, 1, n, endpoint=False)
    freq = f * (1 - bend * clip((t - 0.6) / 0.4, 0, 1) ** 2) * (1 + 0.006 * sin(2 * pi * 5.0 * t * d))
    s = tone(freq, ((1, 1.0), (2, 0.18), (3, 0.05)))
    env = clip(t * d / 0.035, 0, 1) ** 1.5 * clip((1 - t) / 0.35, 0, 1) ** 1.3
    return lowpass(s * env, 1400)


def sfx_uhah():
    # "Oh-oh", kindly: two soft, round, falling notes.
    return mix(0.72, (0.0, uh_note(392, 0.22, 0.01)), (0.27, uh_note(330, 0.42, 0.04)))


def hum(f0, f1, d):
    """A closed-mouth "mm" gliding from f0 to f1: round, slow to start and slower to fade."""
    n = samples(d)
    t = linspace(0, 1, n, endpoint=False)
    freq = glide(f0, f1, d, "ease") * (1 + 0.004 * sin(2 * pi * 4.5 * t * d))
    s = tone(freq, ((1, 1.0), (2, 0.12), (3, 0.03)))
    env = clip(t * d / 0.09, 0, 1) ** 2 * clip((1 - t) / 0.5, 0, 1) ** 1.6
    return lowpass(s * env, 1100)


def sfx_sleepy():
    # A sleepy "mm-mmm" for an entry of the farm asleep: two soft hums sinking, and a hushed breath
    # under the second. Nothing bright, nothing sudden.
    breath = lowpass(bandpass(noise(0.7, 77), 700, 0.7), 1400) * ad(samples(0.7), 0.25, 0.2)
    return mix(1.3, (0.0, hum(440, 415, 0.36)), (0.4, hum(392, 262, 0.8)), (0.45, breath * 0.25))


EFFECTS = {
    "applause": sfx_applause, "plop": sfx_plop, "uhah": sfx_uhah, "springy": sfx_springy, "jump": sfx_jump,
    "balloon": sfx_balloon, "bell": sfx_bell, "burst": sfx_burst, "grow": sfx_grow, "drop": sfx_drop,
    "shake": sfx_shake, "chick": sfx_chick, "chick1": sfx_chick1, "chick2": sfx_chick2, "chick3": sfx_chick3,
    "squeek1": sfx_squeek1, "squeek2": sfx_squeek2, "squeek3": sfx_squeek3,
    "chicken-clucking": sfx_chicken_clucking, "chicken-laying": sfx_chicken_laying,
    "chicken-egg": sfx_chicken_egg, "glass-impact": sfx_glass_impact, "glass1": sfx_glass1,
    "glass2": sfx_glass2, "bombwhistle": sfx_bombwhistle, "thud": sfx_thud, "air": sfx_air,
    "machine": sfx_machine, "rumble": sfx_rumble, "waterpour": sfx_waterpour, "gulp": sfx_gulp,
    "falling": sfx_falling, "splash": sfx_splash, "frog": sfx_frog, "apple": sfx_apple,
    "door-open": sfx_door_open, "door-closed": sfx_door_closed, "chest": sfx_chest, "bite": sfx_bite,
    "chest-open": sfx_chest_open,
    "springy-loop": sfx_springy_loop, "impact": sfx_impact, "click": sfx_click, "sleepy": sfx_sleepy,
}

# Built on a circular time line (see circular()); these get no fades, since they have no ends.
CIRCULAR = {"springy-loop", "chicken-clucking", "machine", "chick1", "chick2", "chick3",
            "squeek1", "squeek2", "squeek3", "bite"}


def finish(name, x):
    x = x - mean(x) if name in CIRCULAR else highpass(x, 40)
    if name not in CIRCULAR:
        x = fade(x, fin=0.003, fout=0.03)
        x = concatenate([x, zeros(audio.samples(0.01))])
    return loudness_normalise(x, audio.TARGET_RMS_DB, audio.PEAK_LIMIT_DB)


def make(name):
    x = finish(name, EFFECTS[name]())
    audio.encode_ogg([x.tolist()], f"{OUT}/{name}.ogg")


def jobs():
    return [(make, (name,)) for name in EFFECTS]
