"""Prints what a temperature-curve workbook holds, as JSON: the cells, the
merged ranges, the vertical alignment of the merged cells, and each chart's
kind, anchor cells and series references."""

import json
import sys
import zipfile
import xml.etree.ElementTree as ET

import openpyxl

XDR = "{http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing}"


def anchors(path):
    with zipfile.ZipFile(path) as z:
        names = sorted(n for n in z.namelist() if n.startswith("xl/drawings/drawing") and n.endswith(".xml"))
        found = []
        for name in names:
            root = ET.fromstring(z.read(name))
            for anchor in root:
                entry = {"kind": anchor.tag.replace(XDR, "")}
                for side in ("from", "to"):
                    node = anchor.find(XDR + side)
                    if node is not None:
                        entry[side] = {k: int(node.find(XDR + k).text) for k in ("col", "colOff", "row", "rowOff")}
                found.append(entry)
        return found


def main(path):
    wb = openpyxl.load_workbook(path)
    ws = wb.worksheets[0]
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                cells[c.coordinate] = c.value
    out = {
        "sheets": wb.sheetnames,
        "cells": cells,
        "merges": sorted(str(r) for r in ws.merged_cells.ranges),
        "valign": {ref: ws[ref].alignment.vertical for ref in ("H1", "H2", "H3", "A1")},
        "charts": [
            {"type": type(ch).__name__, "series": [s.val.numRef.f for s in ch.series]} for ch in ws._charts
        ],
        "anchors": anchors(path),
    }
    print(json.dumps(out, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
