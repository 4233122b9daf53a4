#!/usr/bin/env python3
"""Holds the include graph of a built tree to the layer order and the outside libraries to their layers.

The graph is the one the compiler recorded while building (Ninja's deps log, or the compiler's .d files beside the
objects), so an include is judged by the file it reached, however it was spelled: quoted, angle-bracketed, relative,
through a macro, in a .cpp, .h, .hpp or .inl. Every translation unit of the compile database must have a record.

    tools/check-layers.py BUILD [--source ROOT]

Prints one line per include against the order (file:line, both layers) and exits 1 when there is one; 2 when the
build cannot be read (never built, no compile database).

The layers, lowest first; layers on one line may not include each other, but for model and bodies, which are one
layer (the live model and the body generator call each other, as the game's rules do).
  engine/  nrbf/            the engine layer and the save-file format
  uikit/                    the UI kit, on the engine
  game/core/  game/ui/  game/content/
  game/services/
  game/contact/  game/goals/ the pieces every scene uses: collision parts, gravity fields, the pool, effects; the
                            player's goals (table, record, tracker, toast, panel)
  game/model/ + game/bodies/
  game/generation/
  game/editor/  game/arcade/
  game/scenes/
  render/                   draws an engine scene; knows nothing of the game
  app/  tools/              the executables: may include any layer
Tests are not a layer: they may include anything.

Two kinds of edge are judged. A direct include between two files, as resolved against what the compiler reached
from the including unit (an include of a header is judged by the header's layer, so a header of a low layer that
only a high layer includes is still held to its own). And every file a unit reached, judged by the unit's layer:
the backstop for an include no line names (a computed include), reported at the unit.
"""
import argparse
import json
import os
import re
import subprocess
import sys
from pathlib import Path

RANK = {
    "engine": 0, "nrbf": 0,
    "uikit": 1,
    "game/core": 2, "game/ui": 2, "game/content": 2,
    "game/services": 3,
    "game/contact": 4, "game/goals": 4,
    "game/model": 5, "game/bodies": 5,
    "game/generation": 6,
    "game/editor": 7, "game/arcade": 7,
    "game/scenes": 8,
    "render": 9,
    "app": 10, "tools": 10,
}
TOP = 10
ONE_LAYER = {frozenset({"game/model", "game/bodies"})}
FOLDERS = ("engine", "nrbf", "uikit", "game", "render", "app", "tools")

