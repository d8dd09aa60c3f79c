#!/usr/bin/python3
"""Reads every DXF file of a folder back with ezdxf: audits it and prints, as JSON, per file the
audit's errors, the outlines of layer CONTOUR (closed polylines as point lists) and the circles
(centre, radius, layer)."""
import json
import os
import sys

import ezdxf

result = {}
folder = sys.argv[1]
for name in sorted(os.listdir(folder)):
    if not name.endswith(".dxf"):
        continue
    doc = ezdxf.readfile(os.path.join(folder, name))
    auditor = doc.audit()
    msp = doc.modelspace()
    outlines = []
    for polyline in msp.query('POLYLINE[layer=="CONTOUR"]'):
        outlines.append({"closed": bool(polyline.is_closed),
                         "points": [[v.dxf.location.x, v.dxf.location.y] for v in polyline.vertices]})
    circles = [[c.dxf.center.x, c.dxf.center.y, c.dxf.radius, c.dxf.layer] for c in msp.query("CIRCLE")]
    texts = [t.dxf.text for t in msp.query("TEXT")]
    result[name] = {"version": doc.dxfversion, "errors": len(auditor.errors),
                    "messages": [str(e.message) for e in auditor.errors], "outlines": outlines,
                    "circles": circles, "texts": texts, "layers": sorted(layer.dxf.name for layer in doc.layers)}
json.dump(result, sys.stdout, ensure_ascii=False)
