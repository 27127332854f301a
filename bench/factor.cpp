// Benchmark of the skyline factorisation on generated meshes: the plain term
// order, the former six-column interleave and the block kernels (baseline
// and AVX2, on 1, 2, 4, 8 and all threads), in alternating rounds in one
// process. Prints GFLOP/s, the ratio to the plain order and whether every
// factor word equals the plain order's (memcmp).
//
//   bench_factor [--rounds N] [--mesh 2d:NX,NY | 3d:NX,NY,NZ]... [--no-plain]
//                [--only TEXT] [--threads T,T,...] [--auto]
//
// --threads replaces the thread counts 2, 4, 8 (one and all threads are
// always run); --auto adds the program's own choice from the profile when
// at most 1, each of those and all threads are allowed (FactProfileThreads),
// so that it can be compared with one thread in the same run.
// A 2D mesh has 2 DOFs per node and couples the nodes of each cell of the
// grid (a plane truss with diagonals); a 3D mesh has 3 DOFs per node and
// couples the 8 nodes of each cell. Nodes are numbered X slowest.
#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FactRefs.h"
#include "solver/SkylTestUtil.h"
#include "solver/SkylFact.h"
#include "solver/Skyline.h"

namespace {

struct tKern {
  std::string Name;
  int Kind;  // 0 plain, 1 six-column, 2 block
  tFactKern Isa = tFactKern::Base;
  int32_t nThreads = 1;
  std::vector<double> Times;
  bool fSame = true;
};

double Median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
  int rounds = 3;
  bool fPlain = true;
  std::string only;  // run only kernels whose name contains this
  std::vector<tMesh> meshes;
  std::vector<std::array<int, 4>> meshDims;
  std::vector<int32_t> threadList = {2, 4, 8};  // besides one thread and all
  bool fAuto = false;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--rounds" && k + 1 < argc) rounds = std::max(1, std::atoi(argv[++k]));
    else if (a == "--no-plain") fPlain = false;
    else if (a == "--auto") fAuto = true;
    else if (a == "--only" && k + 1 < argc) only = argv[++k];
    else if (a == "--threads" && k + 1 < argc) {
      threadList.clear();
      for (const char* p = argv[++k]; *p;) {
        char* end = nullptr;
        const long t = std::strtol(p, &end, 10);
        if (end == p) break;
        if (t > 1) threadList.push_back(static_cast<int32_t>(t));
        p = *end == ',' ? end + 1 : end;
      }
    }
    else if (a == "--mesh" && k + 1 < argc) {
      int nx = 0, ny = 0, nz = 0;
      const char* s = argv[++k];
      if (std::sscanf(s, "3d:%d,%d,%d", &nx, &ny, &nz) == 3) meshDims.push_back({3, nx, ny, nz});
      else if (std::sscanf(s, "2d:%d,%d", &nx, &ny) == 2) meshDims.push_back({2, nx, ny, 1});
      else {
        std::fprintf(stderr, "bad mesh %s\n", s);
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: bench_factor [--rounds N] [--mesh 2d:NX,NY | 3d:NX,NY,NZ]... [--no-plain] [--only TEXT] "
                           "[--threads T,T,...] [--auto]\n");
      return 2;
    }
  }
  if (meshDims.empty()) meshDims = {{2, 400, 60, 1}, {3, 16, 14, 14}};
  for (const auto& s : meshDims) meshes.push_back(MakeMesh(s[0], s[1], s[2], s[3]));

  const int32_t nAll = FactDefaultThreads();
  const bool fAvx2 = FactHasAvx2();
  std::printf("machine: %u hardware threads, AVX2 kernel %s; all threads = %d\n",
              std::thread::hardware_concurrency(), fAvx2 ? "used" : "not available", nAll);
  const tFactKern isa = fAvx2 ? tFactKern::Avx2 : tFactKern::Base;
  std::vector<int32_t> autoList = {1};
  for (int32_t t : threadList)
    if (t < nAll) autoList.push_back(t);
  if (nAll > 1) autoList.push_back(nAll);
  for (tMesh& m : meshes) {
    std::vector<tKern> kerns;
    if (fPlain) kerns.push_back({"plain order", 0, tFactKern::Base, 1, {}, true});
    kerns.push_back({"six-column (former)", 1, tFactKern::Base, 1, {}, true});
    kerns.push_back({"block, baseline, 1 thread", 2, tFactKern::Base, 1, {}, true});
    if (fAvx2) kerns.push_back({"block, AVX2, 1 thread", 2, tFactKern::Avx2, 1, {}, true});
    for (int32_t t : threadList)
      if (t < nAll) kerns.push_back({"block, " + std::string(fAvx2 ? "AVX2" : "baseline") + ", " + std::to_string(t) + " threads", 2, isa, t, {}, true});
    if (nAll > 1) kerns.push_back({"block, " + std::string(fAvx2 ? "AVX2" : "baseline") + ", " + std::to_string(nAll) + " threads", 2, isa, nAll, {}, true});

    // The program's own choice (FactProfileThreads) when at most t threads
    // are allowed (VOREL_THREADS=t, or t cores).
    if (fAuto)
      for (int32_t t : autoList) {
        const int32_t c = FactProfileThreads(m.D.data(), m.n, FactMaxmThreads(t));
        kerns.push_back({"auto, at most " + std::to_string(t) + " (uses " + std::to_string(c) + ")", 3, isa, t, {}, true});
      }
    if (!only.empty()) {
      std::vector<tKern> keep;
      for (tKern& k : kerns)
        if (k.Kind == 0 || k.Name.find(only) != std::string::npos) keep.push_back(k);
      kerns = keep;
    }
    std::vector<double> ref;  // factors of the first kernel (plain order if run)
    std::vector<double> w;
    for (int r = 0; r < rounds; ++r)
      for (tKern& k : kerns) {
        w = m.A;
        const auto t0 = std::chrono::steady_clock::now();
        if (k.Kind == 0) FactorPlain(w, m.D, m.n);
        else if (k.Kind == 1) FactorSixColumn(w.data(), m.D.data(), m.n);
        else {
          tFactCtrl c;
          if (k.Kind == 3) c.nMaxmThreads = k.nThreads;
          else c.nThreads = k.nThreads;
          c.Kern = k.Isa;
          FactorSkylineCtrl(w.data(), m.D.data(), m.n, false, c);
        }
        const auto t1 = std::chrono::steady_clock::now();
        k.Times.push_back(std::chrono::duration<double>(t1 - t0).count());
        if (ref.empty()) ref = w;
        else if (std::memcmp(ref.data(), w.data(), w.size() * sizeof(double)) != 0) k.fSame = false;
      }
    std::printf("\n%s: %d equations, skyline %zu terms, %.3g multiply-adds, %d rounds (median)\n", m.Name.c_str(),
                m.n, m.A.size(), double(m.nMadd), rounds);
    std::printf("  %-32s %10s %9s %10s %s\n", "kernel", "time s", "GFLOP/s", fPlain ? "x plain" : "x former",
                "factors");
    const double tRef = Median(kerns[0].Times);
    for (const tKern& k : kerns) {
      const double t = Median(k.Times);
      std::printf("  %-32s %10.4f %9.2f %10.2f %s\n", k.Name.c_str(), t, 2.0 * m.nMadd / t * 1e-9, tRef / t,
                  k.fSame ? "identical" : "DIFFERENT");
    }
  }
  return 0;
}
