#!/usr/bin/env python3
"""Puts the web build's site together: the program named by its content (barnlark-HASH.js and .wasm),
the page's own files, the page with what it loads written into it, and the service worker with the
list of every file it may keep, with their sizes and hashes.

  web_site.py PROGRAM_DIR WEB_DIR CONTENT_JSON SITE_DIR
PROGRAM_DIR holds emscripten's barnlark.js and barnlark.wasm, WEB_DIR the page's sources (web/),
CONTENT_JSON what web_pack.py wrote. The worker keeps what the list names and nothing else: the
page's files, the farm's (program and farm package) and, fetched later, the font, the scenes',
the voices' packages and the privacy pages. Pictures only an installing browser shows (screenshots/)
are served but not kept."""

import hashlib
import json
import os
import shutil
import sys

PLACE = "<!-- the build writes what the page loads here -->"
WORKER_PLACE = "const BUILD = { files: {}, later: [] }; // the build writes its list here"
NOT_KEPT = ("sw.js", "screenshots/")


def digest(path):
    with open(path, "rb") as fh:
        return hashlib.sha256(fh.read()).hexdigest()


def entry(site, name):
    return {"bytes": os.path.getsize(os.path.join(site, name)), "sha256": digest(os.path.join(site, name))}


def copy_if_changed(src, dst):
    if os.path.isfile(dst) and digest(src) == digest(dst):
        return
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copyfile(src, dst)


def write_if_changed(path, text):
    if os.path.isfile(path):
        with open(path, encoding="utf-8") as fh:
            if fh.read() == text:
                return
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)


def main():
    program, web, content_json, site = sys.argv[1:5]
    with open(content_json, encoding="utf-8") as fh:
        content = json.load(fh)
    files = dict(content["files"])

    # The program, by content: a new build is a new name, an unchanged one is never fetched again.
    program_names = {}
    for ext in (".js", ".wasm"):
        src = os.path.join(program, "barnlark" + ext)
        name = f"barnlark-{digest(src)[:16]}{ext}"
        copy_if_changed(src, os.path.join(site, name))
        program_names[ext] = name
        files[name] = entry(site, name)
    for n in os.listdir(site):  # earlier builds' programs (and their content file, before packages)
        if n.startswith("barnlark") and n not in program_names.values():
            os.remove(os.path.join(site, n))

    page_files = []
    for root, _, names in os.walk(web):
        for n in sorted(names):
            rel = os.path.relpath(os.path.join(root, n), web).replace(os.sep, "/")
            if rel in ("index.html", "sw.js"):
                continue
            copy_if_changed(os.path.join(web, rel), os.path.join(site, rel))
            if not rel.startswith(NOT_KEPT):
                page_files.append(rel)
                files[rel] = entry(site, rel)

    # What the page loads, in the page itself: no request waits for another to say what to fetch.
    build = {
        "js": program_names[".js"], "wasm": program_names[".wasm"], "core": content["core"],
        "bytes": {n: files[n]["bytes"] for n in (program_names[".js"], program_names[".wasm"], content["core"])},
        "scenes": content["scenes"], "voices": content["voices"], "night": content.get("night"),
        "font": content["font"],
    }
    with open(os.path.join(web, "index.html"), encoding="utf-8") as fh:
        page = fh.read()
    if PLACE not in page:
        sys.exit(f"web_site.py: {web}/index.html has no place for the build's list")
    data = json.dumps(build, separators=(",", ":"), sort_keys=True).replace("<", "\\u003c")
    page = page.replace(PLACE, f'<script id="build" type="application/json">{data}</script>')
    write_if_changed(os.path.join(site, "index.html"), page)
    files["index.html"] = entry(site, "index.html")

    # The worker fetches, once the farm is up, what the page has not: its own files first (they came
    # before the worker did), then the font, every scene's package, the voices and the privacy pages.
    later = ["index.html"] + page_files + [content["font"]["file"]]
    night = [content["night"]] if content.get("night") else []
    for pack in night + list(content["scenes"].values()) + list(content["voices"].values()):
        if pack not in later:
            later.append(pack)
    for page_name in content["pages"]:
        files[page_name] = entry(site, page_name)
        later.append(page_name)
    farm = [program_names[".js"], program_names[".wasm"], content["core"]]
    listing = {"files": dict(sorted(files.items())), "farm": farm, "later": later}
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as fh:
        worker = fh.read()
    if WORKER_PLACE not in worker:
        sys.exit(f"web_site.py: {web}/sw.js has no place for the build's list")
    lines = ",\n".join(f"  {json.dumps(k)}: {json.dumps(v, separators=(',', ':'))}" for k, v in listing["files"].items())
    text = (f"const BUILD = {{ files: {{\n{lines}\n}},\nfarm: {json.dumps(farm)},\n"
            f"later: {json.dumps(later, indent=0)} }};")
    worker = worker.replace(WORKER_PLACE, text)
    write_if_changed(os.path.join(site, "sw.js"), worker)


if __name__ == "__main__":
    main()
