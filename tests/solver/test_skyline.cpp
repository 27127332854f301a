// Skyline profile, L*D*L^T factorisation and substitution: addresses of
// known profiles, factors that rebuild the matrix, solutions that agree with
// a dense elimination, and the fatal exits of singular and indefinite
// systems.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <random>
#include <vector>

#include "solver/Skyline.h"
#include "solver/SkylTestUtil.h"

namespace {

// Dense solution by Gaussian elimination with partial pivoting, long double.
std::vector<double> DenseSolve(std::vector<double> A, std::vector<double> b, int32_t n)
{
  std::vector<long double> M(A.begin(), A.end()), x(b.begin(), b.end());
  for (int32_t k = 0; k < n; ++k) {
    int32_t p = k;
    for (int32_t i = k + 1; i < n; ++i)
      if (std::fabs(M[i * n + k]) > std::fabs(M[p * n + k])) p = i;
    for (int32_t j = 0; j < n; ++j) std::swap(M[k * n + j], M[p * n + j]);
    std::swap(x[k], x[p]);
    for (int32_t i = k + 1; i < n; ++i) {
      const long double f = M[i * n + k] / M[k * n + k];
      for (int32_t j = k; j < n; ++j) M[i * n + j] -= f * M[k * n + j];
      x[i] -= f * x[k];
    }
  }
  for (int32_t i = n - 1; i >= 0; --i) {
    for (int32_t j = i + 1; j < n; ++j) x[i] -= M[i * n + j] * x[j];
    x[i] /= M[i * n + i];
  }
  return std::vector<double>(x.begin(), x.end());
}

// Rebuilds L*D*L^T densely from the factors in m.Skyl.
std::vector<double> Rebuild(const tSkyl& m)
{
  const int32_t n = m.n;
  auto L = [&](int32_t row, int32_t col) -> double {  // (L)row,col, col <= row
    if (row == col) return 1.0;
    return m.Stored(col, row) ? m.Skyl[m.DiagAddr[row] + (row - col)] : 0.0;
  };
  std::vector<double> A(size_t(n) * n, 0.0);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j) {
      double s = 0.0;
      for (int32_t k = 0; k <= std::min(i, j); ++k) s += L(i, k) * m.Skyl[m.DiagAddr[k]] * L(j, k);
      A[i * n + j] = s;
    }
  return A;
}

}  // namespace

TEST(SkylineProfile, HeightsBecomeAddresses)
{
  struct tCase {
    std::vector<int32_t> hght;
    std::vector<int32_t> addr;
  };
  const std::vector<tCase> cases = {
      {{0}, {0, 1}},                                // 1x1
      {{0, 0}, {0, 1, 2}},                          // two uncoupled equations
      {{0, 1, 2, 3, 4, 5}, {0, 1, 3, 6, 10, 15, 21}},  // one bar, equations 1..6
      {{0, 0, 2, 1}, {0, 1, 2, 5, 7}},
  };
  for (const tCase& c : cases) {
    std::vector<int32_t> d = c.hght;
    d.push_back(0);
    const int32_t n = static_cast<int32_t>(c.hght.size());
    EXPECT_EQ(SkylineSize(d.data(), n), c.addr.back());
    EXPECT_EQ(MakeDiagAddr(d.data(), n, 2), c.addr.back());
    EXPECT_EQ(d, c.addr);
  }
  // No equations: one entry, 0, nothing stored, and the solver does nothing.
  std::vector<int32_t> d0 = {0};
  EXPECT_EQ(MakeDiagAddr(d0.data(), 0, 3), 0);
  EXPECT_EQ(d0[0], 0);
  FactorSkyline(nullptr, d0.data(), 0, true);
  SolveSkyline(nullptr, nullptr, d0.data(), 0, 3);
}

