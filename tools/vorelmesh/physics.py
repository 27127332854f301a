"""The physics file: reading and checking every keyword.

tomllib reads the TOML text; it keeps no line numbers, so `KeyLines` scans
the text for the line of every table header and key (dotted keys, arrays of
tables and the keys of inline tables on their line), and each message names
the line of what it is about. `check` compares the parsed data with the
keyword table `SCHEMA` below: unknown keywords, missing ones and values of
the wrong type are all reported, one message each.
"""
import re
import tomllib

# Types of values: "str", "num", "bool", "strlist", "numlist", "names"
# (a group name or a list of them), "table" (a nested table with its own
# keys), "dofs" (a table of DOF names to numbers), "anytable".
MEDIA = ["PlanStrs", "PlanStrn", "AxisSymm", "Tridimns", "Trus_2D_", "Trus_3D_", "Fram_2D_", "Fram_3D_"]
SECTION_PARAMS = {
    "Rect": ["b", "h"], "Circ": ["Ri", "Re"], "Tube": ["Ri", "Re"],
    "Hshp": ["h", "bfs", "tfs", "bfi", "tfi", "tw"], "Tshp": ["h", "bf", "tf", "tw"],
    "Boxd": ["b", "h", "tfs", "tfi", "tw"],
}

SCHEMA = {
    "model": ("table", {"medium": ("str", True), "title": ("str", False), "units": ("strlist", False),
                        "reactions": ("bool", False)}, True),
    "materials": ("anytable", {"E": ("num", True), "nu": ("num", True), "rho": ("num", False),
                               "alpha": ("num", False), "T0": ("num", False)}, True),
    "bodies": ("array", {"group": ("names", True), "material": ("str", True), "thickness": ("num", False)},
               False),
    "bars": ("array", {"group": ("names", True), "type": ("str", True), "material": ("str", True),
                       "section": ("section", True), "xz_plane": ("numlist", False)}, False),
    "supports": ("array", {"group": ("names", True), "fix": ("strlist", False), "displacement": ("dofs", False),
                           "springs": ("dofs", False)}, False),
    "springs": ("array", {"group": ("names", True), "kt": ("num", False), "kn": ("num", False)}, False),
    "loadings": ("array", {
        "name": ("str", False), "gravity": ("numlist", False),
        "forces": ("array", {"group": ("names", True), "fx": ("num", False), "fy": ("num", False),
                             "fz": ("num", False), "mx": ("num", False), "my": ("num", False),
                             "mz": ("num", False)}, False),
        "pressure": ("array", {"group": ("names", True), "p": ("num", True)}, False),
        "traction": ("array", {"group": ("names", True), "tx": ("num", False), "ty": ("num", False),
                               "tz": ("num", False)}, False),
        "linear_pressure": ("array", {"group": ("names", True), "p0": ("num", True), "gradient": ("num", True),
                                      "level": ("num", True), "axis": ("str", True)}, False),
        "hydrostatic": ("array", {"group": ("names", True), "gamma": ("num", True), "level": ("num", True),
                                  "axis": ("str", True)}, False),
    }, False),
}


class PhysicsError(Exception):
    def __init__(self, messages):
        super().__init__("\n".join(messages))
        self.messages = messages


def _strip_comment(s):
    out, quote = [], None
    for ch in s:
        if quote:
            if ch == quote:
                quote = None
        elif ch in "\"'":
            quote = ch
        elif ch == "#":
            break
        out.append(ch)
    return "".join(out)


def _dotted(s):
    return [p.strip().strip("\"'") for p in re.findall(r'"[^"]*"|\'[^\']*\'|[^.]+', s.strip())]


class KeyLines:
    """Line of every table header and key of a TOML text, by path (keys and
    array indices: ('loadings', 0, 'pressure', 1, 'p'))."""

    def __init__(self, text):
        self.lines = {}
        arrays = {}
        current = ()

        def resolve(parts):
            path = ()
            for p in parts:
                path += (p,)
                if path in arrays:
                    path += (arrays[path],)
            return path

        for no, raw in enumerate(text.splitlines(), 1):
            s = _strip_comment(raw).strip()
            if not s:
                continue
            if s.startswith("[[") and "]]" in s:
                parts = _dotted(s[2:s.index("]]")])
                base = resolve(parts[:-1]) + (parts[-1],)
                arrays[base] = arrays.get(base, -1) + 1
                current = base + (arrays[base],)
                self.lines.setdefault(base, no)
                self.lines[current] = no
            elif s.startswith("[") and "]" in s:
                current = resolve(_dotted(s[1:s.index("]")]))
                self.lines.setdefault(current, no)
            elif "=" in s:
                key = _dotted(s.split("=", 1)[0])
                path = current + tuple(key)
                self.lines.setdefault(path, no)
                rest = s.split("=", 1)[1]
                for k in re.findall(r"([A-Za-z0-9_\-]+)\s*=", rest):
                    self.lines.setdefault(path + (k,), no)
                    # inline tables in an inline array: every index on this line
                    for i in range(rest.count("{")):
                        self.lines.setdefault(path + (i, k), no)
                for i in range(rest.count("{")):
                    self.lines.setdefault(path + (i,), no)

    def line(self, path):
        path = tuple(path)
        while path:
            if path in self.lines:
                return self.lines[path]
            path = path[:-1]
        return 1


class Physics:
    """The parsed file with its name and key lines; `at(path)` gives the
    'file:line: ' prefix of a message about `path`."""

    def __init__(self, name, data, keylines):
        self.name = name
        self.data = data
        self.keylines = keylines

    def at(self, path):
        return f"{self.name}:{self.keylines.line(path)}: "


