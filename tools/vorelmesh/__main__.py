"""vorel-mesh: a mesh and a physics file to a complete Vorel model.

  vorel-mesh MESH PHYSICS.toml -o NAME

reads MESH (gmsh .msh 2.2 or 4.1, ASCII or binary; Abaqus/CalculiX .inp;
any other format meshio reads) and the physics file, and writes NAME.dat,
ready for `vorel NAME`. Messages go to standard error; on any fault
nothing is written and the status is 1 (2 for a wrong command line).
"""
import argparse
import os
import sys
import tempfile

from . import mesh as meshmod
from . import model, physics, write


def main(argv=None):
    ap = argparse.ArgumentParser(prog="vorel-mesh", description=__doc__.split("\n\n")[0],
                                 epilog="The physics file's keywords: docs/mesh.md.")
    ap.add_argument("mesh", help="the mesh: .msh (gmsh), .inp (Abaqus/CalculiX) or another format meshio reads")
    ap.add_argument("physics", help="the physics file (TOML)")
    ap.add_argument("-o", "--output", required=True, metavar="NAME",
                    help="base name of the model: writes NAME.dat (at most 27 characters)")
    a = ap.parse_args(argv)
    name = a.output[:-4] if a.output.endswith(".dat") else a.output
    if len(os.path.basename(name)) > 27:
        print(f"vorel-mesh: the model name '{os.path.basename(name)}' is longer than the 27 characters "
              "the program takes", file=sys.stderr)
        return 2
    try:
        ph = physics.read(a.physics)
        mesh = meshmod.read(a.mesh)
        m = model.build(mesh, ph)
    except (physics.PhysicsError, model.ModelError) as e:
        for msg in e.messages:
            print(msg, file=sys.stderr)
        print(f"vorel-mesh: {len(e.messages)} error{'s' if len(e.messages) > 1 else ''}; nothing written",
              file=sys.stderr)
        return 1
    except meshmod.MeshError as e:
        print(e, file=sys.stderr)
        print("vorel-mesh: nothing written", file=sys.stderr)
        return 1
    dat = write.text(m, mesh, f"{a.mesh} and {a.physics}")
    target = name + ".dat"
    folder = os.path.dirname(os.path.abspath(target))
    # Written beside the target and renamed onto it, so that a failed
    # write leaves an earlier model as it was; the mode as for any new file.
    tmp = None
    try:
        fd, tmp = tempfile.mkstemp(dir=folder, prefix=".vorel-mesh-", suffix=".dat")
        mask = os.umask(0)
        os.umask(mask)
        os.fchmod(fd, 0o666 & ~mask)
        with os.fdopen(fd, "w") as f:
            f.write(dat)
        os.replace(tmp, target)
    except OSError as e:
        if tmp and os.path.exists(tmp):
            os.remove(tmp)
        print(f"vorel-mesh: cannot write {target}: {e.strerror}; nothing written", file=sys.stderr)
        return 1
    nb = len(m.body_elems)
    nbar = sum(len(b[2]) for b in m.bars)
    print(f"vorel-mesh: wrote {target}: {len(m.node_order)} nodes, {nb} body elements, {nbar} bars, "
          f"{max(1, len(m.loadings))} loading{'s' if len(m.loadings) > 1 else ''}")
    if m.reordered:
        print(f"vorel-mesh: {m.reordered} element{'s' if m.reordered > 1 else ''} with a negative Jacobian "
              "determinant in the mesh (numbered the wrong way round) renumbered the other way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
