// Member releases by static condensation, the prescribed-displacement load
// and the end forces, checked against hand-solved beams.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bars/FramKern.h"
#include "bars/FramTestUtil.h"

using framtest::Matx;

namespace {

Matx Plane(double L, double EA, double EI, double Sh = 0.0)
{
  Matx K(36);
  const std::vector<double> sp = {EA, Sh, 0.0, 0.0, 0.0, EI};
  FramStifLocl(2, L, sp.data(), Sh != 0.0, nullptr, K.data());
  return K;
}

}  // namespace

// Pin at node J: the propped-cantilever terms, zero row and column, and the
// fixed-end loads of a uniform load carried over to the remaining DOFs.
TEST(FramRlse, PinnedEndGivesProppedCantilever)
{
  const double L = 4.0, EA = 1e6, EI = 2e4, q = 3.0;
  const double L2 = L * L, L3 = L2 * L;
  for (double Phi : {0.0, 0.3}) {
    Matx K = Plane(L, EA, EI, Phi * L2);
    const uint8_t row[6] = {0, 0, 0, 0, 0, 1};
    // Fixed-end loads of a uniform load q, two loadings (q and 2q).
    std::vector<double> f = {0, q * L / 2, q * L2 / 12, 0, q * L / 2, -q * L2 / 12,
                             0, q * L, q * L2 / 6, 0, q * L, -q * L2 / 6};
    ASSERT_TRUE(FramCondRlse(6, row, K.data(), 2, f.data()));
    const double k = 12.0 * EI / (L3 * (4.0 + Phi));  // 3EI/L^3 without shear
    struct tTerm { int i, j; double v; } terms[] = {
        {0, 0, EA / L}, {0, 3, -EA / L}, {3, 3, EA / L},
        {1, 1, k}, {1, 4, -k}, {4, 4, k}, {1, 2, k * L}, {2, 4, -k * L}, {2, 2, k * L2},
    };
    Matx rest = K;
    for (const tTerm& t : terms) {
      EXPECT_NEAR(K[t.i * 6 + t.j], t.v, 1e-10 * EA) << Phi << ": " << t.i << "," << t.j;
      EXPECT_EQ(K[t.i * 6 + t.j], K[t.j * 6 + t.i]);
      rest[t.i * 6 + t.j] = rest[t.j * 6 + t.i] = 0.0;
    }
    EXPECT_EQ(framtest::MaxAbs(rest), 0.0) << Phi;
    if (Phi == 0.0) {
      EXPECT_NEAR(k, 3.0 * EI / L3, 1e-12 * k);
      for (int l = 0; l < 2; ++l) {
        const double s = l + 1.0;
        EXPECT_NEAR(f[6 * l + 1], s * 5 * q * L / 8, 1e-12);
        EXPECT_NEAR(f[6 * l + 2], s * q * L2 / 8, 1e-12);
        EXPECT_NEAR(f[6 * l + 4], s * 3 * q * L / 8, 1e-12);
        EXPECT_EQ(f[6 * l + 5], 0.0);
        EXPECT_EQ(f[6 * l + 0], 0.0);
      }
    }
  }
}

TEST(FramRlse, BothEndMomentsReleasedLeaveTheAxialBar)
{
  const double L = 2.0, EA = 5e5, EI = 1e3;
  Matx K = Plane(L, EA, EI);
  const uint8_t row[6] = {0, 0, 1, 0, 0, 1};
  ASSERT_TRUE(FramCondRlse(6, row, K.data(), 0, nullptr));
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      const bool axial = (i == 0 || i == 3) && (j == 0 || j == 3);
      const double v = axial ? (i == j ? EA / L : -EA / L) : 0.0;
      EXPECT_NEAR(K[i * 6 + j], v, 1e-9 * EA) << i << "," << j;
    }
}

// A space bar with bending releases at J in both planes: 3EI/L^3 in each.
TEST(FramRlse, SpaceBarPinnedInBothPlanes)
{
  const double L = 3.0, EI2 = 4e4, EI3 = 9e3;
  const std::vector<double> sp = {1e6, 0.0, 0.0, 2e3, EI2, EI3};
  Matx K(144);
  FramStifLocl(3, L, sp.data(), false, nullptr, K.data());
  uint8_t row[12] = {};
  row[10] = row[11] = 1;
  ASSERT_TRUE(FramCondRlse(12, row, K.data(), 0, nullptr));
  const double L3 = L * L * L;
  EXPECT_NEAR(K[1 * 12 + 1], 3 * EI3 / L3, 1e-10 * EI3);
  EXPECT_NEAR(K[2 * 12 + 2], 3 * EI2 / L3, 1e-10 * EI2);
  EXPECT_NEAR(K[4 * 12 + 4], 3 * EI2 / L, 1e-10 * EI2);
  EXPECT_NEAR(K[5 * 12 + 5], 3 * EI3 / L, 1e-10 * EI3);
  for (int k = 0; k < 12; ++k)
    for (int r : {10, 11}) {
      EXPECT_EQ(K[r * 12 + k], 0.0);
      EXPECT_EQ(K[k * 12 + r], 0.0);
    }
  EXPECT_EQ(framtest::MaxAsym(K, 12), 0.0);
}

