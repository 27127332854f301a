// Constraint equations (::CEQN) end to end: the listing, rigid links in
// plane and space frames, DOFs tied by explicit coefficients, nodal forces on
// slaves, the refusal of reactions, and every reading error.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/Models.h"
#include "support/RunVorel.h"
#include "support/Tables.h"

namespace {

using Tables::After;
using Tables::NodalRows;
using Tables::Rows;

// Rect 0.3 x 0.5 with E = 1e6: EA = 1.5e5, EI = 3125 (plane) or EI2 = 3125,
// EI3 = 1125, GIT = 1.5e6 / 2.6 * 0.00281603 (space).
const std::string MateSect = ":MATE\n1\n1 1 ElasLinrIsot\n1 1.0e6 0.3 0 0 0\n:SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.3 0.5\n0\n";

std::string Parm(const std::string& medm, int fReac, int nLoads)
{
  return ":PARM\nLinrStat " + medm + " 64 0 " + std::to_string(fReac) + " " + std::to_string(nLoads) +
         "\nLinks\nkN m s C\n";
}

// Column from node 1 (0,0), fixed, to node 2 (0,3); node 3 at (1,5) rigidly
// linked to node 2 and loaded with (10, -20).
std::string PlaneLink(const std::string& ceqn = "::CEQN 3 3\n1 3 1 0 2\n2 3 2 0 2\n3 3 3 0 2\n")
{
  return Parm("Fram_2D_", 0, 1) + ":NODE\n3\n::COOR 1\n1 0 0\n2 0 3\n3 1 5\n::RSTR\n1 1 1 1\n0\n" + ceqn +
         "::BCNF 1 2\n1\n3 1 10\n3 2 -20\n0\n::END\n" + MateSect +
         ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n1 1 2 1 0\n0\n::END\n:END\n";
}

}  // namespace

TEST(CeqnE2E, PlaneRigidLink)
{
  const tRun r = RunVorel(PlaneLink());
  ASSERT_EQ(r.Status, 0) << r.Out;
  // Generated terms: DOF 1 on (2, 1, 1) and (2, 3, -dY); DOF 2 on (2, 2, 1)
  // and (2, 3, dX); the rotation on (2, 3, 1).
  EXPECT_NE(r.File("model.lis")
                .find(">------------------------------------- Constraint Equations\n\n"
                      "     |_________Slave DOF |________________ Master DOF's _________________________________\n"
                      " nEqn| Node  Dir  nBetas |   N1 DOF1     Beta1 |   N2 DOF2     Beta2 |   N3 DOF3     Beta3\n"
                      "    1     3    1       2      2    1         1      2    3        -2\n"
                      "    2     3    2       2      2    2         1      2    3         1\n"
                      "    3     3    3       1      2    3         1\n"
                      "\n\n\n>=============================================== Materials"),
            std::string::npos)
      << r.File("model.lis");
  // The link carries the force and its moment M = dX Fy - dY Fx = -40 to the
  // top of the column (local x up, y2 along -X): axial -20, across -10.
  const double H = 3, EA = 1.5e5, EI = 3125, Pt = -10, Pa = -20, M = -40;
  const double vt = Pt * H * H * H / (3 * EI) + M * H * H / (2 * EI), th = Pt * H * H / (2 * EI) + M * H / EI;
  const double u2[3] = {-vt, Pa * H / EA, th};
  const auto disp = NodalRows(r.File("model.out"), "Displacements", 1, 3);
  ASSERT_EQ(disp.size(), 3u);
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(disp[1][j + 1], u2[j], 1e-9) << j;
  // u3 = u2 + theta x (dX, dY)
  EXPECT_NEAR(disp[2][1], u2[0] - th * 2, 1e-9);
  EXPECT_NEAR(disp[2][2], u2[1] + th * 1, 1e-9);
  EXPECT_NEAR(disp[2][3], th, 1e-9);
}