# Outside libraries: how their headers are recognised (a path as the compiler recorded it) and the only files or
# folders (ending in "/") that may include them. An outside header that includes another is not judged.
LIBRARIES = [
    ("libcurl", re.compile(r"/include/(?:[^/]+-linux-gnu/)?curl/"),
     ["game/services/HttpClient.cpp"], "the HTTP client alone speaks to libcurl"),
    ("SDL", re.compile(r"/include/SDL2/"), ["app/"], "the window, input and sound are the host's"),
    ("OpenGL", re.compile(r"/include/(?:epoxy|GL|GLES\d*|KHR)/"), ["render/", "app/"],
     "only the renderer and the host's window draw"),
    ("Bullet", re.compile(r"/include/bullet/"), ["engine/physics/"], "physics is behind engine/physics"),
    ("JSON", re.compile(r"/include/nlohmann/"),
     ["engine/platform/Prefs.cpp", "engine/platform/Settings.cpp", "uikit/Localization.cpp",
      "game/core/SolarDataJson.cpp", "game/services/Promotion.cpp",
      "game/goals/GoalRecord.cpp", "app/Host.cpp", "tools/"],
     "JSON is read and written only in the files listed for it"),
    ("FreeType", re.compile(r"/include/freetype2/|/ft2build\.h$"), ["uikit/Font.cpp"],
     "text is rasterised in the UI kit's font"),
    ("libpng", re.compile(r"/(?:libpng\d*/)?png(?:conf|libconf)?\.h$"), ["engine/platform/ImageCodec.cpp"],
     "images are coded in engine/platform/ImageCodec"),
    ("libjpeg", re.compile(r"/(?:jpeglib|jconfig|jmorecfg|jerror|turbojpeg)\.h$"),
     ["engine/platform/ImageCodec.cpp"], "images are coded in engine/platform/ImageCodec"),
    ("CLI11", re.compile(r"/include/CLI/"), ["app/main.cpp", "tools/"], "command lines are parsed by the executables"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(rel):
    parts = rel.split("/")
    if parts[0] not in FOLDERS:
        return None
    if parts[0] == "game":
        return "game/" + parts[1] if len(parts) > 2 else "game/?"
    return parts[0]


def allowed(src, dst):
    if src == dst or RANK[src] == TOP:
        return True
    if frozenset({src, dst}) in ONE_LAYER:
        return True
    if src == "render" and dst.startswith("game/"):
        return False
    return RANK[dst] < RANK[src]


def why_not(src, dst):
    if src == "render" and dst.startswith("game/"):
        return "the renderer knows nothing of the game"
    return f"{dst} is not below {src}"


def library_of(path):
    for lib in LIBRARIES:
        if lib[1].search(path):
            return lib
    return None


def may_use(rel, lib):
    return any(rel == place or (place.endswith("/") and rel.startswith(place)) for place in lib[2])


def read_deps(build):
    """{main source (absolute): [files reached, as recorded]} from Ninja's log or the compiler's .d files."""
    units = {}
    if (build / "build.ninja").exists():
        out = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], capture_output=True, text=True, check=True)
        current = None
        for line in out.stdout.splitlines():
            if not line.strip():
                current = None
            elif not line.startswith(" "):
                current = []
            elif current is not None:
                path = line.strip()
                if not current:
                    units[os.path.normpath(build / path)] = current
                current.append(path)
        return units
    for d in build.rglob("*.o.d"):
        text = d.read_text(errors="replace").replace("\\\n", " ")
        files = text.split(":", 1)[1].split() if ":" in text else []
        if files:
            units[os.path.normpath(build / files[0])] = files
    return units


