"""From a mesh and a checked physics file to the model to write.

`build` resolves every group name of the physics file in the mesh, picks
the body elements (of the medium's dimension) and the bars, turns elements
numbered the wrong way round and refuses degenerate ones, numbers the nodes
by reverse Cuthill-McKee, and collects supports, nodal forces, side loads
(found among the boundary facets of the bodies, in the node order and
orientation of the program's sides; `loads`), distributed springs and
gravity.
Every fault is collected as a message naming the line of the physics file
(or the source element); `ModelError` carries them all.
"""
from . import kinds, rcm
from .loads import Loads, _names
from .physics import SECTION_PARAMS

DIMS = {"PlanStrs": 2, "PlanStrn": 2, "AxisSymm": 2, "Tridimns": 3, "Trus_2D_": 2, "Trus_3D_": 3,
        "Fram_2D_": 2, "Fram_3D_": 3}
DOFS = {"PlanStrs": ["ux", "uy"], "PlanStrn": ["ux", "uy"], "AxisSymm": ["ux", "uy"],
        "Tridimns": ["ux", "uy", "uz"], "Trus_2D_": ["ux", "uy"], "Trus_3D_": ["ux", "uy", "uz"],
        "Fram_2D_": ["ux", "uy", "rz"], "Fram_3D_": ["ux", "uy", "uz", "rx", "ry", "rz"]}
FORCES = {"ux": "fx", "uy": "fy", "uz": "fz", "rx": "mx", "ry": "my", "rz": "mz"}


class ModelError(Exception):
    def __init__(self, messages):
        super().__init__("\n".join(messages))
        self.messages = messages


class Model:
    def __init__(self):
        self.medium = None
        self.nd = 2
        self.title = ""
        self.units = ["N", "m", "s", "C"]
        self.reactions = True
        self.materials = []     # (name, E, nu, rho, alpha, T0)
        self.bodies = []        # [[bodies]] entries: (groups, material index, thickness, line)
        self.body_elems = []    # (element index, body entry)
        self.bars = []          # (entry, type, [(node a, node b, source)], material index, section, plane, groups)
        self.node_order = []    # point indices in the new numbering (node k+1 = node_order[k])
        self.number = {}        # point index -> node number
        self.restraints = {}    # node -> [codes]
        self.prescribed = {}    # (node, dof) -> value
        self.nodal_springs = {}  # (node, dof) -> k
        self.support_notes = []
        self.loadings = []      # names
        self.forces = []        # per loading: {(node, dof): value}
        self.side_loads = []    # (loading, side kind, refr, axis, [(side, syst, type, dir, dir2, q, a, b)], note)
        self.springs = []       # (side kind, [(side, kt, kn)], note)
        self.gravity = {}       # loading -> accelerations
        self.reordered = 0
        self.profile = (0, 0)


def _unsupported(mesh, ctype, where):
    return (f"{mesh.path}: the mesh holds {ctype} elements ({where} is the first), which the program has no "
            "kind for; it has triangles with 3, 6 and 10 nodes, quadrilaterals with 4, 8, 9, tetrahedra with "
            "4, 10, hexahedra with 8, 20, 27 and 2- and 3-node lines as bars")


