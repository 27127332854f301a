// Patch tests, end to end: on a distorted mesh of every element kind and
// every medium, a linear displacement field prescribed on the boundary is
// reproduced at the interior nodes, with the constant strain and stress of
// that field at every integration point and reactions in equilibrium.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/BodyMesh.h"
#include "support/RunVorel.h"
#include "support/Tables.h"

namespace {

using BodyMesh::Num;

const double E = 1000.0, Nu = 0.25;
const double Lam = E * Nu / ((1 + Nu) * (1 - 2 * Nu)), Mu = E / (2 * (1 + Nu));

// Linear field u_i = a_i + sum_j G[i][j] x_j. The axisymmetric field is
// u_r = G00 r, u_z = a1 + G11 z: a constant or z part of u_r would not give
// a constant hoop strain, and a constant shear strain is not in equilibrium
// without body forces (d tau/dr + tau/r = 0).
struct tField {
  double a[3];
  double G[3][3];
  std::array<double, 3> At(const std::array<double, 3>& x) const
  {
    std::array<double, 3> u{};
    for (int i = 0; i < 3; ++i) u[i] = a[i] + G[i][0] * x[0] + G[i][1] * x[1] + G[i][2] * x[2];
    return u;
  }
};

const tField Plane{{0.01, -0.02, 0}, {{0.003, 0.002, 0}, {-0.001, 0.004, 0}, {0, 0, 0}}};
const tField Axis{{0, 0.01, 0}, {{0.003, 0, 0}, {0, -0.004, 0}, {0, 0, 0}}};
const tField Solid{{0.01, -0.02, 0.005}, {{0.003, 0.002, -0.001}, {-0.001, 0.004, 0.0015}, {0.0005, -0.002, 0.002}}};

// Listed stresses and strains of the field, in the column order of the
// results table for the medium.
void Expected(const std::string& medm, const tField& f, std::vector<double>& S, std::vector<double>& Es)
{
  const auto& G = f.G;
  if (medm == "Tridimns") {
    const double e[6] = {G[0][0], G[1][1], G[2][2], G[0][1] + G[1][0], G[1][2] + G[2][1], G[2][0] + G[0][2]};
    const double tr = e[0] + e[1] + e[2];
    S = {Lam * tr + 2 * Mu * e[0], Lam * tr + 2 * Mu * e[1], Lam * tr + 2 * Mu * e[2], Mu * e[3], Mu * e[4], Mu * e[5]};
    Es = {e[0], e[1], e[2], e[3] / 2, e[4] / 2, e[5] / 2};
  } else if (medm == "AxisSymm") {
    const double err = G[0][0], ett = G[0][0], ezz = G[1][1], grz = G[1][0];
    const double tr = err + ett + ezz;
    S = {Lam * tr + 2 * Mu * err, Lam * tr + 2 * Mu * ezz, Mu * grz, Lam * tr + 2 * Mu * ett};
    Es = {err, ezz, grz / 2, ett};
  } else {
    const double e11 = G[0][0], e22 = G[1][1], g12 = G[0][1] + G[1][0];
    if (medm == "PlanStrs") {
      const double c = E / (1 - Nu * Nu);
      const double s11 = c * (e11 + Nu * e22), s22 = c * (e22 + Nu * e11);
      S = {s11, s22, Mu * g12};
      Es = {e11, e22, g12 / 2, -Nu / E * (s11 + s22)};
    } else {
      const double s11 = Lam * (e11 + e22) + 2 * Mu * e11, s22 = Lam * (e11 + e22) + 2 * Mu * e22;
      S = {s11, s22, Mu * g12, Nu * (s11 + s22)};
      Es = {e11, e22, g12 / 2};
    }
  }
}

void RunPatch(const std::string& medm, const BodyMesh::tKind& kind)
{
  SCOPED_TRACE(medm + " " + kind.Geom + " " + std::to_string(kind.nNodes));
  const bool solid = medm == "Tridimns";
  const int o = BodyMesh::Order(kind);
  const std::array<int, 3> cells = solid ? std::array<int, 3>{o == 1 ? 3 : 2, 2, 2} : std::array<int, 3>{o == 1 ? 3 : 2, o == 1 ? 3 : 2, 1};
  const double r0 = medm == "AxisSymm" ? 0.5 : 0.0;
  auto box = BodyMesh::Box(2.0, 1.5, solid ? 1.0 : 0.0, 0.2, o, cells);
  auto map = [&](const std::array<double, 3>& s) {
    auto x = box(s);
    x[0] += r0;
    return x;
  };
  BodyMesh::tMesh m = BodyMesh::Build(kind, cells[0], cells[1], cells[2], map);
  // Curved sides of triangles and tetrahedra are left out where the kind's
  // rule cannot integrate the work of a constant stress exactly: the
  // 10-node tetrahedron (4 points, adj J grad N is cubic) and the
  // axisymmetric 6- and 10-node triangles (the radius raises the degree
  // beyond 2 and 4). Their vertices are still distorted.
  if ((kind.Geom == "Tetr" && kind.nNodes == 10) || (medm == "AxisSymm" && kind.Geom == "Tria"))
    BodyMesh::StraightenSimplices(m);
  const tField& f = solid ? Solid : (medm == "AxisSymm" ? Axis : Plane);

  std::string bced;
  int nBced = 0;
  std::vector<int> inner;
  for (std::size_t i = 0; i < m.X.size(); ++i) {
    if (!m.OnBoundary(static_cast<int>(i))) {
      inner.push_back(static_cast<int>(i));
      continue;
    }
    const auto u = f.At(m.X[i]);
    for (int d = 0; d < m.nDimns; ++d, ++nBced) bced += std::to_string(i + 1) + " " + std::to_string(d + 1) + " " + Num(u[d]) + "\n";
  }
  ASSERT_FALSE(inner.empty());
  BodyMesh::tModel d;
  d.Medm = medm;
  d.E = E, d.Nu = Nu;
  d.Thck = 0.3;
  d.NodeCmnds = "::BCED " + std::to_string(nBced) + "\n" + bced;
  tRun r = RunVorel(BodyMesh::Dat(m, d));
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string out = r.File("model.out");

  // Interior displacements.
  const auto disp = Tables::Rows(Tables::After(out, "---- Loading 1"), m.X.size());
  ASSERT_EQ(disp.size(), m.X.size());
  for (int i : inner) {
    const auto u = f.At(m.X[i]);
    for (int a = 0; a < m.nDimns; ++a) EXPECT_NEAR(disp[i][1 + a], u[a], 2e-9) << "node " << i + 1;
  }

  // Constant stress and strain at every point (listed to 5 digits).
  std::vector<double> S, Es;
  Expected(medm, f, S, Es);
  const std::string fe = Tables::After(out, "FINITE ELEMENT RESULTS");
  const auto rows = Tables::Rows(fe.substr(0, fe.find("NODAL RESULTS")), 1000000);
  const std::size_t nCols = 1 + m.nDimns + 1 + S.size() + Es.size();
  double sMax = 0, eMax = 0;
  for (double v : S) sMax = std::max(sMax, std::fabs(v));
  for (double v : Es) eMax = std::max(eMax, std::fabs(v));
  int nPnts = 0;
  for (const auto& row : rows) {
    if (row.size() == 1) continue;  // element number line
    ASSERT_EQ(row.size(), nCols);
    ++nPnts;
    for (std::size_t c = 0; c < S.size(); ++c) EXPECT_NEAR(row[2 + m.nDimns + c], S[c], 1e-4 * sMax) << "stress " << c;
    for (std::size_t c = 0; c < Es.size(); ++c)
      EXPECT_NEAR(row[2 + m.nDimns + S.size() + c], Es[c], 1e-4 * eMax) << "strain " << c;
  }
  EXPECT_GT(nPnts, 0);

  // The boundary forces of a self-equilibrated body sum to zero.
  const auto rslt = Tables::Rows(Tables::After(out, "Reaction-Force Resultant"), 1);
  ASSERT_EQ(rslt.size(), 1u);
  // (Axisymmetric: the radial forces of a ring are balanced by its hoop
  // stress, so only the axial resultant vanishes.)
  for (int a = medm == "AxisSymm" ? 1 : 0; a < m.nDimns; ++a) EXPECT_NEAR(rslt[0][1 + a], 0.0, 1e-7);
}

}  // namespace

TEST(BodyPatch, PlaneAndAxisymmetricKinds)
{
  const BodyMesh::tKind kinds[] = {{"Tria", 3}, {"Tria", 6}, {"Tria", 10}, {"Quad", 4},
                                   {"Quad", 5}, {"Quad", 8}, {"Quad", 9}};
  for (const char* medm : {"PlanStrs", "PlanStrn", "AxisSymm"})
    for (const auto& k : kinds) RunPatch(medm, k);
}

TEST(BodyPatch, SolidKinds)
{
  const BodyMesh::tKind kinds[] = {{"Tetr", 4}, {"Tetr", 10}, {"Hexa", 8}, {"Hexa", 20}, {"Hexa", 27}};
  for (const auto& k : kinds) RunPatch("Tridimns", k);
}