TEST(SkylineProfile, SizesBeyondThirtyTwoBitsAreRefused)
{
  // Sizes are summed in 64 bits.
  std::vector<int32_t> h = {0, 2147483646, 5};
  EXPECT_EQ(SkylineSize(h.data(), 3), int64_t{1} + 2147483647 + 6);
  EXPECT_EXIT(
      {
        std::freopen("/dev/null", "r", stdin);
        std::cout.rdbuf(std::cerr.rdbuf());
        CheckSkylineSize(h.data(), 3, 1);
      },
      ::testing::ExitedWithCode(5000 % 256),
      "ERROR: equation system too large: skyline size \\[2147483654\\].*Error code = 5000");
  // The profile fits, the load vectors do not: 50000 equations x 50000 loadings.
  std::vector<int32_t> z(50000, 0);
  EXPECT_EXIT(
      {
        std::freopen("/dev/null", "r", stdin);
        std::cout.rdbuf(std::cerr.rdbuf());
        CheckSkylineSize(z.data(), 50000, 50000);
      },
      ::testing::ExitedWithCode(5000 % 256), "load vectors \\[50000 x 50000 = 2500000000\\]");
  // Exactly at the limit minus one term is accepted.
  std::vector<int32_t> edge = {2147483646};
  EXPECT_EQ(CheckSkylineSize(edge.data(), 1, 1), 2147483647);
}

TEST(SkylineSolver, FactorsRebuildTheMatrix)
{
  const std::vector<std::vector<int32_t>> profiles = {
      {0}, {0, 0}, {0, 1, 2, 3, 4, 5}, BandHeights(40, 7), RandomHeights(60, 3), {0, 0, 0, 3, 0, 5, 1}};
  unsigned seed = 11;
  for (const auto& h : profiles) {
    tSkyl m = RandomSpd(h, seed++);
    FactorSkyline(m.Skyl.data(), m.DiagAddr.data(), m.n, true);
    const std::vector<double> A = Rebuild(m);
    for (int32_t i = 0; i < m.n; ++i)
      for (int32_t j = 0; j < m.n; ++j)
        EXPECT_NEAR(A[i * m.n + j], m.Dens[i * m.n + j], 1e-12 * m.Dens[j * m.n + j]) << i << "," << j;
  }
}

TEST(SkylineSolver, FactorsAreBitIdenticalToThePlainTermOrder)
{
  for (unsigned seed = 1; seed <= 4; ++seed) {
    tSkyl m = RandomSpd(seed % 2 ? RandomHeights(150, seed) : BandHeights(200, 31), seed);
    std::vector<double> plain = m.Skyl;
    FactorPlain(plain, m.DiagAddr, m.n);
    FactorSkyline(m.Skyl.data(), m.DiagAddr.data(), m.n, false);
    for (size_t k = 0; k < plain.size(); ++k) ASSERT_EQ(m.Skyl[k], plain[k]) << k;
  }
}

TEST(SkylineSolver, SolutionsAgreeWithDenseEliminationForAllLoadings)
{
  const std::vector<std::vector<int32_t>> profiles = {{0}, {0, 0}, BandHeights(50, 6), RandomHeights(80, 5)};
  unsigned seed = 21;
  for (const auto& h : profiles) {
    tSkyl m = RandomSpd(h, seed++);
    const int32_t nLoads = 3;
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    std::vector<double> F(size_t(m.n) * nLoads);
    for (double& v : F) v = u(gen);
    std::vector<double> X = F;
    FactorSkyline(m.Skyl.data(), m.DiagAddr.data(), m.n, true);
    SolveSkyline(m.Skyl.data(), X.data(), m.DiagAddr.data(), m.n, nLoads);
    for (int32_t l = 0; l < nLoads; ++l) {
      const std::vector<double> f(F.begin() + l * m.n, F.begin() + (l + 1) * m.n);
      const std::vector<double> x = DenseSolve(m.Dens, f, m.n);
      double xMax = 0.0;
      for (double v : x) xMax = std::max(xMax, std::fabs(v));
      for (int32_t j = 0; j < m.n; ++j) EXPECT_NEAR(X[l * m.n + j], x[j], 1e-12 * xMax) << l << "," << j;
      // Each loading alone gives the same bits as all loadings together.
      std::vector<double> one = f;
      SolveSkyline(m.Skyl.data(), one.data(), m.DiagAddr.data(), m.n, 1);
      for (int32_t j = 0; j < m.n; ++j) ASSERT_EQ(one[j], X[l * m.n + j]);
    }
  }
}

