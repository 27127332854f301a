// The bundled continuum examples run end to end against their published
// reference values (elliptic membrane LE1, thick plate LE10, Cook's
// membrane) and against the load totals of the block under side loads.
// Stresses at a point of the boundary are extrapolated from the Gauss
// points of the element that has the point as a corner, the usual way of
// reading point values off Gauss-point results: the Lagrange polynomials
// through the 3 x 3 (x 3) points, evaluated at the corner.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "support/RunVorel.h"
#include "support/Tables.h"

namespace {

std::string Example(const std::string& name) { return ReadFile(std::string(VOREL_SOURCE_DIR) + "/examples/" + name + ".dat"); }

// The point rows (Gauss points in rule order) of element `elem` in the body results.
std::vector<std::vector<double>> ElemPoints(const std::string& out, int elem)
{
  const std::string fe = Tables::After(out, "FINITE ELEMENT RESULTS");
  std::string line(1, '\n');
  line += std::string(6 - std::to_string(elem).size(), ' ');
  line += std::to_string(elem);
  line += '\n';
  const std::string body = Tables::After(fe, line);
  std::vector<std::vector<double>> pts;
  for (auto& row : Tables::Rows(body, 28, true)) {
    if (row.size() == 1) break;  // the next element's number
    pts.push_back(row);
  }
  return pts;
}

// Lagrange factors through -s, 0, s (s = sqrt 0.6) at x.
std::array<double, 3> Lagr(double x)
{
  const double s = std::sqrt(0.6), p[3] = {-s, 0.0, s};
  std::array<double, 3> l{};
  for (int i = 0; i < 3; ++i) {
    l[i] = 1.0;
    for (int j = 0; j < 3; ++j)
      if (j != i) l[i] *= (x - p[j]) / (p[i] - p[j]);
  }
  return l;
}

int NodeOf(const std::string& dat, const std::string& pattern)
{
  std::smatch m;
  EXPECT_TRUE(std::regex_search(dat, m, std::regex(pattern))) << pattern;
  return m.empty() ? -1 : std::stoi(m[1]);
}

double NodeDisp(const std::string& out, int node, int dof)
{
  const auto rows = Tables::Rows(Tables::After(out, "---- Loading 1"), node);
  return rows.size() == static_cast<std::size_t>(node) ? rows[node - 1][dof] : NAN;
}

}  // namespace

TEST(Benchmarks, EllipticMembraneLE1)
{
  tRun r = RunVorel(Example("le1"));
  ASSERT_EQ(r.Status, 0) << r.Out;
  // D = (2, 0) is corner node 1, natural (-1, -1), of element 1; sigma_yy is
  // the second stress column. The 9 points lie in the order of the 9-node
  // quadrilateral: corners, sides, centre.
  const auto pts = ElemPoints(r.File("model.out"), 1);
  ASSERT_EQ(pts.size(), 9u);
  const int ij[9][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {2, 1}, {1, 2}, {0, 1}, {1, 1}};
  const auto l = Lagr(-1.0);
  double syy = 0;
  for (int g = 0; g < 9; ++g) syy += pts[g][5] * l[ij[g][0]] * l[ij[g][1]];
  // Reference 92.7 MPa. On the graded 8 x 16 mesh of 8-node elements the
  // extrapolated value is within 0.1 % and converges to it as the mesh is
  // refined (92.80, 92.76, 92.69 for 4, 8, 16 radial elements); 1 % is
  // allowed for the extrapolation.
  EXPECT_NEAR(syy, 92.7, 0.01 * 92.7);
}

TEST(Benchmarks, ThickPlateLE10)
{
  const std::string dat = Example("le10");
  const int elem = NodeOf(dat, "corner node 5 of element (\\d+)");
  tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  // D = (2, 0, 0.3) is corner node 5, natural (-1, -1, 1); sigma_yy is the
  // second stress column; the 27 points are in tensor order.
  const auto pts = ElemPoints(r.File("model.out"), elem);
  ASSERT_EQ(pts.size(), 27u);
  const auto lm = Lagr(-1.0), lp = Lagr(1.0);
  double syy = 0;
  for (int k = 0, g = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i, ++g) syy += pts[g][6] * lm[i] * lm[j] * lp[k];
  // Reference -5.38 MPa. The stress at D is a steep corner value of a
  // bending field, read off a point extrapolation: on the graded meshes of
  // this size (6 x 12 x 4 and 7 x 15 x 5 twenty-node elements) it lies
  // between -5.23 and -5.52, within 3 % of the reference, which is the
  // tolerance (a finer mesh would take seconds under the sanitizers).
  EXPECT_NEAR(syy, -5.38, 0.03 * 5.38);
}

TEST(Benchmarks, CooksMembrane)
{
  const std::string dat = Example("cook");
  const int node = NodeOf(dat, "\\(48, 52\\), node (\\d+)");
  tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  // Reference 23.96 at the middle of the loaded edge. The 8 x 8 mesh of
  // 8-node elements is stiffer by 0.3 % (23.88; 23.93 with 16 x 16); 1 %
  // is allowed.
  EXPECT_NEAR(NodeDisp(r.File("model.out"), node, 2), 23.96, 0.01 * 23.96);
}

TEST(Benchmarks, BlockUnderSideLoads)
{
  tRun r = RunVorel(Example("block"));
  ASSERT_EQ(r.Status, 0) << r.Out;
  // Self-weight 25 x 4 x 2 x 2 = 400 kN, pressure 50 x 4 x 2 = 400 kN, water
  // 10 x 1.5^2 / 2 x 2 = 22.5 kN against +x: the base takes them back. The
  // water line lies on element faces, so the hydrostatic load is integrated
  // exactly.
  const auto res = Tables::Rows(Tables::After(r.File("model.out"), "Reaction-Force Resultant"), 3);
  ASSERT_EQ(res.size(), 3u);
  EXPECT_NEAR(res[0][3], 400.0, 1e-6);
  EXPECT_NEAR(res[1][3], 400.0, 1e-6);
  EXPECT_NEAR(res[2][1], -22.5, 1e-6);
  for (int l = 0; l < 3; ++l) EXPECT_NEAR(res[l][2], 0.0, 1e-6);
}
