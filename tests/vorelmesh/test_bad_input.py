"""Bad input to vorel-mesh: each fault gives a clear message naming what is
wrong (and where), a non-zero status, and no model file; elements numbered
the wrong way round are turned and counted."""
import unittest

import meshtest as mt

# A square of two 4-node quadrilaterals, 2 x 1, with sets for the bodies,
# a support and a loaded edge.
DECK = """*NODE
1, 0, 0
2, 1, 0
3, 2, 0
4, 0, 1
5, 1, 1
6, 2, 1
*ELEMENT, TYPE=CPS4, ELSET=plate
1, 1, 2, 5, 4
2, 2, 3, 6, 5
*NSET, NSET=left
1, 4
*ELEMENT, TYPE=T2D2, ELSET=right
3, 3, 6
"""

PHYSICS = """[model]
medium = "PlanStrs"

[materials.steel]
E = 200000.0
nu = 0.3

[[bodies]]
group = "plate"
material = "steel"
thickness = 0.5

[[supports]]
group = "left"
fix = ["ux", "uy"]

[[loadings]]
traction = [{ group = "right", tx = 10.0 }]
"""

# One 6-node wedge, which the program has no kind for, in MSH 2.2.
WEDGE = """$MeshFormat
2.2 0 8
$EndMeshFormat
$PhysicalNames
1
3 1 "solid"
$EndPhysicalNames
$Nodes
6
1 0 0 0
2 1 0 0
3 0 1 0
4 0 0 1
5 1 0 1
6 0 1 1
$EndNodes
$Elements
1
1 6 2 1 1 1 2 3 4 5 6
$EndElements
"""

NODES_ONLY = """$MeshFormat
2.2 0 8
$EndMeshFormat
$Nodes
2
1 0 0 0
2 1 0 0
$EndNodes
$Elements
0
$EndElements
"""