// A profile large enough for the substitution's threads (loadings in
// groups, the back substitution in SIMD lanes): every displacement word
// equals the plain order's, for one loading, for fewer loadings than
// threads and for more. The factors are random (the substitution does not
// care where they come from), small enough to keep every value finite.
TEST(SkylineSolver, SubstitutionIsBitIdenticalToThePlainOrder)
{
  const int32_t n = 12000;
  std::vector<int32_t> D = BandHeights(n, 400);
  D.push_back(0);  // the place of the skyline size
  for (int32_t j = 0; j < n; j += 97) D[j] = std::min(j, 420);  // a few taller columns
  for (int32_t j = 5; j < n; j += 131) D[j] = 0;                 // and a few without terms
  const int32_t size = MakeDiagAddr(D.data(), n, 16);
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> a(static_cast<std::size_t>(size));
  for (double& v : a) v = u(gen) / 1000.0;
  for (int32_t j = 0; j < n; ++j) a[D[j]] = 1.5 + u(gen) / 2;
  for (int32_t nLoads : {1, 2, 3, 16}) {
    std::vector<double> V(static_cast<std::size_t>(n) * nLoads);
    for (double& v : V) v = u(gen);
    std::vector<double> plain = V;
    SolvePlain(a, plain, D, n, nLoads);
    SolveSkyline(a.data(), V.data(), D.data(), n, nLoads);
    for (std::size_t k = 0; k < V.size(); ++k) {
      ASSERT_TRUE(std::isfinite(plain[k])) << nLoads << " " << k;
      ASSERT_EQ(std::memcmp(&V[k], &plain[k], sizeof(double)), 0) << nLoads << " " << k;
    }
  }
}

TEST(SkylineSolver, SmallSystemsByHand)
{
  // 1x1: d0 = a(0), V divided by it.
  {
    std::vector<int32_t> d = {0, 1};
    double a = 4.0, v[2] = {2.0, -8.0};
    FactorSkyline(&a, d.data(), 1, true);
    SolveSkyline(&a, v, d.data(), 1, 2);
    EXPECT_EQ(a, 4.0);
    EXPECT_EQ(v[0], 0.5);
    EXPECT_EQ(v[1], -2.0);
  }
  // Two uncoupled equations.
  {
    std::vector<int32_t> d = {0, 1, 2};
    double a[2] = {2.0, 5.0}, v[2] = {1.0, 10.0};
    FactorSkyline(a, d.data(), 2, true);
    SolveSkyline(a, v, d.data(), 2, 1);
    EXPECT_EQ(v[0], 0.5);
    EXPECT_EQ(v[1], 2.0);
  }
  // Indefinite [1 2; 2 1]: d1 = 1 - 4 = -3; without the check it is solved:
  // x = A^-1 (3, 3) = (1, 1).
  {
    std::vector<int32_t> d = {0, 1, 3};
    double a[3] = {1.0, 1.0, 2.0}, v[2] = {3.0, 3.0};
    FactorSkyline(a, d.data(), 2, false);
    EXPECT_EQ(a[1], -3.0);
    EXPECT_EQ(a[2], 2.0);
    SolveSkyline(a, v, d.data(), 2, 1);
    EXPECT_DOUBLE_EQ(v[0], 1.0);
    EXPECT_DOUBLE_EQ(v[1], 1.0);
  }
}

namespace {

// Runs fn in a death test with standard input closed and the console text
// on standard error, where the death test can match it.
#define EXPECT_SOLVER_EXIT(stmt, code, text)        \
  EXPECT_EXIT(                                      \
      {                                             \
        std::freopen("/dev/null", "r", stdin);      \
        std::cout.rdbuf(std::cerr.rdbuf());         \
        stmt;                                       \
      },                                            \
      ::testing::ExitedWithCode((code) % 256), text)

}  // namespace

