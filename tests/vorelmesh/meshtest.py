"""Helpers of the vorel-mesh tests: run the converter and the program in a
temporary directory, and read the written model and its results back.

The programs come from the environment (VOREL, VOREL_MESH; ctest sets
them to the build tree's). A test module calls `require_meshio()` first:
without meshio it says so and ends with status 77, which ctest counts as
a skipped test.
"""
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")
ROOT = os.path.dirname(os.path.dirname(HERE))
VOREL = os.environ.get("VOREL", os.path.join(ROOT, "build", "vorel"))
VOREL_MESH = os.environ.get("VOREL_MESH", os.path.join(ROOT, "build", "vorel-mesh"))


def require_meshio():
    r = subprocess.run([VOREL_MESH, "--help"], capture_output=True, text=True)
    if r.returncode != 0:
        print(f"skipped: vorel-mesh cannot run here ({r.stderr.strip()})")
        sys.exit(77)


class Run:
    """A temporary directory where the converter and the program run."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="vorel-mesh-test-")

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def put(self, name, text):
        with open(os.path.join(self.dir, name), "w") as f:
            f.write(text)
        return os.path.join(self.dir, name)

    def read(self, name):
        with open(os.path.join(self.dir, name)) as f:
            return f.read()

    def has(self, name):
        return os.path.exists(os.path.join(self.dir, name))

    def mesh(self, mesh, physics, name="model"):
        """Runs vorel-mesh; mesh and physics are paths (a physics text is written first)."""
        if "\n" in physics:
            physics = self.put(name + ".toml", physics)
        return subprocess.run([VOREL_MESH, mesh, physics, "-o", name], cwd=self.dir, capture_output=True,
                              text=True)

    def vorel(self, name="model"):
        return subprocess.run([VOREL, name], cwd=self.dir, capture_output=True, text=True, stdin=subprocess.DEVNULL)


class RunCase(unittest.TestCase):
    """A test case with a fresh run directory per test."""

    def setUp(self):
        self.run = Run()

    def tearDown(self):
        self.run.close()

    def analyse(self, mesh, physics):
        """Converts and analyses; returns the model and results texts."""
        r = self.run.mesh(mesh, physics)
        self.assertEqual(r.returncode, 0, r.stderr)
        v = self.run.vorel()
        self.assertEqual(v.returncode, 0, v.stdout[-3000:] + v.stderr)
        return self.run.read("model.dat"), self.run.read("model.out")


def fixture(name):
    return os.path.join(FIXTURES, name)


def _data_lines(dat):
    return [l.split("%")[0].rstrip() for l in dat.splitlines()]


def coordinates(dat):
    lines = _data_lines(dat)
    i = lines.index("::COOR 1")
    n = int(lines[i - 1].split()[0])
    coor = {}
    for l in lines[i + 1:i + 1 + n]:
        w = l.split()
        coor[int(w[0])] = tuple(float(x) for x in w[1:])
    return coor


def body_elements(dat):
    """{element number: (geometry, node count, [nodes])} of the :BODY block."""
    lines = _data_lines(dat)
    out = {}
    geom = None
    for l in lines[lines.index(":BODY") + 2:]:
        if l.startswith(":") and not l.startswith("::"):
            break
        w = l.split()
        if len(w) == 5 and w[1] in ("Tria", "Quad", "Tetr", "Hexa"):
            geom, nn = w[1], int(w[2])
        elif geom and w and w[0].isdigit() and w[0] != "0":
            v = [int(x) for x in w]
            out[v[0]] = (geom, nn, v[1:1 + nn])
    return out


def node_at(dat, point, tol=1e-9):
    coor = coordinates(dat)
    best = min(coor, key=lambda k: sum((a - b) ** 2 for a, b in zip(coor[k], point)))
    assert math.dist(coor[best], point) < tol, (point, coor[best])
    return best


def gauss_rows(out, elem):
    """The integration-point rows (numbers) of element `elem` in the results."""
    fe = out[out.index("FINITE ELEMENT RESULTS"):]
    m = re.search(r"\n {0,5}%d\n" % elem, fe)
    rows = []
    for line in fe[m.end():].splitlines():
        w = line.split()
        if len(w) <= 1:
            break
        rows.append([float(x) for x in w])
    return rows


def _lagr(x):
    s = math.sqrt(0.6)
    p = [-s, 0.0, s]
    return [math.prod((x - p[j]) / (p[i] - p[j]) for j in range(3) if j != i) for i in range(3)]


_QUAD_CORNERS = [(-1, -1), (1, -1), (1, 1), (-1, 1)]
_HEXA_CORNERS = [(-1, -1, -1), (1, -1, -1), (1, 1, -1), (-1, 1, -1), (-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)]
# the 9 points of the quadrilateral rule in the order of the 9-node quadrilateral: (i, j) of (-s, 0, s)
_QUAD9_POINTS = [(0, 0), (2, 0), (2, 2), (0, 2), (1, 0), (2, 1), (1, 2), (0, 1), (1, 1)]


def corner_stress(dat, out, point, column):
    """A stress component at a corner node of Quad 8 or Hexa 20 elements,
    extrapolated from the 3 x 3 (x 3) integration points of one element
    that has the node as a corner (Lagrange polynomials through the points);
    column counts the row's numbers from 0 (point number first)."""
    node = node_at(dat, point)
    for e, (geom, nn, nodes) in sorted(body_elements(dat).items()):
        corners = nodes[:4 if geom == "Quad" else 8]
        if node not in corners:
            continue
        rows = gauss_rows(out, e)
        c = corners.index(node)
        if geom == "Quad":
            lx, ly = (_lagr(v) for v in _QUAD_CORNERS[c])
            return sum(rows[g][column] * lx[i] * ly[j] for g, (i, j) in enumerate(_QUAD9_POINTS))
        lx, ly, lz = (_lagr(v) for v in _HEXA_CORNERS[c])
        g, s = 0, 0.0
        for k in range(3):
            for j in range(3):
                for i in range(3):
                    s += rows[g][column] * lx[i] * ly[j] * lz[k]
                    g += 1
        return s
    raise AssertionError(f"no element has node {node} as a corner")


