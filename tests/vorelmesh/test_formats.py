"""The mesh formats: LE1 meshed once by gmsh and saved as MSH 4.1 ASCII,
4.1 binary, 2.2 ASCII and 2.2 binary (fixtures/README.md) gives the same
model from each: the same numbers on every data line of the .dat."""
import unittest

import meshtest as mt


def data(dat):
    out = []
    for line in dat.splitlines():
        line = line.split("%")[0].split()
        if line:
            out.append([float(w) if w[0].isdigit() or w[0] == "-" else w for w in line])
    return out


class Formats(unittest.TestCase):
    def test_every_msh_format_gives_the_same_model(self):
        run = mt.Run()
        try:
            models = {}
            for name in ("le1", "le1-41b", "le1-22", "le1-22b"):
                r = run.mesh(mt.fixture(name + ".msh"), mt.fixture("le1.toml"), name)
                self.assertEqual(r.returncode, 0, r.stderr)
                models[name] = data(run.read(name + ".dat"))
            ref = models.pop("le1")
            self.assertGreater(len(ref), 300)
            for name, lines in models.items():
                self.assertEqual(len(lines), len(ref), name)
                for a, b in zip(ref, lines):
                    self.assertEqual(len(a), len(b), (name, a, b))
                    for x, y in zip(a, b):
                        if isinstance(x, float):
                            self.assertAlmostEqual(x, y, delta=1e-12 * max(1.0, abs(x)), msg=name)
                        else:
                            self.assertEqual(x, y, name)
        finally:
            run.close()


if __name__ == "__main__":
    mt.require_meshio()
    unittest.main()
