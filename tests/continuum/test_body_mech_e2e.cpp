// Body models against closed-form mechanics, end to end: the Lame thick
// cylinder under internal pressure (axisymmetric 8- and 9-node
// quadrilaterals), a cantilever block in three dimensions converging to
// beam theory (20-node hexahedra, 10-node tetrahedra), and a truss tie in a
// plane-stress wall (bar and body groups in one system).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/BodyMesh.h"
#include "support/RunVorel.h"
#include "support/Tables.h"

namespace {

using BodyMesh::Num;

// Nodes of a mesh on face (a = side), sorted by their lattice point.
std::vector<int> FaceNodes(const BodyMesh::tMesh& m, int a, int side)
{
  std::vector<int> f;
  for (std::size_t i = 0; i < m.X.size(); ++i)
    if (m.OnFace(static_cast<int>(i), a, side)) f.push_back(static_cast<int>(i));
  return f;
}

int NodeAt(const BodyMesh::tMesh& m, std::array<int, 3> lat)
{
  for (std::size_t i = 0; i < m.X.size(); ++i)
    if (m.Lat[i] == lat) return static_cast<int>(i);
  return -1;
}

}  // namespace

TEST(BodyMech, LameCylinderUnderInternalPressure)
{
  // a = 1, b = 2, p = 1, E = 1000, nu = 0.3; z held at both ends of a ring
  // slice 0.25 high (plane strain along the axis). Exact:
  //   u_r = (1+nu) a^2 p / (E (b^2-a^2)) ((1-2nu) r + b^2/r),
  //   s_tt = a^2 p / (b^2-a^2) (1 + b^2/r^2), s_rr = a^2 p / (b^2-a^2) (1 - b^2/r^2).
  const double a = 1, b = 2, p = 1, E = 1000, nu = 0.3, h = 0.25;
  const double c = a * a * p / (b * b - a * a);
  auto ur = [&](double r) { return (1 + nu) * c / E * ((1 - 2 * nu) * r + b * b / r); };
  for (int nNodes : {8, 9}) {
    SCOPED_TRACE(nNodes);
    const int nr = 8;
    const BodyMesh::tMesh m = BodyMesh::Build({"Quad", nNodes}, nr, 1, 1, [&](const std::array<double, 3>& s) {
      return std::array<double, 3>{a + (b - a) * s[0], h * s[1], 0.0};
    });
    std::string rstr = "::RSTR\n";
    for (std::size_t i = 0; i < m.X.size(); ++i)
      if (m.OnFace(int(i), 1, -1) || m.OnFace(int(i), 1, 1)) rstr += std::to_string(i + 1) + " 0 1\n";
    rstr += "0\n";
    // Pressure on the inner edge, a 3-node side: corners, then the middle.
    const int n0 = NodeAt(m, {0, 0, 0}), n1 = NodeAt(m, {0, 2, 0}), nm = NodeAt(m, {0, 1, 0});
    BodyMesh::tModel d;
    d.Medm = "AxisSymm";
    d.E = E, d.Nu = nu;
    d.NodeCmnds = rstr;
    d.Blocks = ":DSTR\n1\n1 1 Line 3 0 1\n1 G UNIF 1 0 " + Num(p) + " " + std::to_string(n0 + 1) + " " +
               std::to_string(n1 + 1) + " " + std::to_string(nm + 1) + "\n0\n";
    tRun r = RunVorel(BodyMesh::Dat(m, d));
    ASSERT_EQ(r.Status, 0) << r.Out;
    const std::string out = r.File("model.out");
    const auto disp = Tables::Rows(Tables::After(out, "---- Loading 1"), m.X.size());
    ASSERT_EQ(disp.size(), m.X.size());
    // Quadratic elements, 8 across the wall: the nodal radial displacement
    // is good to about 1e-5 of its value; 1e-4 leaves room for the 8
    // printed digits and the mesh.
    for (std::size_t i = 0; i < m.X.size(); ++i)
      EXPECT_NEAR(disp[i][1], ur(m.X[i][0]), 1e-4 * ur(a)) << "node " << i + 1;
    // Stresses at the 3 x 3 points, against the bore hoop stress
    // p (b^2+a^2)/(b^2-a^2) = 5/3: the worst point, next to the bore where
    // the 1/r^2 field is steepest, is off by about 0.45 % with 8 elements
    // across the wall; 1 % is allowed.
    const std::string fe = Tables::After(out, "FINITE ELEMENT RESULTS");
    const auto rows = Tables::Rows(fe.substr(0, fe.find("NODAL RESULTS")), 1000);
    int nPnts = 0;
    for (const auto& row : rows) {
      if (row.size() != 12) continue;
      ++nPnts;
      const double rr = row[1];
      EXPECT_NEAR(row[7], c * (1 + b * b / (rr * rr)), 1e-2 * c * 5) << "hoop stress at r = " << rr;
      EXPECT_NEAR(row[4], c * (1 - b * b / (rr * rr)), 1e-2 * c * 5) << "radial stress at r = " << rr;
    }
    EXPECT_EQ(nPnts, nr * 9);
  }
}