// A master that only the link uses is not restrained automatically: the
// column 1-3 ends in node 3, slave of node 2 one unit to its left, which
// takes the load. The moment of (10, 0) about node 3 is 0, so the column top
// moves as under 10 alone and node 2 moves with it.
TEST(CeqnE2E, MasterOnlyInTheLink)
{
  const std::string dat = Parm("Fram_2D_", 0, 1) +
                          ":NODE\n3\n::COOR 1\n1 0 0\n2 -1 3\n3 0 3\n::RSTR\n1 1 1 1\n0\n"
                          "::CEQN 3 3\n1 3 1 0 2\n2 3 2 0 2\n3 3 3 0 2\n::BCNF 1 1\n1\n2 1 10\n0\n::END\n" +
                          MateSect + ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n1 1 3 1 0\n0\n::END\n:END\n";
  const tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  EXPECT_EQ(r.Out.find("automatically restrained"), std::string::npos) << r.Out;
  const auto disp = NodalRows(r.File("model.out"), "Displacements", 1, 3);
  ASSERT_EQ(disp.size(), 3u);
  const double H = 3, EI = 3125, u = 10 * H * H * H / (3 * EI), th = -10 * H * H / (2 * EI);
  EXPECT_NEAR(disp[2][1], u, 1e-9);
  EXPECT_NEAR(disp[2][3], th, 1e-9);
  EXPECT_NEAR(disp[1][1], u, 1e-9);
  EXPECT_NEAR(disp[1][2], disp[2][2] - th * 1, 1e-9);  // v3 = v2 + theta * dX, dX = 1
}

// Space cantilever along X from node 1 to node 2 (2, 0, 0); node 3 at
// (2, 1, 0.5) rigidly linked to node 2 in all six DOFs and loaded.
TEST(CeqnE2E, SpaceRigidLink)
{
  std::string ceqn = "::CEQN 6 3\n";
  for (int d = 1; d <= 6; ++d) ceqn += std::to_string(d) + " 3 " + std::to_string(d) + " 0 2\n";
  const double F[3] = {1, 2, -3}, Ma[3] = {0.5, 0, 0}, D[3] = {0, 1, 0.5}, r3[3] = {2, 1, 0.5};
  const std::string dat = Parm("Fram_3D_", 0, 1) +
                          ":NODE\n3\n::COOR 1\n1 0 0 0\n2 2 0 0\n3 2 1 0.5\n::RSTR\n1 1 1 1 1 1 1\n0\n" + ceqn +
                          "::BCNF 1 4\n1\n3 1 1\n3 2 2\n3 3 -3\n3 4 0.5\n0\n::END\n" + MateSect +
                          ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n1 1 2 1 0\n0\n::END\n:END\n";
  const tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string out = r.File("model.out");
  const auto disp = NodalRows(out, "Displacements", 1, 3);
  ASSERT_EQ(disp.size(), 3u);
  ASSERT_EQ(disp[2].size(), 7u);
  const double* u = &disp[1][1];
  const double* th = &disp[1][4];
  const double cross[3] = {th[1] * D[2] - th[2] * D[1], th[2] * D[0] - th[0] * D[2], th[0] * D[1] - th[1] * D[0]};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(disp[2][1 + i], u[i] + cross[i], 1e-10) << i;
    EXPECT_NEAR(disp[2][4 + i], th[i], 1e-10) << i;
  }
  EXPECT_GT(std::fabs(th[0]), 1e-6);  // the link really turns the slave
  // The support holds the load and its moment about node 1: the end forces
  // at node 1 (local axes are the global ones) are -F and -(r3 x F + M).
  const auto rows = Rows(After(out, "Internal Forces and Moments\n"), 2);
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(rows[1].size(), 8u);
  const double m[3] = {r3[1] * F[2] - r3[2] * F[1] + Ma[0], r3[2] * F[0] - r3[0] * F[2] + Ma[1],
                       r3[0] * F[1] - r3[1] * F[0] + Ma[2]};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(rows[1][2 + i], -F[i], 1e-4) << i;
    EXPECT_NEAR(rows[1][5 + i], -m[i], 1e-4) << i;
  }
}