def _type_ok(kind, v):
    num = (int, float)
    if kind == "str":
        return isinstance(v, str)
    if kind == "num":
        return isinstance(v, num) and not isinstance(v, bool)
    if kind == "bool":
        return isinstance(v, bool)
    if kind == "strlist":
        return isinstance(v, list) and all(isinstance(x, str) for x in v) or isinstance(v, str)
    if kind == "numlist":
        return isinstance(v, list) and all(isinstance(x, num) and not isinstance(x, bool) for x in v)
    if kind == "names":
        return isinstance(v, str) or (isinstance(v, list) and v and all(isinstance(x, str) for x in v))
    if kind in ("dofs", "section"):
        return isinstance(v, dict)
    return True


_TYPE_WORDS = {"str": "a text in quotes", "num": "a number", "bool": "true or false",
               "strlist": "a list of texts", "numlist": "a list of numbers", "names": "a group name or a list of them",
               "dofs": "a table of DOF names and numbers", "section": "a table (type and dimensions)"}


def _check_table(ph, table, keys, path, where, errors):
    for k, v in table.items():
        if k not in keys:
            errors.append(f"{ph.at(path + (k,))}unknown keyword '{k}' in {where} "
                          f"(known: {', '.join(keys)})")
            continue
        kind, _req = keys[k][0], keys[k][1]
        if kind == "array":
            if not isinstance(v, list) or not all(isinstance(x, dict) for x in v):
                errors.append(f"{ph.at(path + (k,))}'{k}' is a list of tables ([[{where.strip('[]')}.{k}]])")
                continue
            for i, item in enumerate(v):
                _check_table(ph, item, keys[k][1], path + (k, i), f"[[{where.strip('[]')}.{k}]]", errors)
        elif not _type_ok(kind, v):
            errors.append(f"{ph.at(path + (k,))}'{k}' must be {_TYPE_WORDS.get(kind, kind)}")
        elif kind == "section":
            _check_section(ph, v, path + (k,), errors)
        elif kind == "dofs":
            for d, x in v.items():
                if not _type_ok("num", x):
                    errors.append(f"{ph.at(path + (k, d))}'{k}.{d}' must be a number")
    for k, rule in keys.items():
        if rule[0] != "array" and rule[1] and k not in table:
            errors.append(f"{ph.at(path)}{where} needs '{k}'")


def _check_section(ph, sec, path, errors):
    t = sec.get("type")
    if t not in SECTION_PARAMS:
        errors.append(f"{ph.at(path + ('type',))}section type '{t}' is not one of {', '.join(SECTION_PARAMS)}")
        return
    known = ["type"] + SECTION_PARAMS[t]
    for k, v in sec.items():
        if k not in known:
            errors.append(f"{ph.at(path + (k,))}unknown keyword '{k}' in a {t} section (known: {', '.join(known)})")
        elif k != "type" and not _type_ok("num", v):
            errors.append(f"{ph.at(path + (k,))}'{k}' must be a number")
    for k in SECTION_PARAMS[t]:
        if k not in sec and not (t == "Circ" and k == "Ri"):
            errors.append(f"{ph.at(path)}a {t} section needs '{k}'")


def read(path):
    """Reads and checks a physics file; raises PhysicsError with every message."""
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        raise PhysicsError([f"{path}: cannot be read ({e.strerror})"])
    text = raw.decode("utf-8", errors="replace")
    try:
        data = tomllib.loads(text)
    except tomllib.TOMLDecodeError as e:
        raise PhysicsError([f"{path}: not a valid TOML file: {e}"])
    ph = Physics(path, data, KeyLines(text))
    errors = []
    for k, v in data.items():
        if k not in SCHEMA:
            errors.append(f"{ph.at((k,))}unknown keyword '{k}' (known: {', '.join(SCHEMA)})")
            continue
        kind, keys, req = SCHEMA[k]
        if kind == "table":
            if not isinstance(v, dict):
                errors.append(f"{ph.at((k,))}'{k}' is a table ([{k}])")
            else:
                _check_table(ph, v, keys, (k,), f"[{k}]", errors)
        elif kind == "anytable":
            if not isinstance(v, dict) or not all(isinstance(x, dict) for x in v.values()):
                errors.append(f"{ph.at((k,))}'{k}' holds one table per name ([{k}.steel])")
            else:
                for name, item in v.items():
                    _check_table(ph, item, keys, (k, name), f"[{k}.{name}]", errors)
        else:
            if not isinstance(v, list) or not all(isinstance(x, dict) for x in v):
                errors.append(f"{ph.at((k,))}'{k}' is a list of tables ([[{k}]])")
            else:
                for i, item in enumerate(v):
                    _check_table(ph, item, keys, (k, i), f"[[{k}]]", errors)
    for k, (kind, _keys, req) in SCHEMA.items():
        if req and k not in data:
            errors.append(f"{path}:1: the file needs [{k}]")
    medium = data.get("model", {}).get("medium") if isinstance(data.get("model"), dict) else None
    if isinstance(medium, str) and medium not in MEDIA:
        errors.append(f"{ph.at(('model', 'medium'))}medium '{medium}' is not one of {', '.join(MEDIA)}")
    units = data.get("model", {}).get("units") if isinstance(data.get("model"), dict) else None
    if isinstance(units, list) and (len(units) != 4 or any(not 1 <= len(u) <= 4 or " " in u for u in units)):
        errors.append(f"{ph.at(('model', 'units'))}units are four names of at most 4 characters: "
                      "force, length, time, temperature")
    if errors:
        raise PhysicsError(errors)
    return ph