TEST(BodyMech, CantileverBlockConvergesToBeamTheory)
{
  // L = 10, b = h = 1, E = 1000, nu = 0 (no Poisson constraint at the
  // clamped face), tip shear P = 1 spread uniformly over the end face.
  // Timoshenko: w = P L^3 / (3 E I) + P L / (k G A), k = 5/6.
  const double L = 10, E = 1000, P = 1, I = 1.0 / 12, G = E / 2;
  const double wBeam = P * L * L * L / (3 * E * I) + P * L / (5.0 / 6 * G * 1.0);
  struct {
    BodyMesh::tKind Kind;
    std::array<int, 3> Cells;
  } runs[] = {{{"Hexa", 20}, {4, 1, 1}}, {{"Hexa", 20}, {10, 2, 2}}, {{"Tetr", 10}, {4, 1, 1}}, {{"Tetr", 10}, {10, 2, 2}}};
  double err[4];
  for (int k = 0; k < 4; ++k) {
    const auto& run = runs[k];
    SCOPED_TRACE(run.Kind.Geom + " " + std::to_string(run.Cells[0]));
    const BodyMesh::tMesh m = BodyMesh::Build(run.Kind, run.Cells[0], run.Cells[1], run.Cells[2], BodyMesh::Box(L, 1, 1));
    std::string rstr = "::RSTR\n";
    for (int i : FaceNodes(m, 0, -1)) rstr += std::to_string(i + 1) + " 1 1 1\n";
    rstr += "0\n";
    // The end face: 8-node quadrilaterals over the hexahedra, 6-node
    // triangles over the tetrahedra (any tiling of the face carries the
    // same uniform load).
    std::string sides;
    int nSides = 0;
    const bool hexa = run.Kind.Geom == "Hexa";
    const int X = m.LatMax[0];
    for (int cy = 0; cy < run.Cells[1]; ++cy)
      for (int cz = 0; cz < run.Cells[2]; ++cz) {
        auto n = [&](int dy, int dz) { return std::to_string(NodeAt(m, {X, 2 * cy + dy, 2 * cz + dz}) + 1); };
        if (hexa) {
          sides += std::to_string(++nSides) + " G UNIF 3 0 " + Num(-P) + " " + n(0, 0) + " " + n(2, 0) + " " + n(2, 2) +
                   " " + n(0, 2) + " " + n(1, 0) + " " + n(2, 1) + " " + n(1, 2) + " " + n(0, 1) + "\n";
        } else {
          sides += std::to_string(++nSides) + " G UNIF 3 0 " + Num(-P) + " " + n(0, 0) + " " + n(2, 0) + " " + n(2, 2) +
                   " " + n(1, 0) + " " + n(2, 1) + " " + n(1, 1) + "\n";
          sides += std::to_string(++nSides) + " G UNIF 3 0 " + Num(-P) + " " + n(0, 0) + " " + n(2, 2) + " " + n(0, 2) +
                   " " + n(1, 1) + " " + n(1, 2) + " " + n(0, 1) + "\n";
        }
      }
    BodyMesh::tModel d;
    d.Medm = "Tridimns";
    d.E = E, d.Nu = 0.0;
    d.NodeCmnds = rstr;
    d.Blocks = ":DSTR\n1\n1 1 " + std::string(hexa ? "Quad 8" : "Tria 6") + " 0 1\n" + sides + "0\n";
    tRun r = RunVorel(BodyMesh::Dat(m, d));
    ASSERT_EQ(r.Status, 0) << r.Out;
    const auto disp = Tables::Rows(Tables::After(r.File("model.out"), "---- Loading 1"), m.X.size());
    ASSERT_EQ(disp.size(), m.X.size());
    // Deflection of the end face's centre line, mid height.
    const int tip = NodeAt(m, {X, 0, m.LatMax[2] / 2});
    ASSERT_GE(tip, 0);
    err[k] = std::fabs(-disp[tip][3] - wBeam) / wBeam;
    // The load resultant reaches the supports.
    const auto res = Tables::Rows(Tables::After(r.File("model.out"), "Reaction-Force Resultant"), 1);
    EXPECT_NEAR(res[0][3], P, 1e-6);
  }
  // Refining reduces the error; on the finer meshes the block is within
  // 1 % of the Timoshenko beam (what remains is the three-dimensional
  // stress state at the clamped end and the tip, of the order of h / L
  // times the shear deflection, about 0.3 % here).
  EXPECT_LT(err[1], err[0]);
  EXPECT_LT(err[3], err[2]);
  EXPECT_LT(err[1], 0.01) << err[1];
  EXPECT_LT(err[3], 0.01) << err[3];
}

