// Element library: shape functions, node layouts, integration rules and the
// Jacobian, checked by their properties in one table over all kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "continuum/ElemGeom.h"

namespace {

// One row of the kind table: n nodes in p natural directions. Shap fills N with n values and dN
// direction by direction, so the derivative of node j along a is dN[a * n + j]; a null dN asks for
// the values alone. Coor writes node by node instead, with the distance between nodes as its
// second argument.
struct tKind {
  const char* Name;
  int32_t iGeom, n, p;
  tShapFunc Shap;
  tNodeNatrCoor Coor;
};

// Kinds of one geometry share a node coordinate function and are told apart by n. The loops below
// run over this table, so a new row gets the same checks without further code.
const tKind Kinds[] = {
    {"Line2", iGeomLine, 2, 1, ShapLine2, NodeNatrCoorLine},   {"Line3", iGeomLine, 3, 1, ShapLine3, NodeNatrCoorLine},
    {"Tria3", iGeomTria, 3, 2, ShapTria3, NodeNatrCoorTria},   {"Tria6", iGeomTria, 6, 2, ShapTria6, NodeNatrCoorTria},
    {"Tria10", iGeomTria, 10, 2, ShapTria10, NodeNatrCoorTria}, {"Quad4", iGeomQuad, 4, 2, ShapQuad4, NodeNatrCoorQuad},
    {"Quad5", iGeomQuad, 5, 2, ShapQuad5, NodeNatrCoorQuad},   {"Quad8", iGeomQuad, 8, 2, ShapQuad8, NodeNatrCoorQuad},
    {"Quad9", iGeomQuad, 9, 2, ShapQuad9, NodeNatrCoorQuad},   {"Tetr4", iGeomTetr, 4, 3, ShapTetr4, NodeNatrCoorTetr},
    {"Tetr10", iGeomTetr, 10, 3, ShapTetr10, NodeNatrCoorTetr}, {"Hexa8", iGeomHexa, 8, 3, ShapHexa8, NodeNatrCoorHexa},
    {"Hexa20", iGeomHexa, 20, 3, ShapHexa20, NodeNatrCoorHexa}, {"Hexa27", iGeomHexa, 27, 3, ShapHexa27, NodeNatrCoorHexa},
};

// Tells the two reference domains apart: simplices have coordinates from 0 with a sum of at most
// 1, the other geometries, lines included, run from -1 to 1 in each direction.
bool Simplex(int32_t iGeom) { return iGeom == iGeomTria || iGeom == iGeomTetr; }

// A few points inside the reference domain of a geometry.
std::vector<std::vector<double>> InnerPoints(int32_t iGeom, int32_t p)
{
  std::vector<std::vector<double>> pts;
  // The coordinates of each simplex point sum to 0.6, 0.85 and 0.95, so a point stays inside the
  // tetrahedron, and inside the triangle when the third is dropped.
  const double simp[][3] = {{0.2, 0.3, 0.1}, {0.05, 0.6, 0.2}, {0.7, 0.1, 0.15}};
  const double cube[][3] = {{0.3, -0.4, 0.7}, {-0.8, 0.55, -0.2}, {0.0, 0.1, -0.9}};
  // The pointer pair copies the first p of the three coordinates.
  for (int i = 0; i < 3; ++i) pts.emplace_back(Simplex(iGeom) ? simp[i] : cube[i], (Simplex(iGeom) ? simp[i] : cube[i]) + p);
  return pts;
}

}  // namespace

TEST(ElemLib, ShapeFunctionsPartitionUnityKroneckerAndDerivatives)
{
  for (const tKind& k : Kinds) {
    SCOPED_TRACE(k.Name);
    std::vector<double> coor(k.n * k.p), N(k.n), dN(k.p * k.n), Np(k.n), Nm(k.n);
    k.Coor(k.n, k.p, coor.data());
    // Kronecker property at the nodes.
    for (int32_t i = 0; i < k.n; ++i) {
      k.Shap(&coor[i * k.p], N.data(), nullptr);
      for (int32_t j = 0; j < k.n; ++j) EXPECT_NEAR(N[j], i == j ? 1.0 : 0.0, 1e-14) << "node " << i + 1;
    }
    for (const auto& x : InnerPoints(k.iGeom, k.p)) {
      k.Shap(x.data(), N.data(), dN.data());
      double sum = 0.0;
      for (double v : N) sum += v;
      EXPECT_NEAR(sum, 1.0, 1e-14);
      // Derivatives against central differences; their sums vanish.
      const double h = 1e-6;
      // With h = 1e-6 the truncation error is of order h^2 = 1e-12 and round-off about 1e-16 / h =
      // 1e-10, both well under the 1e-8 allowed.
      for (int32_t a = 0; a < k.p; ++a) {
        // Fresh copies for each direction, so that a single coordinate is shifted at a time.
        std::vector<double> xp = x, xm = x;
        xp[a] += h, xm[a] -= h;
        k.Shap(xp.data(), Np.data(), nullptr);
        k.Shap(xm.data(), Nm.data(), nullptr);
        double dsum = 0.0;
        for (int32_t j = 0; j < k.n; ++j) {
          EXPECT_NEAR(dN[a * k.n + j], (Np[j] - Nm[j]) / (2 * h), 1e-8) << "direction " << a << " node " << j + 1;
          dsum += dN[a * k.n + j];
        }
        // This is the derivative of the partition of unity. No difference quotient enters, hence
        // the tighter tolerance.
        EXPECT_NEAR(dsum, 0.0, 1e-13);
      }
    }
  }
}

