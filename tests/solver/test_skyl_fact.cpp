// The block factorisation against the plain term order, word for word, on
// profiles of every shape, with both kernels and several thread counts; the
// first failure in column order whatever the threads; the progress hook.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/ErrorExit.h"
#include "solver/SkylFact.h"
#include "solver/SkylTestUtil.h"
#include "solver/Skyline.h"

namespace {

// Heights of a mesh: nodes of nDof equations in a grid numbered row by row,
// each node coupled to the nodes of its own and the previous row within one
// column of the grid (a plane truss with diagonals).
std::vector<int32_t> MeshHeights(int32_t nx, int32_t ny, int32_t nDof)
{
  std::vector<int32_t> h(size_t(nx) * ny * nDof, 0);
  for (int32_t ix = 0; ix < nx; ++ix)
    for (int32_t iy = 0; iy < ny; ++iy) {
      const int32_t lo = (std::max(ix - 1, 0) * ny + std::max(iy - 1, 0)) * nDof;
      for (int32_t d = 0; d < nDof; ++d) {
        const int32_t e = (ix * ny + iy) * nDof + d;
        h[e] = e - lo;
      }
    }
  return h;
}

struct tShape {
  std::string Name;
  std::vector<int32_t> Hght;
};

std::vector<tShape> Shapes()
{
  std::vector<tShape> s;
  for (int32_t n : {1, 5, 23, 24, 25, 49}) s.push_back({"dense " + std::to_string(n), BandHeights(n, n)});
  s.push_back({"dense 150 (very tall columns)", BandHeights(150, 150)});
  s.push_back({"diagonal only", std::vector<int32_t>(61, 0)});
  s.push_back({"band 1", BandHeights(73, 1)});
  s.push_back({"band 2", BandHeights(50, 2)});
  s.push_back({"band 31", BandHeights(241, 31)});
  s.push_back({"ragged 200", RandomHeights(200, 5)});
  s.push_back({"ragged 97", RandomHeights(97, 8)});
  s.push_back({"mesh 9x7, 2 DOFs", MeshHeights(9, 7, 2)});
  s.push_back({"mesh 11x5, 3 DOFs", MeshHeights(11, 5, 3)});
  {
    // Very tall columns among very short ones, and columns of height 0
    // among tall ones: the lanes of one block start at very different rows.
    std::vector<int32_t> h(130);
    for (int32_t j = 0; j < 130; ++j) h[j] = j % 17 == 0 ? j : j % 5 == 0 ? 0 : std::min(j, 2 + j % 3);
    s.push_back({"tall and short mixed", h});
  }
  {
    std::vector<int32_t> h = BandHeights(100, 60);
    for (int32_t j : {30, 31, 55, 70, 71, 72}) h[j] = 0;
    s.push_back({"band 60 with empty columns", h});
  }
  return s;
}

std::vector<tFactKern> Kernels()
{
  std::vector<tFactKern> k = {tFactKern::Base};
  if (FactHasAvx2()) k.push_back(tFactKern::Avx2);
  return k;
}

const char* KernName(tFactKern k) { return k == tFactKern::Avx2 ? "AVX2" : "baseline"; }

tFactRslt Factor(std::vector<double>& a, const std::vector<int32_t>& D, int32_t n, bool fChckPstv,
                 tFactKern kern, int32_t nThreads)
{
  tFactCtrl c;
  c.Kern = kern;
  c.nThreads = nThreads;
  return FactorSkylineCtrl(a.data(), D.data(), n, fChckPstv, c);
}

}  // namespace

TEST(SkylineBlocks, EveryFactorWordEqualsThePlainOrder)
{
  unsigned seed = 100;
  for (const tShape& shape : Shapes()) {
    const tSkyl m = RandomSpd(shape.Hght, seed++);
    std::vector<double> plain = m.Skyl;
    FactorPlain(plain, m.DiagAddr, m.n);
    for (tFactKern kern : Kernels())
      for (int32_t nThreads : {1, 2, 3, 8}) {
        std::vector<double> a = m.Skyl;
        const tFactRslt r = Factor(a, m.DiagAddr, m.n, true, kern, nThreads);
        EXPECT_EQ(r.iCode, 0);
        EXPECT_EQ(0, std::memcmp(a.data(), plain.data(), a.size() * sizeof(double)))
            << shape.Name << ", " << KernName(kern) << ", " << nThreads << " threads";
      }
    // The program's entry point with the default control gives the same.
    std::vector<double> a = m.Skyl;
    FactorSkyline(a.data(), m.DiagAddr.data(), m.n, false);
    EXPECT_EQ(0, std::memcmp(a.data(), plain.data(), a.size() * sizeof(double))) << shape.Name;
  }
}

