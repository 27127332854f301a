// :SPRN distributed springs end to end. Every DOF is prescribed, so the
// listed spring forces are -K u of the side matrices for the chosen u and
// show their columns, compared with the consistent matrix k L / 6 [2 1; 1 2].
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunVorel.h"
#include "support/Tables.h"

namespace {

// A plate element with nodes 1 (0,0), 2 (2,0), 3 (2,2), 4 (0,2) (a
// tetrahedron on the axes in three dimensions); every DOF
// prescribed, zero except DOF `dof` of node 1 (0.001).
std::string Plate(const std::string& medm, int dof, const std::string& sprn, bool solid = false)
{
  std::string s = ":PARM\nLinrStat " + medm + " 64 0 1 1\nSprings\nkN m s C\n:NODE\n4\n::COOR 1\n";
  s += solid ? "1 0 0 0\n2 2 0 0\n3 0 2 0\n4 0 0 2\n" : "1 0 0\n2 2 0\n3 2 2\n4 0 2\n";
  const int nd = solid ? 3 : 2;
  s += "::BCED " + std::to_string(4 * nd) + "\n";
  for (int i = 1; i <= 4; ++i)
    for (int d = 1; d <= nd; ++d) s += std::to_string(i) + " " + std::to_string(d) + (i == 1 && d == dof ? " 0.001\n" : " 0\n");
  s += "::END\n:MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.25 0 0 0\n:ATTR\n1\n1 1 1 0 Thick\n1 1 1.0\n:BODY\n1 BodyGenrDisp\n";
  s += solid ? "1 Tetr 4 1 0\n::CONN\n1 1 2 3 4 1\n" : "1 Quad 4 1 0\n::CONN\n1 1 2 3 4 1\n";
  s += "0\n::END\n" + sprn + ":END\n";
  return s;
}

// Spring forces of the first group: one row (side, node, F1, F2) per line.
std::vector<std::vector<double>> Forces(const tRun& r, std::size_t n)
{
  return Tables::Rows(Tables::After(r.File("model.out"), "DISTRIBUTED SPRING FORCES"), n);
}

}  // namespace

TEST(Springs, ConsistentMatrixAlongTheNormal)
{
  // k L / 6 * 2 * u = 600 * 2 / 6 * 2 * 0.001 = 0.4 at the moved node, 0.2 at the other.
  struct {
    const char* What;
    std::string Sprn;
    int Dof;
    double F1[2], F2[2];
  } cases[] = {
      {"horizontal edge, normal", ":SPRN\n1\n1 Line 2 1\n5 UNIF 0 600 1 2\n0\n", 2, {0, 0}, {-0.4, -0.2}},
      {"horizontal edge, no tangential stiffness", ":SPRN\n1\n1 Line 2 1\n5 UNIF 0 600 1 2\n0\n", 1, {0, 0}, {0, 0}},
      {"vertical edge", ":SPRN\n1\n1 Line 2 1\n5 UNIF 0 600 1 4\n0\n", 1, {-0.4, -0.2}, {0, 0}},
      {"vertical edge, tangent", ":SPRN\n1\n1 Line 2 1\n5 UNIF 300 0 1 4\n0\n", 2, {0, 0}, {-0.2, -0.1}},
      // A level spring with zero gradients is the uniform spring.
      {"level, zero gradient", ":SPRN\n1\n1 Line 2 2\n5 LEVL 0 600 7.5 0 0 1 2\n0\n", 2, {0, 0}, {-0.4, -0.2}},
      // k_n = 600 x / 2 (0 at node 1, 600 at node 2): K11 = k2 L / 12 = 100.
      {"level, gradient", ":SPRN\n1\n1 Line 2 1\n5 LEVL 0 0 0 0 300 1 2\n0\n", 2, {0, 0}, {-0.1, -0.1}},
  };
  for (const auto& c : cases) {
    tRun r = RunVorel(Plate("PlanStrs", c.Dof, c.Sprn));
    ASSERT_EQ(r.Status, 0) << c.What << "\n" << r.Out;
    const auto F = Forces(r, 2);
    ASSERT_EQ(F.size(), 2u) << c.What;
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(F[k][0], 5) << c.What;
      EXPECT_NEAR(F[k][2], c.F1[k], 1e-9) << c.What << " node " << k + 1;
      EXPECT_NEAR(F[k][3], c.F2[k], 1e-9) << c.What << " node " << k + 1;
    }
    const auto sum = Tables::Nums(Tables::Lines(Tables::After(r.File("model.out"), "         Sum"), 1)[0]);
    ASSERT_EQ(sum.size(), 2u) << c.What;
    EXPECT_NEAR(sum[0], c.F1[0] + c.F1[1], 1e-9) << c.What << " sum";
    EXPECT_NEAR(sum[1], c.F2[0] + c.F2[1], 1e-9) << c.What << " sum";
  }
}

