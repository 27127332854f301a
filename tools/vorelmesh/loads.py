"""Loads on the sides of the bodies, distributed springs and gravity.

The boundary facets of the bodies are those that one element alone has;
each is kept in the node order and orientation of the program's side kinds
(edges counter-clockwise around a plane body, faces counter-clockwise seen
from outside a solid). A group names sides by its own lower-dimensional
elements, by an Abaqus surface, or as a node set (every boundary side whose
nodes all lie in it). Side loads are per unit area of the side, times the
thickness in plane stress, and grouped for :DSTR by loading, side kind and
water level. `Loads` is a part of the model builder (model._Builder).
"""
from . import kinds

AXES = {"x": 0, "y": 1, "z": 2}


def _names(v):
    return [v] if isinstance(v, str) else list(v)


class Side:
    __slots__ = ("nodes", "elem", "kind")

    def __init__(self, nodes, elem, kind):
        self.nodes, self.elem, self.kind = nodes, elem, kind


class Loads:
    """The builder's side loads, springs and gravity (it supplies m, mesh,
    err, errors, groups, group_nodes, dof and origin)."""


    def boundary(self):
        """Boundary facets of the bodies: corner set -> Side (program order, oriented)."""
        mesh = self.mesh
        count, first = {}, {}
        for e, _ in self.m.body_elems:
            el = mesh.elems[e]
            fs = kinds.facets(el.kind)
            if fs is None:
                fs = [[el.nodes[a], el.nodes[b]] for a, b in ((0, 1), (1, 2), (2, 0))]
                kind = None
            else:
                fs = [[el.nodes[k] for k in f] for f in fs]
                kind = kinds.side_kind(el.kind)
            nc = kinds.corners(kind) if kind else 2
            for f in fs:
                key = frozenset(f[:nc])
                count[key] = count.get(key, 0) + 1
                first.setdefault(key, Side(f if kind else None, e, kind))
        return {k: s for k, s in first.items() if count[k] == 1}

    def sides_of(self, path, value):
        """The boundary sides a group names."""
        if not hasattr(self, "_boundary"):
            self._boundary = self.boundary()
        bnd, mesh = self._boundary, self.mesh
        out = []
        for g in self.groups(path, value):
            if g.faces:
                wanted = [fs for _, fs in g.faces]
            elif g.elems:
                wanted = []
                for e in g.elems:
                    el = mesh.elems[e]
                    if kinds.dimension(el.kind) != self.m.nd - 1:
                        self.err(path, f"group '{g.name}' holds {kinds.dimension(el.kind)}D elements; sides "
                                       f"of a {self.m.nd}D model are {'curves' if self.m.nd == 2 else 'surfaces'}")
                        return []
                    wanted.append(frozenset(el.nodes[:kinds.corners(el.kind)]))
            else:  # a node set: the boundary sides whose nodes all lie in it
                wanted = [k for k, s in bnd.items() if set(s.nodes or k) <= g.nodes]
            found = []
            for key in wanted:
                s = bnd.get(key)
                if s is None:
                    self.err(path, f"group '{g.name}': a side with the nodes "
                                   f"{', '.join(str(mesh.point_ids[n]) for n in sorted(key))} of {mesh.path} "
                                   "is not on the boundary of the bodies")
                    return []
                if s.kind is None:
                    self.err(path, f"group '{g.name}': {mesh.elems[s.elem].where} is a 10-node triangle, whose "
                                   "edges the program cannot load (its sides have 2 or 3 nodes)")
                    return []
                found.append(s)
            if not found:
                self.err(path, f"group '{g.name}' names no side of the bodies")
            out += found
        return out

    def thickness(self, side):
        if self.m.medium != "PlanStrs":
            return 1.0
        return self.m.bodies[self.body_of[side.elem]][2]

    def loadings(self):
        m = self.m
        self.body_of = {e: i for e, i in m.body_elems}
        nd = m.nd
        for li, L in enumerate(self.ph.data.get("loadings", [])):
            lp = ("loadings", li)
            m.loadings.append(L.get("name", f"loading {li + 1}"))
            forces = {}
            for i, f in enumerate(L.get("forces", [])):
                path = lp + ("forces", i)
                nodes = self.group_nodes(path + ("group",), f["group"])
                for k, v in f.items():
                    if k == "group":
                        continue
                    d = self.dof(path + (k,), k, forces=True)
                    if d is not None:
                        for n in nodes:
                            forces[(n, d)] = forces.get((n, d), 0.0) + v
            m.forces.append(forces)
            groups = {}

            def add(key, side, syst, typ, d1, d2, q, a=0.0, b=0.0, note=""):
                entry = groups.setdefault((side.kind,) + key, ([], []))
                entry[0].append((side, syst, typ, d1, d2, q, a, b))
                if note and note not in entry[1]:
                    entry[1].append(note)

            # On a side numbered counter-clockwise around a plane body the
            # local normal points out of it; on a face numbered counter-
            # clockwise seen from outside a solid it points in.
            inward = 1.0 if nd == 3 else -1.0
            for i, p in enumerate(L.get("pressure", [])):
                path = lp + ("pressure", i)
                for s in self.sides_of(path + ("group",), p["group"]):
                    add((0.0, 0), s, "L", "UNIF", 1, 0, inward * p["p"] * self.thickness(s),
                        note=f"pressure {p['p']:g} on {self.origin(p['group'])}")
            for i, t in enumerate(L.get("traction", [])):
                path = lp + ("traction", i)
                comps = [(AXES[k[1]], v) for k, v in t.items() if k != "group" and v != 0]
                for k, _ in comps:
                    if k >= nd:
                        self.err(path, f"tz is not a traction of a plane model")
                for s in self.sides_of(path + ("group",), t["group"]):
                    for k, v in comps:
                        if k < nd:
                            add((0.0, 0), s, "G", "UNIF", k + 1, 0, v * self.thickness(s),
                                note=f"traction on {self.origin(t['group'])}")
            for kind_key in ("linear_pressure", "hydrostatic"):
                for i, p in enumerate(L.get(kind_key, [])):
                    path = lp + (kind_key, i)
                    axis = AXES.get(p["axis"])
                    if axis is None or axis >= nd:
                        self.err(path + ("axis",), f"axis '{p['axis']}' is not one of "
                                                   f"{', '.join(list(AXES)[:nd])}")
                        continue
                    for s in self.sides_of(path + ("group",), p["group"]):
                        t = self.thickness(s)
                        if kind_key == "hydrostatic":
                            # HYDR: q min(0, x - level) along the local normal
                            add((p["level"], axis), s, "L", "HYDR", 1, 0, -inward * p["gamma"] * t,
                                note=f"water of weight {p['gamma']:g} below {p['axis']} = {p['level']:g} "
                                     f"on {self.origin(p['group'])}")
                        else:
                            # LEVL: q + b (x - a) along the local normal
                            add((0.0, 0), s, "L", "LEVL", 1, axis + 1, inward * p["p0"] * t, p["level"],
                                inward * p["gradient"] * t,
                                note=f"pressure {p['p0']:g} + {p['gradient']:g} ({p['axis']} - {p['level']:g}) "
                                     f"on {self.origin(p['group'])}")
            for (kind, refr, axis), (sides, notes) in groups.items():
                m.side_loads.append((li, kind, refr, axis, sides, notes))
            g = L.get("gravity")
            if g is not None:
                if len(g) != nd:
                    self.err(lp + ("gravity",), f"gravity has {nd} components in a {nd}D model")
                elif not m.body_elems:
                    self.err(lp + ("gravity",), "gravity acts on bodies only (bars carry no self-weight here)")
                else:
                    m.gravity[li] = g
        if len(m.side_loads) > 8:
            self.errors.append(self.ph.at(("loadings",)) + f"the side loads need {len(m.side_loads)} side-load "
                               "groups (one per loading, side kind and water level); the program has 8")

    def springs(self):
        m = self.m
        groups = {}
        for i, s in enumerate(self.ph.data.get("springs", [])):
            path = ("springs", i)
            if m.medium not in ("PlanStrs", "PlanStrn", "AxisSymm"):
                self.err(path, "distributed springs are for plane and axisymmetric bodies")
                return
            for side in self.sides_of(path + ("group",), s["group"]):
                t = self.thickness(side)
                entry = groups.setdefault(side.kind, ([], []))
                entry[0].append((side, s.get("kt", 0.0) * t, s.get("kn", 0.0) * t))
                note = f"kt {s.get('kt', 0.0):g}, kn {s.get('kn', 0.0):g} on {self.origin(s['group'])}"
                if note not in entry[1]:
                    entry[1].append(note)
        for kind, (sides, notes) in groups.items():
            m.springs.append((kind, sides, notes))
