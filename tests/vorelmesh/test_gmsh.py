"""gmsh itself, when it is installed: meshes the LE1 geometry, and the
converted model gives sigma_yy at D within 1 % of 92.7 (the mesh kept in
fixtures/ is the same one; this test shows the commands of docs/mesh.md
work from a .geo)."""
import shutil
import subprocess
import sys
import unittest

import meshtest as mt


class Gmsh(unittest.TestCase):
    def test_le1_from_its_geo(self):
        run = mt.Run()
        try:
            g = subprocess.run(["gmsh", "-2", mt.fixture("le1.geo"), "-o", run.dir + "/le1.msh"],
                               capture_output=True, text=True)
            self.assertEqual(g.returncode, 0, g.stdout[-1000:] + g.stderr)
            r = run.mesh(run.dir + "/le1.msh", mt.fixture("le1.toml"))
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(run.vorel().returncode, 0)
            syy = mt.corner_stress(run.read("model.dat"), run.read("model.out"), (2.0, 0.0), 5)
            self.assertAlmostEqual(syy, 92.7, delta=0.01 * 92.7)
        finally:
            run.close()


if __name__ == "__main__":
    mt.require_meshio()
    if shutil.which("gmsh") is None:
        print("skipped: gmsh is not installed (apt-get install gmsh); the .msh fixtures stand in for it")
        sys.exit(77)
    unittest.main()
