"""Writes a model as the text of a <name>.dat input file.

Blocks in the order :PARM, :PLOT, :NODE, :MATE, :ATTR, :XZPL, :SECT, :BARR,
:BODY, :DSTR, :SPRN, :GRAV, :END; every group carries a comment saying
what it came from, every node and element the number it had in the mesh.
Lines that start with a colon hold integers only; no line is longer than
the 255 characters the program reads.
"""
from . import kinds
from .model import DOFS
from .physics import SECTION_PARAMS


def _num(v):
    r = repr(float(v))
    return r[:-2] if r.endswith(".0") else r


def _fit(line, comment):
    """The line with its comment, or without it when both would be too long."""
    full = f"{line}   % {comment}"
    return full if len(full) <= 250 else line


def _from(mesh, names):
    """Group names with what they are in the mesh: 'plate (physical surface 1)'."""
    return ", ".join(f"{n} ({mesh.groups[n].what})" if n in mesh.groups else n for n in names)


def text(model, mesh, source_names):
    m = model
    out = []
    w = out.append
    nd = m.nd
    ndof = len(DOFS[m.medium])
    num = m.number
    w(f"% Written by vorel-mesh from {source_names}.")
    w(f"% Nodes numbered by reverse Cuthill-McKee: node-level profile {m.profile[0]} in the order of the mesh, "
      f"{m.profile[1]} here;")
    w(f"% each node and element line ends with its number in {mesh.path}.")
    if m.reordered:
        w(f"% {m.reordered} elements numbered the wrong way round in the mesh are numbered the other way here.")
    w(":PARM")
    w(f"LinrStat {m.medium} 64 0 {1 if m.reactions else 0} {max(1, len(m.loadings))}"
      "   % analysis, medium, version, debug, reactions, loadings")
    w(m.title[:250].replace("%", " "))
    w(" ".join(m.units) + "   % units of force, length, time, temperature")
    for i, name in enumerate(m.loadings):
        w(f"% loading {i + 1}: {name}")
    w(":PLOT")
    w("None")

    # :NODE
    w(":NODE")
    w(f"{len(m.node_order)}   % nodes")
    w("::COOR 1")
    for k, n in enumerate(m.node_order):
        p = mesh.points[n]
        w(_fit(f"{k + 1} " + " ".join(_num(c) for c in p[:nd]), f"node {mesh.point_ids[n]}"))
    if m.restraints:
        w("::RSTR")
        for groups, fix, disp, spr in m.support_notes:
            w(f"% supports of {_from(mesh, groups)}: fixed {', '.join(fix) or 'nothing'}"
              + (f"; prescribed {', '.join(disp)}" if disp else "") + (f"; springs {', '.join(spr)}" if spr else ""))
        for n in sorted(m.restraints, key=lambda n: num[n]):
            w(f"{num[n]} " + " ".join(str(c) for c in m.restraints[n]))
        w("0")
    if m.prescribed:
        w(f"::BCED {len(m.prescribed)}")
        for (n, d), v in sorted(m.prescribed.items(), key=lambda x: (num[x[0][0]], x[0][1])):
            w(f"{num[n]} {d + 1} {_num(v)}")
    loaded = [(i, f) for i, f in enumerate(m.forces) if f]
    if loaded:
        w(f"::BCNF {len(loaded)} {sum(len(f) for _, f in loaded)}")
        for i, f in loaded:
            w(f"{i + 1}   % loading {i + 1}: {m.loadings[i]}")
            for (n, d), v in sorted(f.items(), key=lambda x: (num[x[0][0]], x[0][1])):
                w(f"{num[n]} {d + 1} {_num(v)}")
            w("0")
    if m.nodal_springs:
        w("::SPRN")
        for (n, d), v in sorted(m.nodal_springs.items(), key=lambda x: (num[x[0][0]], x[0][1])):
            w(f"{num[n]} {d + 1} {_num(v)}")
        w("0")
    w("::END")

    # :MATE
    w(":MATE")
    w("1")
    w(f"1 {len(m.materials)} ElasLinrIsot")
    for k, (name, E, nu, rho, alpha, T0) in enumerate(m.materials):
        w(_fit(f"{k + 1} {_num(E)} {_num(nu)} {_num(rho)} {_num(alpha)} {_num(T0)}", f"{name}: E nu rho alpha T0"))

    # :ATTR
    if m.body_elems:
        w(":ATTR")
        w("1")
        w(f"1 {len(m.bodies)} 1 0 Thick")
        for k, (groups, mate, thick, mname) in enumerate(m.bodies):
            w(_fit(f"{k + 1} {mate + 1} {_num(thick)}", f"bodies of {_from(mesh, groups)}: {mname}"))

    # :XZPL, :SECT, :BARR
    planes = [bar for bar in m.bars if bar[5] is not None]
    if planes:
        w(":XZPL")
        w(f"{len(planes)}")
        for k, bar in enumerate(planes):
            w(f"{k + 1} " + " ".join(_num(c) for c in bar[5]) + " 0   % bars of " + ", ".join(bar[6]))
    if m.bars:
        w(":SECT")
        w(f"{len(m.bars)} 0   % section groups, stress option")
        plane_of = {id(bar): k + 1 for k, bar in enumerate(planes)}
        for g, bar in enumerate(m.bars):
            sec = bar[4]
            t = sec["type"]
            params = [sec.get(k, 0.0) for k in SECTION_PARAMS[t]]
            w(_fit(f"{g + 1} 1 {t} 0 0", f"section of the bars of {_from(mesh, bar[6])}"))
            w(f"{g + 1} {bar[3] + 1} {plane_of.get(id(bar), 0)} " + " ".join(_num(v) for v in params))
            w("0")
        w(":BARR")
        w(f"{len(m.bars)} BarrMatrAnls")
        e = 0
        for g, bar in enumerate(m.bars):
            frame = bar[1] == "BarrFram"
            w(_fit(f"{g + 1} {bar[1]} {g + 1} 0 0", f"bars of {_from(mesh, bar[6])}"))
            w("::CONN")
            for a, b, where in bar[2]:
                e += 1
                w(_fit(f"{e} {num[a]} {num[b]} {g + 1}" + (" 0" if frame else ""), where))
            w("0")
            w("::END")

    # :BODY, one group per element kind
    if m.body_elems:
        by_kind = {}
        for e, i in m.body_elems:
            by_kind.setdefault(mesh.elems[e].kind, []).append((e, i))
        dens = 1 if m.gravity else 0
        w(":BODY")
        w(f"{len(by_kind)} BodyGenrDisp")
        m.elem_number = {}
        k = 0
        for g, (kind, elems) in enumerate(by_kind.items()):
            geom, nn = kinds.geometry(kind)
            groups = sorted({name for _, i in elems for name in m.bodies[i][0]})
            w(_fit(f"{g + 1} {geom} {nn} 1 {dens}", f"{geom} {nn} elements of {_from(mesh, groups)}"))
            w("::CONN")
            for e, i in elems:
                k += 1
                m.elem_number[e] = k
                el = mesh.elems[e]
                w(_fit(f"{k} " + " ".join(str(num[n]) for n in el.nodes) + f" {i + 1}", el.where))
            w("0")
            w("::END")

    # :DSTR
    if m.side_loads:
        w(":DSTR")
        w(f"{len(m.side_loads)}")
        for g, (li, kind, refr, axis, sides, notes) in enumerate(m.side_loads):
            geom, nn = kinds.geometry(kind)
            w(f"% loading {li + 1}: " + "; ".join(notes))
            w(f"{g + 1} {li + 1} {geom} {nn} {_num(refr)} {axis + 1}")
            for k, (side, syst, typ, d1, d2, q, a, b) in enumerate(sides):
                extra = f" {_num(a)} {_num(b)}" if typ == "LEVL" else ""
                w(_fit(f"{k + 1} {syst} {typ} {d1} {d2} {_num(q)}{extra} " + " ".join(str(num[n]) for n in side.nodes),
                       f"side of element {m.elem_number[side.elem]}"))
            w("0")

    # :SPRN
    if m.springs:
        w(":SPRN")
        w(f"{len(m.springs)}")
        for g, (kind, sides, notes) in enumerate(m.springs):
            geom, nn = kinds.geometry(kind)
            w("% " + "; ".join(notes))
            w(f"{g + 1} {geom} {nn} 1")
            for k, (side, kt, kn) in enumerate(sides):
                w(_fit(f"{k + 1} UNIF {_num(kt)} {_num(kn)} " + " ".join(str(num[n]) for n in side.nodes),
                       f"side of element {m.elem_number[side.elem]}"))
            w("0")

    # :GRAV
    if m.gravity:
        w(":GRAV")
        for li, g in sorted(m.gravity.items()):
            w(f"{li + 1} " + " ".join(_num(a) for a in g) + f"   % loading {li + 1}: accelerations")
        w("0")
    w(":END")
    return "\n".join(out) + "\n"
