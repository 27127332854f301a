// The tree factorisation of the sparse solver, by its properties on a table
// of positive definite matrices of several shapes (plane and solid grids,
// a dense row and column, one equation, disconnected blocks, a chain whose
// tree is one deep path): L L' rebuilds P A P', the solution satisfies
// A x = b, two runs and every thread count give the same factor to the
// bit, and the analysis begun beforehand keeps one ordering and fills no
// more than CHOLMOD's own choice. A matrix that is not positive definite takes the L*D*L'
// path and is still solved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "solver/SparseMatx.h"
#include "solver/SparseSolve.h"
#include "solver/SprsTestUtil.h"

namespace {

struct tCase {
  std::string Name;
  int32_t n;
  tElems Elems;
};

std::vector<tCase> Cases()
{
  std::vector<tCase> c;
  c.push_back({"plane grid 2 DOFs", 2 * 30 * 30, Grid(30, 30, 1, 2)});
  c.push_back({"solid grid 3 DOFs", 3 * 11 * 11 * 11, Grid(11, 11, 11, 3)});
  {
    tElems e;  // a chain, and one equation coupled to all others
    for (int32_t i = 1; i < 300; ++i) e.push_back({i, i + 1});
    for (int32_t i = 1; i <= 300; ++i) e.push_back({i, 301});
    c.push_back({"dense row and column", 301, e});
  }
  c.push_back({"one equation", 1, {}});
  {
    tElems e;
    for (int b = 0; b < 4; ++b) {
      const tElems g = Grid(12, 9, 1, 2, 1 + b * 2 * 12 * 9);
      e.insert(e.end(), g.begin(), g.end());
    }
    c.push_back({"four disconnected blocks", 4 * 2 * 12 * 9, e});
  }
  {
    tElems e;
    for (int32_t i = 1; i < 2000; ++i) e.push_back({i, i + 1});
    c.push_back({"chain", 2000, e});
  }
  return c;
}

// P A P' v and L (L' v), for v random: the factor rebuilds the permuted
// matrix when they agree.
double RebuildError(const tSparseMatx& A, const tSparseFact& f, unsigned seed)
{
  const auto n = static_cast<std::size_t>(A.n);
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> v(n), w(n), y(n, 0.0), z(n, 0.0), t(n, 0.0);
  for (double& x : v) x = u(gen);
  for (std::size_t k = 0; k < n; ++k) w[static_cast<std::size_t>(f.Perm[k])] = v[k];  // w = P' v
  std::vector<double> Aw(n, 0.0);
  for (std::size_t j = 0; j < n; ++j)
    for (int64_t q = A.Ap[j]; q < A.Ap[j + 1]; ++q) {
      const auto i = static_cast<std::size_t>(A.Ai[q]);
      Aw[i] += A.Ax[q] * w[j];
      if (i != j) Aw[j] += A.Ax[q] * w[i];
    }
  for (std::size_t k = 0; k < n; ++k) y[k] = Aw[static_cast<std::size_t>(f.Perm[k])];  // y = P A P' v
  // Every term of L: its column k, its row and its value.
  const auto eachTerm = [&](const std::function<void(std::size_t, std::size_t, double)>& fn) {
    for (std::size_t s = 0; s + 1 < f.Super.size(); ++s) {
      const int64_t nRow = f.Pi[s + 1] - f.Pi[s];
      for (int64_t k = f.Super[s]; k < f.Super[s + 1]; ++k)
        for (int64_t i = k - f.Super[s]; i < nRow; ++i)
          fn(static_cast<std::size_t>(k), static_cast<std::size_t>(f.S[f.Pi[s] + i]),
             f.x[f.Px[s] + (k - f.Super[s]) * nRow + i]);
    }
  };
  eachTerm([&](std::size_t k, std::size_t r, double l) { t[k] += l * v[r]; });  // t = L' v
  eachTerm([&](std::size_t k, std::size_t r, double l) { z[r] += l * t[k]; });  // z = L t
  double d = 0.0, m = 0.0;
  for (std::size_t k = 0; k < n; ++k) d = std::max(d, std::fabs(z[k] - y[k])), m = std::max(m, std::fabs(y[k]));
  return d / m;
}

// max |A x - b| over max |b|.
double Residual(const tSparseMatx& A, const std::vector<double>& x, const std::vector<double>& b)
{
  std::vector<double> r(b);
  for (int32_t j = 0; j < A.n; ++j)
    for (int64_t q = A.Ap[j]; q < A.Ap[j + 1]; ++q) {
      const int64_t i = A.Ai[q];
      r[i] -= A.Ax[q] * x[j];
      if (i != j) r[j] -= A.Ax[q] * x[i];
    }
  double d = 0.0, m = 0.0;
  for (std::size_t k = 0; k < b.size(); ++k) d = std::max(d, std::fabs(r[k])), m = std::max(m, std::fabs(b[k]));
  return d / m;
}

std::vector<double> Loads(int32_t n, unsigned seed)
{
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-10.0, 10.0);
  std::vector<double> b(static_cast<std::size_t>(n));
  for (double& v : b) v = u(gen);
  return b;
}

