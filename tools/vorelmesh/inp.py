"""Reader of Abaqus/CalculiX input decks (.inp): the mesh part.

Reads *NODE, *ELEMENT (TYPE=, ELSET=), *NSET and *ELSET (lists, GENERATE,
names of other sets) and *SURFACE (TYPE=ELEMENT: element or element set
with a face label S1 ...), with continuation lines and comment lines
anywhere; every other keyword and its data are skipped. A hand-written
reader because meshio's reads none of the plane element types, no
*SURFACE, no 27-node bricks, ignores sets named inside sets and drops the
data lines that follow a comment inside a block.

Elements keep the Abaqus node order; faces are numbered as Abaqus does.
"""
from . import kinds


class InpError(Exception):
    pass


class Deck:
    def __init__(self):
        self.nodes = {}        # node number -> (x, y, z)
        self.elems = {}        # element number -> (kind, [node numbers], line)
        self.nsets = {}        # name -> [node numbers]
        self.elsets = {}       # name -> [element numbers]
        self.surfaces = {}     # name -> [(element number, face label)]
        self.lines = {}        # set or surface name -> line of its definition


# Abaqus face numbers S1 ... of each geometry, as corner lists in Abaqus
# order (the mid-side and face nodes follow from them).
ABAQUS_FACES = {
    "Tria": [(0, 1), (1, 2), (2, 0)],
    "Quad": [(0, 1), (1, 2), (2, 3), (3, 0)],
    "Tetr": [(0, 1, 2), (0, 3, 1), (1, 3, 2), (2, 3, 0)],
    "Hexa": [(0, 1, 2, 3), (4, 7, 6, 5), (0, 4, 5, 1), (1, 5, 6, 2), (2, 6, 7, 3), (3, 7, 4, 0)],
}


def _params(text, lineno, path):
    words = [w.strip() for w in text.split(",")]
    key = words[0].lstrip("*").strip().upper()
    params = {}
    for w in words[1:]:
        if not w:
            continue
        k, _, v = w.partition("=")
        params[k.strip().upper()] = v.strip()
    return key, params


def _ints(fields, lineno, path):
    try:
        return [int(f) for f in fields if f.strip()]
    except ValueError:
        raise InpError(f"{path}:{lineno}: expected whole numbers, found '{', '.join(fields)}'")


