"""The game's music: one short, cheerful loop for the farm and one for each game.

Each tune is composed here as notes (a small rule-based writer: chord progressions, phrases built
from a motif, an accompaniment pattern, a bass and soft percussion), written as a MIDI file
(midi.py) and rendered with fluidsynth and the General MIDI soundfont. The tune is rendered three
times in a row and the middle pass is kept, so the notes and the room that ring over the end of
one pass are already sounding at its start; the first few milliseconds are blended with what
really follows the middle pass, so the last sample leads straight into the first one.

Writes assets/sounds/music/NAME.ogg (stereo, 44.1 kHz Ogg Vorbis, quality 3); the loudness report
(sound/report.py) measures them. render(tune, tmp, keep_midi=DIR) also keeps the MIDI file.
"""

import math
import os
import random
import subprocess
import tempfile

from sound import audio
from sound import midi
from sound.midi import DRUM, DRUM_CHANNEL, TICKS

OUT = f"{audio.SOUNDS}/music"
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TOOLS = audio.TOOLS + [("fluidsynth", "fluidsynth")]
FILES = [(SOUNDFONT, "fluid-soundfont-gm")]

# Loudness of the music files (integrated, LUFS-like). The game plays music at half volume by
# default, under effects and voices that sit near -19 dB RMS.
TARGET_LUFS = -20.0
PEAK_CEILING_DB = -1.8
CROSSFADE = 2048          # samples blended at the loop's start
QUALITY = 3
# The room: sox's reverb, which (unlike a modulated one) treats every pass the same.
ROOM = ["reverb", "40", "55", "70", "80", "12", "-3"]

MAJOR = [0, 2, 4, 5, 7, 9, 11]
ROMAN = {"I": 0, "ii": 1, "iii": 2, "IV": 3, "V": 4, "vi": 5, "V7": 4}
KEYS = {"C": 60, "D": 62, "Eb": 63, "E": 64, "F": 65, "G": 67, "A": 69, "Bb": 70}

# Channels of every tune.
MEL, MEL2, ACC, BASS, PAD = 0, 1, 2, 3, 4


# --------------------------------------------------------------------------- harmony