TEST(BodyMech, TrussTieInAPlaneStressWall)
{
  // A wall 2 x 1 (t = 0.1, E = 1000) of two Quad 4, held at x = 0; a truss
  // bar of EA = 1000 * 0.05 = 50 from node 3 (2,0) to a free node 7 (3,0)
  // that carries P = 2 along x. The tie force is P; node 7 moves P L / EA
  // further than node 3.
  const std::string dat =
      ":PARM\nLinrStat PlanStrs 64 0 1 1\nWall with tie\nkN m s C\n:NODE\n7\n::COOR 1\n1 0 0\n2 1 0\n3 2 0\n"
      "4 0 1\n5 1 1\n6 2 1\n7 3 0\n::RSTR\n1 1 1\n4 1 1\n7 0 1\n0\n::BCNF 1 1\n1\n7 1 2.0\n0\n::END\n"
      ":MATE\n1\n1 1 ElasLinrIsot\n1 1000 0 0 0 0\n:SECT\n1 0\n1 1 Genr 0 0\n1 1 0 0.05 0 0 0 0 0 0 0 0 0\n0\n"
      ":ATTR\n1\n1 1 1 0 Thick\n1 1 0.1\n:BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 3 7 1\n0\n::END\n"
      ":BODY\n1 BodyGenrDisp\n1 Quad 4 1 0\n::CONN\n1 1 2 5 4 1\n2 2 3 6 5 1\n0\n::END\n:END\n";
  tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string out = r.File("model.out");
  EXPECT_EQ(out.rfind(">=============================================== BARR RESULTS", 0), 0u);
  EXPECT_NE(out.find("FINITE ELEMENT RESULTS"), std::string::npos);
  const auto disp = Tables::Rows(Tables::After(out, "---- Loading 1"), 7);
  ASSERT_EQ(disp.size(), 7u);
  EXPECT_NEAR(disp[6][1] - disp[2][1], 2.0 * 1.0 / 50.0, 1e-7);
  // The wall carries P: the supports at x = 0 take -P, and the stresses
  // sum over the section: the average of S11 over the points equals
  // P / (h t) = 20.
  const auto res = Tables::Rows(Tables::After(out, "Reaction-Force Resultant"), 1);
  EXPECT_NEAR(res[0][1], -2.0, 1e-7);
  const std::string fe = Tables::After(out, "FINITE ELEMENT RESULTS");
  const auto rows = Tables::Rows(fe.substr(0, fe.find("NODAL RESULTS")), 100);
  double sum = 0;
  int n = 0;
  for (const auto& row : rows)
    if (row.size() == 11) sum += row[4], ++n;
  ASSERT_EQ(n, 8);
  EXPECT_NEAR(sum / n, 20.0, 1e-3);
}
