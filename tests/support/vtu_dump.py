#!/usr/bin/env python3
"""Reads a VTK XML UnstructuredGrid file with VTK's own reader and writes
what it found as text for the end-to-end tests (one item a line, fields
separated by tabs):

  points <n>
  cells <n>
  xyz <coordinates of every point ...>
  cell <VTK type> <point ids ...>
  geometry <largest distance of a cell's point from where VTK puts it>
  point <name> <components> <values ...>
  celldata <name> <components> <values ...>

The geometry line checks the node order of every cell: the corners are
interpolated linearly at VTK's parametric coordinates of each point of the
cell, so for elements with straight sides and evenly spaced side nodes the
distance is zero exactly when the points stand in VTK's order. It is
relative to the size of the cell.

Exit status 2 when the VTK modules cannot be imported, 1 when the file
cannot be read.
"""
import math
import sys

try:
    from vtkmodules.vtkIOXML import vtkXMLUnstructuredGridReader
except ImportError:
    sys.exit(2)

LINEAR = {3: 2, 5: 3, 9: 4, 10: 4, 12: 8, 22: 3, 23: 4, 24: 4, 25: 8, 28: 4, 29: 8, 69: 3}


def corner_weights(ctype, r, s, t):
    n = LINEAR[ctype]
    if n == 2:
        return [1 - r, r]
    if ctype in (5, 22, 69):
        return [1 - r - s, r, s]
    if ctype in (10, 24):
        return [1 - r - s - t, r, s, t]
    if n == 4:
        return [(1 - r) * (1 - s), r * (1 - s), r * s, (1 - r) * s]
    return [(1 - r) * (1 - s) * (1 - t), r * (1 - s) * (1 - t), r * s * (1 - t), (1 - r) * s * (1 - t),
            (1 - r) * (1 - s) * t, r * (1 - s) * t, r * s * t, (1 - r) * s * t]


def main():
    reader = vtkXMLUnstructuredGridReader()
    reader.SetFileName(sys.argv[1])
    reader.Update()
    if reader.GetErrorCode() != 0:
        sys.exit(1)
    g = reader.GetOutput()
    out = ["points\t%d" % g.GetNumberOfPoints(), "cells\t%d" % g.GetNumberOfCells()]
    out.append("xyz\t" + " ".join(repr(c) for i in range(g.GetNumberOfPoints()) for c in g.GetPoint(i)))
    worst = 0.0
    for i in range(g.GetNumberOfCells()):
        cell = g.GetCell(i)
        ids = [cell.GetPointId(k) for k in range(cell.GetNumberOfPoints())]
        out.append("cell\t%d\t%s" % (g.GetCellType(i), " ".join(map(str, ids))))
        pts = [g.GetPoint(k) for k in ids]
        pc = cell.GetParametricCoords()
        nc = LINEAR.get(g.GetCellType(i))
        if nc is None or not isinstance(pc, tuple) or len(pc) < 3 * len(ids):
            continue
        size = max(math.dist(pts[0], p) for p in pts[:nc]) or 1.0
        for k, x in enumerate(pts):
            w = corner_weights(g.GetCellType(i), *pc[3 * k:3 * k + 3])
            y = [sum(w[c] * pts[c][a] for c in range(nc)) for a in range(3)]
            worst = max(worst, math.dist(x, y) / size)
    out.append("geometry\t%.3g" % worst)
    for kind, data in (("point", g.GetPointData()), ("celldata", g.GetCellData())):
        for a in range(data.GetNumberOfArrays()):
            arr = data.GetArray(a)
            nc = arr.GetNumberOfComponents()
            vals = [repr(arr.GetComponent(t, c)) for t in range(arr.GetNumberOfTuples()) for c in range(nc)]
            out.append("%s\t%s\t%d\t%s" % (kind, arr.GetName(), nc, " ".join(vals)))
    print("\n".join(out))


main()
