#!/usr/bin/env python3
"""Reads a VTK XML UnstructuredGrid file with meshio (Debian package
python3-meshio), a reader independent of VTK's, and writes what it found in
the layout of vtu_dump.py (without its geometry line):

  points <n>
  cells <n>
  xyz <coordinates of every point ...>
  cell <VTK type> <point ids ...>
  point <name> <components> <values ...>
  celldata <name> <components> <values ...>

Exit status 2 when meshio cannot be imported, 1 when the file cannot be
read or holds cells meshio does not know.
"""
import sys
import warnings

try:
    import meshio
    from meshio._vtk_common import meshio_to_vtk_type
except ImportError:
    sys.exit(2)


def values(a):
    flat = a.reshape(len(a), -1)
    return flat.shape[1], " ".join(repr(float(v)) for v in flat.ravel())


def main():
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        try:
            m = meshio.read(sys.argv[1])
        except Exception:  # noqa: BLE001 (any failure to read is a failure of the file)
            sys.exit(1)
    out = ["points\t%d" % len(m.points), "cells\t%d" % sum(len(b.data) for b in m.cells)]
    out.append("xyz\t" + " ".join(repr(float(c)) for c in m.points.ravel()))
    for b in m.cells:
        for ids in b.data:
            out.append("cell\t%d\t%s" % (meshio_to_vtk_type[b.type], " ".join(map(str, ids))))
    for name, a in m.point_data.items():
        nc, v = values(a)
        out.append("point\t%s\t%d\t%s" % (name, nc, v))
    for name, blocks in m.cell_data.items():
        import numpy
        a = numpy.concatenate([numpy.asarray(x).reshape(len(x), -1) for x in blocks])
        nc, v = values(a)
        out.append("celldata\t%s\t%d\t%s" % (name, nc, v))
    print("\n".join(out))


main()
