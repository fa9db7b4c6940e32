#!/usr/bin/env python3
"""One-off: renames content fields written before they took one convention (lower camel case, no
leading underscore, lists instead of numbered fields) for content made on a branch from before that.
Edits scene and template files in place, keeping their layout and comments; a file without old names
is left as it is, so it can be run again after every merge. Remove it once no such branch is left.

  tools/migrate_fields.py FILE_OR_FOLDER ...   migrate the scenes and templates (*.json) found there,
                                              e.g. assets/scenes assets/templates tests/fixtures
  tools/migrate_fields.py --check [ROOT]       name every quoted old name left in the tracked files

A generator in tools/content is changed by hand (--check names its lines); build.py then writes
what it makes. The C++ side registers the new names in each component's Describe.
"""

import json
import os
import re
import subprocess
import sys

COLOURS = ["Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Pink", "White", "Black", "Brown"]


def strip(*names):
    return {n: n[1:] for n in names}


# Plain renames, by component type: old -> new.
RENAMES = {
    "AgeVerifier": strip("_numbers", "_quitButton"),
    "AppleManager": strip("_applesContainer", "_applesPerTree"),
    "Button": strip("_defaultImage", "_activeImage"),
    "Chick8Manager": strip("_chickJump", "_chickWingsClosed", "_chickWingsOpen", "_numbers", "_toys"),
    "ChickManager": strip("_chicksContainer"),
    "Cloud": strip("_cloudSpawner"),
    "CloudSpawner": {"cloud1": "cloud"},
    "ColorAudioManager": {c: c.lower() for c in COLOURS},
    "Containers": strip("_containerSprites", "_chainSprite", "_chainHoistSprite", "_icons", "_startY"),
    "Droppable": {"Mode": "mode"},
    "Fruit": {"Mode": "mode"},
    "FruitManager": strip("_fruitsContainer", "_dropTargetSmall", "_dropTargetMedium", "_dropTargetLarge"),
    "Game10Manager": strip("_itemSprites"),
    "Game6Manager": strip("_objects", "_notifier", "_balloonSpawner"),
    "Game7Egg": strip("_sprites", "_chickSprites"),
    "Game7Manager": strip("_balloonSpawner", "_notification", "_parallaxRunner", "_chicken", "_egg",
                          "_appleSprites", "_maxOfEachColor"),
    "Game9Manager": strip("_fruitSprites"),
    "GlassManager": strip("_glass", "_explosion"),
    "GooglePlayButton": strip("_ageVerifier", "_canvas"),
    "HelpingHand": strip("_startImmediately", "_timeOut", "_animateTime", "_pauseTime", "_offset"),
    "Item": {"Mode": "mode"},
    "JuicerManager": strip("_juicer", "_explosion"),
    "LanguageOverlayButton": strip("_languageOverlay", "_quitButton"),
    "ParallaxRunner": strip("_speedMultiplier", "_frameWidth", "_pause"),
    "PrivacyButton": strip("_ageVerifier"),
    "RateOverlayButton": strip("_rateOverlay", "_quitButton"),
    "ToyManager": strip("_toySprites"),
}

# Renames inside the records of a list field: (component type, list field) -> {old: new}.
RECORD_RENAMES = {
    ("LanguagePager", "languages"): {"TwoLetterIso": "twoLetterIso"},
}


def numbered(pattern, first, last):
    return [pattern.format(i) for i in range(first, last + 1)]


# Numbered fields that become one list, by component type: [(new list, [old fields in list order])].
LISTS = {
    "Balloon": [("sprites", numbered("sprite{}", 1, 9))],
    "Chick8": [("toyPositions", numbered("_toyPosition{}", 1, 3))],
    "Containers": [("containers", numbered("_container{}", 1, 3))],
    "Egg": [("sprites", numbered("sprite{}", 1, 10))],
    "FruitManager": [("smallFruits", numbered("fruit{}Small", 1, 3)),
                     ("bigFruits", numbered("fruit{}Big", 1, 3))],
    "GameManager": [("nestTargets", numbered("nestTarget{}", 1, 3))],
    "Item": [("iconSprites", numbered("icon{}Sprites", 0, 8))],
    "Nest": [("backSprites", numbered("backSprite{}", 1, 10)),
             ("frontSprites", numbered("frontSprite{}", 1, 10))],
    "NestTarget": [("chickPositionOffsets", numbered("chickPosition{}Offset", 1, 3))],
}

WIDTH = 110


class Node:
    def __init__(self, kind, start, end, value=None, items=None):
        self.kind, self.start, self.end, self.value, self.items = kind, start, end, value, items