// Condensation reads only the upper triangle.
TEST(FramRlse, LowerTriangleIsNotRead)
{
  Matx K = Plane(2.0, 1e5, 3e3), Kj = K;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < i; ++j) Kj[i * 6 + j] = 1e30;
  const uint8_t row[6] = {0, 0, 1, 0, 0, 0};
  ASSERT_TRUE(FramCondRlse(6, row, K.data(), 0, nullptr));
  ASSERT_TRUE(FramCondRlse(6, row, Kj.data(), 0, nullptr));
  EXPECT_EQ(K, Kj);
}

TEST(FramRlse, MechanismsAreReported)
{
  // No axial stiffness and a free axial end.
  Matx K = Plane(2.0, 0.0, 3e3);
  const uint8_t ax[6] = {1, 0, 0, 0, 0, 0};
  EXPECT_FALSE(FramCondRlse(6, ax, K.data(), 0, nullptr));
  // Twist released at both ends of a space bar.
  const std::vector<double> sp = {1e6, 0.0, 0.0, 2e3, 4e4, 9e3};
  Matx K3(144);
  FramStifLocl(3, 2.0, sp.data(), false, nullptr, K3.data());
  uint8_t tw[12] = {};
  tw[3] = tw[9] = 1;
  EXPECT_FALSE(FramCondRlse(12, tw, K3.data(), 0, nullptr));
}

// Shear and moment both released at J: the pivots are sound, and the bar
// carries no bending at all (only the axial terms remain).
TEST(FramRlse, ShearAndMomentReleasedLeaveNoBending)
{
  const double EA = 1e5, EI = 3e3, L = 2.0;
  Matx K = Plane(L, EA, EI);
  const uint8_t vj[6] = {0, 0, 0, 0, 1, 1};
  ASSERT_TRUE(FramCondRlse(6, vj, K.data(), 0, nullptr));
  for (int i : {1, 2})
    for (int j = 0; j < 6; ++j) EXPECT_NEAR(K[i * 6 + j], 0.0, 1e-12 * EI) << i << "," << j;
  EXPECT_NEAR(K[0], EA / L, 1e-12 * EA);
}

// Cantilever clamped at I with tip load P: end forces from the solved
// displacements, and the same displacements given as prescribed values.
TEST(FramEndForc, CantileverAndTensionBar)
{
  const double L = 3.0, EA = 2e5, EI = 7e3, P = 12.0;
  const Matx K = Plane(L, EA, EI);
  // Two loadings: tip force P, axial pull P.
  std::vector<double> d(12, 0.0);
  d[4] = P * L * L * L / (3 * EI);
  d[5] = P * L * L / (2 * EI);
  d[6 + 3] = P * L / EA;
  std::vector<double> S(12);
  FramEndForc(6, K.data(), d.data(), nullptr, 2, S.data());
  const double expect[12] = {0, -P, -P * L, 0, P, 0, -P, 0, 0, P, 0, 0};
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(S[k], expect[k], 1e-9) << k;

  // With element loads: S = K*d - f.
  std::vector<double> f(12);
  for (int k = 0; k < 12; ++k) f[k] = 0.5 * k;
  FramEndForc(6, K.data(), d.data(), f.data(), 2, S.data());
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(S[k], expect[k] - 0.5 * k, 1e-9) << k;

  // Prescribed displacement of the tip in global axes: K_g*d_p is added to
  // every loading, on top of what is there.
  double R[9];
  const double xI[2] = {0, 0}, xJ[2] = {0, L};
  double Lb;
  ASSERT_EQ(FramLoclAxes(2, xI, xJ, nullptr, Lb, R), iAxesOk);
  Matx Kg = K;
  FramMatxGlob(6, R, Kg.data());
  std::vector<double> dp(6, 0.0);
  dp[3] = -d[4];  // local v of a vertical bar is along -global 1
  dp[5] = d[5];
  std::vector<double> F = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
  FramAddPrscLoad(6, Kg.data(), dp.data(), 2, F.data());
  // Forces on the element in global axes: local (0,-P,-PL | 0,P,0) turned.
  const double g[6] = {P, 0, -P * L, -P, 0, 0};
  for (int l = 0; l < 2; ++l)
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(F[6 * l + k], (l + 1.0) + g[k], 1e-9) << l << "," << k;
}
