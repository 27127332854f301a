"""The mesh as the converter sees it, read from any source.

`read` gives a `Mesh`: the points (with their source numbers), the
elements in the program's node order (with their source numbers and a
description of where they came from), and the named groups (gmsh physical
groups; Abaqus element sets, node sets and surfaces), each with its
elements, its nodes and, where the source says so, the element facets it
names. gmsh files and the other formats meshio knows are read by meshio;
.inp decks by `inp`.
"""
import contextlib
import io
import os
import sys

from . import inp, kinds


class MeshError(Exception):
    pass


class Elem:
    __slots__ = ("kind", "nodes", "source", "where")

    def __init__(self, kind, nodes, source, where):
        self.kind = kind      # program kind, 'Quad8'
        self.nodes = nodes    # point indices in program order
        self.source = source  # element number of the source
        self.where = where    # 'gmsh element 12 (quad8)', 'element 7 (line 30)'


class Group:
    def __init__(self, name, dim, what):
        self.name = name
        self.dim = dim        # dimension of its elements; -1 for node sets
        self.what = what      # 'physical curve 3', 'element set', ...
        self.elems = []       # element indices
        self.nodes = set()    # point indices
        self.faces = []       # (element index, facet corner set) named by an Abaqus surface


class Mesh:
    def __init__(self, path, fmt):
        self.path = path
        self.format = fmt     # 'gmsh', 'Abaqus', or meshio's name
        self.points = []      # (x, y, z)
        self.point_ids = []   # source numbers
        self.elems = []
        self.groups = {}
        self.unsupported = {}  # cell types the program has no kind for -> (dimension, first element)


_DIM_WORD = ["point", "curve", "surface", "volume"]


def _type_dim(ctype):
    for words, dim in ((("vertex",), 0), (("line",), 1), (("triangle", "quad", "polygon"), 2)):
        if ctype.startswith(words):
            return dim
    return 3


def _read_meshio(path):
    try:
        import meshio
    except ImportError:
        raise MeshError("meshio is not installed (Debian: apt-get install python3-meshio)")
    said = io.StringIO()  # meshio prints to standard output, which is the converter's own
    try:
        with contextlib.redirect_stdout(said):
            m = meshio.read(path)
    except Exception as e:  # meshio raises many kinds; all mean the file cannot be read
        raise MeshError(f"{path}: cannot be read as a mesh ({type(e).__name__}: {e})")
    finally:
        if said.getvalue().strip():
            print(said.getvalue().strip(), file=sys.stderr)
    is_gmsh = path.lower().endswith(".msh")
    mesh = Mesh(path, "gmsh" if is_gmsh else "meshio")
    mesh.points = [tuple(list(p) + [0.0] * (3 - len(p))) for p in m.points.tolist()]
    mesh.point_ids = list(range(1, len(mesh.points) + 1))
    phys = m.cell_data.get("gmsh:physical")
    names = {(int(v[1]), int(v[0])): k for k, v in m.field_data.items() if len(v) >= 2}
    counter = 0
    found = {}      # (type, sorted nodes) -> element index: MSH 2.2 repeats an element per group
    position = {}   # (block, i) -> element index
    for b, block in enumerate(m.cells):
        ctype = block.type
        for i, conn in enumerate(block.data.tolist()):
            counter += 1
            if ctype in kinds.VTK_KIND:
                kind = kinds.VTK_KIND[ctype]
                dim = kinds.dimension(kind)
                key = (ctype, tuple(sorted(conn)))
                if key not in found:
                    nodes = [conn[p] for p in kinds.permutation(kinds.VTK[ctype], kind)]
                    mesh.elems.append(Elem(kind, nodes, counter, f"{mesh.format} element {counter} ({ctype})"))
                    found[key] = len(mesh.elems) - 1
                position[(b, i)] = found[key]
            else:
                dim = _type_dim(ctype)
                if ctype != "vertex":
                    mesh.unsupported.setdefault(ctype, (dim, f"{mesh.format} element {counter}"))
            tag = int(phys[b][i]) if phys is not None else 0
            if tag == 0 or dim is None:
                continue
            name = names.get((dim, tag), f"{_DIM_WORD[dim]}{tag}")
            g = mesh.groups.get(name)
            if g is None:
                g = mesh.groups[name] = Group(name, dim, f"physical {_DIM_WORD[dim]} {tag}")
            if (b, i) in position:
                g.elems.append(position[(b, i)])
            g.nodes.update(conn)
    if not is_gmsh:
        for name, per_block in m.cell_sets.items():
            g = mesh.groups.setdefault(name, Group(name, None, "cell set"))
            for b, idx in enumerate(per_block):
                for i in idx.tolist():
                    if (b, i) in position:
                        e = position[(b, i)]
                        g.elems.append(e)
                        g.nodes.update(mesh.elems[e].nodes)
            dims = {kinds.dimension(mesh.elems[e].kind) for e in g.elems}
            g.dim = dims.pop() if len(dims) == 1 else None
        for name, idx in m.point_sets.items():
            g = mesh.groups.setdefault(name, Group(name, -1, "point set"))
            g.nodes.update(int(i) for i in idx)
    return mesh


def _read_inp(path):
    try:
        deck = inp.read(path)
    except inp.InpError as e:
        raise MeshError(str(e))
    mesh = Mesh(path, "Abaqus")
    index = {}
    for n, xyz in deck.nodes.items():
        index[n] = len(mesh.points)
        mesh.points.append(xyz)
        mesh.point_ids.append(n)
    eindex = {}
    for e, (kind, nodes, line) in deck.elems.items():
        perm = kinds.permutation(kinds.ABAQUS[kind], kind)
        eindex[e] = len(mesh.elems)
        mesh.elems.append(Elem(kind, [index[nodes[p]] for p in perm], e, f"element {e} ({path} line {line})"))
    for name, members in deck.elsets.items():
        dims = {kinds.dimension(deck.elems[e][0]) for e in members}
        g = mesh.groups[name] = Group(name, dims.pop() if len(dims) == 1 else None, "element set")
        for e in members:
            g.elems.append(eindex[e])
            g.nodes.update(index[n] for n in deck.elems[e][1])
    for name, members in deck.nsets.items():
        if name in mesh.groups:  # gmsh writes a physical group as an element set and a node set of one name
            g = mesh.groups[name]
            g.what = "element set and node set"
        else:
            g = mesh.groups[name] = Group(name, -1, "node set")
        g.nodes.update(index[n] for n in members)
    for name, members in deck.surfaces.items():
        g = mesh.groups[name] = Group(name, None, "surface")
        for e, face in members:
            kind, nodes, _ = deck.elems[e]
            cs = inp.ABAQUS_FACES[kind[:4]][face - 1]
            corner_set = frozenset(index[nodes[c]] for c in cs)
            g.faces.append((eindex[e], corner_set))
            g.nodes.update(corner_set)
        dims = {kinds.dimension(deck.elems[e][0]) - 1 for e, _ in members}
        g.dim = dims.pop() if len(dims) == 1 else None
    return mesh


def read(path):
    if not os.path.isfile(path):
        raise MeshError(f"{path}: no such file")
    if path.lower().endswith(".inp"):
        return _read_inp(path)
    return _read_meshio(path)