class Parser:
    """JSON with // and /* */ comments, keeping where every value and key starts and ends."""

    def __init__(self, text, path):
        self.s, self.i, self.path = text, 0, path

    def fail(self, what):
        line = self.s.count("\n", 0, self.i) + 1
        raise SystemExit(f"{self.path}:{line}: {what}")

    def space(self):
        s = self.s
        while self.i < len(s):
            if s[self.i] in " \t\r\n":
                self.i += 1
            elif s.startswith("//", self.i):
                end = s.find("\n", self.i)
                self.i = len(s) if end < 0 else end
            elif s.startswith("/*", self.i):
                end = s.find("*/", self.i + 2)
                if end < 0:
                    self.fail("unclosed comment")
                self.i = end + 2
            else:
                break

    def value(self):
        self.space()
        s, start = self.s, self.i
        if start >= len(s):
            self.fail("unexpected end")
        c = s[start]
        if c == "{":
            self.i += 1
            items = []
            self.space()
            if s[self.i] == "}":
                self.i += 1
                return Node("obj", start, self.i, items=items)
            while True:
                self.space()
                key = self.value()
                if key.kind != "str":
                    self.fail("expected a key")
                self.space()
                if s[self.i] != ":":
                    self.fail("expected ':'")
                self.i += 1
                items.append((key, self.value()))
                self.space()
                if s[self.i] == ",":
                    self.i += 1
                elif s[self.i] == "}":
                    self.i += 1
                    return Node("obj", start, self.i, items=items)
                else:
                    self.fail("expected ',' or '}'")
        if c == "[":
            self.i += 1
            items = []
            self.space()
            if s[self.i] == "]":
                self.i += 1
                return Node("arr", start, self.i, items=items)
            while True:
                items.append(self.value())
                self.space()
                if s[self.i] == ",":
                    self.i += 1
                elif s[self.i] == "]":
                    self.i += 1
                    return Node("arr", start, self.i, items=items)
                else:
                    self.fail("expected ',' or ']'")
        if c == '"':
            m = re.compile(r'"(?:[^"\\]|\\.)*"').match(s, start)
            if not m:
                self.fail("bad string")
            self.i = m.end()
            return Node("str", start, self.i, value=json.loads(m.group(0)))
        m = re.compile(r"-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?|true|false|null").match(s, start)
        if not m:
            self.fail("unexpected character")
        self.i = m.end()
        return Node("lit", start, self.i)


def column(text, pos):
    return pos - (text.rfind("\n", 0, pos) + 1)


def written_list(name, values, indent, compound):
    """`"name": [v1, v2, ...]` written from column `indent`: on one line when it fits; else plain
    values continue under the first one, and arrays or objects stand one a line."""
    head = f'"{name}": ['
    one_line = head + ", ".join(values) + "]"
    if indent + len(one_line) <= WIDTH:
        return one_line
    pad = " " * indent
    if compound:
        return head + "\n" + ",\n".join(pad + "  " + v for v in values) + "\n" + pad + "]"
    lines, line = [], head
    for k, v in enumerate(values):
        piece = v + ("]" if k == len(values) - 1 else ",")
        if line == head:
            line += piece
        elif indent + len(line) + 1 + len(piece) > WIDTH:
            lines.append(line)
            line = " " * len(head) + piece
        else:
            line += " " + piece
    lines.append(line)
    return ("\n" + pad).join(lines)


def side_by_side(positions):
    positions = sorted(positions)
    return positions == list(range(positions[0], positions[0] + len(positions)))