def read(path):
    deck = Deck()
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            raw = f.read().splitlines()
    except OSError as e:
        raise InpError(f"{path}: cannot be read ({e.strerror})")
    block = None   # (key, params, lineno)
    pending = []   # element record being continued: [numbers], line
    for lineno, line in enumerate(raw, 1):
        s = line.strip()
        if not s or s.startswith("**"):
            continue
        if s.startswith("*"):
            if pending:
                raise InpError(f"{path}:{pending[1]}: the element record ends before its last node")
            block = _params(s, lineno, path) + (lineno,)
            key, params, _ = block
            if key == "ELEMENT":
                etype = params.get("TYPE")
                if not etype:
                    raise InpError(f"{path}:{lineno}: *ELEMENT without TYPE=")
                kind = kinds.abaqus_kind(etype)
                if kind is None:
                    raise InpError(f"{path}:{lineno}: element type {etype} is not one this program has "
                                   "(plane: CPS/CPE/CAX 3, 4, 6, 8, 9; solid: C3D4, C3D10, C3D8, C3D20, "
                                   "C3D27; bars: T2D2, T3D2, B21, B31 and their 3-node forms)")
                block = (key, dict(params, KIND=kind), lineno)
            for k in ("NSET", "ELSET"):
                if key == k or (key in ("NODE", "ELEMENT") and k in params):
                    name = params.get(k)
                    if not name:
                        raise InpError(f"{path}:{lineno}: *{key} without {k}=")
                    table = deck.nsets if k == "NSET" else deck.elsets
                    table.setdefault(name, [])
                    deck.lines.setdefault(name, lineno)
            if key == "SURFACE":
                name = params.get("NAME")
                if not name:
                    raise InpError(f"{path}:{lineno}: *SURFACE without NAME=")
                if params.get("TYPE", "ELEMENT").upper() != "ELEMENT":
                    raise InpError(f"{path}:{lineno}: only element-based surfaces (TYPE=ELEMENT) are read")
                deck.surfaces.setdefault(name, [])
                deck.lines.setdefault(name, lineno)
            continue
        if block is None:
            continue
        key, params, _ = block
        fields = [x.strip() for x in s.split(",")]
        if key == "NODE":
            try:
                n = int(fields[0])
                xyz = [float(v) for v in fields[1:] if v]
            except ValueError:
                raise InpError(f"{path}:{lineno}: a node line holds its number and coordinates, not '{s}'")
            if not 1 <= len(xyz) <= 3:
                raise InpError(f"{path}:{lineno}: node {n} has {len(xyz)} coordinates")
            if n in deck.nodes:
                raise InpError(f"{path}:{lineno}: node {n} is defined twice")
            deck.nodes[n] = tuple(xyz + [0.0] * (3 - len(xyz)))
            if "NSET" in params:
                deck.nsets[params["NSET"]].append(n)
        elif key == "ELEMENT":
            kind = params["KIND"]
            need = kinds.geometry(kind)[1] + 1
            if pending:
                nums, first = pending
                nums += _ints(fields, lineno, path)
            else:
                nums, first = _ints(fields, lineno, path), lineno
            if len(nums) < need:
                pending = [nums, first]
                continue
            pending = []
            if len(nums) > need:
                raise InpError(f"{path}:{first}: element {nums[0]} has {len(nums) - 1} nodes, "
                               f"its type {params['TYPE']} has {need - 1}")
            if nums[0] in deck.elems:
                raise InpError(f"{path}:{first}: element {nums[0]} is defined twice")
            deck.elems[nums[0]] = (kind, nums[1:], first)
            if "ELSET" in params:
                deck.elsets[params["ELSET"]].append(nums[0])
        elif key in ("NSET", "ELSET"):
            name = params[key]
            table = deck.nsets if key == "NSET" else deck.elsets
            if "GENERATE" in params:
                g = _ints(fields, lineno, path)
                if len(g) not in (2, 3) or (len(g) == 3 and g[2] < 1):
                    raise InpError(f"{path}:{lineno}: GENERATE takes first, last and a positive step")
                table[name] += list(range(g[0], g[1] + 1, g[2] if len(g) == 3 else 1))
            else:
                for fld in fields:
                    if not fld:
                        continue
                    if fld.lstrip("-").isdigit():
                        table[name].append(int(fld))
                    elif fld in table:
                        table[name] += table[fld]
                    else:
                        raise InpError(f"{path}:{lineno}: set {fld} is not defined before *{key}, {key}={name}")
        elif key == "SURFACE":
            name = params["NAME"]
            if len(fields) < 2 or not fields[1].upper().startswith("S") or not fields[1][1:].isdigit():
                raise InpError(f"{path}:{lineno}: a surface line names an element or element set and a face S1 ...")
            face = int(fields[1][1:])
            if fields[0].isdigit():
                members = [int(fields[0])]
            elif fields[0] in deck.elsets:
                members = deck.elsets[fields[0]]
            else:
                raise InpError(f"{path}:{lineno}: element set {fields[0]} is not defined before this surface")
            deck.surfaces[name] += [(e, face) for e in members]
    if pending:
        raise InpError(f"{path}:{pending[1]}: the element record ends before its last node")
    for name, members in deck.elsets.items():
        for e in members:
            if e not in deck.elems:
                raise InpError(f"{path}:{deck.lines[name]}: element set {name} names element {e}, which is not defined")
    for name, members in deck.nsets.items():
        for n in members:
            if n not in deck.nodes:
                raise InpError(f"{path}:{deck.lines[name]}: node set {name} names node {n}, which is not defined")
    for name, members in deck.surfaces.items():
        for e, face in members:
            if e not in deck.elems:
                raise InpError(f"{path}:{deck.lines[name]}: surface {name} names element {e}, which is not defined")
            g = deck.elems[e][0][:4]
            if g not in ABAQUS_FACES or not 1 <= face <= len(ABAQUS_FACES[g]):
                raise InpError(f"{path}:{deck.lines[name]}: surface {name}: element {e} has no face S{face}")
    for e, (kind, nodes, line) in deck.elems.items():
        for n in nodes:
            if n not in deck.nodes:
                raise InpError(f"{path}:{line}: element {e} names node {n}, which is not defined")
    return deck