tSparseCtrl Threads(int32_t n)
{
  tSparseCtrl c;
  c.nThreads = n;
  return c;
}

}  // namespace

TEST(SuperTree, FactorRebuildsThePermutedMatrixAndSolves)
{
  if (!SparseSolverAvailable()) GTEST_SKIP() << "built without CHOLMOD";
  unsigned seed = 3;
  for (const tCase& c : Cases()) {
    const tSparseMatx A = Spd(c.n, c.Elems, seed++);
    const tSparseFact f = SparseFactorOf(A, Threads(3));
    ASSERT_TRUE(f.Rslt.fTree) << c.Name;
    EXPECT_LT(RebuildError(A, f, seed), 1e-12) << c.Name;
    const std::vector<double> b = Loads(c.n, seed);
    std::vector<double> x = b;
    const tSparseRslt r = SolveSparseCtrl(A, x.data(), 1, Threads(3));
    EXPECT_EQ(r.iCode, 0) << c.Name;
    EXPECT_TRUE(r.fTree) << c.Name;
    EXPECT_LT(Residual(A, x, b), 1e-12) << c.Name;
  }
}

TEST(SuperTree, SameFactorToTheBitInEveryRunAndOnAnyThreads)
{
  if (!SparseSolverAvailable()) GTEST_SKIP() << "built without CHOLMOD";
  unsigned seed = 40;
  for (const tCase& c : Cases()) {
    const tSparseMatx A = Spd(c.n, c.Elems, seed++);
    const tSparseFact f1 = SparseFactorOf(A, Threads(1));
    ASSERT_FALSE(f1.x.empty()) << c.Name;
    for (const int32_t nThrds : {1, 3, 8}) {
      const tSparseFact f = SparseFactorOf(A, Threads(nThrds));
      EXPECT_EQ(f.Perm, f1.Perm) << c.Name << ", " << nThrds << " threads";
      EXPECT_TRUE(f.x == f1.x) << c.Name << ", " << nThrds << " threads";
    }
  }
}

TEST(SuperTree, AnalysisBegunBeforehandKeepsItsChoiceAndFillsAsLittleAsCholmodsOwn)
{
  if (!SparseSolverAvailable()) GTEST_SKIP() << "built without CHOLMOD";
  // Where AMD fills little (every case but the solid grid) both keep AMD's
  // ordering; on the solid grid METIS orders the nodes rather than the
  // equations, and fills about as much. Begun again, the analysis keeps
  // the same ordering whichever of its threads ends first.
  unsigned seed = 60;
  for (const tCase& c : Cases()) {
    const tSparseMatx A = Spd(c.n, c.Elems, seed++);
    tSparseCtrl own = Threads(3);
    own.fCholFact = true;
    const tSparseFact fc = SparseFactorOf(A, own);
    std::vector<int64_t> Perm;
    for (int k = 0; k < 3; ++k) {
      cSparseAnls anls(A);
      tSparseCtrl ctrl = Threads(3);
      ctrl.pAnls = &anls;
      const tSparseFact f = SparseFactorOf(A, ctrl);
      EXPECT_LT(RebuildError(A, f, seed), 1e-12) << c.Name;
      if (k == 0) Perm = f.Perm;
      EXPECT_EQ(f.Perm, Perm) << c.Name;
      if (c.Name == "solid grid 3 DOFs")
        EXPECT_LT(static_cast<double>(f.x.size()), 1.1 * static_cast<double>(fc.x.size())) << c.Name;
      else
        EXPECT_EQ(f.Perm, fc.Perm) << c.Name;
    }
  }
}

TEST(SuperTree, MatrixNotPositiveDefiniteTakesTheLdlPath)
{
  if (!SparseSolverAvailable()) GTEST_SKIP() << "built without CHOLMOD";
  // A negative diagonal in the middle of the solid grid: the tree stops at
  // its pivot, and L*D*L' without pivoting solves the system.
  const tCase c = Cases()[1];
  tSparseMatx A = Spd(c.n, c.Elems, 7);
  for (const int32_t j : {500, 2000}) A.Ax[A.Ap[j + 1] - 1] = -A.Ax[A.Ap[j + 1] - 1];
  const std::vector<double> b = Loads(c.n, 8);
  std::vector<double> x = b;
  const tSparseRslt r = SolveSparseCtrl(A, x.data(), 1, Threads(4));
  EXPECT_EQ(r.iCode, 0);
  EXPECT_FALSE(r.fTree);
  EXPECT_LT(Residual(A, x, b), 1e-10);
  EXPECT_TRUE(SparseFactorOf(A, Threads(4)).x.empty());
}