TEST(ElemLib, NodeCoordinatesHonourStrideAndQuad5Centre)
{
  // Stride 3 for a 2D kind leaves the third column untouched.
  std::vector<double> c(9 * 3, -7.0);
  NodeNatrCoorQuad(9, 3, c.data());
  EXPECT_EQ(c[8 * 3 + 0], 0.0);
  EXPECT_EQ(c[8 * 3 + 2], -7.0);
  EXPECT_EQ(c[4 * 3 + 1], -1.0);  // node 5 of Quad 8/9 is (0, -1)
  double q5[10];
  // The count chooses the layout: the fifth node is the centre here, but a side node when 8 or 9
  // nodes are asked for.
  NodeNatrCoorQuad(5, 2, q5);
  EXPECT_EQ(q5[8], 0.0);
  EXPECT_EQ(q5[9], 0.0);
  double N[5];
  ShapQuad5(&q5[8], N, nullptr);
  EXPECT_EQ(N[4], 1.0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(N[k], 0.0);
  // Tria 10: the two nodes of a side run from its first corner to its second.
  double t10[20];
  NodeNatrCoorTria(10, 2, t10);
  EXPECT_NEAR(t10[2 * 5 + 0], 2.0 / 3.0, 1e-16);  // node 6 on side 2-3, nearer corner 2
  EXPECT_NEAR(t10[2 * 5 + 1], 1.0 / 3.0, 1e-16);
}

namespace {

struct tRuleCase {
  const char* Name;
  tRule Rule;
  int32_t iGeom;
  int32_t Degree;  // total degree (simplices) or degree per direction (tensor rules)
};

// A Gauss rule with n points per direction is exact to degree 2n - 1: Line3 reaches 5, and so does
// Quad9 with its 3 x 3 points.
const tRuleCase Rules[] = {
    {"Line1", RuleLine1, iGeomLine, 1}, {"Line2", RuleLine2, iGeomLine, 3},  {"Line3", RuleLine3, iGeomLine, 5},
    {"Line4", RuleLine4, iGeomLine, 7}, {"Tria1", RuleTria1, iGeomTria, 1},  {"Tria3", RuleTria3, iGeomTria, 2},
    {"Tria4", RuleTria4, iGeomTria, 3}, {"Tria6", RuleTria6, iGeomTria, 4},  {"Quad4", RuleQuad4, iGeomQuad, 3},
    {"Quad9", RuleQuad9, iGeomQuad, 5}, {"Tetr1", RuleTetr1, iGeomTetr, 1},  {"Tetr4", RuleTetr4, iGeomTetr, 2},
    {"Hexa8", RuleHexa8, iGeomHexa, 3}, {"Hexa27", RuleHexa27, iGeomHexa, 5},
};

// The largest argument is 6 (degree 4 plus 2 directions for Tria6), so the result is exact in a
// double.
double Fact(int n) { return n <= 1 ? 1.0 : n * Fact(n - 1); }

// Exact integral of xi^e0 eta^e1 zeta^e2 over the reference domain.
double ExactMonomial(int32_t iGeom, int32_t p, const int* e)
{
  // Over a simplex the integral is the product of the factorials over (sum of exponents + p)!. For
  // xi eta on the triangle that is 1 / 4! = 1/24.
  if (Simplex(iGeom)) {
    double num = 1.0;
    int tot = 0;
    for (int a = 0; a < p; ++a) num *= Fact(e[a]), tot += e[a];
    return num / Fact(tot + p);
  }
  double v = 1.0;
  // Odd powers cancel over -1 to 1, even ones give 2 / (e + 1). For xi^2 on the square: 2/3 * 2 =
  // 4/3.
  for (int a = 0; a < p; ++a) v *= e[a] % 2 ? 0.0 : 2.0 / (e[a] + 1);
  return v;
}

}  // namespace

TEST(ElemLib, RulesSumToMeasureAndIntegrateTheirDegree)
{
  for (const tRuleCase& c : Rules) {
    SCOPED_TRACE(c.Name);
    const int32_t p = c.Rule.nDimn, n = c.Rule.nPnts;
    std::vector<double> x(n * p), w(n);
    c.Rule.Fill(x.data(), w.data());
    // With all exponents zero the exact integral is the measure of the domain: 1/2 for the
    // triangle, 1/6 for the tetrahedron, 2^p otherwise.
    const int e0[3] = {0, 0, 0};
    double sum = 0.0;
    for (double v : w) sum += v;
    EXPECT_NEAR(sum, ExactMonomial(c.iGeom, p, e0), 2e-15);
    // Every monomial the rule claims.
    int e[3] = {0, 0, 0};
    const int d = c.Degree;
    for (e[0] = 0; e[0] <= d; ++e[0])
      for (e[1] = 0; e[1] <= (p > 1 ? d : 0); ++e[1])
        for (e[2] = 0; e[2] <= (p > 2 ? d : 0); ++e[2]) {
          // Tensor rules keep mixed terms such as xi^5 eta^5 for Quad9; simplex rules are held to
          // the total degree.
          if (Simplex(c.iGeom) && e[0] + e[1] + e[2] > d) continue;
          double q = 0.0;
          for (int32_t g = 0; g < n; ++g) {
            double f = w[g];
            // std::pow gives 1 for a zero exponent even at coordinate 0, so a centre point keeps
            // its weight.
            for (int a = 0; a < p; ++a) f *= std::pow(x[g * p + a], e[a]);
            q += f;
          }
          // Tria6 holds its constants to 15 digits only.
          EXPECT_NEAR(q, ExactMonomial(c.iGeom, p, e), 1e-13) << e[0] << " " << e[1] << " " << e[2];
        }
  }
}

TEST(ElemLib, RulePointOrders)
{
  const double g = 0.5773502691896258;
  // Sized for the largest rule, 27 points in 3 directions; each call overwrites the front, so its
  // values must be checked before the next call.
  double x[27 * 3], w[27];
  GausQuad9(x, w);
  EXPECT_EQ(x[16], 0.0);  // centre last, after the four side points
  EXPECT_EQ(x[17], 0.0);
  EXPECT_EQ(x[8], 0.0);   // first side point (0, -s)
  EXPECT_EQ(x[9], -std::sqrt(0.6));
  GausHexa8(x, w);
  EXPECT_EQ(x[6], -g);  // third point (-g, g, -g)
  EXPECT_EQ(x[7], g);
  EXPECT_EQ(x[8], -g);
  GausTria4(x, w);
  // The fourth weight is negative, so code using this rule must not assume positive weights.
  EXPECT_LT(w[3], 0.0);
  GausHexa27(x, w);
  // The centre is the middle point, index 13, unlike GausQuad9 where it comes last.
  EXPECT_EQ(w[13], 0.8888888888888888 * 0.8888888888888888 * 0.8888888888888888);
  EXPECT_EQ(x[13 * 3], 0.0);
}

TEST(ElemLib, InterpNodalGivesTheRadiusAtTheCentre)
{
  const double r[4] = {1, 3, 3, 1};
  const double c[2] = {0, 0};
  double N[4], v = 0;
  ShapQuad4(c, N, nullptr);
  // Each corner function is 1/4 at the centre, giving (1 + 3 + 3 + 1) / 4 = 2.
  InterpNodal(N, r, 4, 1, &v);
  EXPECT_DOUBLE_EQ(v, 2.0);
}

TEST(ElemLib, JacobianReproducesCoordinatesOnDistortedElements)
{
  // Nodes moved off their places in the reference domain by a smooth,
  // non-affine map; the isoparametric derivatives of the coordinates
  // themselves give the identity, and J * J^-1 = I.
  for (const tKind& k : Kinds) {
    if (k.p < 2) continue;
    SCOPED_TRACE(k.Name);
    std::vector<double> nat(k.n * k.p), x(k.p * k.n), N(k.n), dN(k.p * k.n), dNx(k.p * k.n);
    k.Coor(k.n, k.p, nat.data());
    for (int32_t i = 0; i < k.n; ++i)
      for (int32_t c = 0; c < k.p; ++c) {
        const double* q = &nat[i * k.p];
        // Coordinates are stored direction by direction, the transpose of nat. A node at (1, -1)
        // moves to (2.1, -1.85).
        x[c * k.n + i] = 2.0 * q[c] + 0.1 * q[(c + 1) % k.p] * q[(c + 1) % k.p] + 0.05 * c;
      }
    for (const auto& xi : InnerPoints(k.iGeom, k.p)) {
      k.Shap(xi.data(), N.data(), dN.data());
      double J[9], Jinv[9], det = 0;
      CalcJacobian(dN.data(), x.data(), k.n, k.p, J, det, Jinv, dNx.data());
      EXPECT_GT(det, 0.0);
      for (int32_t a = 0; a < k.p; ++a)
        for (int32_t b = 0; b < k.p; ++b) {
          double s = 0, t = 0;
          for (int32_t m = 0; m < k.p; ++m) s += J[a * k.p + m] * Jinv[m * k.p + b];
          // Row a of dNx times column b of the coordinates is the derivative of x_b along x_a.
          for (int32_t i = 0; i < k.n; ++i) t += dNx[a * k.n + i] * x[b * k.n + i];
          EXPECT_NEAR(s, a == b ? 1.0 : 0.0, 1e-13);
          EXPECT_NEAR(t, a == b ? 1.0 : 0.0, 1e-13);
        }
    }
  }
}

TEST(ElemLib, DegenerateJacobianLeavesInverseAlone)
{
  // All four nodes of a Quad 4 on one line: det J = 0, inverse not formed.
  const double x[8] = {0, 1, 2, 3, 0, 0, 0, 0};
  // The nines mark an untouched inverse, and det starts at 1 so that the zero must come from the
  // call.
  double N[4], dN[8], J[4], Jinv[4] = {9, 9, 9, 9}, dNx[8] = {}, det = 1;
  const double c[2] = {0.1, 0.2};
  ShapQuad4(c, N, dN);
  CalcJacobian(dN, x, 4, 2, J, det, Jinv, dNx);
  EXPECT_EQ(det, 0.0);
  EXPECT_EQ(Jinv[0], 9.0);
}

TEST(ElemLib, KindSelectionTables)
{
  struct tCase {
    int32_t iGeom, n;
    const char* Msg;  // nullptr: accepted
    int32_t nPnts;
  };
  const tCase cases[] = {
      {iGeomTria, 3, nullptr, 1},   {iGeomTria, 6, nullptr, 3},    {iGeomTria, 10, nullptr, 6},
      {iGeomQuad, 4, nullptr, 4},   {iGeomQuad, 5, nullptr, 9},    {iGeomQuad, 8, nullptr, 9},
      {iGeomQuad, 9, nullptr, 9},   {iGeomTetr, 4, nullptr, 1},    {iGeomTetr, 10, nullptr, 4},
      {iGeomHexa, 8, nullptr, 8},   {iGeomHexa, 20, nullptr, 27},  {iGeomHexa, 27, nullptr, 27},
      {iGeomTria, 4, "ERROR: triangular shape function not implemented.", 0},
      {iGeomQuad, 6, "ERROR: quadrilateral shape function not implemented.", 0},
      {iGeomTetr, 8, "ERROR: tetrahedron shape function not implemented.", 0},
      {iGeomHexa, 9, "ERROR: hexahedron shape function not implemented.", 0},
      {iGeomLine, 2, "ERROR: element geometry not implemented.", 0},
  };
  for (const tCase& c : cases) {
    tBodyKind k;
    // A null return means accepted, and only then is k.Rule read; the point count 0 in the refused
    // rows is never compared.
    const char* msg = SelectBodyKind(c.iGeom, c.n, k);
    if (!c.Msg) {
      EXPECT_EQ(msg, nullptr) << c.iGeom << " " << c.n;
      EXPECT_EQ(k.Rule.nPnts, c.nPnts) << c.iGeom << " " << c.n;
    } else {
      // A fatal check, because building a std::string from a null pointer below would be
      // undefined.
      ASSERT_NE(msg, nullptr);
      EXPECT_EQ(std::string(msg), c.Msg);
    }
  }
  tShapFunc s = nullptr;
  EXPECT_EQ(SelectSideShap(iGeomQuad, 9, s), nullptr);
  EXPECT_EQ(s, ShapQuad9);
  EXPECT_EQ(std::string(SelectSideShap(iGeomLine, 4, s)), "ERROR: axial shape function not implemented.");
  // Sides accept fewer kinds than bodies: Quad 5 and Tria 10 pass SelectBodyKind above but are
  // refused here.
  EXPECT_EQ(std::string(SelectSideShap(iGeomQuad, 5, s)), "ERROR: quadrilateral shape function not implemented.");
  EXPECT_EQ(std::string(SelectSideShap(iGeomTria, 10, s)), "ERROR: triangular shape function not implemented.");
}
