// The sparse direct solver against the skyline: the same displacements to
// 1e-10 of the largest on profiles of every shape and on an indefinite
// system, and a zero pivot reported as the skyline reports it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <vector>

#include "base/ErrorExit.h"
#include "solver/SkylTestUtil.h"
#include "solver/Skyline.h"
#include "solver/SparseSolve.h"

namespace {

std::vector<double> Loads(int32_t n, int32_t nLoads, unsigned seed)
{
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-10.0, 10.0);
  std::vector<double> F(size_t(n) * nLoads);
  for (double& v : F) v = u(gen);
  return F;
}

// Largest difference of the two solutions over the largest displacement.
double RelDiff(const std::vector<double>& a, const std::vector<double>& b)
{
  double dMax = 0.0, xMax = 0.0;
  for (size_t k = 0; k < a.size(); ++k) {
    dMax = std::max(dMax, std::fabs(a[k] - b[k]));
    xMax = std::max(xMax, std::fabs(b[k]));
  }
  return dMax / xMax;
}

}  // namespace

TEST(SparseSolver, SameDisplacementsAsTheSkyline)
{
  if (!SparseSolverAvailable()) GTEST_SKIP() << "built without CHOLMOD";
  const std::vector<std::vector<int32_t>> profiles = {
      {0}, {0, 1}, BandHeights(300, 12), RandomHeights(200, 3), BandHeights(120, 119), std::vector<int32_t>(40, 0)};
  unsigned seed = 31;
  for (const auto& h : profiles) {
    tSkyl m = RandomSpd(h, seed++);
    const int32_t nLoads = 3;
    const std::vector<double> F = Loads(m.n, nLoads, seed);
    std::vector<double> Xs = F, Xk = F;
    const std::vector<double> A = m.Skyl;
    const tFactRslt r = SolveSparseCtrl(m.Skyl.data(), m.DiagAddr.data(), m.n, Xs.data(), nLoads);
    EXPECT_EQ(r.iCode, 0);
    EXPECT_EQ(m.Skyl, A);  // the matrix is left as it was
    FactorSkyline(m.Skyl.data(), m.DiagAddr.data(), m.n, false);
    SolveSkyline(m.Skyl.data(), Xk.data(), m.DiagAddr.data(), m.n, nLoads);
    EXPECT_LT(RelDiff(Xs, Xk), 1e-10) << m.n;
  }
}

TEST(SparseSolver, IndefiniteSystemIsSolvedAsTheSkylineSolvesIt)
{
  if (!SparseSolverAvailable()) GTEST_SKIP() << "built without CHOLMOD";
  // Negative diagonals make the matrix indefinite; the run's skyline takes
  // negative pivots, and so does the sparse solver's second attempt.
  tSkyl m = RandomSpd(BandHeights(150, 10), 8);
  for (int32_t j : {20, 75, 149}) m.At(j, j) = -m.At(j, j);
  const std::vector<double> F = Loads(m.n, 2, 9);
  std::vector<double> Xs = F, Xk = F;
  EXPECT_EQ(SolveSparseCtrl(m.Skyl.data(), m.DiagAddr.data(), m.n, Xs.data(), 2).iCode, 0);
  FactorSkyline(m.Skyl.data(), m.DiagAddr.data(), m.n, false);
  SolveSkyline(m.Skyl.data(), Xk.data(), m.DiagAddr.data(), m.n, 2);
  EXPECT_LT(RelDiff(Xs, Xk), 1e-10);
}

TEST(SparseSolver, ZeroPivotNamesTheSingularEquation)
{
  if (!SparseSolverAvailable()) GTEST_SKIP() << "built without CHOLMOD";
  // Equation 7 has no stiffness at all (an unsupported direction of a
  // node that no element reaches): its pivot is zero in any order.
  tSkyl m = RandomSpd(BandHeights(20, 3), 2);
  for (int32_t i = 4; i < 7; ++i) m.At(i, 7) = 0.0;
  for (int32_t j = 8; j <= 10; ++j) m.At(7, j) = 0.0;
  m.At(7, 7) = 0.0;
  std::vector<double> F = Loads(m.n, 1, 3);
  const tFactRslt r = SolveSparseCtrl(m.Skyl.data(), m.DiagAddr.data(), m.n, F.data(), 1);
  EXPECT_EQ(r.iCode, ExitCode::ZeroPivot);
  EXPECT_EQ(r.iEqun, 7);
  EXPECT_EQ(r.Diag, 0.0);
  // The exit writes the skyline's message.
  EXPECT_EXIT(
      {
        std::freopen("/dev/null", "r", stdin);
        std::cout.rdbuf(std::cerr.rdbuf());
        SolveSparse(m.Skyl.data(), m.DiagAddr.data(), m.n, F.data(), 1);
      },
      ::testing::ExitedWithCode(1002 % 256),
      "^ERROR, matrix is not positive definite.\nEquation 7, Diagonal term = 0\n\n  Error code = 1002\n$");
}
