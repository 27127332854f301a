// :DSTR side loads end to end. With every node held, the displacements are
// zero and the reactions are exactly the negated equivalent nodal forces of
// the side loads, which are compared with hand integration.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/RunVorel.h"
#include "support/Tables.h"

namespace {

// A model of the given medium and nodes, every node held, one body element
// on the first nodes, and the :DSTR block.
std::string Held(const std::string& medm, const std::vector<std::string>& nodes, const std::string& elem,
                 const std::string& dstr, int nLoads = 1)
{
  const bool solid = medm == "Tridimns";
  std::string s = ":PARM\nLinrStat " + medm + " 64 0 1 " + std::to_string(nLoads) + "\nSides\nkN m s C\n:NODE\n" +
                  std::to_string(nodes.size()) + "\n::COOR 1\n";
  for (std::size_t i = 0; i < nodes.size(); ++i) s += std::to_string(i + 1) + " " + nodes[i] + "\n";
  s += "::RSTR\n";
  for (std::size_t i = 0; i < nodes.size(); ++i) s += std::to_string(i + 1) + (solid ? " 1 1 1\n" : " 1 1\n");
  s += "0\n::END\n:MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.25 0 0 0\n:ATTR\n1\n1 1 1 0 Thick\n1 1 1.0\n"
       ":BODY\n1 BodyGenrDisp\n1 " + elem.substr(0, elem.find('\n')) + " 1 0" + elem.substr(elem.find('\n')) +
       "\n0\n::END\n" + dstr + ":END\n";
  return s;
}

// Every loaded side is an edge of a triangle: 1-2, 4-5, 5-6 and 1-7.
const std::vector<std::string> Plane = {"0 0", "2 0", "2 1", "0 0", "0 10", "0 20", "3 4"};
const std::string Tria = "Tria 3\n::CONN\n1 1 2 3 1\n2 4 7 5 1\n3 5 7 6 1\n4 1 2 7 1";

// Reactions of loading L: one row (R1, R2[, R3]) per node.
std::vector<std::vector<double>> Reac(const tRun& r, std::size_t nNodes, int L = 1)
{
  const std::string reac = Tables::After(r.File("model.out"), ">------------------------------------- Reactions");
  auto rows = Tables::Rows(Tables::After(reac, " ---- Loading " + std::to_string(L)), nNodes);
  for (auto& row : rows) row.erase(row.begin());
  return rows;
}

}  // namespace

TEST(SideLoads, EquivalentNodalForcesOfEveryLoadType)
{
  const double t = 1.0 / 3.0;
  struct {
    const char* What;
    std::string Group;                   // group header and side lines
    std::vector<std::vector<double>> R;  // expected reactions of nodes 1 .. 7
  } cases[] = {
      // q L / 2 at each node of an edge of length 2.
      {"uniform global", "1 1 Line 2 0.0 1\n1 G UNIF 2 0 -3 1 2\n0\n", {{0, 3}, {0, 3}}},
      // Edge traversed from (0,0) to (2,0): the local normal points to -y,
      // the tangent to +x.
      {"uniform normal", "1 1 Line 2 0.0 1\n1 L UNIF 1 0 5 1 2\n0\n", {{0, 5}, {0, 5}}},
      {"uniform tangent", "1 1 Line 2 0.0 1\n1 L UNIF 2 0 2 1 2\n0\n", {{-2, 0}, {-2, 0}}},
      // Water up to y = 10 on the edge from (0,0) to (0,20): only the lower
      // side is loaded, linearly from 10 q at y = 0 to 0 at y = 10.
      {"hydrostatic", "1 1 Line 2 10.0 2\n1 L HYDR 1 0 1 4 5\n2 L HYDR 1 0 1 5 6\n0\n",
       {{0, 0}, {0, 0}, {0, 0}, {100 * t, 0}, {50 * t, 0}, {0, 0}}},
      // Per unit length projected on x: the edge (0,0)-(3,4) carries 3 q.
      {"projected", "1 1 Line 2 0.0 1\n1 G PROJ 2 2 -2 1 7\n0\n", {{0, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 3}}},
      // q x along x from 0 to 2: integral 3x N = 2 and 4.
      {"linear", "1 1 Line 2 0.0 1\n1 G LINR 1 0 3 1 2\n0\n", {{-2, 0}, {-4, 0}}},
      // q + b (x - a) = 2x - 1: integrals 1/3 and 5/3.
      {"level", "1 1 Line 2 0.0 1\n1 G LEVL 2 1 1 1 2 1 2\n0\n", {{0, -t}, {0, -5 * t}}},
  };
  for (const auto& c : cases) {
    tRun r = RunVorel(Held("PlanStrs", Plane, Tria, ":DSTR\n1\n" + c.Group));
    ASSERT_EQ(r.Status, 0) << c.What << "\n" << r.Out;
    const auto R = Reac(r, 7);
    ASSERT_EQ(R.size(), 7u) << c.What;
    for (std::size_t i = 0; i < 7; ++i)
      for (int a = 0; a < 2; ++a) {
        const double want = i < c.R.size() ? c.R[i][a] : 0.0;
        EXPECT_NEAR(R[i][a], want, 1e-7 * (1 + std::fabs(want))) << c.What << " node " << i + 1 << " direction " << a + 1;
      }
  }
}

