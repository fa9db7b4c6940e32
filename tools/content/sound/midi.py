"""A tiny Standard MIDI File writer (format 0: one track that carries every channel)."""

import struct

TICKS = 480  # per quarter note

# General MIDI percussion keys (channel 10, index 9) that suit a soft children's band.
DRUM = {"kick": 36, "stick": 37, "clap": 39, "hat": 42, "pedalhat": 44, "tambourine": 54,
        "cowbell": 56, "bongo_hi": 60, "bongo_lo": 61, "conga": 63, "cabasa": 69, "maracas": 70,
        "claves": 75, "block_hi": 76, "block_lo": 77, "triangle_mute": 80, "triangle": 81, "shaker": 82}
DRUM_CHANNEL = 9


def _vlq(n):
    """Variable-length quantity of the MIDI file format."""
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Song:
    """Events are kept as (tick, order, bytes); at one tick note-offs (order 0) come before set-up
    messages (1) and note-ons (2), so a repeated note is released before it is struck again."""

    def __init__(self, tempo_us, numerator=4, denominator=4):
        self.events = []
        self.tempo_us = tempo_us
        self.numerator = numerator
        self.meta(0, 0x51, struct.pack(">I", tempo_us)[1:])
        dd = {2: 1, 4: 2, 8: 3}[denominator]
        self.meta(0, 0x58, bytes([numerator, dd, 24, 8]))
        self.end_tick = 0

    def meta(self, tick, kind, data):
        self.events.append((tick, 0, bytes([0xFF, kind]) + _vlq(len(data)) + data))

    def program(self, ch, prog, tick=0):
        self.events.append((tick, 1, bytes([0xC0 | ch, prog & 0x7F])))

    def control(self, ch, cc, value, tick=0):
        self.events.append((tick, 1, bytes([0xB0 | ch, cc & 0x7F, max(0, min(127, int(value)))])))

    def setup(self, ch, prog, volume=100, pan=64, reverb=40, chorus=0):
        """Instrument and mix of one channel at the start of the song."""
        if ch != DRUM_CHANNEL:
            self.program(ch, prog)
        self.control(ch, 7, volume)
        self.control(ch, 10, pan)
        self.control(ch, 91, reverb)
        self.control(ch, 93, chorus)

    def note(self, ch, tick, length, pitch, velocity):
        pitch = int(pitch)
        if not 0 <= pitch <= 127 or length <= 0:
            raise ValueError(f"note out of range: pitch {pitch}, length {length}")
        v = max(1, min(127, int(round(velocity))))
        self.events.append((tick, 2, bytes([0x90 | ch, pitch, v])))
        self.events.append((tick + length, 0, bytes([0x80 | ch, pitch, 0])))
        self.end_tick = max(self.end_tick, tick + length)

    def to_bytes(self, end_tick=None):
        end = max(self.end_tick, end_tick or 0)
        evs = sorted(self.events, key=lambda e: (e[0], e[1]))
        body = bytearray()
        now = 0
        for tick, _, data in evs:
            body += _vlq(tick - now) + data
            now = tick
        body += _vlq(end - now) + b"\xFF\x2F\x00"
        head = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS)
        return head + b"MTrk" + struct.pack(">I", len(body)) + bytes(body)

    def write(self, path, end_tick=None):
        with open(path, "wb") as f:
            f.write(self.to_bytes(end_tick))

    def seconds(self, ticks):
        return ticks / TICKS * self.tempo_us / 1e6


NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'C4' -> 60, 'F#3' -> 54, 'Bb5' -> 82."""
    base = NOTE_NAMES[name[0]]
    i = 1
    while i < len(name) and name[i] in "#b":
        base += 1 if name[i] == "#" else -1
        i += 1
    return base + 12 * (int(name[i:]) + 1)