TEST(SkylineSolverDeath, ZeroPivotUsedByALaterColumn)
{
  // [2 -1 0; -1 0.5 1; 0 1 1]: d1 = 0.5 - 0.5 = 0, and column 2 divides by it.
  std::vector<int32_t> d = {0, 1, 3, 5};
  std::vector<double> a = {2.0, 0.5, -1.0, 1.0, 1.0};
  EXPECT_SOLVER_EXIT(FactorSkyline(a.data(), d.data(), 3, false), 1002,
                     "^ERROR, matrix is not positive definite.\nEquation 1, Diagonal term = 0\n\n  Error code = "
                     "1002\n$");
}

TEST(SkylineSolverDeath, NonPositiveDiagonalWithCheck)
{
  // [1 2 0; 2 1 0; 0 0 1]: column 1 gives d1 = -3.
  std::vector<int32_t> d = {0, 1, 3, 4};
  std::vector<double> a = {1.0, 1.0, 2.0, 1.0};
  EXPECT_SOLVER_EXIT(FactorSkyline(a.data(), d.data(), 3, true), 1003,
                     "^ERROR, matrix is not positive definite.\nEquation 1, Diagonal term = -3\n\n  Error code = "
                     "1003\n$");
}

TEST(SkylineSolverDeath, ZeroDiagonalNoLaterColumnReaches)
{
  // The last column is singular: [1 1; 1 1] gives d1 = 0, which no column
  // divides by; the solution reports it before changing the loads.
  {
    std::vector<int32_t> d = {0, 1, 3};
    std::vector<double> a = {1.0, 1.0, 1.0};
    FactorSkyline(a.data(), d.data(), 2, false);
    EXPECT_EQ(a[1], 0.0);
    std::vector<double> v = {1.0, 1.0};
    EXPECT_SOLVER_EXIT(SolveSkyline(a.data(), v.data(), d.data(), 2, 1), 1002,
                       "^ERROR, matrix is not positive definite.\nEquation 1, Diagonal term = 0\n\n  Error code = "
                       "1002\n$");
  }
  // An uncoupled equation without stiffness.
  {
    std::vector<int32_t> d = {0, 1, 2, 3};
    std::vector<double> a = {1.0, 0.0, 1.0};
    FactorSkyline(a.data(), d.data(), 3, false);
    std::vector<double> v = {1.0, 1.0, 1.0};
    EXPECT_SOLVER_EXIT(SolveSkyline(a.data(), v.data(), d.data(), 3, 1), 1002, "Equation 1, Diagonal term = 0\n");
  }
}

// A tiny diagonal is a valid stiffness: only a divisor of the factorisation
// below 1e-50 stops the run; the substitution refuses an exact zero only.
TEST(SkylineSolver, TinyDiagonalThatNoColumnDividesByIsSolved)
{
  {
    std::vector<int32_t> d = {0, 1};
    std::vector<double> a = {1e-60};
    std::vector<double> v = {3e-60};
    FactorSkyline(a.data(), d.data(), 1, false);
    SolveSkyline(a.data(), v.data(), d.data(), 1, 1);
    EXPECT_DOUBLE_EQ(v[0], 3.0);
  }
  // [4 0; 0 1e-60] with the zero term stored: the last column keeps
  // d1 = 1e-60, which no later column divides by.
  {
    std::vector<int32_t> d = {0, 1, 3};
    std::vector<double> a = {4.0, 1e-60, 0.0};
    std::vector<double> v = {8.0, 2e-60};
    FactorSkyline(a.data(), d.data(), 2, false);
    SolveSkyline(a.data(), v.data(), d.data(), 2, 1);
    EXPECT_DOUBLE_EQ(v[0], 2.0);
    EXPECT_DOUBLE_EQ(v[1], 2.0);
  }
}
