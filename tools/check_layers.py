#!/usr/bin/env python3
"""Checks the layers of both products: no source includes a header of a layer above its own.

The engine (engine/), bottom to top; a folder may use its own layer and every one below it:

  external/   third-party style code with no engine includes (the image resampler)
  base/       log, text and paths, traced lock, defaults, capabilities, display-list names
  texture/    textures, their decoder and handles
  geometry/   geometry nodes, shapes, fonts, model libraries, dimension lines
  model/      the wardrobe and its elements
  document/   the project: undo history, project file, Collada and glTF exports
  win/        X11 windows, the rendering context, scenes
  api/        the workspace and the exported C functions

include/tessarine.h, the public C header, only declares names and may be included anywhere.
Engine includes are spelled from engine/ ("base/log.h").

The application (app/), bottom to top, under the same rule:

  core/        no widgets: engine binding, the design session, settings, application data
  platform/    X11 glue
  widgets/     small reusable widgets
  catalogue/   materials and textures
  picture/     picture export
  print/       page layout and printing
  cutlist/     the list of parts
  sheetlayout/ the sheet layout a panel saw cuts from
  estimate/    the price list and the estimate
  drawings/    drawings of the wardrobe and its panels, drilling and DXF
  doorsheet/   the door maker's sheet of the sliding doors
  notices/     online notices
  pages/       the three editor pages
  mainwindow/  main window, menus, project commands
  cli/         the command line
  main.cpp     the program entry, above everything

Application includes are spelled from app/ ("core/AppSettings.h"), and core/ includes no header
of Qt's widget modules (it is linked without them).

Usage: check_layers.py [engine|app] [source root]; without a product both are checked. Prints
each offending line and exits 1 when there is one.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^">]+)[">]')
PUBLIC_HEADERS = {"tessarine.h"}
QT_INCLUDE_ROOTS = ("/usr/include/x86_64-linux-gnu/qt6", "/usr/include/qt6", "/usr/include/aarch64-linux-gnu/qt6")
WIDGET_MODULES = ("QtWidgets", "QtPrintSupport", "QtSvgWidgets", "QtOpenGLWidgets")


class Product:
    def __init__(self, name, folder, layers, top_files=()):
        self.name = name
        self.folder = folder
        self.layers = layers
        self.top_files = set(top_files)

    def layer_of(self, relative):
        if relative in self.top_files:
            return len(self.layers)
        for index, prefix in enumerate(self.layers):
            if relative.startswith(prefix):
                return index
        return None

    def layer_name(self, index):
        return self.layers[index] if index < len(self.layers) else "the program entry"


ENGINE = Product("engine", "engine",
                 ["external/", "base/", "texture/", "geometry/", "model/", "document/", "win/", "api/"])
APP = Product("app", "app",
              ["core/", "platform/", "widgets/", "catalogue/", "picture/", "print/", "cutlist/", "sheetlayout/",
               "estimate/", "drawings/", "doorsheet/", "notices/",
               "pages/", "mainwindow/", "cli/"], top_files=["main.cpp"])
PRODUCTS = {"engine": ENGINE, "app": APP}


def widget_headers():
    """Names of the headers of Qt's widget modules, or None when Qt's headers are not installed."""
    for root in QT_INCLUDE_ROOTS:
        base = pathlib.Path(root)
        if (base / "QtCore").is_dir():
            return {p.name for module in WIDGET_MODULES if (base / module).is_dir()
                    for p in (base / module).iterdir()} | {f"{m}/{p.name}" for m in WIDGET_MODULES
                                                            if (base / m).is_dir() for p in (base / m).iterdir()}
    return None


def check(product, root, widgets):
    base = root / product.folder
    faults = []
    sources = sorted(p for p in base.rglob("*") if p.suffix in (".h", ".cpp") and "include" not in p.parts[-2:-1])
    for source in sources:
        name = source.relative_to(base).as_posix()
        own = product.layer_of(name)
        if own is None:
            faults.append(f"{product.folder}/{name}: in no layer (move it into one of {', '.join(product.layers)})")
            continue
        for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, header = match.groups()
            where = f"{product.folder}/{name}:{number}"
            if bracket == "<":
                if product is APP and own == 0 and widgets is not None and header in widgets:
                    faults.append(f"{where}: core/ includes <{header}> of Qt's widget modules")
                continue
            if header in PUBLIC_HEADERS:
                continue
            if not (base / header).is_file():
                faults.append(f"{where}: includes \"{header}\", which is not spelled from {product.folder}/")
                continue
            used = product.layer_of(header)
            if used is None:
                faults.append(f"{where}: includes {header}, which is in no layer")
            elif used > own:
                faults.append(f"{where}: {product.layer_name(own)} includes {header} of the higher layer "
                              f"{product.layer_name(used)}")
    return faults, len(sources)


def main():
    arguments = sys.argv[1:]
    chosen = list(PRODUCTS)
    if arguments and arguments[0] in PRODUCTS:
        chosen = [arguments.pop(0)]
    root = pathlib.Path(arguments[0] if arguments else pathlib.Path(__file__).resolve().parent.parent)
    widgets = widget_headers()
    if "app" in chosen and widgets is None:
        print("layer check: Qt's headers were not found; core/'s widget rule is not checked")
    status = 0
    for name in chosen:
        product = PRODUCTS[name]
        faults, count = check(product, root, widgets)
        for fault in faults:
            print(fault)
        if faults:
            print(f"layer check: {len(faults)} fault(s) in {count} {name} sources")
            status = 1
        else:
            print(f"layer check: {count} {name} sources, every include goes to the same or a lower layer")
    return status


if __name__ == "__main__":
    sys.exit(main())