TEST(SkylineBlocks, NonFiniteFactorsMatchThePlainOrder)
{
  // Equation 10 is coupled to nothing above and has a diagonal of 1e-40;
  // column 40 reaches it with a term of 1e300, so its multiplier there
  // overflows and its diagonal becomes -inf. In the third block, column 50
  // reaches row 5 (so the block's panel starts there) and turns non-finite,
  // while column 49 starts at row 20, below the infinity: in the plain
  // order it stays finite (it divides by -inf and gets zeros). Row 40
  // applied to the block must not multiply column 49's zeros above row 20
  // by the infinity.
  std::vector<int32_t> h(72, 0);
  h[40] = 30;
  h[49] = 29;
  h[50] = 45;
  tSkyl m = RandomSpd(h, 9);
  m.At(10, 10) = 1e-40;
  m.At(10, 40) = 1e300;
  std::vector<double> plain = m.Skyl;
  FactorPlain(plain, m.DiagAddr, m.n);
  auto finite = [&](int32_t j) {
    bool f = true;
    for (int32_t k = m.DiagAddr[j]; k < m.DiagAddr[j + 1]; ++k) f = f && std::isfinite(plain[k]);
    return f;
  };
  ASSERT_FALSE(finite(40));
  ASSERT_FALSE(finite(50));
  ASSERT_TRUE(finite(49));
  for (tFactKern kern : Kernels())
    for (int32_t nThreads : {1, 4}) {
      std::vector<double> a = m.Skyl;
      Factor(a, m.DiagAddr, m.n, false, kern, nThreads);
      EXPECT_EQ(0, std::memcmp(a.data(), plain.data(), a.size() * sizeof(double)))
          << KernName(kern) << ", " << nThreads << " threads";
    }
}

TEST(SkylineBlocks, FirstFailureInColumnOrderWhateverTheThreads)
{
  // Two singular equations in a band of 40: equation j (50, then 130) is
  // coupled only to j-1, which is coupled to nothing above, and
  // [2 2; 2 2] gives d(j) = 2 - 2*2/2 = 0 exactly. The failure named is the
  // first column that divides by a zero (column 51, by row 50), as in the
  // plain order, even when a thread meets the second one first.
  const int32_t n = 200;
  std::vector<int32_t> h = BandHeights(n, 40);
  for (int32_t j : {50, 130}) {
    h[j - 1] = 0;
    h[j] = 1;
  }
  tSkyl m2 = RandomSpd(h, 4);
  for (int32_t j : {50, 130}) {
    m2.At(j - 1, j - 1) = 2.0;
    m2.At(j - 1, j) = 2.0;
    m2.At(j, j) = 2.0;
  }
  for (tFactKern kern : Kernels())
    for (int32_t nThreads : {1, 2, 5}) {
      std::vector<double> a = m2.Skyl;
      const tFactRslt r = Factor(a, m2.DiagAddr, m2.n, false, kern, nThreads);
      EXPECT_EQ(r.iCode, ExitCode::ZeroPivot) << nThreads;
      EXPECT_EQ(r.iEqun, 50) << nThreads;
      EXPECT_EQ(r.Diag, 0.0);
    }
  // An indefinite system with the check on: the first column whose factored
  // diagonal is not positive; a later one may fail earlier in time.
  tSkyl ind = RandomSpd(BandHeights(300, 30), 6);
  for (int32_t j : {77, 260}) ind.At(j, j) = -5.0;
  std::vector<double> plain = ind.Skyl;
  FactorPlain(plain, ind.DiagAddr, ind.n);
  int32_t iFrst = -1;
  for (int32_t j = 0; j < ind.n && iFrst < 0; ++j)
    if (plain[ind.DiagAddr[j]] <= 0.0) iFrst = j;
  ASSERT_GE(iFrst, 0);
  for (tFactKern kern : Kernels())
    for (int32_t nThreads : {1, 3, 8}) {
      std::vector<double> a = ind.Skyl;
      const tFactRslt r = Factor(a, ind.DiagAddr, ind.n, true, kern, nThreads);
      EXPECT_EQ(r.iCode, ExitCode::NotPositive);
      EXPECT_EQ(r.iEqun, iFrst);
      EXPECT_EQ(r.Diag, plain[ind.DiagAddr[iFrst]]);
    }
}

