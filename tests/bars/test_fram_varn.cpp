// Kernels of the frame variants and of the bar loads: the tapered-bar
// integrals against quadrature, the prismatic limits, the flexible and
// Winkler matrices, and the equivalent nodal loads of distributed forces
// and temperatures.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bars/FramKern.h"
#include "bars/FramLoad.h"
#include "bars/FramVarn.h"

namespace {

using Matx = std::vector<double>;

Matx Prismatic(double L, double EA, double EI)
{
  const double SP[6] = {EA, 0, 0, 0, 0, EI};
  Matx K(36);
  FramStifLocl(2, L, SP, false, nullptr, K.data());
  return K;
}

void ExpectMatxNear(const Matx& A, const Matx& B, double relTol)
{
  double scale = 0;
  for (double v : B) scale = std::fmax(scale, std::fabs(v));
  for (int k = 0; k < 36; ++k) EXPECT_NEAR(A[k], B[k], relTol * scale) << "entry " << k / 6 << "," << k % 6;
}

// Composite Simpson over [0, 1] with n intervals.
template <class F>
double Simpson01(F f, int n)
{
  const double h = 1.0 / n;
  double s = f(0.0) + f(1.0);
  for (int i = 1; i < n; ++i) s += (i % 2 ? 4 : 2) * f(i * h);
  return s * h / 3;
}

}  // namespace

// int_0^1 t^n (1 + c t)^-m dt for tapers on both sides of the switch from the
// series to the closed form (|c| = 0.5) and for strong tapers.
TEST(FramVarn, RationalIntegralsAgainstQuadrature)
{
  for (double c : {0.0, 1e-9, -0.3, 0.4999999, 0.5, 0.5000001, -0.5, -0.8, 1.0, 3.0, 10.0}) {
    for (int m = 1; m <= 3; ++m) {
      for (int n = 0; n <= 3; ++n) {
        const double q = Simpson01([&](double t) { return std::pow(t, n) / std::pow(1 + c * t, m); }, 20000);
        EXPECT_NEAR(FramIntgRatl(n, m, c), q, 1e-11 * q) << "c " << c << " m " << m << " n " << n;
      }
    }
  }
}

// At zero taper both section types give the prismatic bar exactly: Fa = L,
// xBar = L/2, the Euler-Bernoulli matrix, and the loads pL/2, +-pL^2/12.
TEST(FramVarn, TaperedBarsAtZeroTaper)
{
  const double L = 2.5, E = 3e4;
  {
    const double SP[4] = {E, 0.5, 0.5, 0.2};
    const tTaprBarr t = FramTaprIntg(false, SP, L);
    EXPECT_EQ(t.Fa, L);
    EXPECT_EQ(t.xBar, L / 2);
    Matx K(36);
    FramStifTapr(t, K.data());
    ExpectMatxNear(K, Prismatic(L, E * 0.2 * 0.5, E * 0.2 * 0.125 / 12), 1e-13);
    double f[6] = {};
    FramLoadTapr(t, 3.0, -4.0, f);
    const double want[6] = {1.5 * L, -2 * L, -4 * L * L / 12, 1.5 * L, -2 * L, 4 * L * L / 12};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(f[k], want[k], 1e-13 * L * L) << k;
  }
  {
    const double hI = 0.4, bf = 0.3, tf = 0.02, tw = 0.01;
    const double SP[6] = {E, hI, hI, bf, tf, tw};
    const tTaprBarr t = FramTaprIntg(true, SP, L);
    EXPECT_EQ(t.Fa, L);
    EXPECT_EQ(t.xBar, L / 2);
    Matx K(36);
    FramStifTapr(t, K.data());
    const double I = (bf * std::pow(hI + 2 * tf, 3) - (bf - tw) * hI * hI * hI) / 12;
    ExpectMatxNear(K, Prismatic(L, E * (2 * bf * tf + tw * hI), E * I), 1e-13);
  }
}

// A bar whose height doubles is stiffer across than the bar of its smaller
// height and softer than the bar of its larger one; the matrix stays
// symmetric and keeps the rigid-body modes.
TEST(FramVarn, TaperedBarBetweenItsEndSections)
{
  const double L = 3, E = 1e4, b = 0.2, h = 0.4;
  const double SP[4] = {E, h, 2 * h, b};
  Matx K(36);
  FramStifTapr(FramTaprIntg(false, SP, L), K.data());
  const Matx Ks = Prismatic(L, E * b * h, E * b * h * h * h / 12);
  const Matx Kl = Prismatic(L, E * b * 2 * h, E * b * 8 * h * h * h / 12);
  EXPECT_GT(K[1 * 6 + 1], Ks[1 * 6 + 1]);
  EXPECT_LT(K[1 * 6 + 1], Kl[1 * 6 + 1]);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) EXPECT_EQ(K[i * 6 + j], K[j * 6 + i]);
  // Translation along y2 and rotation about node I produce no forces.
  const double modes[2][6] = {{0, 1, 0, 0, 1, 0}, {0, 0, 1, 0, L, 1}};
  for (const auto& d : modes)
    for (int i = 0; i < 6; ++i) {
      double s = 0;
      for (int j = 0; j < 6; ++j) s += K[i * 6 + j] * d[j];
      EXPECT_NEAR(s, 0, 1e-9 * K[1 * 6 + 1] * L * L) << i;
    }
}

