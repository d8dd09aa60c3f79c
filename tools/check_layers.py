#!/usr/bin/env python3
"""Checks the engine's layers: no source includes a header of a layer above its own.

Layers, bottom to top (a folder may use its own layer and every one below it):

  external/       third-party style code with no engine includes (the image resampler)
  core/base/      log, text and paths, traced lock, defaults, capabilities, display-list names
  core/texture/   textures, their decoder and handles
  geometry/       geometry nodes, shapes, fonts, model libraries, dimension lines
  model/          the wardrobe and its elements
  core/document/  the project: undo history, project file, Collada export
  win/            X11 windows, the rendering context, scenes
  core/api/       the workspace and the exported C functions

include/tessarine.h, the public C header, only declares names and may be included anywhere.
Usage: check_layers.py [source root]; prints each offending line and exits 1 when there is one.
"""
import pathlib
import re
import sys

LAYERS = [
    "external/",
    "core/base/",
    "core/texture/",
    "geometry/",
    "model/",
    "core/document/",
    "win/",
    "core/api/",
]
ENGINE_FOLDERS = ("core/", "external/", "geometry/", "model/", "win/")
PUBLIC_HEADERS = {"tessarine.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path):
    for index, prefix in enumerate(LAYERS):
        if path.startswith(prefix):
            return index
    return None


def check(root):
    faults = []
    sources = sorted(p for folder in ENGINE_FOLDERS for p in (root / folder).rglob("*")
                     if p.suffix in (".h", ".cpp"))
    for source in sources:
        name = source.relative_to(root).as_posix()
        own = layer_of(name)
        if own is None:
            faults.append(f"{name}: in no layer (move it into one of {', '.join(LAYERS)})")
            continue
        for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) in PUBLIC_HEADERS:
                continue
            header = match.group(1)
            used = layer_of(header)
            if used is None:
                faults.append(f"{name}:{number}: includes {header}, which is in no layer")
            elif used > own:
                faults.append(f"{name}:{number}: {LAYERS[own]} includes {header} of the higher layer {LAYERS[used]}")
    return faults, len(sources)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults, count = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"layer check: {len(faults)} fault(s) in {count} engine sources")
        return 1
    print(f"layer check: {count} engine sources, every include goes to the same or a lower layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