TEST(SkylineBlocks, DivisorToleranceIsAbsolute)
{
  // [d 1; 1 2]: the second column divides by d. Below 1e-50 in magnitude
  // it is a zero pivot, 1e-50 itself is divided by.
  for (tFactKern kern : Kernels())
    for (const double d : {1e-51, -1e-51, 1e-50, -1e-50}) {
      std::vector<int32_t> D = {0, 1, 3};
      std::vector<double> a = {d, 2.0, 1.0};
      const tFactRslt r = Factor(a, D, 2, false, kern, 1);
      if (std::fabs(d) < 1e-50) {
        EXPECT_EQ(r.iCode, ExitCode::ZeroPivot) << d;
        EXPECT_EQ(r.iEqun, 0);
        EXPECT_EQ(r.Diag, d);
      } else {
        EXPECT_EQ(r.iCode, 0) << d;
        EXPECT_EQ(a[2], 1.0 / d);
        EXPECT_EQ(a[1], 2.0 - 1.0 / d);
      }
    }
}

TEST(SkylineBlocks, ProgressCountsEveryOperationOnce)
{
  // Dense 6x6: column j has j divisions and 1 + 2 + ... + (j-1) multiply-adds
  // in its reductions: 1 + 3 + 6 + 10 + 15 = 35 in all.
  struct tLog {
    std::vector<int64_t> Done;
    int64_t Totl = -1;
  } log;
  auto hook = [](void* p, int64_t done, int64_t totl) {
    auto* l = static_cast<tLog*>(p);
    l->Done.push_back(done);
    l->Totl = totl;
  };
  for (int32_t nThreads : {1, 3}) {
    const tSkyl m = RandomSpd(BandHeights(6, 6), 1);
    std::vector<double> a = m.Skyl;
    log = tLog{};
    tFactCtrl c;
    c.nThreads = nThreads;
    c.Progress = hook;
    c.pProgressCtx = &log;
    FactorSkylineCtrl(a.data(), m.DiagAddr.data(), m.n, false, c);
    EXPECT_EQ(log.Totl, 35);
    ASSERT_FALSE(log.Done.empty());
    EXPECT_EQ(log.Done.back(), 35);
  }
  // A larger system on several threads: the counts only grow and the last
  // call reports the whole work done.
  const tSkyl m = RandomSpd(BandHeights(500, 50), 2);
  std::vector<double> a = m.Skyl;
  log = tLog{};
  tFactCtrl c;
  c.nThreads = 4;
  c.Progress = hook;
  c.pProgressCtx = &log;
  FactorSkylineCtrl(a.data(), m.DiagAddr.data(), m.n, false, c);
  ASSERT_FALSE(log.Done.empty());
  for (size_t k = 1; k < log.Done.size(); ++k) EXPECT_LE(log.Done[k - 1], log.Done[k]);
  EXPECT_EQ(log.Done.back(), log.Totl);
}

TEST(SkylFact, ThreadsFollowTheColumnHeight)
{
  // One thread per 96 rows of column height, at most the allowed count;
  // one for a system of fewer than about 4 million operations.
  struct {
    int32_t n, band, nMaxm, expected;
  } cases[] = {
      {20000, 600, 15, 6},     // a plane mesh 300 wide: a few threads, not all
      {20000, 600, 4, 4},      // the allowed count bounds it
      {20000, 2000, 15, 15},   // a 3D profile keeps every core busy
      {20000, 2000, 1, 1},     // one allowed
      {20000, 95, 15, 1},      // too low for a second thread
      {100, 99, 15, 1},        // a small system
  };
  for (const auto& c : cases) {
    std::vector<int32_t> D = BandHeights(c.n, c.band);
    D.push_back(0);
    MakeDiagAddr(D.data(), c.n, 1);
    EXPECT_EQ(FactProfileThreads(D.data(), c.n, c.nMaxm), c.expected)
        << c.n << " equations, band " << c.band << ", at most " << c.nMaxm;
  }
}
