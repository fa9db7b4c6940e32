#!/usr/bin/env python3
"""Splits the content for the web build: what World needs comes with the first download, and each
other scene gets a package of the pictures and sounds only it uses, fetched when it is entered.

A scene uses every picture, sound, template and animation its JSON names, and what those name in
turn. Files the farm ("World", "Loading") uses, the English voices and anything no scene names stay
in the first download. The voices of every other language are a package of their own, fetched when
that language is chosen (or was chosen on an earlier visit).

  web_pack.py ASSETS OUT_DIR CORE_DIR
writes OUT_DIR/SCENE.pack (the files one after another), OUT_DIR/SCENE.json (their places in it),
OUT_DIR/index.json (the scenes that have a package), OUT_DIR/voices-CODE.pack and .json for each
language but English, OUT_DIR/extras.json (those languages and the privacy pages), the privacy pages
in OUT_DIR/../privacy/ for the browser to open, and CORE_DIR, a copy of the content without the
packed files (the content's font, fonts/text.ttf, when it has one, among them), for the first
download."""

import json
import os
import re
import shutil
import sys

HOME = ("World", "Loading")
KINDS = (("pictures", ".svg"), ("sounds", ".ogg"), ("templates", ".json"), ("animations", ".json"))


QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')


def strings(text):
    """The quoted strings of a content file (which may carry comments: a name in one only adds a file)."""
    return QUOTED.findall(text)


def uses(assets, json_file):
    """Every content file a JSON file names, directly or through the templates and animations it names."""
    seen, todo, found = set(), [json_file], set()
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        with open(path, encoding="utf-8") as fh:
            text = fh.read()
        for s in strings(text):
            for folder, ext in KINDS:
                candidate = os.path.join(assets, folder, s + ext)
                if os.path.isfile(candidate):
                    found.add(os.path.relpath(candidate, assets))
                    if ext == ".json":
                        todo.append(candidate)
    return found


def unit(f):
    """What comes or stays as a whole: a piece of music, or a whole folder of pictures or sounds (code
    may put names together within one)."""
    parts = f.split("/")
    if parts[:2] == ["sounds", "music"] or len(parts) < 3:
        return f
    return "/".join(parts[:2]) + "/"


PACKED_VOICES = "en"  # English: the fallback of every voice, so the one that comes with the game


def write_pack(assets, out_dir, name, files):
    """OUT_DIR/NAME.pack and NAME.json; returns the package's size in bytes."""
    places, offset = [], 0
    with open(os.path.join(out_dir, name + ".pack"), "wb") as pack:
        for f in files:
            with open(os.path.join(assets, f), "rb") as fh:
                data = fh.read()
            pack.write(data)
            places.append([f, offset, len(data)])
            offset += len(data)
    with open(os.path.join(out_dir, name + ".json"), "w", encoding="utf-8") as fh:
        json.dump({"files": places}, fh)
    return offset


def files_of(assets, units):
    out = set()
    for u in units:
        if u.endswith("/"):
            for root, _, names in os.walk(os.path.join(assets, u)):
                out.update(os.path.relpath(os.path.join(root, n), assets) for n in names
                           if n.endswith((".svg", ".ogg")))
        else:
            out.add(u)
    return out


def main():
    assets, out_dir, core_dir = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    scenes_dir = os.path.join(assets, "scenes")
    scenes = sorted(f[:-5] for f in os.listdir(scenes_dir) if f.endswith(".json"))
    home = set()
    for name in HOME:
        home |= {unit(f) for f in uses(assets, os.path.join(scenes_dir, name + ".json"))}
    index, packed = {}, set()
    for name in scenes:
        if name in HOME:
            continue
        units = {unit(f) for f in uses(assets, os.path.join(scenes_dir, name + ".json"))
                 if not f.endswith(".json") and not f.startswith("sounds/voices/")}
        files = sorted(files_of(assets, units - home))
        if not files:
            continue
        index[name] = {"files": len(files), "bytes": write_pack(assets, out_dir, name, files)}
        packed.update(files)
    with open(os.path.join(out_dir, "index.json"), "w", encoding="utf-8") as fh:
        json.dump(index, fh, indent=1, sort_keys=True)

    voices_dir = os.path.join(assets, "sounds", "voices")
    voices = {}
    for code in sorted(os.listdir(voices_dir)):
        if code == PACKED_VOICES or not os.path.isdir(os.path.join(voices_dir, code)):
            continue
        files = sorted(f"sounds/voices/{code}/{n}" for n in os.listdir(os.path.join(voices_dir, code))
                       if n.endswith(".ogg"))
        if not files:
            continue
        voices[code] = {"files": len(files), "bytes": write_pack(assets, out_dir, "voices-" + code, files)}
        packed.update(files)

    # The privacy pages: served next to the game's page, and in the first download too (a few
    # kilobytes), where the game finds which languages have one.
    pages_dir = os.path.join(os.path.dirname(os.path.abspath(out_dir)), "privacy")
    if os.path.isdir(pages_dir):
        shutil.rmtree(pages_dir)
    os.makedirs(pages_dir)
    pages = []
    for n in sorted(os.listdir(os.path.join(assets, "privacy"))):
        if n.endswith(".html"):
            shutil.copyfile(os.path.join(assets, "privacy", n), os.path.join(pages_dir, n))
            pages.append("privacy/" + n)
    with open(os.path.join(out_dir, "extras.json"), "w", encoding="utf-8") as fh:
        json.dump({"packedVoices": PACKED_VOICES, "voices": voices, "pages": pages}, fh, indent=1, sort_keys=True)
    if os.path.isdir(core_dir):
        shutil.rmtree(core_dir)
    for root, _, names in os.walk(assets):
        for n in names:
            f = os.path.relpath(os.path.join(root, n), assets)
            if f in packed or not n.endswith((".json", ".svg", ".ogg", ".html", ".ttf")):
                continue
            os.makedirs(os.path.join(core_dir, os.path.dirname(f)), exist_ok=True)
            shutil.copyfile(os.path.join(assets, f), os.path.join(core_dir, f))


if __name__ == "__main__":
    main()