class BadInput(mt.RunCase):

    def refused(self, mesh_name, mesh_text, physics, *expected):
        mesh = self.run.put(mesh_name, mesh_text)
        r = self.run.mesh(mesh, physics)
        self.assertNotEqual(r.returncode, 0)
        for e in expected:
            self.assertIn(e, r.stderr)
        self.assertIn("nothing written", r.stderr)
        self.assertFalse(self.run.has("model.dat"))
        return r.stderr

    def test_the_good_deck_converts_and_runs(self):
        # the fixture itself is sound: 10 x 0.5 x 1 on the right edge, 5 at each of its nodes
        r = self.run.mesh(self.run.put("m.inp", DECK), PHYSICS)
        self.assertEqual(r.returncode, 0, r.stderr)
        v = self.run.vorel()
        self.assertEqual(v.returncode, 0, v.stdout[-1000:])
        res = mt.table_after(self.run.read("model.out"), "Reaction-Force Resultant", 1)
        self.assertAlmostEqual(res[0][1], -5.0, delta=1e-9)

    def test_faults(self):
        cases = [
            ("unknown group name", "m.inp", DECK, PHYSICS.replace('group = "left"', 'group = "lefft"'),
             ["model.toml:14: group 'lefft' is not in the mesh", "(its groups: left, plate, right)"]),
            ("missing material", "m.inp", DECK, PHYSICS.replace('material = "steel"', 'material = "alu"'),
             ["model.toml:10: material 'alu' is not defined (materials: steel)"]),
            ("unknown keyword", "m.inp", DECK, PHYSICS.replace("thickness", "thicknes"),
             ["model.toml:11: unknown keyword 'thicknes' in [[bodies]] (known: group, material, thickness)"]),
            ("keyword of the wrong type", "m.inp", DECK, PHYSICS.replace("nu = 0.3", 'nu = "0.3"'),
             ["model.toml:6: 'nu' must be a number"]),
            ("unknown top-level table", "m.inp", DECK, PHYSICS + "\n[solver]\nkind = 1\n",
             ["model.toml:20: unknown keyword 'solver'"]),
            ("a DOF the medium lacks", "m.inp", DECK, PHYSICS.replace('["ux", "uy"]', '["ux", "uz"]'),
             ["model.toml:15: 'uz' is not a DOF of the medium PlanStrs (ux, uy)"]),
            ("mesh with no elements", "m.msh", NODES_ONLY, PHYSICS.replace('"plate"', '"plate"'),
             ["the mesh holds no elements"]),
            ("unsupported element type (gmsh)", "w.msh", WEDGE,
             PHYSICS.replace("PlanStrs", "Tridimns").replace('"plate"', '"solid"'),
             ["the mesh holds wedge elements", "no kind for"]),
            ("unsupported element type (Abaqus)", "m.inp", DECK.replace("TYPE=CPS4", "TYPE=CPS4X"), PHYSICS,
             ["m.inp:8: element type CPS4X is not one this program has"]),
            ("mixed dimensions in one group", "m.inp", DECK.replace("ELSET=right", "ELSET=plate"), PHYSICS,
             ["group 'plate' mixes elements of dimensions 1, 2"]),
            ("a plane mesh for a solid medium", "m.inp", DECK, PHYSICS.replace("PlanStrs", "Tridimns"),
             ["group 'plate' holds 2D elements; the medium Tridimns needs 3D ones"]),
            ("degenerate element", "m.inp", DECK.replace("2, 2, 3, 6, 5", "2, 2, 3, 3, 5"), PHYSICS,
             ["element 2 (", "is degenerate: it names a node twice"]),
            ("folded element", "m.inp", DECK.replace("2, 2, 3, 6, 5", "2, 2, 3, 5, 6"), PHYSICS,
             ["element 2 (", "is degenerate: its corners enclose no area or fold it"]),
            ("a loaded group that is not on the boundary", "m.inp",
             DECK + "*ELEMENT, TYPE=T2D2, ELSET=middle\n4, 2, 5\n",
             PHYSICS.replace('group = "right"', 'group = "middle"'),
             ["group 'middle': a side with the nodes 2, 5 of", "is not on the boundary of the bodies"]),
        ]
        for what, name, mesh, physics, expected in cases:
            with self.subTest(what):
                self.refused(name, mesh, physics, *expected)
                self.run.close()
                self.run = mt.Run()

    def test_an_existing_model_is_left_as_it_was(self):
        self.run.put("model.dat", "old\n")
        r = self.run.mesh(self.run.put("m.inp", DECK), PHYSICS.replace("steel", "iron", 1))
        self.assertNotEqual(r.returncode, 0)
        self.assertEqual(self.run.read("model.dat"), "old\n")

    def test_clockwise_elements_are_turned_and_counted(self):
        # element 2 numbered clockwise: its Jacobian determinant is negative
        deck = DECK.replace("2, 2, 3, 6, 5", "2, 2, 5, 6, 3")
        r = self.run.mesh(self.run.put("m.inp", deck), PHYSICS)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("1 element with a negative Jacobian determinant", r.stdout)
        elems = mt.body_elements(self.run.read("model.dat"))
        coor = mt.coordinates(self.run.read("model.dat"))
        for _, _, nodes in elems.values():
            x = [coor[n] for n in nodes]
            area2 = sum(x[i][0] * x[(i + 1) % 4][1] - x[(i + 1) % 4][0] * x[i][1] for i in range(4))
            self.assertAlmostEqual(area2, 2.0)  # twice the area, counter-clockwise
        self.assertEqual(self.run.vorel().returncode, 0)

    def test_inverted_elements_of_every_kind_are_turned(self):
        # The one-element decks of the node-order test, mirrored (x -> -x): every
        # element is inside out; converted, all its integration points have a
        # positive Jacobian determinant, or the program would refuse the model.
        for kind in ("tria3", "tria6", "quad4", "quad8", "quad9", "tetr4", "tetr10", "hexa8", "hexa20", "hexa27"):
            with self.subTest(kind):
                lines, block = [], None
                with open(mt.fixture("kinds/" + kind + ".inp")) as f:
                    for line in f.read().splitlines():
                        if line.startswith("*"):
                            block = line.split(",")[0].upper()
                        elif block == "*NODE":
                            w = [x.strip() for x in line.split(",")]
                            w[1] = repr(-float(w[1]))
                            line = ", ".join(w)
                        lines.append(line)
                plane = kind[:4] in ("tria", "quad")
                physics = f"""[model]
medium = "{'PlanStrs' if plane else 'Tridimns'}"
[materials.m]
E = 1.0
nu = 0.25
[[bodies]]
group = "body"
material = "m"
[[supports]]
group = "body"
fix = "all"
"""
                r = self.run.mesh(self.run.put("m.inp", "\n".join(lines) + "\n"), physics)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertRegex(r.stdout, r"[12] elements? with a negative Jacobian determinant")
                v = self.run.vorel()
                self.assertEqual(v.returncode, 0, v.stdout[-1500:])


if __name__ == "__main__":
    mt.require_meshio()
    unittest.main()
