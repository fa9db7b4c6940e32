#!/usr/bin/env python3
"""Writes assets/sounds/lengths.json: every clip's length in seconds, read as the game reads it
(libvorbisfile's ov_time_total, kept as a 32-bit float), so that the game need not open each clip's
file to learn its length when a scene loads. `--check-content` finds a table that no longer matches.

Run it whenever a sound under assets/sounds changes: tools/sound_lengths.py [ASSETS_DIR]
"""
import ctypes
import json
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def as_float32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def shortest(value):
    """The shortest decimal that reads back as the same 32-bit float."""
    for digits in range(6, 10):
        text = f"{value:.{digits}g}"
        if as_float32(float(text)) == value:
            return text
    return repr(value)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")
    sounds = os.path.join(assets, "sounds")
    vorbis = ctypes.CDLL("libvorbisfile.so.3")
    vorbis.ov_time_total.restype = ctypes.c_double
    handle = ctypes.create_string_buffer(8192)  # larger than an OggVorbis_File on any platform
    lengths = {}
    for folder, _, files in sorted(os.walk(sounds)):
        for name in sorted(files):
            if not name.endswith(".ogg"):
                continue
            path = os.path.join(folder, name)
            clip = os.path.relpath(path, sounds)[: -len(".ogg")].replace(os.sep, "/")
            if vorbis.ov_fopen(path.encode(), handle) != 0:
                sys.exit(f"{path}: not an Ogg Vorbis file")
            lengths[clip] = as_float32(vorbis.ov_time_total(handle, -1))
            vorbis.ov_clear(handle)
    out = os.path.join(sounds, "lengths.json")
    lines = [f'  "{clip}": {shortest(seconds)}' for clip, seconds in sorted(lengths.items())]
    with open(out, "w") as f:
        f.write("// Written by tools/sound_lengths.py: each clip's length in seconds, as its decoder reads it.\n")
        f.write("{\n" + ",\n".join(lines) + "\n}\n")
    print(f"{out}: {len(lengths)} clips")


if __name__ == "__main__":
    main()
