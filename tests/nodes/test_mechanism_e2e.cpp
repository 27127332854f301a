// A factorisation that stops at a zero pivot names, on standard error, the
// node and DOF of the failing equation in words and the likely cause; its
// message on standard output and the exit status stay those of the solver.
// One small model per cause, with the skyline and the sparse solver.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "base/AnlsParm.h"
#include "nodes/Mechanism.h"
#include "solver/SparseSolve.h"
#include "support/RunVorel.h"

namespace {

const std::string Mate = ":MATE\n1\n1 1 ElasLinrIsot\n1 2.1e8 0.3 0 0 0\n:SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.3 0.5\n0\n";

// A model of medium `medm` with the node lines, restraint lines, one force
// line, optional :RLSE block and the bar lines of one group of `type`.
std::string Model(const std::string& medm, const std::string& coor, const std::string& rstr, const std::string& force,
                  const std::string& rlse, const std::string& type, const std::string& conn)
{
  int nNodes = 0;
  for (char c : coor) nNodes += c == '\n';
  return ":PARM\nLinrStat " + medm + " 64 0 1 1\nMechanism\nkN m s C\n:NODE\n" + std::to_string(nNodes) +
         "\n::COOR 1\n" + coor + "::RSTR\n" + rstr + "0\n::BCNF 1 1\n1\n" + force + "\n0\n::END\n" + Mate + rlse +
         ":BARR\n1 BarrMatrAnls\n1 " + type + " 1 " + (rlse.empty() ? "0" : "1") + " 0\n::CONN\n" + conn +
         "0\n::END\n:END\n";
}

struct tCase {
  const char* Name;
  std::string Dat;
  std::string Err;  // regular expression for the whole of standard error
  bool fSparse;     // the sparse solver stops on it too
};

std::vector<tCase> Cases()
{
  const std::string beam = "1 0 0\n2 4 0\n3 8 0\n";
  return {
      // A beam fixed at both ends with a hinge at node 2: both bars release
      // the moment there.
      {"hinge", Model("Fram_2D_", beam, "1 1 1 1\n3 1 1 1\n", "2 2 -10",
                      ":RLSE\n1\n1 2 6\n1 0 0 0 0 0 1\n2 0 0 1 0 0 0\n", "BarrFram", "1 1 2 1 1\n2 2 3 1 2\n"),
       "The equation that failed is node 2, DOF 3 \\(rotation about z\\)\\.\n"
       "Likely cause: node 2 is reached only by bars released at it \\(bars 1 and 2 of group 1\\), so nothing "
       "holds its rotation about z\\.\n",
       true},
      // A beam on two rollers: nothing holds it along x.
      {"no support along x", Model("Fram_2D_", beam, "1 0 1 1\n3 0 1 0\n", "2 2 -10", "", "BarrFram", "1 1 2 1 0\n2 2 3 1 0\n"),
       "The equation that failed is node ([123]), DOF 1 \\(displacement in x\\)\\.\n"
       "Likely cause: the part of the model that holds node \\1 \\(bar group 1, 3 nodes\\) has no support in "
       "direction x, so it can move as a whole along x\\.\n",
       true},
      // Pinned at one node only: the frame turns about it.
      {"one support node", Model("Fram_2D_", beam, "1 1 1 0\n", "2 2 -10", "", "BarrFram", "1 1 2 1 0\n2 2 3 1 0\n"),
       "The equation that failed is node 3, DOF 3 \\(rotation about z\\)\\.\n"
       "Likely cause: the part of the model that holds node 3 \\(bar group 1, 3 nodes\\) is supported at node 1 "
       "only, so it can turn about that node\\.\n",
       false},
      // Two truss bars on a line: node 2 is free across it.
      {"truss bars on a line", Model("Trus_2D_", beam, "1 1 1\n3 0 1\n", "3 1 10", "", "BarrTrus", "1 1 2 1\n2 2 3 1\n"),
       "The equation that failed is node 2, DOF 2 \\(displacement in y\\)\\.\n"
       "Likely cause: node 2 is reached only by truss bars \\(bars 1 and 2 of group 1\\) that, with its "
       "supports, all lie on one line \\(along x\\), so nothing holds it in direction y\\.\n",
       true},
      // Three bars in the plane z = 0 of a space truss.
      {"truss bars in a plane",
       Model("Trus_3D_", "1 0 0 0\n2 4 0 0\n3 0 3 0\n4 2 1 0\n", "1 1 1 1\n2 1 1 1\n3 1 1 1\n", "4 1 10", "",
             "BarrTrus", "1 1 4 1\n2 2 4 1\n3 3 4 1\n"),
       "The equation that failed is node 4, DOF 3 \\(displacement in z\\)\\.\n"
       "Likely cause: node 4 is reached only by truss bars \\(bars 1, 2 and 3 of group 1\\) that, with its "
       "supports, all lie in one plane, so nothing holds it in direction z\\.\n",
       true},
  };
}

}  // namespace

