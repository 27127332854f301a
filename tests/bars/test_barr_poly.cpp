// Polynomials along a bar: evaluation, derivative, integral, and the real
// roots on an interval, for every degree the internal forces reach.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bars/BarrPoly.h"

namespace {

// The polynomial s * prod (t - r_k).
tBarrPoly FromRoots(const std::vector<double>& r, double s = 1.0)
{
  tBarrPoly p;
  p.c[0] = s;
  for (const double x : r) {
    tBarrPoly q;
    for (int k = tBarrPoly::nMaxmCoef - 1; k >= 1; --k) q.c[k] = p.c[k - 1] - x * p.c[k];
    q.c[0] = -x * p.c[0];
    p = q;
  }
  return p;
}

}  // namespace

TEST(BarrPoly, EvaluationDerivativeAndIntegral)
{
  tBarrPoly p;  // 1 - 2t + 3t^2 + 0.5t^4
  p.c[0] = 1, p.c[1] = -2, p.c[2] = 3, p.c[4] = 0.5;
  EXPECT_EQ(p.Degree(), 4);
  EXPECT_DOUBLE_EQ(p(2.0), 1 - 4 + 12 + 8);
  EXPECT_DOUBLE_EQ(p.Deriv()(2.0), -2 + 12 + 16);
  // The antiderivative vanishes at 0 and has p as its derivative.
  const tBarrPoly P = p.Integral();
  EXPECT_EQ(P(0.0), 0.0);
  EXPECT_DOUBLE_EQ(P(1.0), 1 - 1 + 1 + 0.1);
  for (int k = 0; k < tBarrPoly::nMaxmCoef; ++k) EXPECT_DOUBLE_EQ(P.Deriv().c[k], p.c[k]) << k;
  EXPECT_EQ(tBarrPoly().Degree(), 0);
  const tBarrPoly s = p + 2.0 * p;
  EXPECT_DOUBLE_EQ(s(0.3), 3 * p(0.3));
}

// Roots in (0, 1), ascending, for polynomials built from their roots: every
// degree up to 5, roots near the ends and close together, and roots outside
// the interval left out.
TEST(BarrPoly, RootsInTheOpenInterval)
{
  struct tCase {
    std::vector<double> Roots, InSide;
    double Scale;
  } cases[] = {
      {{0.3}, {0.3}, 2.0},
      {{1.4}, {}, 1.0},
      {{0.2, 0.7}, {0.2, 0.7}, -3.0},
      {{-0.5, 0.25}, {0.25}, 1.0},
      {{0.1, 0.5, 0.9}, {0.1, 0.5, 0.9}, 1.0},
      {{1e-7, 0.5, 1 - 1e-7}, {1e-7, 0.5, 1 - 1e-7}, 7.0},
      {{0.4, 0.4001, 2.0}, {0.4, 0.4001}, 1.0},
      {{0.1, 0.3, 0.5, 0.7}, {0.1, 0.3, 0.5, 0.7}, -1.0},
      {{0.1, 0.3, 0.5, 0.7, 0.9}, {0.1, 0.3, 0.5, 0.7, 0.9}, 1e3},
      {{-1.0, 0.05, 0.95, 1.5, 3.0}, {0.05, 0.95}, 1e-3},
      // The ends themselves are not inside.
      {{0.0, 1.0}, {}, 1.0},
  };
  for (const tCase& c : cases) {
    const tBarrPoly p = FromRoots(c.Roots, c.Scale);
    std::vector<double> r;
    PolyRoots(p, 0.0, 1.0, r);
    ASSERT_EQ(r.size(), c.InSide.size()) << c.Roots.size() << " roots, first " << c.Roots[0];
    for (std::size_t k = 0; k < r.size(); ++k) EXPECT_NEAR(r[k], c.InSide[k], 1e-12) << k;
  }
}

TEST(BarrPoly, PolynomialsWithoutSignChanges)
{
  tBarrPoly cnst, square = FromRoots({0.5, 0.5}), pos;
  cnst.c[0] = 4.0;
  pos.c[0] = 1.0, pos.c[2] = 1.0, pos.c[4] = 1.0;  // 1 + t^2 + t^4
  for (const tBarrPoly& p : {tBarrPoly(), cnst, pos}) {
    std::vector<double> r;
    PolyRoots(p, 0.0, 1.0, r);
    EXPECT_TRUE(r.empty());
  }
  // A double root found exactly counts once; one lost to rounding is no
  // sign change and may be missed.
  std::vector<double> r;
  PolyRoots(square, 0.0, 1.0, r);
  EXPECT_LE(r.size(), 1u);
  if (!r.empty()) {
    EXPECT_NEAR(r[0], 0.5, 1e-12);
  }
}

// The stationary points of a cubic bending moment: a simply supported beam
// under a triangular load, M = t (1 - t^2) (times q L^2 / 6), has its largest
// moment at t = 1/sqrt(3).
TEST(BarrPoly, StationaryPointOfACubic)
{
  tBarrPoly M;
  M.c[1] = 1.0, M.c[3] = -1.0;
  std::vector<double> r;
  PolyRoots(M.Deriv(), 0.0, 1.0, r);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(r[0], 1 / std::sqrt(3.0), 1e-15);
}