class Key:
    def __init__(self, name):
        self.tonic = KEYS[name]

    def degree_pitch(self, d, base):
        """Scale degree d (0 = tonic, 7 = the tonic an octave up) -> MIDI pitch, from base's octave."""
        return base + MAJOR[d % 7] + 12 * (d // 7)

    def chord_pcs(self, roman):
        r = ROMAN[roman]
        degs = [r, r + 2, r + 4] + ([r + 6] if roman == "V7" else [])
        return [(self.tonic + MAJOR[d % 7]) % 12 for d in degs], [d % 7 for d in degs]


def voicing(pcs, prev, lo):
    """Close-position chord from pitch classes, the inversion nearest to the previous voicing."""
    best, best_cost = None, None
    n = len(pcs)
    for inv in range(n):
        order = pcs[inv:] + pcs[:inv]
        notes = []
        p = lo + ((order[0] - lo) % 12)
        notes.append(p)
        for pc in order[1:]:
            p = p + ((pc - p) % 12 or 12)
            notes.append(p)
        cost = sum(abs(a - b) for a, b in zip(sorted(notes), sorted(prev))) if prev else abs(notes[0] - lo - 4)
        if best_cost is None or cost < best_cost:
            best, best_cost = notes, cost
    return best


# --------------------------------------------------------------------------- melody

# Rhythms of one bar in eighths.
RHYTHMS = {
    4: [[2, 2, 2, 2], [2, 1, 1, 2, 2], [3, 1, 2, 2], [1, 1, 2, 2, 2], [2, 2, 1, 1, 2], [2, 2, 4],
        [3, 1, 3, 1], [1, 1, 1, 1, 2, 2]],
    3: [[2, 2, 2], [3, 1, 2], [2, 1, 1, 2], [4, 2], [1, 1, 2, 2]],
}
CADENCES = {4: [[4, 4], [2, 2, 4], [6, 2], [8]], 3: [[6], [4, 2], [2, 4]]}


class Melody:
    """Notes as (start in eighths from the phrase start, length in eighths, scale degree)."""

    def __init__(self, rng, meter, lo, hi):
        self.rng, self.meter, self.lo, self.hi = rng, meter, lo, hi

    def phrase(self, chords, bar_rhythms, end_degrees, start=None):
        rng = self.rng
        bar = self.meter * 2
        notes = []
        prev = start if start is not None else (self.lo + self.hi) // 2
        direction = 1
        for b, (rhythm, chord) in enumerate(zip(bar_rhythms, chords)):
            pos = 0
            if b == len(chords) // 2:
                direction = -1
            for k, dur in enumerate(rhythm):
                _, tones = chord(pos)
                last = b == len(chords) - 1 and k == len(rhythm) - 1
                strong = pos == 0 or (self.meter == 4 and pos == 4) or dur >= 4
                if last:
                    cands = [d for d in range(self.lo, self.hi + 1) if d % 7 in end_degrees]
                    d = min(cands, key=lambda c: (abs(c - prev), c))
                elif strong:
                    cands = [d for d in range(self.lo, self.hi + 1) if d % 7 in tones]
                    target = prev + direction * 1.5
                    d = min(cands, key=lambda c: abs(c - target) + rng.random() * 0.9)
                    if abs(d - prev) > 2:
                        direction = -1 if d > prev else 1
                else:
                    step = direction * (1 if rng.random() < 0.8 else 2)
                    d = prev + step
                    if not self.lo <= d <= self.hi:
                        direction = -direction
                        d = prev - step
                    if rng.random() < 0.18:
                        direction = -direction
                notes.append((b * bar + pos, dur, d))
                prev = d
                pos += dur
        return notes


# --------------------------------------------------------------------------- tunes

class Tune:
    def __init__(self, name, key, meter, beat_ms, seed, melody, melody2, acc, bass, style, drums,
                 form, pad=None, mel_range=(7, 16), mel_base=0, bass_oct=-2, acc_lo=55, swing=False,
                 mel_vol=100, mel2_vol=100, acc_vol=72, bass_vol=92, pad_vol=45, drum_vol=80):
        self.__dict__.update(locals())
        del self.__dict__["self"]


# Progressions: A (4 bars), the answer's last bar, B (4 bars). One chord a bar, or two (a list).
TUNES = [
    # The farm: a flute over a picked guitar, strings underneath; unhurried.
    Tune("world", "F", 4, 590, 11, melody=73, melody2=71, acc=24, bass=32, style="arp", pad=49,
         drums=["shaker", "triangle"], mel_range=(5, 14),
         form=(["I", "IV", ["ii", "V"], "I"], ["vi", "IV", "V", "I"], ["IV", "I", "ii", "V"])),
    # Eggs and hens: a bouncy xylophone with a bassoon oom-pah.
    Tune("eggs", "C", 4, 540, 21, melody=13, melody2=71, acc=45, bass=70, style="oompah",
         drums=["block", "kick"], mel_range=(7, 16), mel_vol=95, bass_oct=-2,
         form=(["I", "V", "V", "I"], ["I", "IV", "V", "I"], ["IV", "IV", "I", "V"])),
    # Balloons over the garden: a music-box waltz with a harp.
    Tune("garden", "G", 3, 520, 31, melody=10, melody2=73, acc=46, bass=32, style="waltz", pad=48,
         drums=["triangle"], mel_range=(7, 16), mel_vol=110,
         form=(["I", "V", "V", "I"], ["I", "IV", "V", "I"], ["IV", "I", "V", "I"])),
    # The memory game: marimba and vibraphone over plucked strings.
    Tune("memory", "D", 4, 570, 41, melody=12, melody2=11, acc=45, bass=32, style="pluck",
         drums=["claves", "shaker"], mel_range=(7, 15), mel_vol=110,
         form=(["I", "vi", "IV", "V"], ["I", "vi", ["IV", "V"], "I"], ["ii", "V", "I", "vi"])),
    # Sorting: a clarinet and a tuba, a little march.
    Tune("sorting", "Bb", 4, 520, 51, melody=71, melody2=56, acc=0, bass=58, style="oompah",
         drums=["block", "tambourine"], mel_range=(3, 12), mel2_vol=70, acc_vol=60,
         form=(["I", "IV", "V", "I"], ["I", "IV", "V", "I"], ["vi", "ii", "V", "V"])),
    # The juice game: steel drums and a calypso bass.
    Tune("juice", "F", 4, 540, 61, melody=114, melody2=12, acc=24, bass=32, style="calypso",
         drums=["conga", "shaker"], mel_range=(5, 13), mel_vol=92,
         form=(["I", "IV", "V", "I"], ["I", "IV", ["V", "IV"], "I"], ["IV", "V", "I", "vi"])),
    # Completing the picture: a celesta waltz with harp and soft strings.
    Tune("picture", "Eb", 3, 560, 71, melody=8, melody2=68, acc=46, bass=32, style="waltz", pad=49,
         drums=["triangle"], mel_range=(3, 12), mel_vol=115, mel2_vol=80,
         form=(["I", "IV", "V", "I"], ["vi", "ii", "V", "I"], ["IV", "I", "ii", "V"])),
    # The walking chicken: an ocarina, a banjo on the off-beats and a walking bass.
    Tune("orchard", "G", 4, 520, 81, melody=79, melody2=22, acc=105, bass=32, style="walk",
         drums=["stick", "shaker"], mel_range=(5, 14), acc_vol=55, mel2_vol=70,
         form=(["I", "I", "IV", "V"], ["I", "IV", "V", "I"], ["IV", "I", "V", "I"])),
    # Counting toys: a glockenspiel over a piano, tick-tock wood blocks.
    Tune("counting", "C", 4, 580, 91, melody=9, melody2=73, acc=0, bass=32, style="pluck",
         drums=["ticktock"], mel_range=(0, 8), mel_vol=90, acc_vol=62,
         form=(["I", "IV", "I", "V"], ["I", "IV", "V", "I"], ["vi", "IV", "ii", "V"])),
    # Fruit patterns: a kalimba and a pan flute over an arpeggiated marimba.
    Tune("patterns", "D", 4, 560, 101, melody=108, melody2=75, acc=12, bass=32, style="arp",
         drums=["claves", "shaker"], mel_range=(7, 15), mel_vol=115, acc_vol=58,
         form=(["I", "V", "vi", "IV"], ["I", "V", "IV", "I"], ["ii", "IV", "I", "V"])),
    # The farm asleep: a slow music box over a rocking harp and a warm pad, a celesta answering; no drums.
    Tune("lullaby", "F", 4, 820, 121, melody=10, melody2=8, acc=46, bass=32, style="arp", pad=89,
         drums=[], mel_range=(5, 12), mel_vol=100, mel2_vol=85, acc_vol=46, bass_vol=66, pad_vol=40,
         form=(["I", "IV", "I", "V"], ["I", "IV", "V", "I"], ["vi", "IV", "I", "V"])),
    # Big, middle, small: a recorder, a bassoon for the big ones, an accordion and a tuba.
    Tune("sizes", "A", 4, 600, 111, melody=74, melody2=70, acc=21, bass=58, style="oompah",
         drums=["kick", "tambourine"], mel_range=(3, 12), acc_vol=48, mel2_vol=95,
         form=(["I", "IV", "V", "I"], ["I", "vi", "V", "I"], ["IV", "V", "I", "V"])),
]


def chord_at(key, bar_chord, meter):
    """A function of the position in the bar (eighths) -> (pitch classes, scale degrees)."""
    if isinstance(bar_chord, list):
        first, second = key.chord_pcs(bar_chord[0]), key.chord_pcs(bar_chord[1])
        half = meter  # eighths
        return lambda pos: first if pos < half else second
    c = key.chord_pcs(bar_chord)
    return lambda pos: c


def compose(t):
    """The tune's bars: (chord function, melody notes with channel) for one pass."""
    rng = random.Random(t.seed)
    key = Key(t.key)
    a, answer, b = t.form
    a2 = a[:3] + [answer[3]]
    # The last bar of the pass is the dominant, so the loop turns back to its start.
    a3 = a[:3] + ["V"]
    bars = a + a2 + b + a3
    # A waltz's sixteen bars pass in under half a minute, too short to hear for long without it
    # going round and round: it plays them twice, the second time with the two melody voices swapped.
    rounds = 2 if t.meter == 3 else 1
    bars = bars * rounds
    chords = [chord_at(key, c, t.meter) for c in bars]
    mel = Melody(rng, t.meter, *t.mel_range)
    rh = RHYTHMS[t.meter]
    motif = [rng.choice(rh), rng.choice(rh)]
    cad = rng.choice(CADENCES[t.meter])
    rhythm_a = [motif[0], motif[1], motif[0], cad]
    phrase_a = mel.phrase(chords[0:4], rhythm_a, {2, 4})
    phrase_a2 = phrase_a[:-len(cad)] + [n for n in mel.phrase(chords[4:8], rhythm_a, {0})
                                        if n[0] >= 3 * t.meter * 2]
    motif_b = [rng.choice(rh), rng.choice(rh)]
    rhythm_b = [motif_b[0], motif_b[1], motif_b[0], rng.choice(CADENCES[t.meter])]
    phrase_b = mel.phrase(chords[8:12], rhythm_b, {4, 1}, start=t.mel_range[1] - 2)
    phrase_a3 = phrase_a[:-len(cad)] + [n for n in mel.phrase(chords[12:16], rhythm_a, {1, 4})
                                        if n[0] >= 3 * t.meter * 2]
    bar = t.meter * 2
    notes = []
    swapped = {MEL: MEL2, MEL2: MEL}
    for r in range(rounds):
        for i, (ph, ch) in enumerate(((phrase_a, MEL), (phrase_a2, MEL), (phrase_b, MEL2), (phrase_a3, MEL))):
            for start, dur, d in ph:
                notes.append((ch if r == 0 else swapped[ch], (r * 4 + i) * 4 * bar + start, dur, d))
    return key, bars, chords, notes


def render_pass(song, t, key, chords, notes, offset, rng):
    """Add one pass of the tune to the song, starting at tick `offset`."""
    e = TICKS // 2                                   # one eighth in ticks
    bar = t.meter * 2
    mel_base = key.tonic + 12 * (1 if key.tonic < 64 else 0) + 12 * t.mel_base - 12
    for ch, start, dur, d in notes:
        p = key.degree_pitch(d, mel_base)
        strong = start % bar == 0
        vel = (88 if strong else 76) + rng.randint(-4, 4)
        if ch == MEL2:
            p -= 12 if t.melody2 in (70, 71, 56, 22, 68) else 0
        length = int(dur * e * (0.92 if dur <= 2 else 0.97))
        song.note(ch, offset + start * e, length, p, vel)

    prev = None
    bass_base = key.tonic + 12 * t.bass_oct
    if bass_base < 28:
        bass_base += 12
    for i, chord in enumerate(chords):
        t0 = offset + i * bar * e
        for half in range(2 if t.meter == 4 else 1):
            pos = half * t.meter
            pcs, degs = chord(pos)
            v = voicing(pcs, prev, t.acc_lo)
            prev = v
            root = bass_base + ((pcs[0] - bass_base) % 12)
            fifth = root + 7 if root + 7 <= bass_base + 14 else root - 5
            third = root + ((pcs[1] - pcs[0]) % 12)
            span = t.meter * e if t.meter == 4 else bar * e   # the half's length in ticks
            h0 = t0 + half * t.meter * e
            accomp(song, t, v, root, fifth, third, h0, span, e, rng, chords, i, key, bass_base)
            if t.pad is not None:
                for p in v:
                    song.note(PAD, h0, span - 10, p, 52)
        drums(song, t, t0, e, i, rng)


def accomp(song, t, v, root, fifth, third, h0, span, e, rng, chords, i, key, bass_base):
    q = 2 * e                                        # a quarter
    soft = 50
    if t.style == "oompah":
        # Bass on the beat, a short chord on the off-beat: 1 and 3 bass, 2 and 4 chord.
        second_half = (h0 // span) % 2 == 1
        song.note(BASS, h0, q - 30, fifth if second_half else root, 80)
        for p in v:
            song.note(ACC, h0 + q, q // 2, p, soft + rng.randint(-3, 3))
    elif t.style == "waltz":
        song.note(BASS, h0, 2 * q - 30, root, 80)
        for beat in (1, 2):
            for p in v:
                song.note(ACC, h0 + beat * q, q - 60, p, soft - 4 + rng.randint(-3, 3))
    elif t.style == "arp":
        pattern = [v[0], v[1] + 12 if len(v) > 1 else v[0], v[2], v[1] + 12, v[0] + 12, v[2], v[1] + 12, v[2]]
        steps = span // e
        for k in range(steps):
            song.note(ACC, h0 + k * e, e + 40, pattern[k % len(pattern)], 52 + (6 if k % 4 == 0 else 0)
                      + rng.randint(-3, 3))
        song.note(BASS, h0, span - 40, root, 78)
    elif t.style == "pluck":
        order = [v[0], v[2], v[1], v[2]]
        for k in range(span // q):
            song.note(ACC, h0 + k * q, q - 40, order[k % 4], soft + 4 + rng.randint(-3, 3))
        song.note(BASS, h0, q + q // 2, root, 80)
        song.note(BASS, h0 + q + q // 2, q // 2 - 20, fifth, 66)
    elif t.style == "calypso":
        # Bass: dotted quarter, eighth, two quarters. Guitar on the off-beats.
        song.note(BASS, h0, 3 * e - 30, root, 84)
        song.note(BASS, h0 + 3 * e, e - 20, root, 70)
        for k in (1, 3):
            for p in v:
                song.note(ACC, h0 + k * e, e - 30, p, soft + rng.randint(-3, 3))
    elif t.style == "walk":
        # Quarter notes walking up the chord and leaning into the next root.
        nxt_pcs, _ = chords[(i + 1) % len(chords)](0)
        nxt = bass_base + ((nxt_pcs[0] - bass_base) % 12)
        if span // q == 2:
            steps = [root, fifth if span == 2 * q else third]
            if h0 % (4 * q) != 0:     # the bar's second half leads on
                steps = [fifth, nxt - 1 if nxt - 1 != fifth else nxt + 2]
        else:
            steps = [root, third, fifth, nxt - 1]
        for k, p in enumerate(steps):
            song.note(BASS, h0 + k * q, q - 40, p, 80 - 8 * (k % 2))
        for k in range(span // q):
            for p in v:
                song.note(ACC, h0 + k * q + e, e - 40, p, soft + rng.randint(-3, 3))


def drums(song, t, t0, e, i, rng):
    bar = t.meter * 2
    for kind in t.drums:
        for k in range(bar):
            at = t0 + k * e
            jitter = rng.randint(-3, 3)
            if kind == "shaker":
                song.note(DRUM_CHANNEL, at, e // 2, DRUM["shaker"], (34 if k % 2 == 0 else 22) + jitter)
            elif kind == "triangle" and k == 0 and i % 2 == 0:
                song.note(DRUM_CHANNEL, at, e, DRUM["triangle"], 40 + jitter)
            elif kind == "block" and k in ((2, 6) if t.meter == 4 else (2, 4)):
                song.note(DRUM_CHANNEL, at, e // 2, DRUM["block_hi"], 44 + jitter)
            elif kind == "kick" and k in ((0, 4) if t.meter == 4 else (0,)):
                song.note(DRUM_CHANNEL, at, e // 2, DRUM["kick"], 46 + jitter)
            elif kind == "tambourine" and k in ((2, 6) if t.meter == 4 else (2, 4)):
                song.note(DRUM_CHANNEL, at, e // 2, DRUM["tambourine"], 30 + jitter)
            elif kind == "claves" and k in (0, 3, 6):
                song.note(DRUM_CHANNEL, at, e // 2, DRUM["claves"], 42 + jitter)
            elif kind == "conga" and k in (3, 6, 7):
                song.note(DRUM_CHANNEL, at, e // 2, DRUM["conga"] if k != 6 else DRUM["bongo_hi"], 44 + jitter)
            elif kind == "stick" and k in (2, 6):
                song.note(DRUM_CHANNEL, at, e // 2, DRUM["stick"], 40 + jitter)
            elif kind == "ticktock" and k % 2 == 0:
                song.note(DRUM_CHANNEL, at, e // 2, DRUM["block_hi"] if k % 4 == 0 else DRUM["block_lo"],
                          36 + jitter)


def build_song(t, passes=3):
    song = midi.Song(tempo_us=t.beat_ms * 1000, numerator=t.meter, denominator=4)
    song.setup(MEL, t.melody, volume=t.mel_vol, pan=60, reverb=50)
    song.setup(MEL2, t.melody2, volume=t.mel2_vol, pan=68, reverb=50)
    song.setup(ACC, t.acc, volume=t.acc_vol, pan=44, reverb=40)
    song.setup(BASS, t.bass, volume=t.bass_vol, pan=64, reverb=20)
    if t.pad is not None:
        song.setup(PAD, t.pad, volume=t.pad_vol, pan=84, reverb=60)
    song.setup(DRUM_CHANNEL, 0, volume=t.drum_vol, pan=80, reverb=30)
    key, bars, chords, notes = compose(t)
    pass_ticks = len(bars) * t.meter * TICKS
    rng = random.Random(t.seed * 7 + 1)
    # Velocities vary a little, but every pass gets the same ones, so the passes are identical.
    state = rng.getstate()
    for p in range(passes):
        rng.setstate(state)
        render_pass(song, t, key, chords, notes, p * pass_ticks, rng)
    return song, pass_ticks


def render(t, tmp, keep_midi=None):
    song, pass_ticks = build_song(t)
    mid = os.path.join(tmp, t.name + ".mid")
    song.write(mid, end_tick=3 * pass_ticks + 2 * TICKS)
    if keep_midi:
        os.makedirs(keep_midi, exist_ok=True)
        one, _ = build_song(t, passes=1)
        one.write(os.path.join(keep_midi, t.name + ".mid"), end_tick=pass_ticks)
    raw = os.path.join(tmp, t.name + ".raw")
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(audio.SR), "-C", "0", "-R", "0", "-o", "synth.polyphony=1024",
                    "-T", "raw", "-O", "float", "-E", "little", "-F", raw, SOUNDFONT, mid],
                   check=True, stdout=subprocess.DEVNULL)
    raw_fmt = ["-t", "raw", "-e", "floating-point", "-b", "32", "-c", "2", "-r", str(audio.SR), "-L"]
    wet = os.path.join(tmp, t.name + "_room.raw")
    subprocess.run(["sox", "-R", "-V1"] + raw_fmt + [raw] + raw_fmt + [wet] + ROOM, check=True)
    chans = audio.read_raw_float(wet, 2)
    n = audio.samples(song.seconds(pass_ticks))
    # The synthesiser starts notes on 64-sample blocks: a pass of whole blocks keeps every pass alike.
    if n % 64:
        raise ValueError(f"{t.name}: a pass of {n} samples is not a whole number of 64-sample blocks")
    return chans, n


def close_loop(chans, n):
    """The middle pass, with its first samples blended into what really follows the pass."""
    out = []
    for x in chans:
        y = x[n:2 * n]
        for i in range(CROSSFADE):
            w = 0.5 - 0.5 * math.cos(math.pi * i / CROSSFADE)   # 0 -> 1: from what follows to the pass
            y[i] = y[i] * w + x[2 * n + i] * (1 - w)
        out.append(y)
    return out


def pass_difference_db(chans, n):
    """How much the second and third passes differ (dB below the signal): shows the passes repeat."""
    num = den = 0.0
    for x in chans:
        for i in range(n, 2 * n, 7):
            a, b = x[i], x[i + n] if i + n < len(x) else 0.0
            num += (a - b) ** 2
            den += a * a
    return 10 * math.log10(max(num, 1e-20) / max(den, 1e-20))


def normalise(chans, tmp, name):
    wav = os.path.join(tmp, name + "_n.wav")
    pk = max(max(abs(v) for v in x) for x in chans)
    pre = 0.5 / pk
    audio.write_wav(wav, audio.scaled(chans, pre))
    lufs = audio.loudness_of_file(wav) - audio.db(pre)
    gain_db = TARGET_LUFS - lufs
    gain_db = min(gain_db, PEAK_CEILING_DB - audio.db(pk))
    return audio.scaled(chans, audio.undb(gain_db))


def make(name):
    t = next(t for t in TUNES if t.name == name)
    with tempfile.TemporaryDirectory() as tmp:
        chans, n = render(t, tmp)
        diff = pass_difference_db(chans, n)
        loop = normalise(close_loop(chans, n), tmp, name)
        y = audio.encode_ogg(loop, f"{OUT}/{name}.ogg", quality=QUALITY)
    print(f"{name}.ogg: {len(y[0]) / audio.SR:.2f} s, passes {diff:.0f} dB apart")


def jobs():
    return [(make, (t.name,)) for t in TUNES]
