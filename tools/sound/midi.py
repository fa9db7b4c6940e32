"""A tiny Standard MIDI File writer (format 0, one track, all channels)."""

import struct

TICKS = 480  # per quarter note


def _vlq(n):
    """Variable-length quantity of the MIDI file format."""
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Song:
    def __init__(self, tempo_us, numerator=4, denominator=4):
        self.events = []   # (tick, order, bytes); order puts note-offs before note-ons at one tick
        self.tempo_us = tempo_us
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
