// The sparse direct solver against the skyline: the same displacements to
// 1e-10 of the largest on profiles of every shape and on an indefinite
// system, a zero pivot reported as the skyline reports it, and a factor
// refused before it is allocated when the memory given is too small.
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

// The skyline matrix in compressed columns, every profile term kept.
tSparseMatx Compressed(const tSkyl& m)
{
  tSparseMatx A;
  A.n = m.n;
  A.Ap.push_back(0);
  for (int32_t j = 0; j < m.n; ++j) {
    for (int32_t i = j - m.Hght(j); i <= j; ++i) {
      A.Ai.push_back(i);
      A.Ax.push_back(m.Skyl[m.DiagAddr[j] + (j - i)]);
    }
    A.Ap.push_back(static_cast<int64_t>(A.Ai.size()));
  }
  return A;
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
    const tSparseMatx A = Compressed(m);
    const tSparseMatx A0 = A;
    const tSparseRslt r = SolveSparseCtrl(A, Xs.data(), nLoads, {});
    EXPECT_EQ(r.iCode, 0);
    EXPECT_FALSE(r.fTooLarge);
    EXPECT_EQ(A.Ax, A0.Ax);  // the matrix is left as it was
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
  EXPECT_EQ(SolveSparseCtrl(Compressed(m), Xs.data(), 2, {}).iCode, 0);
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
  const tSparseRslt r = SolveSparseCtrl(Compressed(m), F.data(), 1, {});
  EXPECT_EQ(r.iCode, ExitCode::ZeroPivot);
  EXPECT_EQ(r.iEqun, 7);
  EXPECT_EQ(r.Diag, 0.0);
}

TEST(SparseSolver, FactorLargerThanTheMemoryIsRefusedBeforeItIsMade)
{
  if (!SparseSolverAvailable()) GTEST_SKIP() << "built without CHOLMOD";
  // A full 60 x 60 matrix: its factor holds at least 60*61/2 doubles.
  tSkyl m = RandomSpd(BandHeights(60, 59), 4);
  const std::vector<double> F = Loads(m.n, 2, 5);
  std::vector<double> X1 = F;
  tSparseCtrl ctrl;
  ctrl.nMemAvail = 1;
  const uint64_t need = SolveSparseCtrl(Compressed(m), X1.data(), 2, ctrl).nFactBytes;
  EXPECT_GE(need, 60u * 61u / 2u * 8u + 60u * 2u * 16u);
  for (const uint64_t avail : {need - 1, uint64_t{1}}) {
    std::vector<double> X = F;
    tSparseCtrl c;
    c.nMemAvail = avail;
    const tSparseRslt r = SolveSparseCtrl(Compressed(m), X.data(), 2, c);
    EXPECT_TRUE(r.fTooLarge) << avail;
    EXPECT_EQ(r.nFactBytes, need);
    EXPECT_EQ(X, F);  // nothing solved
  }
  std::vector<double> X = F;
  tSparseCtrl c;
  c.nMemAvail = need;
  EXPECT_FALSE(SolveSparseCtrl(Compressed(m), X.data(), 2, c).fTooLarge);
  EXPECT_NE(X, F);
}