// Flexible connections: factors 1 are the rigid bar; r_I = 0 is a hinge at
// node I with the propped-cantilever loads 3pL/8, 5pL/8, 0, -pL^2/8.
TEST(FramVarn, FlexibleConnections)
{
  const double L = 4, EA = 100, EI = 50, p = -6;
  const double rigid[4] = {EA, EI, 1, 1};
  Matx K(36);
  FramStifFlex(L, rigid, K.data());
  ExpectMatxNear(K, Prismatic(L, EA, EI), 1e-15);
  const double hinge[4] = {EA, EI, 0, 1};
  FramStifFlex(L, hinge, K.data());
  for (int j = 0; j < 6; ++j) EXPECT_EQ(K[2 * 6 + j], 0.0) << j;
  EXPECT_DOUBLE_EQ(K[1 * 6 + 1], 3 * EI / (L * L * L));
  EXPECT_DOUBLE_EQ(K[5 * 6 + 5], 3 * EI / L);
  double f[6] = {};
  FramLoadFlex(L, hinge, 2.0, p, f);
  const double want[6] = {L, 3 * p * L / 8, 0, L, 5 * p * L / 8, -p * L * L / 8};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(f[k], want[k], 1e-13) << k;
}

// Winkler terms: k2 alone adds 13 k2 L / 35 to each transverse diagonal; a
// unit translation across loads the foundation with k2 L, one along the axis
// with k1 L and, through the offset e, the moment e k1 L.
TEST(FramVarn, WinklerFoundation)
{
  const double L = 2, k1 = 3, k2 = 7, k33 = 0.5, e = 0.2;
  const double SP2[10] = {0, 0, 0, 0, 0, 0, 0, k2, 0, 0};
  Matx K(36, 0.0);
  FramStifWink(L, SP2, K.data());
  EXPECT_DOUBLE_EQ(K[1 * 6 + 1], 13 * k2 * L / 35);
  EXPECT_DOUBLE_EQ(K[4 * 6 + 4], 13 * k2 * L / 35);
  const double SP[10] = {0, 0, 0, 0, 0, 0, k1, k2, k33, e};
  std::fill(K.begin(), K.end(), 0.0);
  FramStifWink(L, SP, K.data());
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) EXPECT_EQ(K[i * 6 + j], K[j * 6 + i]);
  auto Force = [&](const double* d, int i) {
    double s = 0;
    for (int j = 0; j < 6; ++j) s += K[i * 6 + j] * d[j];
    return s;
  };
  const double across[6] = {0, 1, 0, 0, 1, 0}, along[6] = {1, 0, 0, 1, 0, 0};
  EXPECT_NEAR(Force(across, 1) + Force(across, 4), k2 * L, 1e-13);
  EXPECT_NEAR(Force(along, 0) + Force(along, 3), k1 * L, 1e-13);
  // Moment about node I of the foundation forces of the axial translation.
  const double mI = Force(along, 2) + Force(along, 5) + L * Force(along, 4);
  EXPECT_NEAR(mI, -e * k1 * L, 1e-13);
}

// Fixed-end loads of the prismatic bar: the uniform and linear cases of
// hand calculation, the sign of the moments about y2 in space, and the
// axial force of a uniform temperature rise.
TEST(FramVarn, PrismaticLoads)
{
  struct tCase {
    int nDimns;
    double L, p[3], dp[3];
    std::vector<std::pair<int, double>> f;  // DOF, value; all others 0
  } cases[] = {
      {2, 4, {0, -10, 0}, {0, 0, 0}, {{1, -20}, {4, -20}, {2, -40.0 / 3}, {5, 40.0 / 3}}},
      {2, 3, {0, 0, 0}, {0, 6, 0}, {{1, 2.7}, {4, 6.3}, {2, 1.8}, {5, -2.7}}},
      {2, 3, {2, 0, 0}, {6, 0, 0}, {{0, 6}, {3, 9}}},
      {3, 4, {0, 0, -10}, {0, 0, 0}, {{2, -20}, {8, -20}, {4, 40.0 / 3}, {10, -40.0 / 3}}},
      {3, 4, {0, -10, 0}, {0, 0, 0}, {{1, -20}, {7, -20}, {5, -40.0 / 3}, {11, 40.0 / 3}}},
  };
  for (const auto& c : cases) {
    double f[12] = {};
    FramLoadPrsm(c.nDimns, c.L, c.p, c.dp, f);
    double want[12] = {};
    for (const auto& [k, v] : c.f) want[k] = v;
    for (int k = 0; k < (c.nDimns == 2 ? 6 : 12); ++k) EXPECT_NEAR(f[k], want[k], 1e-12) << c.nDimns << " " << k;
  }
  tFramThrm s;
  s.Alpha = 1e-5;
  s.T0 = 20;
  s.EA = 3e6;
  s.EI3 = 1e5;
  s.hh = 0.5;
  s.y3p = 0.2;
  tFramTemp t;
  t.fY3 = 1;
  t.Y3[0] = t.Y3[1] = 45;
  double f[6] = {};
  FramLoadTemp(2, s, t, f);
  const double N = 3e6 * 1e-5 * 25;
  const double want[6] = {-N, 0, 0, N, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(f[k], want[k], 1e-9) << k;
}
