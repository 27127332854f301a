"""Loads, supports and media of the physics file, each against a total or
a displacement known by hand: water on a wall, a linearly varying
pressure, self-weight, a pressure in plane stress (times the thickness),
distributed springs, prescribed displacements, nodal springs on a truss
of 2- and 3-node lines, an Abaqus *SURFACE in a solid, and Lame's thick
cylinder in axisymmetry. The meshes are small Abaqus decks written here."""
import math
import unittest

import meshtest as mt

def body(medium, thickness=None, fix="all", on="base"):
    """The head of a physics text: the medium, the material m (E = 1000,
    nu = 0, rho = 2) of the bodies of the set 'body', and one support."""
    t = f"thickness = {thickness}\n" if thickness else ""
    fix = '"all"' if fix == "all" else fix
    return f"""[model]
medium = "{medium}"

[materials.m]
E = 1000.0
nu = 0.0
rho = 2.0

[[bodies]]
group = "body"
material = "m"
{t}
[[supports]]
group = "{on}"
fix = {fix}
"""


def resultant(out, loading):
    rows = mt.table_after(out, "Reaction-Force Resultant", 20)
    return next(r for r in rows if int(r[0]) == loading)[1:]


def disp(dat, out, point, loading=1):
    node = mt.node_at(dat, point)
    text = out[out.index("- Displacements"):]
    rows = mt.table_after(text, f"---- Loading {loading}", node)
    return rows[node - 1][1:]