class _Builder(Loads):
    def __init__(self, mesh, ph):
        self.mesh, self.ph, self.errors = mesh, ph, []
        self.m = Model()

    def err(self, path, text):
        self.errors.append(self.ph.at(path) + text)

    def origin(self, value):
        """Group names with what they are in the mesh, for the comments."""
        return ", ".join(f"{n} ({self.mesh.groups[n].what})" if n in self.mesh.groups else n for n in _names(value))

    def groups(self, path, value):
        """The mesh groups a 'group' value names; unknown names are errors."""
        out = []
        for n in _names(value):
            g = self.mesh.groups.get(n)
            if g is None:
                have = ", ".join(sorted(self.mesh.groups))
                self.err(path, f"group '{n}' is not in the mesh {self.mesh.path} " +
                         (f"(its groups: {have})" if have else "(it has no groups: name them in the mesher, "
                          "as gmsh physical groups or Abaqus element and node sets)"))
            else:
                out.append(g)
        return out

    # ---- model, materials

    def head(self):
        d = self.ph.data
        mo = d["model"]
        m = self.m
        m.medium = mo["medium"]
        m.nd = DIMS[m.medium]
        m.title = mo.get("title", f"Model from {self.mesh.path}")
        m.units = mo.get("units", m.units)
        m.reactions = mo.get("reactions", True)
        self.mate_index = {}
        for name, v in d["materials"].items():
            E, nu = v["E"], v["nu"]
            if not E > 0 or not 0 <= nu <= 0.5:
                self.err(("materials", name), f"material '{name}': E must be above 0 and nu within 0 to 0.5")
            self.mate_index[name] = len(m.materials)
            m.materials.append((name, E, nu, v.get("rho", 0.0), v.get("alpha", 0.0), v.get("T0", 0.0)))

    def material(self, path, name):
        if name not in self.mate_index:
            self.err(path, f"material '{name}' is not defined (materials: {', '.join(self.mate_index) or 'none'})")
            return None
        return self.mate_index[name]

    # ---- elements

    def bodies(self):
        m, mesh = self.m, self.mesh
        entries = self.ph.data.get("bodies", [])
        continuum = m.medium in ("PlanStrs", "PlanStrn", "AxisSymm", "Tridimns")
        if entries and not continuum:
            self.err(("bodies", 0), f"the medium {m.medium} has bars only; bodies need PlanStrs, PlanStrn, "
                                    "AxisSymm or Tridimns")
            return
        owner = {}
        for i, b in enumerate(entries):
            path = ("bodies", i)
            mate = self.material(path + ("material",), b["material"])
            thick = b.get("thickness", 1.0)
            if not thick > 0:
                self.err(path + ("thickness",), "the thickness must be above 0")
            m.bodies.append((_names(b["group"]), mate, thick, b["material"]))
            for g in self.groups(path + ("group",), b["group"]):
                elems = g.elems
                dims = {kinds.dimension(mesh.elems[e].kind) for e in elems}
                if not elems:
                    self.err(path + ("group",), f"group '{g.name}' holds no elements the program has "
                                                f"({self.unsupported_note()})")
                    continue
                if len(dims) > 1:
                    self.err(path + ("group",), f"group '{g.name}' mixes elements of dimensions "
                                                f"{', '.join(map(str, sorted(dims)))}")
                    continue
                if dims != {m.nd}:
                    self.err(path + ("group",), f"group '{g.name}' holds {dims.pop()}D elements; the medium "
                                                f"{m.medium} needs {m.nd}D ones")
                    continue
                for e in elems:
                    if e in owner:
                        self.err(path + ("group",), f"{mesh.elems[e].where} of group '{g.name}' is already "
                                                    f"a body of [[bodies]] {owner[e] + 1}")
                        continue
                    owner[e] = i
                    m.body_elems.append((e, i))
        for ctype, (dim, where) in mesh.unsupported.items():
            if dim == m.nd and continuum:
                self.errors.append(_unsupported(mesh, ctype, where))

    def unsupported_note(self):
        if self.mesh.unsupported:
            return "the mesh has " + ", ".join(self.mesh.unsupported) + ", which the program has no kind for"
        return "the group holds nodes only"

    def orient(self):
        """Reorders elements numbered the wrong way round; refuses degenerate ones."""
        m, mesh = self.m, self.mesh
        for e, _ in m.body_elems:
            el = mesh.elems[e]
            x = [mesh.points[n][:m.nd] for n in el.nodes]
            if len(set(el.nodes)) < len(el.nodes):
                self.errors.append(f"{mesh.path}: {el.where} is degenerate: it names a node twice")
                continue
            dets, scale = kinds.corner_jacobians(el.kind, x)
            tol = 1e-10 * scale ** m.nd
            if all(d > tol for d in dets):
                continue
            if all(d < -tol for d in dets):
                perm = kinds.mirror(el.kind)
                el.nodes = [el.nodes[p] for p in perm]
                m.reordered += 1
                continue
            self.errors.append(f"{mesh.path}: {el.where} is degenerate: its corners enclose no "
                               f"{'area' if m.nd == 2 else 'volume'} or fold it (corner measures "
                               f"{', '.join('%.3g' % d for d in dets)})")

    def bar_entries(self):
        m, mesh = self.m, self.mesh
        for i, b in enumerate(self.ph.data.get("bars", [])):
            path = ("bars", i)
            t = {"truss": "BarrTrus", "frame": "BarrFram"}.get(b["type"], b["type"])
            if t not in ("BarrTrus", "BarrFram"):
                self.err(path + ("type",), f"bar type '{b['type']}' is not BarrTrus (truss) or BarrFram (frame)")
                continue
            if t == "BarrFram" and not m.medium.startswith("Fram"):
                self.err(path + ("type",), f"frame bars need the medium Fram_2D_ or Fram_3D_, not {m.medium}")
            if t == "BarrTrus" and m.medium.startswith("Fram"):
                self.err(path + ("type",), f"in the medium {m.medium} bars are BarrFram")
            mate = self.material(path + ("material",), b["material"])
            plane = b.get("xz_plane")
            if plane is not None and (len(plane) != 3 or m.medium != "Fram_3D_"):
                self.err(path + ("xz_plane",), "xz_plane is a vector of three numbers, for Fram_3D_ only")
            pairs = []
            for g in self.groups(path + ("group",), b["group"]):
                lines = [e for e in g.elems if mesh.elems[e].kind in ("Line2", "Line3")]
                if not lines or len(lines) != len(g.elems):
                    self.err(path + ("group",), f"group '{g.name}' holds elements other than lines; bars are "
                                                "made from 2- and 3-node lines")
                    continue
                for e in lines:
                    n, where = mesh.elems[e].nodes, mesh.elems[e].where
                    pairs += [(n[0], n[1], where)] if len(n) == 2 else [(n[0], n[2], where), (n[2], n[1], where)]
            m.bars.append((i, t, pairs, mate, b["section"], plane, _names(b["group"])))

    # ---- nodes

    def numbering(self):
        m, mesh = self.m, self.mesh
        cells = [mesh.elems[e].nodes for e, _ in m.body_elems] + [list(p[:2]) for bar in m.bars for p in bar[2]]
        used = {n for c in cells for n in c}
        if not used:
            self.errors.append(f"{mesh.path}: the model has no elements (the mesh holds "
                               f"{len(mesh.elems)} elements, none of them in a group of [[bodies]] or [[bars]])"
                               if mesh.elems else f"{mesh.path}: the mesh holds no elements")
            return False
        if m.nd == 2:
            zmax = max(abs(mesh.points[n][2]) for n in used)
            size = max(max(abs(c) for c in mesh.points[n][:2]) for n in used) or 1.0
            if zmax > 1e-9 * size:
                self.errors.append(f"{mesh.path}: the medium {m.medium} is plane, but the mesh has nodes off "
                                   f"the x-y plane (|z| up to {zmax:.6g})")
        m.node_order = rcm.order(used, cells)
        m.number = {n: k + 1 for k, n in enumerate(m.node_order)}
        before = {n: k + 1 for k, n in enumerate(sorted(used))}
        m.profile = (rcm.profile(before, cells), rcm.profile(m.number, cells))
        self.cells = cells
        return True

    def group_nodes(self, path, value):
        out = set()
        for g in self.groups(path, value):
            nodes = g.nodes & self.m.number.keys()
            if not nodes:
                self.err(path, f"group '{g.name}' has no node on the elements of the model")
            out |= nodes
        return sorted(out, key=lambda n: self.m.number[n])

    def dof(self, path, name, forces=False):
        names = DOFS[self.m.medium]
        if forces:
            names = [FORCES[d] for d in names]
        if name not in names:
            self.err(path, f"'{name}' is not a {'force' if forces else 'DOF'} of the medium {self.m.medium} "
                           f"({', '.join(names)})")
            return None
        return names.index(name)

    def supports(self):
        m = self.m
        ndof = len(DOFS[m.medium])
        for i, s in enumerate(self.ph.data.get("supports", [])):
            path = ("supports", i)
            nodes = self.group_nodes(path + ("group",), s["group"])
            fix = s.get("fix", [])
            fix = DOFS[m.medium] if fix in ("all", ["all"]) else _names(fix)
            dofs = [d for d in (self.dof(path + ("fix",), f) for f in fix) if d is not None]
            for n in nodes:
                codes = m.restraints.setdefault(n, [0] * ndof)
                for d in dofs:
                    codes[d] = 1
            for key, table in (("displacement", m.prescribed), ("springs", m.nodal_springs)):
                for name, v in s.get(key, {}).items():
                    d = self.dof(path + (key, name), name)
                    if d is not None:
                        for n in nodes:
                            table[(n, d)] = v
            m.support_notes.append((_names(s["group"]), fix, s.get("displacement", {}), s.get("springs", {})))
        for (n, d), _ in list(m.prescribed.items()) + list(m.nodal_springs.items()):
            if m.restraints.get(n, [0] * ndof)[d]:
                self.errors.append(self.ph.at(("supports",)) + f"node {m.number[n]} ({self.mesh.path} node "
                                   f"{self.mesh.point_ids[n]}) is fixed in {DOFS[m.medium][d]} and has a "
                                   "prescribed displacement or a spring there too")
                break
        for n, d in m.prescribed:
            if (n, d) in m.nodal_springs:
                self.errors.append(self.ph.at(("supports",)) + f"node {m.number[n]} has a prescribed "
                                   f"displacement and a spring in {DOFS[m.medium][d]}")
                break

    def check_bars(self):
        for i, t, pairs, mate, sec, plane, names in self.m.bars:
            for k in SECTION_PARAMS[sec["type"]]:
                v = sec.get(k, 0.0)
                if v < 0 or (k not in ("Ri",) and v == 0):
                    self.err(("bars", i, "section", k), f"section dimension '{k}' must be above 0")


def build(mesh, ph):
    if not mesh.elems:
        raise ModelError([_unsupported(mesh, t, w) for t, (_, w) in mesh.unsupported.items()] or
                         [f"{mesh.path}: the mesh holds no elements"])
    b = _Builder(mesh, ph)
    b.head()
    b.bodies()
    b.bar_entries()
    if not b.errors:
        b.orient()
    if not b.errors and b.numbering():
        b.supports()
        b.loadings()
        b.springs()
        b.check_bars()
    if b.errors:
        raise ModelError(b.errors)
    return b.m
