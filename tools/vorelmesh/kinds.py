"""Element kinds of the program and the node orders of the mesh sources.

Every kind is known by the natural coordinates of its nodes, in the
program's order and in each source's order (meshio's order, which is VTK's,
for everything meshio reads; Abaqus/CalculiX order for .inp decks). The
permutation from a source order to the program's is found by matching
those coordinates, so a table here is a list of points and nothing else.
The same coordinates give the facets of an element (edges in the plane,
faces in space) in the node order and orientation of the program's side
kinds, and the mirror image that turns an element numbered the wrong way
round.

Limits: corner-based orientation checks (a quadratic element whose side
nodes fold it is left to the program's own Jacobian check).
"""

# Natural coordinates of the program's kinds, in the program's node order.
_TRI3 = [(0, 0), (1, 0), (0, 1)]
_QUAD4 = [(-1, -1), (1, -1), (1, 1), (-1, 1)]
_TET4 = [(0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1)]
_HEX8 = [(-1, -1, -1), (1, -1, -1), (1, 1, -1), (-1, 1, -1), (-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)]
_T = 1.0 / 3.0

PROGRAM = {
    "Line2": [(-1,), (1,)],
    "Line3": [(-1,), (1,), (0,)],
    "Tria3": _TRI3,
    "Tria6": _TRI3 + [(0.5, 0), (0.5, 0.5), (0, 0.5)],
    "Tria10": _TRI3 + [(_T, 0), (2 * _T, 0), (2 * _T, _T), (_T, 2 * _T), (0, 2 * _T), (0, _T), (_T, _T)],
    "Quad4": _QUAD4,
    "Quad8": _QUAD4 + [(0, -1), (1, 0), (0, 1), (-1, 0)],
    "Quad9": _QUAD4 + [(0, -1), (1, 0), (0, 1), (-1, 0), (0, 0)],
    "Tetr4": _TET4,
    "Tetr10": _TET4 + [(0.5, 0, 0), (0.5, 0.5, 0), (0, 0.5, 0), (0, 0, 0.5), (0.5, 0, 0.5), (0, 0.5, 0.5)],
    "Hexa8": _HEX8,
    "Hexa20": _HEX8 + [(0, -1, -1), (1, 0, -1), (0, 1, -1), (-1, 0, -1), (-1, -1, 0), (1, -1, 0), (1, 1, 0),
                       (-1, 1, 0), (0, -1, 1), (1, 0, 1), (0, 1, 1), (-1, 0, 1)],
    "Hexa27": _HEX8 + [(0, -1, -1), (1, 0, -1), (0, 1, -1), (-1, 0, -1), (-1, -1, 0), (1, -1, 0), (1, 1, 0),
                       (-1, 1, 0), (0, -1, 1), (1, 0, 1), (0, 1, 1), (-1, 0, 1),
                       (0, 0, -1), (0, -1, 0), (1, 0, 0), (0, 1, 0), (-1, 0, 0), (0, 0, 1), (0, 0, 0)],
}

# VTK's (meshio's) orders: the same corners; the hexahedra take the upper
# edges before the vertical ones, and the 27-node one its face centres in
# the order x-, x+, y-, y+, z-, z+.
_HEX_EDGES_VTK = [(0, -1, -1), (1, 0, -1), (0, 1, -1), (-1, 0, -1), (0, -1, 1), (1, 0, 1), (0, 1, 1),
                  (-1, 0, 1), (-1, -1, 0), (1, -1, 0), (1, 1, 0), (-1, 1, 0)]
VTK = {
    "line": PROGRAM["Line2"],
    "line3": [(-1,), (1,), (0,)],
    "triangle": PROGRAM["Tria3"],
    "triangle6": PROGRAM["Tria6"],
    "triangle10": PROGRAM["Tria10"],
    "quad": PROGRAM["Quad4"],
    "quad8": PROGRAM["Quad8"],
    "quad9": PROGRAM["Quad9"],
    "tetra": PROGRAM["Tetr4"],
    "tetra10": PROGRAM["Tetr10"],
    "hexahedron": PROGRAM["Hexa8"],
    "hexahedron20": _HEX8 + _HEX_EDGES_VTK,
    "hexahedron27": _HEX8 + _HEX_EDGES_VTK + [(-1, 0, 0), (1, 0, 0), (0, -1, 0), (0, 1, 0), (0, 0, -1),
                                               (0, 0, 1), (0, 0, 0)],
}
VTK_KIND = {"line": "Line2", "line3": "Line3", "triangle": "Tria3", "triangle6": "Tria6",
            "triangle10": "Tria10", "quad": "Quad4", "quad8": "Quad8", "quad9": "Quad9", "tetra": "Tetr4",
            "tetra10": "Tetr10", "hexahedron": "Hexa8", "hexahedron20": "Hexa20", "hexahedron27": "Hexa27"}

