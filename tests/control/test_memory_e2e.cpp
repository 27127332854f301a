// The memory of the equation system, estimated before it is allocated: a
// skyline larger than the memory the process may have is refused with its
// size (and standard error suggests the sparse solver with the estimate of
// both), while the sparse solver solves the same model within that memory.
// The memory is bounded with ulimit -v (not under the address sanitizer,
// which needs its own address space).
#include <gtest/gtest.h>

#include <string>

#include "solver/SparseSolve.h"
#include "support/BodyMesh.h"
#include "support/Models.h"
#include "support/RunVorel.h"

namespace {

// A plane truss fan: nodes 2..n on a line, each tied to the next and to
// node 1 above them. Node 1 couples with every equation, so every column
// of the skyline reaches row 1: about 2 n^2 terms (784 MB for n = 7000),
// while the sparse factor, eliminating node 1 last, stays small.
std::string Fan(int n)
{
  std::string s = Models::Parm("LinrStat Trus_2D_ 64 0 0 1") + ":NODE\n" + std::to_string(n) + "\n::COOR 1\n1 0 10\n";
  for (int i = 2; i <= n; ++i) s += std::to_string(i) + " " + std::to_string(i - 2) + " 0\n";
  s += "::RSTR\n2 1 1\n" + std::to_string(n) + " 0 1\n0\n::BCNF 1 1\n1\n1 2 -5\n0\n::END\n";
  s += ":MATE\n1\n1 1 ElasLinrIsot\n1 2e8 0.3 0 0 0\n:SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.1 0.1\n0\n";
  s += ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n";
  int e = 0;
  for (int i = 2; i <= n; ++i) {
    s += std::to_string(++e) + " 1 " + std::to_string(i) + " 1\n";
    if (i < n) s += std::to_string(++e) + " " + std::to_string(i) + " " + std::to_string(i + 1) + " 1\n";
  }
  return s + "0\n::END\n:END\n";
}

bool Has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace

TEST(MemoryE2E, SkylineBeyondTheMemoryIsRefusedWithItsSize)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more than the limit";
#endif
  tRunInput s;
  s.Dat = Fan(7000);
  s.Shell = "ulimit -v 600000";
  const tRun r = RunVorel(s);
  EXPECT_EQ(r.Status, 5000 % 256) << r.Out << r.Err;
  // Equations: node 1 has 1 and 2, node i from 3 to 6999 has 2i-3 and
  // 2i-2, node 7000 one (13997 in all). Heights: 0 and 1, then 2i-4 and
  // 2i-3 (the bars to node 1 reach row 1), and 13996 for the last:
  // 1 + sum over i = 3..6999 of (4i - 7) + 13996 = 97,951,006. Terms:
  // heights + 13,997 diagonals = 97,965,003; with one load vector of
  // 13,997 values, 97,979,000 x 8 bytes.
  const std::string need = "it needs about 783832000 bytes (784 MB), and ";
  EXPECT_TRUE(Has(r.Out, "\nERROR: not enough memory for the skyline matrix and the load vectors: " + need)) << r.Out;
  EXPECT_TRUE(Has(r.Out, " are available.\n\n  Error code = 5000\n")) << r.Out;
  EXPECT_FALSE(Has(r.Out, "... writing input data ...")) << "refused before anything is allocated";
  if (!SparseSolverAvailable()) return;
  EXPECT_TRUE(Has(r.Err, "hint: the skyline solver needs about 784 MB for this model; --solver=sparse would need at most "))
      << r.Err;
  EXPECT_TRUE(Has(r.Err, " (its matrix, factor and solution).\n")) << r.Err;

  // The sparse solver within the same memory: the tip of the fan is held
  // by the chain and the bars to node 1; the run completes.
  s.ArgsBefore = {"--solver=sparse"};
  const tRun q = RunVorel(s);
  EXPECT_EQ(q.Status, 0) << q.Out << q.Err;
  EXPECT_EQ(q.Err, "");
  EXPECT_TRUE(Has(q.File("model.out"), "Displacements"));
}

TEST(MemoryE2E, SparseFactorBeyondTheMemoryIsRefusedWithItsSize)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more than the limit";
#endif
  if (!SparseSolverAvailable()) GTEST_SKIP() << "built without CHOLMOD";
  // A block of 25^3 bricks, clamped on one face: 48,750 equations whose
  // sparse factor takes several hundred MB, more than a process limited to
  // 400 MB has left once the program and its libraries are loaded. The
  // matrix itself (about 2 million terms, 32 MB) fits.
  const BodyMesh::tMesh m = BodyMesh::Build({"Hexa", 8}, 25, 25, 25, BodyMesh::Box(1.0, 1.0, 1.0));
  BodyMesh::tModel d;
  d.Medm = "Tridimns";
  d.fReac = 0;
  d.NodeCmnds = "::RSTR\n";
  for (std::size_t i = 0; i < m.X.size(); ++i)
    if (m.OnFace(static_cast<int>(i), 0, -1)) d.NodeCmnds += std::to_string(i + 1) + " 1 1 1\n";
  d.NodeCmnds += "0\n::BCNF 1 1\n1\n" + std::to_string(m.X.size()) + " 3 -1\n0\n";
  tRunInput s;
  s.Dat = BodyMesh::Dat(m, d);
  s.Shell = "ulimit -v 400000";
  s.ArgsBefore = {"--solver=sparse"};
  const tRun r = RunVorel(s);
  EXPECT_EQ(r.Status, 5000 % 256) << r.Out << r.Err;
  EXPECT_TRUE(Has(r.Out, "... solving ...\n\nERROR: not enough memory for the factor of the sparse solver: it needs "
                         "about "))
      << r.Out;
  EXPECT_TRUE(Has(r.Out, " are available.\n\n  Error code = 5000\n")) << r.Out;
  EXPECT_FALSE(r.Has("model.out") && Has(r.File("model.out"), "Displacements"));
}

TEST(MemoryE2E, SmallModelsGiveNoHint)
{
  const tRun r = RunVorel(Models::PlaneFrame);
  EXPECT_EQ(r.Status, 0) << r.Out;
  EXPECT_EQ(r.Err, "");
}