// Two equal columns (1-2 and 3-4, fixed at 1 and 3) whose tops move together
// horizontally: u4 = 1.0 u2. A force on either top, the slave's included, is
// shared half and half. Reactions cannot be listed with constraint
// equations.
TEST(CeqnE2E, TiedDofsAndSlaveForces)
{
  auto model = [](int fReac, const std::string& size) {
    return Parm("Fram_2D_", fReac, 2) +
           ":NODE\n4\n::COOR 1\n1 0 0\n2 0 3\n3 2 0\n4 2 3\n::RSTR\n1 1 1 1\n3 1 1 1\n0\n::CEQN " + size +
           "\n1 4 1 1 2 1 1.0\n::BCNF 2 2\n1\n2 1 10\n0\n2\n4 1 10\n0\n::END\n" + MateSect +
           ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n1 1 2 1 0\n2 3 4 1 0\n0\n::END\n:END\n";
  };
  // The capacity of terms is not bounded by the number of DOFs.
  for (const std::string size : {"1 1", "1 1000000"}) {
    SCOPED_TRACE(size);
    const tRun r = RunVorel(model(0, size));
    ASSERT_EQ(r.Status, 0) << r.Out;
    const double u = 5.0 * 27 / (3 * 3125);
    for (int l = 1; l <= 2; ++l) {
      const auto disp = NodalRows(r.File("model.out"), "Displacements", l, 4);
      ASSERT_EQ(disp.size(), 4u);
      EXPECT_NEAR(disp[1][1], u, 1e-10) << l;
      EXPECT_NEAR(disp[3][1], u, 1e-10) << l;
      EXPECT_NEAR(disp[1][3], disp[3][3], 1e-12) << l;
    }
  }
  const tRun r = RunVorel(model(1, "1 1"));
  EXPECT_EQ(r.Status, 1000 % 256);
  EXPECT_NE(r.Out.find("\nERROR: Reactions not implemented for constraint eqns.\n  Error code = 1000"),
            std::string::npos)
      << r.Out;
}

TEST(CeqnE2E, ReadingErrors)
{
  auto model = [](const std::string& node, const std::string& medm = "Fram_2D_") {
    return Parm(medm, 0, 1) + ":NODE\n3\n::COOR 1\n1 0 0\n2 1 0\n3 2 0\n" + node + "::END\n" + MateSect + ":END\n";
  };
  struct tCase {
    std::string Dat;
    std::string Out;  // in standard output; the run then ends with code 5000
  } cases[] = {
      {model("::CEQN 2 2\n3 1 1 1 2 1 1.0\n0 9 4 1 2 1 1.0\n"),
       "ERROR, constraint number [3] outside range.\n"
       "ERROR, constraint number [0] outside range.\n"
       "ERROR, slave node number [9] outside range.\n"
       "ERROR, DOF number [4] outside range.\n\n  Error code = 5000"},
      {model("::CEQN 2 2\n1 1 1 3\n2 9 1 1 1 1 1.0\n"),
       "ERROR, number of coefficients [3] outside range.\n\n  Error code = 5000"},
      {model("::CEQN 1 2\n1 1 1 2 9 1 1.0 2 7 1.0\n"),
       "ERROR, master node number [9] outside range in constraint 1\n"
       "ERROR, DOF number [7] outside rangein constraint 1\n\n  Error code = 5000"},
      {model("::RSTR\n1 1 0 0\n0\n::CEQN 1 1\n1 1 1 1 2 1 1.0\n"),
       "ERROR, in constraint equation [1] slave node [1] has a restrained or constrained DOF.\n\n  Error code"},
      {model("::CEQN 2 1\n1 3 1 1 2 1 1.0\n2 2 1 1 3 1 1.0\n"),
       "ERROR, in constraint equation [1] master node [2] has a restrained or constrained DOF.\n"
       "ERROR, in constraint equation [2] master node [3] has a restrained or constrained DOF.\n\n  Error code"},
      {model("::CEQN 1 2\n1 3 1 0 2\n"),
       "ERROR, nMaxmBetas must be at least 3 for constraint generation.\n\n  Error code = 5000"},
      {model("::CEQN 2 1\n1 3 1 1 2 1 1.0\n1 3 2 1 2 2 1.0\n"),
       "ERROR, constraint number [1] given twice.\n\n  Error code = 5000"},
      {model("::CEQN 1 3\n1 3 1 0 2\n", "Trus_2D_"),
       "ERROR, in constraint equation [1] a rigid link needs a plane or space frame model.\n\n  Error code = 5000"},
      {model("::CEQN 2 1\n1 3 1 1 2 1 1.0\n2 3 2 1 2 2 1.0\n::CEQN 1 1\n1 3 1 1 2 1 1.0\n"),
       "ERROR: in ':NODE', number of constraint equations [2] greater than in the first reading (1)."},
  };
  for (const tCase& c : cases) {
    const tRun r = RunVorel(c.Dat);
    EXPECT_EQ(r.Status, 136) << c.Dat << r.Out;
    EXPECT_NE(r.Out.find(c.Out), std::string::npos) << c.Out << "\n----\n" << r.Out;
  }
}