def table_after(text, title, count):
    """The first `count` rows of numbers after a title line."""
    rest = text[text.index(title):].splitlines()[1:]
    rows = []
    for line in rest:
        w = line.split()
        try:
            rows.append([float(x) for x in w])
        except ValueError:
            if rows:
                break
            continue
        if len(rows) == count:
            break
    return rows


def grid_deck(nx, ny, lx, ly, etype="CPS4", x0=0.0, y0=0.0, nsets=None, elsets=None, edges=None):
    """An Abaqus deck of an nx x ny grid of 4- or 8-node quadrilaterals
    (etype CPS4, CAX8 ...) over [x0, x0 + lx] x [y0, y0 + ly], all in the
    element set 'body'. nsets: name -> predicate of (x, y); edges: name ->
    predicate of the two corner points of an element edge, written as an
    element set of T2D2 (or T2D3) lines on those edges."""
    quad8 = etype.endswith("8")
    step = 2 if quad8 else 1
    mx, my = nx * step, ny * step
    num, lines = {}, ["*NODE"]
    for j in range(my + 1):
        for i in range(mx + 1):
            if quad8 and i % 2 and j % 2:
                continue
            num[(i, j)] = len(num) + 1
            lines.append(f"{num[(i, j)]}, {x0 + lx * i / mx!r}, {y0 + ly * j / my!r}")
    lines.append(f"*ELEMENT, TYPE={etype}, ELSET=body")
    e = 0
    for j in range(0, my, step):
        for i in range(0, mx, step):
            e += 1
            c = [(i, j), (i + step, j), (i + step, j + step), (i, j + step)]
            if quad8:
                c += [(i + 1, j), (i + 2, j + 1), (i + 1, j + 2), (i, j + 1)]
            lines.append(f"{e}, " + ", ".join(str(num[p]) for p in c))
    pt = {v: (x0 + lx * p[0] / mx, y0 + ly * p[1] / my) for p, v in num.items()}
    for name, pred in (edges or {}).items():
        lines.append(f"*ELEMENT, TYPE={'T2D3' if quad8 else 'T2D2'}, ELSET={name}")
        for j in range(0, my + 1, step):
            for i in range(0, mx + 1, step):
                for di, dj in ((step, 0), (0, step)):
                    a, b = (i, j), (i + di, j + dj)
                    if b in num and pred(pt[num[a]], pt[num[b]]):
                        e += 1
                        mid = ((i + di // 2), (j + dj // 2))
                        nodes = [num[a], num[mid], num[b]] if quad8 else [num[a], num[b]]
                        lines.append(f"{e}, " + ", ".join(map(str, nodes)))
    for name, pred in (nsets or {}).items():
        lines.append(f"*NSET, NSET={name}")
        lines += [str(v) for v, p in pt.items() if pred(*p)]
    return "\n".join(lines) + "\n"