TEST(Springs, TwoGroupsAreReadAndListed)
{
  tRun r = RunVorel(Plate("AxisSymm", 2,
                          ":SPRN\n2\n2 Line 2 2\n8 LEVL 10 20 1.5 2 3 2 3\n0\n1 Line 2 1\n5 UNIF 0 600 1 2\n0\n"));
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string g2 = ">------------------------------------- Group 2 : 2-node Line [ 1 ]\n\n iCoorDir: 2\n\n"
                         " iEdge  Type       K1       K2    N1    N2       w0      nu1      nu2\n"
                         "     8  LEVL       10       20     2     3      1.5        2        3\n\n";
  EXPECT_NE(r.Out.find(">=============================================== Distributed Springs [ 2 ]\n\n" + g2),
            std::string::npos)
      << r.Out;
  const std::string lis = r.File("model.lis");
  EXPECT_NE(lis.find("\n\n>=============================================== Distributed Springs [ 2 ]\n\n"
                     ">------------------------------------- Group 1 : 2-node Line [ 1 ]\n"),
            std::string::npos)
      << lis;
  EXPECT_NE(lis.find(g2), std::string::npos);
  // Axisymmetric: the radius r = x weighs the springs; on 0 .. 2 both
  // integrals of N1 N1 r and N1 N2 r are 1/3, so F = -600 * 0.001 / 3.
  const auto F = Forces(r, 2);
  ASSERT_EQ(F.size(), 2u);
  EXPECT_NEAR(F[0][3], -0.2, 1e-9);
  EXPECT_NEAR(F[1][3], -0.2, 1e-9);
}

TEST(Springs, Refusals)
{
  struct {
    std::string Dat;
    std::string Out;
    bool Summary;
  } cases[] = {
      {Plate("PlanStrs", 1, ":SPRN\n9\n"), "ERROR: number of distrib. spring groups [9] greater than 'nMaxmSideGrups' (8).",
       false},
      {Plate("PlanStrs", 1, ":SPRN\n1\n3 Line 2 1\n0\n"), "ERROR, distrib. spring group number [3] outside range.", false},
      {Plate("PlanStrs", 1, ":SPRN\n1\n1 Hexa 8 1\n0\n"), "ERROR: side geometry [Hexa] not implemented.\n", false},
      {Plate("PlanStrs", 1, ":SPRN\n1\n1 Quad 5 1\n0\n"), "ERROR: quadrilateral shape function not implemented.", false},
      {Plate("PlanStrs", 1, ":SPRN\n1\n1 Tria 3 1\n0\n"),
       "ERROR: side geometry [Tria] of distributed spring group [1] has no spring stiffness in a two-dimensional model.\n",
       false},
      {Plate("PlanStrs", 1, ":SPRN\n1\n1 Line 2 1\n5 ELAS 0 600 1 2\n6 UNIF 0 600 1 9\n0\n"),
       "ERROR: distributed spring type not implemented.\nERROR: side 6 with node number [9] outside allowed range.\n", true},
      {Plate("Tridimns", 1, ":SPRN\n1\n1 Line 2 1\n5 UNIF 0 600 0 1 2\n0\n", true),
       "ERROR: transformation matrix Tj not implemented.", false},
  };
  for (const auto& c : cases) {
    tRun r = RunVorel(c.Dat);
    EXPECT_EQ(r.Status, 136) << c.Out << r.Out;
    EXPECT_NE(r.Out.find(c.Out + "\n  Error code = 5000\n"), std::string::npos) << c.Out << "\n" << r.Out;
    EXPECT_EQ(r.Err, c.Summary ? "ERROR: problems reading distributed springs.\n" : "");
  }
}

TEST(Springs, ASideOffTheBodyElementsIsRefused)
{
  // Two triangles that share node 3 only; a spring "side" from node 1 of
  // the first to node 5 of the second couples equations the skyline does
  // not hold.
  const std::string dat =
      ":PARM\nLinrStat PlanStrs 64 0 0 1\nOff\nkN m s C\n:NODE\n5\n::COOR 1\n1 0 0\n2 1 0\n3 1 1\n4 2 1\n5 2 2\n"
      "::RSTR\n2 1 1\n4 1 1\n0\n::END\n:MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.25 0 0 0\n:ATTR\n1\n1 1 1 0 T\n1 1 1\n"
      ":BODY\n1 BodyGenrDisp\n1 Tria 3 1 0\n::CONN\n1 1 2 3 1\n2 3 4 5 1\n0\n::END\n:SPRN\n1\n1 Line 2 1\n4 UNIF 0 1 1 5\n0\n:END\n";
  tRun r = RunVorel(dat);
  EXPECT_EQ(r.Status, 136) << r.Out;
  EXPECT_NE(r.Out.find("ERROR: side [4] of distributed spring group [1] with nodes [1 5] is not an edge or face of a body "
                       "element.\n\n  Error code = 5000\n"),
            std::string::npos)
      << r.Out;
}

// The sides of springs must be edges: the diagonal 1-3 of the quadrilateral
// is refused, the edge 1-2 of the same element is not.
TEST(Springs, ADiagonalOfAnElementIsRefused)
{
  tRun r = RunVorel(Plate("PlanStrs", 1, ":SPRN\n1\n1 Line 2 1\n5 UNIF 0 600 1 2\n6 UNIF 0 600 1 3\n0\n"));
  EXPECT_EQ(r.Status, 136) << r.Out;
  EXPECT_NE(r.Out.find("ERROR: side [6] of distributed spring group [1] with nodes [1 3] is not an edge or face of a "
                       "body element.\n\n  Error code = 5000\n"),
            std::string::npos)
      << r.Out;
  EXPECT_EQ(RunVorel(Plate("PlanStrs", 1, ":SPRN\n1\n1 Line 2 1\n5 UNIF 0 600 1 2\n0\n")).Status, 0);
}
