// The compressed sparse pattern from element equations, and assembly into
// it: a table of small patterns worked by hand, the top row of every
// column equal to the skyline's, and values equal to the skyline's to the
// bit when both receive the same elements.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <tuple>
#include <random>
#include <vector>

#include "solver/AssmTarg.h"
#include "solver/Skyline.h"
#include "solver/SparseMatx.h"

namespace {

using tElems = std::vector<std::vector<int32_t>>;

tSparseMatx Pattern(int32_t n, const tElems& elems)
{
  cSparsePatt p(n);
  for (const auto& e : elems) p.AddElem(e.data(), static_cast<int32_t>(e.size()));
  tSparseMatx A;
  p.Build(A);
  return A;
}

// Column heights as the element groups raise them (lowest equation of the
// element to each of its equations).
std::vector<int32_t> Heights(int32_t n, const tElems& elems)
{
  std::vector<int32_t> h(static_cast<std::size_t>(n) + 1, 0);
  for (const auto& e : elems) {
    int32_t m = n + 1;
    for (int32_t q : e)
      if (q >= 1) m = std::min(m, q);
    for (int32_t q : e)
      if (q >= 1) h[q - 1] = std::max(h[q - 1], q - m);
  }
  return h;
}

tElems RandomElems(int32_t n, int32_t nElems, int32_t nDofs, unsigned seed)
{
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int32_t> q(-2, n);  // <= 0: restrained, prescribed or slave
  tElems elems(static_cast<std::size_t>(nElems));
  for (auto& e : elems)
    for (int32_t k = 0; k < nDofs; ++k) e.push_back(q(gen));
  return elems;
}

}  // namespace

TEST(SparsePattern, SmallPatternsByHand)
{
  struct tCase {
    const char* Name;
    int32_t n;
    tElems Elems;
    std::vector<int64_t> Ap, Ai;
  } cases[] = {
      {"no element: the diagonals", 3, {}, {0, 1, 2, 3}, {0, 1, 2}},
      {"one bar, equations 1-2 and 3-4", 4, {{1, 2, 3, 4}}, {0, 1, 3, 6, 10}, {0, 0, 1, 0, 1, 2, 0, 1, 2, 3}},
      {"a chain 1-2, 2-3: no term (1, 3)", 3, {{1, 2}, {2, 3}}, {0, 1, 3, 5}, {0, 0, 1, 1, 2}},
      {"restrained DOFs, repeats, any order", 4, {{4, 0, 2, -1, 4}}, {0, 1, 2, 3, 5}, {0, 1, 2, 1, 3}},
      {"no equations at all", 0, {{0, -3}}, {0}, {}},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const tSparseMatx A = Pattern(c.n, c.Elems);
    EXPECT_EQ(A.n, c.n);
    EXPECT_EQ(A.Ap, c.Ap);
    EXPECT_EQ(A.Ai, c.Ai);
    EXPECT_EQ(A.Ax, std::vector<double>(c.Ai.size(), 0.0));
  }
}

TEST(SparsePattern, ColumnsReachTheSkylineTopRowAndStaySorted)
{
  for (const auto& [n, nElems, nDofs] : std::vector<std::tuple<int32_t, int32_t, int32_t>>{
           {1, 1, 1}, {30, 10, 4}, {200, 150, 6}, {500, 60, 24}}) {
    const tElems elems = RandomElems(n, nElems, nDofs, static_cast<unsigned>(n * 7 + nDofs));
    const tSparseMatx A = Pattern(n, elems);
    const std::vector<int32_t> h = Heights(n, elems);
    for (int32_t c = 0; c < n; ++c) {
      const int64_t b = A.Ap[c], e = A.Ap[c + 1];
      ASSERT_LT(b, e);
      EXPECT_EQ(A.Ai[e - 1], c);              // the diagonal last
      EXPECT_EQ(A.Ai[b], c - h[c]) << c;      // the skyline's top row first
      for (int64_t k = b + 1; k < e; ++k) EXPECT_LT(A.Ai[k - 1], A.Ai[k]);
    }
  }
}

TEST(SparseTarget, SameValuesAsTheSkylineToTheBit)
{
  const int32_t n = 120, nDofs = 8;
  const tElems elems = RandomElems(n, 90, nDofs, 17);
  tSparseMatx A = Pattern(n, elems);
  std::vector<int32_t> D = Heights(n, elems);
  const int32_t size = MakeDiagAddr(D.data(), n, 1);
  std::vector<double> K(static_cast<std::size_t>(size), 0.0);
  cSkylTarg skyl(K.data(), D.data(), n, nullptr);
  cSparseTarg sprs(A, nullptr);
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> ke(nDofs * nDofs);
  for (const auto& e : elems) {
    for (double& v : ke) v = u(gen) * 1e3;  // only the upper triangle is read
    skyl.AddElemMatx(ke.data(), e.data(), nDofs);
    sprs.AddElemMatx(ke.data(), e.data(), nDofs);
    skyl.AddTerm(e[0] >= 1 ? e[0] : 1, e[0] >= 1 ? e[0] : 1, 0.1);  // a nodal spring
    sprs.AddTerm(e[0] >= 1 ? e[0] : 1, e[0] >= 1 ? e[0] : 1, 0.1);
  }
  int64_t nHeld = 0;
  for (int32_t c = 0; c < n; ++c)
    for (int32_t r = c - (D[c + 1] - D[c] - 1); r <= c; ++r) {
      const double vs = K[D[c] + (c - r)];
      const int64_t k = A.Find(r, c);
      EXPECT_EQ(sprs.HoldsTerm(r + 1, c + 1), k >= 0);
      EXPECT_TRUE(skyl.HoldsTerm(r + 1, c + 1));
      if (k < 0) {
        EXPECT_EQ(vs, 0.0) << r << " " << c;  // no element reaches it
        continue;
      }
      ++nHeld;
      EXPECT_EQ(std::memcmp(&vs, &A.Ax[k], sizeof vs), 0) << r << " " << c;
    }
  EXPECT_EQ(nHeld, A.nnz());
  EXPECT_FALSE(skyl.HoldsTerm(1, n));
  EXPECT_EQ(skyl.NonFiniteColm(), 0);
  EXPECT_EQ(sprs.NonFiniteColm(), 0);
  sprs.AddTerm(n, n, std::numeric_limits<double>::infinity());
  EXPECT_EQ(sprs.NonFiniteColm(), n);
}