TEST(SideLoads, FacesAndEdgesOfSolidsAndAxisymmetricEdges)
{
  const std::vector<std::string> cube = {"0 0 0", "1 0 0", "1 1 0", "0 1 0", "0 0 1", "1 0 1", "1 1 1", "0 1 1"};
  const std::string hexa = "Hexa 8\n::CONN\n1 1 2 3 4 5 6 7 8 1";
  // A face numbered counter-clockwise seen from outside: the local normal
  // t2 x t1 points into the body; q 4 on area 1 gives -1 at each node.
  // The triangle 5-6-7 (area 1/2) under q -6 along z, the edge 5-6 under 2 along x.
  const std::string dstr = ":DSTR\n3\n1 1 Quad 4 0 1\n1 L UNIF 1 0 4 5 6 7 8\n0\n2 1 Tria 3 0 1\n1 G UNIF 3 0 -6 5 6 7\n0\n"
                           "3 2 Line 2 0 1\n1 G UNIF 1 0 2 5 6\n0\n";
  tRun r = RunVorel(Held("Tridimns", cube, hexa, dstr, 2));
  ASSERT_EQ(r.Status, 0) << r.Out;
  const auto R1 = Reac(r, 8, 1), R2 = Reac(r, 8, 2);
  ASSERT_EQ(R1.size(), 8u);
  ASSERT_EQ(R2.size(), 8u);
  const double z1[8] = {0, 0, 0, 0, 2, 2, 2, 1};  // quad face plus triangle
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(R1[i][2], z1[i], 1e-9) << "node " << i + 1;
    EXPECT_NEAR(R2[i][0], i == 4 || i == 5 ? -1.0 : 0.0, 1e-9) << "node " << i + 1;
  }
  // Axisymmetric: per radian, q r L / 2 on an edge at r = 2 of length 1.
  tRun a = RunVorel(Held("AxisSymm", {"2 0", "2 1", "3 0"}, "Tria 3\n::CONN\n1 1 3 2 1",
                         ":DSTR\n1\n1 1 Line 2 0 1\n1 G UNIF 1 0 3 1 2\n0\n"));
  ASSERT_EQ(a.Status, 0) << a.Out;
  const auto Ra = Reac(a, 3);
  ASSERT_EQ(Ra.size(), 3u);
  EXPECT_NEAR(Ra[0][0], -3.0, 1e-9);
  EXPECT_NEAR(Ra[1][0], -3.0, 1e-9);
}

TEST(SideLoads, ListingOnConsoleAndInTheListingFile)
{
  tRun r = RunVorel(Held("PlanStrs", Plane, Tria,
                         ":DSTR\n2\n2 1 Line 2 10.0 2\n1 L HYDR 1 0 1 4 5\n7 L LEVL 1 2 1.5 2 3 5 6\n0\n"
                         "1 1 Line 2 0.0 1\n1 G UNIF 2 0 -3 1 2\n0\n"));
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string g2 = ">------------------------------------- Group 2 : 2-node Line [ 2 ]\n\n"
                         " Loading: 1 RefrCoor: 10 iCoorDir: 2\n\n"
                         " iEdge  Syst  Type  iDir        q    N1    N2\n"
                         "     1     L  HYDR     1        1     4     5\n"
                         "     2     L  LEVL     1      1.5        2        3     5     6\n\n";
  EXPECT_NE(r.Out.find("\n\n>=============================================== Distributed Loads [ 2 ]\n\n" + g2),
            std::string::npos)
      << r.Out;
  const std::string lis = r.File("model.lis");
  EXPECT_NE(lis.find("\n\n>=============================================== Distributed Loads [ 2 ]\n\n"
                     ">------------------------------------- Group 1 : 2-node Line [ 1 ]\n"),
            std::string::npos)
      << lis;
  EXPECT_NE(lis.find("     1     G  UNIF     2       -3     1     2\n\n" + g2), std::string::npos) << lis;
}

