// Benchmark of the sparse solver's numerical factorisation: the tree
// factorisation against CHOLMOD's own on the same analysis, on 1, 4, 8 and
// all threads (or --threads), in alternating rounds in one process, on a
// block of N^3 cells of 8 nodes with 3 equations each (the pattern of a
// hexa 8 solid) with random diagonally dominant values. Prints the median
// seconds of each, the ratio to the tree on one thread, the ratio of the
// tree to CHOLMOD's own on as many threads, and whether the tree's factor
// equals its one-thread factor word for word.
//
//   bench_sparse [--cells N] [--rounds R] [--threads T,T,...] [--no-own]
//
// --no-own leaves CHOLMOD's own factorisation out (on a loaded machine
// its threads can take a minute where the tree takes a second).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "solver/SparseSolve.h"
#include "solver/SprsTestUtil.h"

namespace {

double Median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
  int nCells = 30, nRounds = 3;
  bool fOwn = true;
  std::vector<int32_t> nThrds = {1, 4, 8, static_cast<int32_t>(std::thread::hardware_concurrency())};
  for (int i = 1; i < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--no-own") {
      fOwn = false, --i;
      continue;
    }
    if (i + 1 >= argc) return std::fprintf(stderr, "%s needs a value\n", argv[i]), 2;
    if (a == "--cells") nCells = std::atoi(argv[i + 1]);
    else if (a == "--rounds") nRounds = std::atoi(argv[i + 1]);
    else if (a == "--threads") {
      nThrds.clear();
      for (const char* p = argv[i + 1]; *p;) {
        nThrds.push_back(static_cast<int32_t>(std::strtol(p, const_cast<char**>(&p), 10)));
        if (*p == ',') ++p;
        else if (*p) return std::fprintf(stderr, "bad --threads\n"), 2;
      }
    } else
      return std::fprintf(stderr, "usage: bench_sparse [--cells N] [--rounds R] [--threads T,T,...] [--no-own]\n"), 2;
  }
  if (!SparseSolverAvailable()) return std::fprintf(stderr, "built without CHOLMOD\n"), 1;
  const int nNodes = nCells + 1;
  const int32_t n = 3 * nNodes * nNodes * nNodes;
  const tSparseMatx A = Spd(n, Grid(nNodes, nNodes, nNodes, 3), 1);
  std::printf("hexa 8 pattern, %d^3 cells, %d equations, %lld terms; %d rounds\n", nCells, n,
              static_cast<long long>(A.nnz()), nRounds);

  const std::size_t nT = nThrds.size();
  std::vector<std::vector<double>> tTree(nT), tOwn(nT);
  std::vector<bool> fSame(nT, true);
  std::vector<double> x1;
  double tAnls = 0.0;
  for (int r = 0; r < nRounds; ++r)
    for (std::size_t k = 0; k < nT; ++k) {
      tSparseCtrl c;
      c.nThreads = nThrds[k];
      const tSparseFact f = SparseFactorOf(A, c);
      if (!f.Rslt.fTree) return std::fprintf(stderr, "the tree factorisation did not run\n"), 1;
      tTree[k].push_back(f.Rslt.tFact);
      tAnls = f.Rslt.tAnls;
      if (x1.empty()) x1 = f.x;
      fSame[k] = fSame[k] && f.x.size() == x1.size() && std::memcmp(f.x.data(), x1.data(), x1.size() * sizeof(double)) == 0;
      c.fCholFact = true;
      tOwn[k].push_back(fOwn ? SparseFactorOf(A, c).Rslt.tFact : 0.0);
    }
  std::printf("analysis (last run) %.3f s\n", tAnls);
  std::printf("%8s %10s %10s %12s %12s %10s\n", "threads", "tree s", "own s", "tree/tree1", "tree/own", "same bits");
  const double t1 = Median(tTree[0]);
  for (std::size_t k = 0; k < nT; ++k)
    std::printf("%8d %10.3f %10.3f %12.3f %12.3f %10s\n", nThrds[k], Median(tTree[k]), Median(tOwn[k]),
                Median(tTree[k]) / t1, Median(tTree[k]) / Median(tOwn[k]), fSame[k] ? "yes" : "no");
  return 0;
}