class Loads(mt.RunCase):
    def analyse(self, deck, physics):
        return super().analyse(self.run.put("m.inp", deck), physics)

    def test_water_linear_pressure_and_self_weight(self):
        # A wall 2 wide and 4 high of 8-node elements in plane strain, fixed at its base.
        deck = mt.grid_deck(2, 4, 2.0, 4.0, "CPE8", nsets={"base": lambda x, y: y == 0},
                            edges={"left": lambda a, b: a[0] == b[0] == 0, "right": lambda a, b: a[0] == b[0] == 2})
        physics = body("PlanStrn") + """
[[loadings]]
name = "water up to y = 3 against the left face"
hydrostatic = [{ group = "left", gamma = 10.0, level = 3.0, axis = "y" }]

[[loadings]]
name = "pressure 5 - y on the right face"
linear_pressure = [{ group = "right", p0 = 5.0, gradient = -1.0, level = 0.0, axis = "y" }]

[[loadings]]
name = "self-weight"
gravity = [0.0, -9.81]
"""
        dat, out = self.analyse(deck, physics)
        # water: 10 x 3^2 / 2 = 45 pushing +x; the pressure: int_0^4 (5 - y) dy = 12 pushing -x;
        # the weight: 2 x 9.81 x 2 x 4 = 156.96 down
        self.assertAlmostEqual(resultant(out, 1)[0], -45.0, delta=1e-9)
        self.assertAlmostEqual(resultant(out, 2)[0], 12.0, delta=1e-9)
        self.assertAlmostEqual(resultant(out, 3)[1], 156.96, delta=1e-9)
        self.assertAlmostEqual(resultant(out, 3)[0], 0.0, delta=1e-9)

    def test_plane_stress_pressure_times_thickness(self):
        deck = mt.grid_deck(2, 1, 2.0, 1.0, "CPS4", nsets={"base": lambda x, y: y == 0},
                            edges={"top": lambda a, b: a[1] == b[1] == 1})
        physics = body("PlanStrs", thickness=0.5) + """
[[loadings]]
pressure = [{ group = "top", p = 10.0 }]
"""
        dat, out = self.analyse(deck, physics)
        self.assertAlmostEqual(resultant(out, 1)[1], 10.0 * 2.0 * 0.5, delta=1e-9)

    def test_distributed_springs(self):
        # nu = 0: the block 2 x 1 (thickness 0.5) on springs of kn = 100 per unit area under
        # ty = -3 settles by q / kn = 0.03 and shortens by q H / E = 0.003.
        deck = mt.grid_deck(2, 2, 2.0, 1.0, "CPS4", nsets={"base": lambda x, y: y == 0},
                            edges={"bottom": lambda a, b: a[1] == b[1] == 0, "top": lambda a, b: a[1] == b[1] == 1})
        physics = body("PlanStrs", thickness=0.5, fix='["ux"]') + """
[[springs]]
group = "bottom"
kn = 100.0

[[loadings]]
traction = [{ group = "top", ty = -3.0 }]
"""
        dat, out = self.analyse(deck, physics)
        self.assertAlmostEqual(disp(dat, out, (2.0, 0.0))[1], -0.03, delta=1e-12)
        self.assertAlmostEqual(disp(dat, out, (1.0, 1.0))[1], -0.033, delta=1e-12)

    def test_prescribed_displacement(self):
        # nu = 0: pulling the right end of a 2 x 1 plate by 0.002 strains it by 0.001, a stress
        # of 1 over the area 1 x 1: the left supports take -1 in all.
        deck = mt.grid_deck(2, 2, 2.0, 1.0, "CPS4", nsets={"left": lambda x, y: x == 0, "right": lambda x, y: x == 2,
                                                           "corner": lambda x, y: x == 0 and y == 0})
        physics = body("PlanStrs", fix='["ux"]', on="left") + """
[[supports]]
group = "corner"
fix = ["uy"]

[[supports]]
group = "right"
displacement = { ux = 0.002 }
"""
        dat, out = self.analyse(deck, physics)
        coor = mt.coordinates(dat)
        left = [n for n, x in coor.items() if x[0] == 0]
        rows = mt.table_after(out, "Reactions", len(coor))
        self.assertAlmostEqual(sum(r[1] for r in rows if int(r[0]) in left), -1.0, delta=1e-9)
        self.assertAlmostEqual(disp(dat, out, (1.0, 0.5))[0], 0.001, delta=1e-12)

    def test_truss_of_two_and_three_node_lines_with_a_nodal_spring(self):
        # A bar from x = 0 to 1 of two 2-node lines, then one from 1 to 2 of a 3-node line
        # (two bars of 0.5); EA = 1000 x 0.01 = 10, so each pair of bars has EA/L = 10. The
        # node at x = 1 is held by a spring of 990 beside the first pair (1000 in all), the
        # force 10 at x = 2 passes the second pair: u(1) = 10 / 1000, u(2) - u(1) = 10 / 10.
        deck = """*NODE
1, 0, 0
2, 0.5, 0
3, 1, 0
4, 1.5, 0
5, 2, 0
*ELEMENT, TYPE=T2D2, ELSET=first
1, 1, 2
2, 2, 3
*ELEMENT, TYPE=T2D3, ELSET=second
3, 3, 4, 5
*NSET, NSET=pin
1
*NSET, NSET=mid
3
*NSET, NSET=tip
5
*NSET, NSET=all
pin, mid, tip
2, 4
"""
        physics = """[model]
medium = "Trus_2D_"

[materials.m]
E = 1000.0
nu = 0.0

[[bars]]
group = ["first", "second"]
type = "truss"
material = "m"
section = { type = "Rect", b = 0.1, h = 0.1 }

[[supports]]
group = "all"
fix = ["uy"]

[[supports]]
group = "pin"
fix = ["ux"]

[[supports]]
group = "mid"
springs = { ux = 990.0 }

[[loadings]]
forces = [{ group = "tip", fx = 10.0 }]
"""
        dat, out = self.analyse(deck, physics)
        self.assertIn("1 BarrTrus 1 0 0", dat)
        u1 = disp(dat, out, (1.0, 0.0))[0]
        u2 = disp(dat, out, (2.0, 0.0))[0]
        self.assertAlmostEqual(u1, 10.0 / 1000.0, delta=1e-12)
        self.assertAlmostEqual(u2 - u1, 10.0 / 10.0, delta=1e-12)

    def test_abaqus_surface_on_a_solid(self):
        # One brick 1 x 1 x 1 fixed at its base, a pressure of 7 on face S2 (the top 5-8-7-6).
        deck = """*NODE
1, 0, 0, 0
2, 1, 0, 0
3, 1, 1, 0
4, 0, 1, 0
5, 0, 0, 1
6, 1, 0, 1
7, 1, 1, 1
8, 0, 1, 1
*ELEMENT, TYPE=C3D8, ELSET=body
1, 1, 2, 3, 4, 5, 6, 7, 8
*NSET, NSET=base, GENERATE
1, 4, 1
*SURFACE, NAME=top, TYPE=ELEMENT
body, S2
"""
        physics = body("Tridimns") + """
[[loadings]]
pressure = [{ group = "top", p = 7.0 }]
"""
        dat, out = self.analyse(deck, physics)
        self.assertAlmostEqual(resultant(out, 1)[2], 7.0, delta=1e-9)
        self.assertLess(disp(dat, out, (1.0, 1.0, 1.0))[2], 0.0)

    def test_lame_cylinder_axisymmetric(self):
        # Radii 1 and 2, 10 inside, E = 210000, nu = 0.3, no axial strain:
        # u(1) = (1 + nu) p a^3 ((1 - 2 nu) + b^2 / a^2) / (E (b^2 - a^2)) = 9.0794e-5.
        deck = mt.grid_deck(8, 1, 1.0, 0.25, "CAX8", x0=1.0, nsets={"all": lambda x, y: True},
                            edges={"bore": lambda a, b: a[0] == b[0] == 1})
        physics = """[model]
medium = "AxisSymm"

[materials.steel]
E = 210000.0
nu = 0.3

[[bodies]]
group = "body"
material = "steel"

[[supports]]
group = "all"
fix = ["uy"]

[[loadings]]
pressure = [{ group = "bore", p = 10.0 }]
"""
        dat, out = self.analyse(deck, physics)
        u = 1.3 * 10.0 * (0.4 + 4.0) / (210000.0 * 3.0)
        self.assertAlmostEqual(disp(dat, out, (1.0, 0.0))[0], u, delta=2e-3 * u)


if __name__ == "__main__":
    mt.require_meshio()
    unittest.main()