TEST(Mechanism, FailingPivotIsNamedWithItsLikelyCause)
{
  for (const tCase& c : Cases())
    for (const bool fSparse : {false, true}) {
      if (fSparse && (!c.fSparse || !SparseSolverAvailable())) continue;
      SCOPED_TRACE(std::string(c.Name) + (fSparse ? ", sparse" : ", skyline"));
      tRunInput in;
      in.Dat = c.Dat;
      if (fSparse) in.ArgsBefore = {"--solver=sparse"};
      const tRun r = RunVorel(in);
      EXPECT_EQ(r.Status, 1002 % 256) << r.Out;
      // The solver's own message, as without the explanation.
      EXPECT_TRUE(std::regex_search(
          r.Out, std::regex("\\.\\.\\. solving \\.\\.\\.\nERROR, matrix is not positive definite\\.\nEquation [0-9]+, "
                            "Diagonal term = 0\n\n  Error code = 1002\n$")))
          << r.Out;
      EXPECT_TRUE(std::regex_match(r.Err, std::regex(c.Err))) << r.Err;
    }
}

TEST(Mechanism, DofsInWords)
{
  EXPECT_EQ(DofInWords(iMedmFram2D, 2, 0), "displacement in x");
  EXPECT_EQ(DofInWords(iMedmFram2D, 2, 2), "rotation about z");
  EXPECT_EQ(DofInWords(iMedmFram3D, 3, 2), "displacement in z");
  EXPECT_EQ(DofInWords(iMedmFram3D, 3, 3), "rotation about x");
  EXPECT_EQ(DofInWords(iMedmFram3D, 3, 5), "rotation about z");
  EXPECT_EQ(DofInWords(iMedmAxisSymm, 2, 0), "displacement in r");
  EXPECT_EQ(DofInWords(iMedmTridimns, 3, 1), "displacement in y");
}

// A portal frame on two rollers under a sideways load: the sway is a
// mechanism whose pivot comes out of the skyline factorisation as rounding
// noise, not as zero (its displacements would be some 1e10). A pivot that
// keeps less than 1e-13 of its equation's stiffness is a singular matrix
// to working precision: both solvers stop with code 1002 and the
// explanation of the mechanism. The same frame pinned at one foot runs.
TEST(Mechanism, NoisePivotStopsTheRunOnBothSolvers)
{
  const std::string coor = "1 0 0\n2 0 3\n3 4 3\n4 4 0\n";
  const std::string conn = "1 1 2 1 0\n2 2 3 1 0\n3 3 4 1 0\n";
  for (const bool fSparse : {false, true}) {
    if (fSparse && !SparseSolverAvailable()) continue;
    SCOPED_TRACE(fSparse ? "sparse" : "skyline");
    tRunInput in;
    in.Dat = Model("Fram_2D_", coor, "1 0 1 0\n4 0 1 0\n", "2 1 10", "", "BarrFram", conn);
    if (fSparse) in.ArgsBefore = {"--solver=sparse"};
    const tRun sway = RunVorel(in);
    EXPECT_EQ(sway.Status, 1002 % 256) << sway.Out;
    EXPECT_FALSE(sway.Has("model.out"));
    if (!fSparse) {
      EXPECT_TRUE(std::regex_search(
          sway.Out, std::regex("\\.\\.\\. solving \\.\\.\\.\nERROR, matrix is singular to working precision: the "
                               "factored diagonal of equation [0-9]+ is \\S+, \\S+ of its stiffness \\S+\\.\n\n"
                               "  Error code = 1002\n$")))
          << sway.Out;
    }
    EXPECT_TRUE(std::regex_match(
        sway.Err, std::regex("The equation that failed is node [1-4], DOF 1 \\(displacement in x\\)\\.\n"
                             "Likely cause: .* has no support in direction x, so it can move as a whole along x\\.\n")))
        << sway.Err;

    in.Dat = Model("Fram_2D_", coor, "1 1 1 0\n4 0 1 0\n", "2 1 10", "", "BarrFram", conn);
    const tRun held = RunVorel(in);
    EXPECT_EQ(held.Status, 0) << held.Out;
    EXPECT_EQ(held.Err, "");
  }
}