class Checker:
    def __init__(self, source, build):
        self.source = str(source)
        self.build = str(build)
        self.problems = {}  # (file, line, target) -> message; one report per edge
        self.lines = {}
        self.absolutes = {}
        self.rels = {}

    def absolute(self, recorded):
        if recorded not in self.absolutes:
            self.absolutes[recorded] = os.path.normpath(os.path.join(self.build, recorded))
        return self.absolutes[recorded]

    def rel(self, absolute):
        """The source-relative path of a file of the tree, None for anything else (outside, generated)."""
        if absolute not in self.rels:
            rel = None
            if absolute.startswith(self.source + os.sep) and not absolute.startswith(self.build + os.sep):
                rel = absolute[len(self.source) + 1:]
                if layer_of(rel) is None and not rel.startswith("tests/"):
                    rel = None
            self.rels[absolute] = rel
        return self.rels[absolute]

    def includes(self, rel):
        if rel not in self.lines:
            found = []
            try:
                with open(os.path.join(self.source, rel), errors="replace") as f:
                    for number, text in enumerate(f, 1):
                        m = INCLUDE.match(text)
                        if m:
                            found.append((number, m.group(1), m.group(2)))
            except OSError:
                pass
            self.lines[rel] = found
        return self.lines[rel]

    def report(self, where, line, target, message):
        place = f"{where}:{line}" if line else where
        self.problems.setdefault((where, line, target), f"{place}: {message}")

    def unit(self, main_rel, reached):
        """Judges one translation unit: the direct includes among what it reached, then what it reached."""
        absolute = {self.absolute(p): p for p in reached}
        by_tail = {}
        for a in absolute:
            by_tail.setdefault(os.path.basename(a), []).append(a)

        def resolve(includer_rel, quote, name):
            if quote == '"':
                near = os.path.normpath(os.path.join(self.source, os.path.dirname(includer_rel), name))
                if near in absolute:
                    return near
            tail = "/" + os.path.normpath(name)
            hits = [a for a in by_tail.get(os.path.basename(name), []) if a.endswith(tail)]
            if not hits:
                return None
            rooted = os.path.normpath(os.path.join(self.source, name))
            return rooted if rooted in hits else hits[0]

        explained = set()
        project = [(a, self.rel(a)) for a in absolute]
        for a, includer in project:
            if includer is None:
                continue
            src = layer_of(includer)
            for line, quote, name in self.includes(includer):
                target = resolve(includer, quote, name)
                if target is None:
                    continue
                explained.add(target)
                if src is None:  # a test's own include: explains what it brings in, judged by nobody
                    continue
                target_rel = self.rel(target)
                if target_rel is not None:
                    if target_rel.startswith("tests/"):
                        continue
                    dst = layer_of(target_rel)
                    if dst not in RANK or src not in RANK:
                        bad = src if src not in RANK else dst
                        self.report(includer, line, target_rel, f"includes {target_rel}: {bad} is not a layer of the order")
                    elif not allowed(src, dst):
                        self.report(includer, line, target_rel,
                                    f"{src} includes {target_rel}: {why_not(src, dst)}")
                    continue
                lib = library_of(absolute.get(target, target))
                if lib and not may_use(includer, lib):
                    self.report(includer, line, lib[0],
                                f"includes {name} ({lib[0]}): {lib[3]} ({', '.join(lib[2])})")

        if main_rel.startswith("tests/"):
            return
        src = layer_of(main_rel)
        if src not in RANK:
            self.report(main_rel, 0, src, f"{src} is not a layer of the order (tools/check-layers.py)")
            return
        for a, recorded in absolute.items():
            if a in explained:
                continue
            target_rel = self.rel(a)
            if target_rel is not None:
                if target_rel == main_rel or target_rel.startswith("tests/"):
                    continue
                dst = layer_of(target_rel)
                if dst not in RANK or not allowed(src, dst):
                    self.report(main_rel, 0, target_rel,
                                f"{src} reaches {target_rel} through an include no line names: "
                                f"{why_not(src, dst) if dst in RANK else dst + ' is not a layer'}")
                continue
            lib = library_of(recorded)
            if lib and not may_use(main_rel, lib):
                # Only the unit's own way in counts: a library header that reached another is not judged here.
                if not any(library_of(absolute[e] if e in absolute else e) == lib for e in explained):
                    self.report(main_rel, 0, lib[0],
                                f"reaches {lib[0]} through an include no line names: {lib[3]} ({', '.join(lib[2])})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", type=Path, help="a built tree (Ninja, or objects with .d files)")
    parser.add_argument("--source", type=Path, help="the source tree (the build's own by default)")
    args = parser.parse_args()
    build = args.build.resolve()
    database = build / "compile_commands.json"
    if not database.exists():
        print(f"check-layers: {database} is missing (configure with CMAKE_EXPORT_COMPILE_COMMANDS)", file=sys.stderr)
        return 2
    source = args.source
    if source is None:
        cache = (build / "CMakeCache.txt").read_text(errors="replace")
        m = re.search(r"^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$", cache, re.M)
        if not m:
            print(f"check-layers: no source folder recorded in {build}/CMakeCache.txt; pass --source", file=sys.stderr)
            return 2
        source = Path(m.group(1))
    source = source.resolve()

    units = read_deps(build)
    checker = Checker(source, build)
    missing, judged = [], 0
    for entry in json.loads(database.read_text()):
        main_abs = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        main_rel = checker.rel(main_abs)
        if main_rel is None:
            continue
        reached = units.get(main_abs)
        if reached is None:
            missing.append(main_rel)
            continue
        checker.unit(main_rel, reached)
        judged += 1
    if missing:
        print(f"check-layers: {len(missing)} unit(s) have no record of their includes (build the tree first): "
              + ", ".join(sorted(missing)[:5]), file=sys.stderr)
        return 2
    if judged == 0:
        print(f"check-layers: no unit of the tree under {source} was built in {build}", file=sys.stderr)
        return 2
    for key in sorted(checker.problems):
        print(checker.problems[key])
    if checker.problems:
        print(f"{len(checker.problems)} include(s) against the layer order")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