# Abaqus/CalculiX orders: the 20-node brick as VTK's; the 27-node brick
# with its centre as node 21, then the face centres z-, z+, y-, x+, y+, x-
# (as gmsh writes C3D27); the 3-node line with its middle node second.
ABAQUS = {
    "Line2": PROGRAM["Line2"],
    "Line3": [(-1,), (0,), (1,)],
    "Tria3": PROGRAM["Tria3"], "Tria6": PROGRAM["Tria6"],
    "Quad4": PROGRAM["Quad4"], "Quad8": PROGRAM["Quad8"], "Quad9": PROGRAM["Quad9"],
    "Tetr4": PROGRAM["Tetr4"], "Tetr10": PROGRAM["Tetr10"],
    "Hexa8": PROGRAM["Hexa8"],
    "Hexa20": VTK["hexahedron20"],
    "Hexa27": _HEX8 + _HEX_EDGES_VTK + [(0, 0, 0), (0, 0, -1), (0, 0, 1), (0, -1, 0), (1, 0, 0), (0, 1, 0),
                                         (-1, 0, 0)],
}

# Abaqus/CalculiX element types by kind (the letters after the stem do
# not change the nodes: reduced integration, hybrid, incompatible modes).
ABAQUS_TYPES = [
    (("T2D2", "T3D2", "B21", "B31", "B23", "B33"), "Line2"),
    (("T2D3", "T3D3", "B22", "B32"), "Line3"),
    (("CPS3", "CPE3", "CAX3", "S3", "M3D3"), "Tria3"),
    (("CPS6", "CPE6", "CAX6", "STRI65", "M3D6"), "Tria6"),
    (("CPS4", "CPE4", "CAX4", "S4", "M3D4"), "Quad4"),
    (("CPS8", "CPE8", "CAX8", "S8", "M3D8"), "Quad8"),
    (("CPS9", "CPE9", "CAX9", "S9", "M3D9"), "Quad9"),
    (("C3D4",), "Tetr4"),
    (("C3D10",), "Tetr10"),
    (("C3D8",), "Hexa8"),
    (("C3D20",), "Hexa20"),
    (("C3D27",), "Hexa27"),
]


def abaqus_kind(etype):
    """The kind of an Abaqus/CalculiX element type, or None."""
    t = etype.upper()
    for stems, kind in ABAQUS_TYPES:
        for s in stems:
            if t == s or (t.startswith(s) and all(c in "RHIMTSW" for c in t[len(s):])):
                return kind
    return None


def geometry(kind):
    """Geometry keyword and node count of a kind: ('Quad', 8)."""
    return kind[:4], int(kind[4:])


def dimension(kind):
    return len(PROGRAM[kind][0])


def _close(a, b):
    return all(abs(x - y) < 1e-9 for x, y in zip(a, b))


def _match(points, targets):
    """perm with points[perm[k]] == targets[k]."""
    perm = []
    for t in targets:
        hits = [i for i, p in enumerate(points) if _close(p, t)]
        assert len(hits) == 1, (t, hits)
        perm.append(hits[0])
    return perm


def permutation(source_points, kind):
    """perm with program node k = source node perm[k]."""
    return _match(source_points, PROGRAM[kind])


def _mirror_point(p):
    # A reflection of the reference element onto itself: swap the first two
    # natural coordinates (lines: change the sign).
    if len(p) == 1:
        return (-p[0],)
    return (p[1], p[0]) + tuple(p[2:])


def mirror(kind):
    """perm that numbers an element the other way round (program order)."""
    pts = PROGRAM[kind]
    return _match(pts, [_mirror_point(p) for p in pts])