def migrate_component(text, path, obj, edits, where):
    keys = {k.value: (n, k, v) for n, (k, v) in enumerate(obj.items)}
    ctype = keys.get("type")
    if not ctype or ctype[2].kind != "str":
        return
    ctype = ctype[2].value
    for old, new in RENAMES.get(ctype, {}).items():
        if old in keys:
            if new in keys:
                raise SystemExit(f"{path}: {where}: {ctype} has both {old} and {new}")
            edits.append((keys[old][1].start, keys[old][1].end, f'"{new}"'))
    for (rtype, field), renames in RECORD_RENAMES.items():
        if rtype == ctype and field in keys and keys[field][2].kind == "arr":
            for record in keys[field][2].items:
                if record.kind != "obj":
                    continue
                for k, _ in record.items:
                    if k.value in renames:
                        edits.append((k.start, k.end, f'"{renames[k.value]}"'))
    groups = LISTS.get(ctype, [])
    present = [g for g in groups if any(old in keys for old in g[1])]
    if not present:
        return
    for new, olds in present:
        missing = [o for o in olds if o not in keys]
        if missing or new in keys:
            raise SystemExit(f"{path}: {where}: {ctype}: cannot make {new}: "
                             + (f"missing {', '.join(missing)}" if missing else f"{new} is there already"))
    # The lists replace the numbered fields where they stood: all of them at once when they stand
    # together (interleaved ones as well), else each list where its own fields stand.
    everything = [o for _, olds in present for o in olds]
    if side_by_side([keys[o][0] for o in everything]):
        spans = [present]
    elif all(side_by_side([keys[o][0] for o in olds]) for _, olds in present):
        spans = [[g] for g in present]
    else:
        raise SystemExit(f"{path}: {where}: {ctype}: the numbered fields are not side by side")
    for span in spans:
        positions = sorted(keys[o][0] for _, olds in span for o in olds)
        first_key = obj.items[positions[0]][0]
        last_value = obj.items[positions[-1]][1]
        between = text[first_key.start:last_value.end]
        if "//" in between or "/*" in between:
            raise SystemExit(f"{path}: {where}: {ctype}: a comment among the numbered fields")
        indent = column(text, first_key.start)
        lists = []
        for new, olds in span:
            values = [keys[o][2] for o in olds]
            lists.append(written_list(new, [text[v.start:v.end] for v in values], indent,
                                      any(v.kind in ("arr", "obj") for v in values)))
        edits.append((first_key.start, last_value.end, (",\n" + " " * indent).join(lists)))


def walk(text, path, node, edits, where="top"):
    if node.kind == "obj":
        keys = {k.value: v for k, v in node.items}
        name = keys.get("name")
        here = f'{where}/{name.value}' if name is not None and name.kind == "str" else where
        comps = keys.get("components")
        if comps is not None and comps.kind == "arr":
            for c in comps.items:
                if c.kind == "obj":
                    migrate_component(text, path, c, edits, here)
        for k, v in node.items:
            if k.value != "components":
                walk(text, path, v, edits, here)
    elif node.kind == "arr":
        for v in node.items:
            walk(text, path, v, edits, where)


def migrate(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    p = Parser(text, path)
    root = p.value()
    p.space()
    if p.i != len(text):
        p.fail("text after the end")
    edits = []
    walk(text, path, root, edits)
    if not edits:
        return False
    edits.sort(key=lambda e: (e[0], e[1]))
    for a, b in zip(edits, edits[1:]):
        if b[0] < a[1]:
            raise SystemExit(f"{path}: overlapping edits")
    for start, end, new in reversed(edits):
        text = text[:start] + new + text[end:]
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return True


def old_names():
    names = set()
    for table in RENAMES.values():
        names.update(table)
    for table in RECORD_RENAMES.values():
        names.update(table)
    for groups in LISTS.values():
        for _, olds in groups:
            names.update(olds)
    return names


# Files that name the old fields on purpose: this one, the renames for old scene dumps, the test that
# old names are refused.
KEEP_OLD_NAMES = {"tools/migrate_fields.py", "tools/same_runs.renames", "tests/engine/ContentSafetyTest.cpp"}


def check(root):
    """Every quoted old name (in " or \\" quotes) in the tracked text files, with its line."""
    files = subprocess.run(["git", "-C", root, "ls-files"], capture_output=True, text=True,
                           check=True).stdout.split()
    pattern = re.compile(r'(?:\\?")(' + "|".join(sorted(map(re.escape, old_names()), key=len, reverse=True))
                         + r')(?:\\?")\s*:')
    found = 0
    for rel in files:
        if rel.startswith(("assets/pictures/", "assets/sounds/")) or rel in KEEP_OLD_NAMES:
            continue
        try:
            with open(os.path.join(root, rel), encoding="utf-8") as f:
                lines = f.readlines()
        except (UnicodeDecodeError, IsADirectoryError, FileNotFoundError):
            continue
        for n, line in enumerate(lines, 1):
            if pattern.search(line):
                print(f"{rel}:{n}: {line.strip()[:150]}")
                found += 1
    return found


def main(args):
    if args[:1] == ["--check"]:
        return 1 if check(args[1] if len(args) > 1 else ".") else 0
    changed = 0
    for a in args:
        paths = [a] if os.path.isfile(a) else [
            os.path.join(d, f) for d, _, fs in os.walk(a) for f in fs if f.endswith(".json")]
        for p in sorted(paths):
            if "/animations/" in p or "/sounds/" in p or "/pictures/" in p:
                continue
            if migrate(p):
                print("migrated", p)
                changed += 1
    print(changed, "files changed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