TEST(SideLoads, Refusals)
{
  struct {
    std::string Dstr;
    std::string Out;  // standard output up to the error code
    int Code;
    bool Summary;     // "problems reading" on standard error
  } cases[] = {
      {"9\n", "ERROR: number of distr. load groups [9] greater than 'nMaxmSideGrups' (8).", 5000, false},
      {"1\n2 1 Line 2 0 1\n0\n", "ERROR, distr. load group number [2] outside range.", 5000, false},
      {"1\n1 1 Pent 2 0 1\n0\n", "ERROR: side geometry [Pent] not implemented.\n", 5000, false},
      {"1\n1 1 Line 4 0 1\n0\n", "ERROR: axial shape function not implemented.", 5000, false},
      {"1\n1 1 Quad 4 0 1\n0\n",
       "ERROR: side geometry [Quad] of distributed load group [1] needs a three-dimensional medium.\n", 5000, false},
      {"1\n1 3 Line 2 0 1\n1 X UNIF 2 0 1 1 2\n2 G UNIF 3 0 1 1 2\n3 G PROJ 0 1 1 1 2\n4 G LINR 2 0 1 1 2\n"
       "5 G HYDR 2 0 1 1 2\n6 G LEVL 1 3 1 0 0 1 2\n7 G PRES 1 0 1 1 2\n8 G UNIF 1 0 1 1 99\n9 L UNIF 3 0 1 1 2\n0\n",
       "ERROR: loading number [3] outside allowed range.\n"
       "ERROR: uniform load with unacceptable coordinate system [X]\n"
       "ERROR: uniform load with direction [3] not implemented\n"
       "ERROR: projected load with unacceptable direction [0]\n"
       "ERROR: linear load with direction [2] or coordinate system [G] not implemented\n"
       "ERROR: hydrostatic load with direction [2] or coordinate system [G] not implemented\n"
       "ERROR: level load with directions [1, 3] not implemented\n"
       "ERROR: distributed load type not implemented.\n"
       "ERROR: side 8 with node number [99] outside allowed range.\n"
       "ERROR: uniform load with direction [3] not implemented\n",
       5000, true},
  };
  for (const auto& c : cases) {
    tRun r = RunVorel(Held("PlanStrs", Plane, Tria, ":DSTR\n" + c.Dstr));
    EXPECT_EQ(r.Status, c.Code % 256) << c.Out << r.Out;
    EXPECT_NE(r.Out.find(c.Out + "\n  Error code = " + std::to_string(c.Code) + "\n"), std::string::npos)
        << c.Out << "\n" << r.Out;
    EXPECT_EQ(r.Err, c.Summary ? "ERROR: problems reading distributed loads.\n" : "");
  }
  // Side loads without body groups would never reach the system.
  tRun r = RunVorel(":PARM\nLinrStat PlanStrs 64 0 1 1\nT\nkN m s C\n:NODE\n2\n::COOR 1\n1 0 0\n2 1 0\n::END\n"
                    ":MATE\n1\n1 1 ElasLinrIsot\n1 1 0 0 0 0\n:DSTR\n1\n1 1 Line 2 0 1\n1 G UNIF 2 0 -3 1 2\n0\n:END\n");
  EXPECT_EQ(r.Status, 136);
  EXPECT_NE(r.Out.find("ERROR: distributed loads and springs (:DSTR, :SPRN) need body element groups (:BODY).\n"),
            std::string::npos)
      << r.Out;
}

// A side load where no element carries it: two nodes of different
// elements, or a side of zero length (a node given twice). Every such side
// is named with its group and nodes, and the run stops before the
// assembly (5000).
TEST(SideLoads, SidesThatAreNoEdgeOfTheMeshAreRefused)
{
  tRun r = RunVorel(Held("PlanStrs", Plane, Tria,
                         ":DSTR\n2\n1 1 Line 2 0.0 1\n1 G UNIF 2 0 -3 1 2\n2 G UNIF 2 0 -3 3 7\n0\n"
                         "2 1 Line 2 0.0 1\n1 G UNIF 2 0 -3 1 1\n0\n"));
  EXPECT_EQ(r.Status, 136) << r.Out;
  EXPECT_NE(r.Out.find("ERROR: side [2] of distributed load group [1] with nodes [3 7] is not an edge or face of a body "
                       "element.\nERROR: side [1] of distributed load group [2] with nodes [1 1] has zero length.\n\n"
                       "  Error code = 5000\n"),
            std::string::npos)
      << r.Out;
  EXPECT_FALSE(r.Has("model.out"));

  // In a solid: the plane through two opposite edges of a cube and its
  // body diagonal lie inside the element, not on its faces or edges.
  const std::vector<std::string> cube = {"0 0 0", "1 0 0", "1 1 0", "0 1 0", "0 0 1", "1 0 1", "1 1 1", "0 1 1"};
  r = RunVorel(Held("Tridimns", cube, "Hexa 8\n::CONN\n1 1 2 3 4 5 6 7 8 1",
                    ":DSTR\n2\n1 1 Quad 4 0 1\n1 G UNIF 3 0 -1 1 2 7 8\n0\n2 1 Line 2 0 1\n1 G UNIF 1 0 2 1 7\n0\n"));
  EXPECT_EQ(r.Status, 136) << r.Out;
  EXPECT_NE(r.Out.find("ERROR: side [1] of distributed load group [1] with nodes [1 2 7 8] is not an edge or face of a "
                       "body element.\nERROR: side [1] of distributed load group [2] with nodes [1 7] is not an edge or "
                       "face of a body element.\n\n  Error code = 5000\n"),
            std::string::npos)
      << r.Out;
}