def corners(kind):
    return {"Line": 2, "Tria": 3, "Quad": 4, "Tetr": 4, "Hexa": 8}[kind[:4]]


# Corner lists of the facets, oriented: edges counter-clockwise around a
# plane element, faces counter-clockwise seen from outside a solid.
_FACET_CORNERS = {
    "Tria": [(0, 1), (1, 2), (2, 0)],
    "Quad": [(0, 1), (1, 2), (2, 3), (3, 0)],
    "Tetr": [(0, 2, 1), (0, 1, 3), (0, 3, 2), (1, 2, 3)],
    "Hexa": [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)],
}


def side_kind(kind):
    """The side kind of an element's facets: 'Line3', 'Quad8' ...; None
    when the program has no side kind for them (10-node triangles)."""
    g, n = geometry(kind)
    return {("Tria", 3): "Line2", ("Tria", 6): "Line3", ("Quad", 4): "Line2", ("Quad", 8): "Line3",
            ("Quad", 9): "Line3", ("Tetr", 4): "Tria3", ("Tetr", 10): "Tria6", ("Hexa", 8): "Quad4",
            ("Hexa", 20): "Quad8", ("Hexa", 27): "Quad9"}.get((g, n))


def _side_lin(side, s):
    """Linear (bilinear) corner weights of a side kind at its natural point s."""
    g = side[:4]
    if g == "Line":
        return [(1 - s[0]) / 2, (1 + s[0]) / 2]
    if g == "Tria":
        return [1 - s[0] - s[1], s[0], s[1]]
    return [(1 - s[0]) * (1 - s[1]) / 4, (1 + s[0]) * (1 - s[1]) / 4, (1 + s[0]) * (1 + s[1]) / 4,
            (1 - s[0]) * (1 + s[1]) / 4]


def facets(kind):
    """Facets of a kind as lists of element node indices (program order),
    each in the node order of the side kind and oriented as above."""
    side = side_kind(kind)
    if side is None:
        return None
    pts = PROGRAM[kind]
    out = []
    for cs in _FACET_CORNERS[kind[:4]]:
        nodes = []
        for s in PROGRAM[side]:
            w = _side_lin(side, s)
            target = tuple(sum(wi * pts[c][a] for wi, c in zip(w, cs)) for a in range(len(pts[0])))
            nodes.append(_match(pts, [target])[0])
        out.append(nodes)
    return out


def _sub(a, b):
    return [x - y for x, y in zip(a, b)]


def _cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def _dot(a, b):
    return sum(x * y for x, y in zip(a, b))


# At each corner of a quadrilateral or hexahedron, the corners along its
# natural directions (in positive order).
_QUAD_NEIGH = [(1, 3), (2, 0), (3, 1), (0, 2)]
_HEX_NEIGH = [(1, 3, 4), (2, 0, 5), (3, 1, 6), (0, 2, 7), (7, 5, 0), (4, 6, 1), (5, 7, 2), (6, 4, 3)]


def corner_jacobians(kind, x):
    """Signed measures of the corner map at the corners (the Jacobian
    determinant of the linear or multilinear element at each corner, up
    to a constant factor) and a length scale; x holds the nodes' coordinates
    in program order (2 or 3 components per node)."""
    g = kind[:4]
    c = [list(p) + [0.0] * (3 - len(p)) for p in x[:corners(kind)]]
    scale = max(max(abs(a - b) for a, b in zip(p, q)) for p in c for q in c)
    if g == "Tria":
        return [_cross(_sub(c[1], c[0]), _sub(c[2], c[0]))[2]], scale
    if g == "Tetr":
        return [_dot(_cross(_sub(c[1], c[0]), _sub(c[2], c[0])), _sub(c[3], c[0]))], scale
    if g == "Quad":
        return [_cross(_sub(c[a], c[i]), _sub(c[b], c[i]))[2] for i, (a, b) in enumerate(_QUAD_NEIGH)], scale
    if g == "Hexa":
        return [_dot(_cross(_sub(c[a], c[i]), _sub(c[b], c[i])), _sub(c[d], c[i]))
                for i, (a, b, d) in enumerate(_HEX_NEIGH)], scale
    return [], scale
