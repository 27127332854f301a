"""End to end: meshes made by gmsh (and an Abaqus deck written by gmsh),
converted by vorel-mesh and analysed by the program, against published
reference values and hand calculation."""
import unittest

import meshtest as mt


class Benchmarks(mt.RunCase):

    def test_le1_quad8_from_gmsh(self):
        # NAFEMS LE1: sigma_yy = 92.7 MPa at D = (2, 0); 6 x 12 graded Quad 8.
        dat, out = self.analyse(mt.fixture("le1.msh"), mt.fixture("le1.toml"))
        self.assertIn("Quad 8 1 0", dat)
        syy = mt.corner_stress(dat, out, (2.0, 0.0), 5)
        self.assertAlmostEqual(syy, 92.7, delta=0.01 * 92.7)

    def test_the_numbering_keeps_the_profile_small(self):
        # The sum over the nodes of the distance to the lowest node they share
        # an element with, in the numbers of the .dat and in those of the mesh
        # (kept in the comments): reverse Cuthill-McKee cuts it by far.
        r = self.run.mesh(mt.fixture("platehole.msh"), mt.ROOT + "/examples/mesh/platehole.toml")
        self.assertEqual(r.returncode, 0, r.stderr)
        dat = self.run.read("model.dat")
        source = {}
        for line in dat[dat.index("::COOR"):].splitlines()[1:]:
            if line.startswith(":"):
                break
            source[int(line.split()[0])] = int(line.split("% node ")[1])
        self.assertEqual(len(set(source.values())), len(source))  # each mesh node once

        def profile(number):
            low = {}
            for _, _, nodes in mt.body_elements(dat).values():
                m = min(number[n] for n in nodes)
                for n in nodes:
                    low[number[n]] = min(low.get(number[n], number[n]), m)
            return sum(k - m for k, m in low.items())

        here, there = profile({n: n for n in source}), profile(source)
        self.assertLess(here, there / 4)
        self.assertIn(f"profile {there} in the order of the mesh, {here} here", dat)

    def test_strip_with_a_hole_howland(self):
        # A strip with a hole of diameter d = W / 5 under tension: Howland's
        # solution gives sigma_xx = 3.14 times the applied stress at the top
        # of the hole (Kirsch's 3 for an infinite plate, raised by the
        # finite width; Heywood's fit (2 + (1 - d/W)^3) / (1 - d/W) = 3.14).
        msh = mt.fixture("platehole.msh")
        dat, out = self.analyse(msh, mt.ROOT + "/examples/mesh/platehole.toml")
        sxx = mt.corner_stress(dat, out, (0.0, 1.0), 4)
        self.assertAlmostEqual(sxx, 3.14, delta=0.02 * 3.14)
        # and the stress far from the hole is the applied one
        far = mt.corner_stress(dat, out, (15.0, 5.0), 4)
        self.assertAlmostEqual(far, 1.0, delta=0.01)

    def test_le10_hexa20_from_an_abaqus_deck(self):
        # NAFEMS LE10: sigma_yy = -5.38 MPa at D = (2, 0, 0.3); C3D20 deck.
        dat, out = self.analyse(mt.fixture("le10.inp"), mt.fixture("le10.toml"))
        self.assertIn("Hexa 20 1 0", dat)
        syy = mt.corner_stress(dat, out, (2.0, 0.0, 0.3), 6)
        self.assertAlmostEqual(syy, -5.38, delta=0.03 * 5.38)

    def test_space_frame_from_a_gmsh_line_mesh(self):
        # Clamped at the base (0, 0, 0), the force F = (2, 0, -10) at the tip
        # r = (4, 3, 3): the base takes -F and the moment -(r x F) =
        # -((3)(-10) - (3)(0), (3)(2) - (4)(-10), (4)(0) - (3)(2)) = (30, -46, 6).
        dat, out = self.analyse(mt.fixture("frame.msh"), mt.fixture("frame.toml"))
        base = mt.node_at(dat, (0.0, 0.0, 0.0))
        rows = mt.table_after(out, "Reactions", 13)
        row = next(r for r in rows if int(r[0]) == base)
        for got, want in zip(row[1:], [-2.0, 0.0, 10.0, 30.0, -46.0, 6.0]):
            self.assertAlmostEqual(got, want, delta=1e-6)
        # 12 bars: 4 per member, in two groups
        self.assertIn(":BARR\n2 BarrMatrAnls", dat)
        self.assertEqual(dat.count("\n::CONN"), 2)


if __name__ == "__main__":
    mt.require_meshio()
    unittest.main()
