#!/usr/bin/env python3
"""Splits the content for the web build into packages named by their content: the farm's own
("World", "Loading" and anything no scene names) comes with the program; each other scene gets a
package of the pictures and sounds only it uses, fetched when it is entered or in the background
once the farm is up; so do the voices of each language (the farm speaks none) and the text font.

A scene uses every picture, sound, template and animation its JSON names, and what those name in
turn. Pictures stay together by folder (a folder is drawn from as a whole); sounds are each named
whole by the content that plays them, so each goes where it is used.

  web_pack.py ASSETS FONT SITE_DIR OUT_JSON
writes SITE_DIR/content/HASH.pack (a package: "BLPK", the length of a JSON list of [name, bytes],
that list, then the files one after another), SITE_DIR/content/HASH.ttf (the font), the privacy
pages in SITE_DIR/privacy/ and OUT_JSON, which says which package holds what (read by web_site.py).
Scenes whose packages would be the same share one file. Files of earlier builds are removed."""

import hashlib
import json
import os
import re
import shutil
import struct
import sys

HOME = ("World", "Loading")
# What the farm needs only after a while of play: its night music (heard when a play time has run out)
# comes in a package of its own once the farm is up, not in the first download.
NIGHT = ("sounds/music/lullaby.ogg",)
KINDS = (("pictures", ".svg"), ("sounds", ".ogg"), ("templates", ".json"), ("animations", ".json"))
# What the page writes inside the program's folder: plain relative names, nothing that climbs out.
SAFE_NAME = re.compile(r"[A-Za-z0-9_-][A-Za-z0-9_.-]*(/[A-Za-z0-9_-][A-Za-z0-9_.-]*)*")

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
    """What comes or stays as a whole: a sound file, or a whole folder of pictures (code may put
    picture names together within one)."""
    parts = f.split("/")
    if parts[0] == "sounds" or len(parts) < 3:
        return f
    return "/".join(parts[:2]) + "/"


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


def digest(data):
    return hashlib.sha256(data).hexdigest()


class Site:
    """The files written into the site, by name, with their sizes and hashes."""

    def __init__(self, site_dir):
        self.site_dir = site_dir
        self.files = {}

    def write(self, data, ext):
        h = digest(data)
        name = f"content/{h[:16]}{ext}"
        if name not in self.files:
            path = os.path.join(self.site_dir, name)
            if not (os.path.isfile(path) and os.path.getsize(path) == len(data)):
                with open(path, "wb") as fh:
                    fh.write(data)
            self.files[name] = {"bytes": len(data), "sha256": h}
        return name

    def pack(self, assets, files):
        """One package of the given content files; returns its name in the site."""
        header, body = [], []
        for f in files:
            if not SAFE_NAME.fullmatch(f):
                sys.exit(f"web_pack.py: {f}: not a plain relative name, which the page would refuse")
            with open(os.path.join(assets, f), "rb") as fh:
                data = fh.read()
            header.append([f, len(data)])
            body.append(data)
        head = json.dumps(header, separators=(",", ":")).encode()
        return self.write(b"BLPK" + struct.pack("<I", len(head)) + head + b"".join(body), ".pack")


def natural(name):
    """Game2 before Game10."""
    return [int(p) if p.isdigit() else p for p in re.split(r"(\d+)", name)]


def main():
    assets, font, site_dir, out_json = sys.argv[1:5]
    os.makedirs(os.path.join(site_dir, "content"), exist_ok=True)
    site = Site(site_dir)
    scenes_dir = os.path.join(assets, "scenes")
    scenes = sorted((f[:-5] for f in os.listdir(scenes_dir) if f.endswith(".json")), key=natural)
    home = set()
    for name in HOME:
        home |= {unit(f) for f in uses(assets, os.path.join(scenes_dir, name + ".json"))}
    scene_packs, packed = {}, set()
    night_files = sorted(f for f in NIGHT if os.path.isfile(os.path.join(assets, f)))
    night = site.pack(assets, night_files) if night_files else None
    packed.update(night_files)
    home -= set(night_files)
    for name in scenes:
        if name in HOME:
            continue
        units = {unit(f) for f in uses(assets, os.path.join(scenes_dir, name + ".json"))
                 if not f.endswith(".json") and not f.startswith("sounds/voices/")}
        files = sorted(files_of(assets, units - home))
        if not files:
            continue
        scene_packs[name] = site.pack(assets, files)
        packed.update(files)

    voices_dir = os.path.join(assets, "sounds", "voices")
    voices = {}
    for code in sorted(os.listdir(voices_dir)):
        if not os.path.isdir(os.path.join(voices_dir, code)):
            continue
        files = sorted(f"sounds/voices/{code}/{n}" for n in os.listdir(os.path.join(voices_dir, code))
                       if n.endswith(".ogg"))
        if files:
            voices[code] = site.pack(assets, files)
            packed.update(files)

    # The privacy pages: served next to the game's page, and in the farm's package too (a few
    # kilobytes), where the game finds which languages have one.
    pages_dir = os.path.join(site_dir, "privacy")
    if os.path.isdir(pages_dir):
        shutil.rmtree(pages_dir)
    os.makedirs(pages_dir)
    pages = []
    for n in sorted(os.listdir(os.path.join(assets, "privacy"))):
        if n.endswith(".html"):
            shutil.copyfile(os.path.join(assets, "privacy", n), os.path.join(pages_dir, n))
            pages.append("privacy/" + n)

    core = []
    for root, _, names in os.walk(assets):
        for n in names:
            f = os.path.relpath(os.path.join(root, n), assets)
            if f not in packed and n.endswith((".json", ".svg", ".ogg", ".html")):
                core.append(f)
    core_pack = site.pack(assets, sorted(core))
    # The content's own font when it has one (fonts/text.ttf), else the system's; either is put where
    # the program looks for the system's, so the game finds it there.
    content_font = os.path.join(assets, "fonts", "text.ttf")
    with open(content_font if os.path.exists(content_font) else font, "rb") as fh:
        font_file = site.write(fh.read(), ".ttf")

    for n in os.listdir(os.path.join(site_dir, "content")):
        if f"content/{n}" not in site.files:
            os.remove(os.path.join(site_dir, "content", n))
    with open(out_json, "w", encoding="utf-8") as fh:
        json.dump({"core": core_pack, "scenes": scene_packs, "voices": voices, "night": night,
                   "font": {"file": font_file, "path": font}, "pages": pages, "files": site.files},
                  fh, indent=1)


if __name__ == "__main__":
    main()
