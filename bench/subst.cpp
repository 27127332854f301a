// Benchmark of the skyline substitution (forward reduction, scaling, back
// substitution) on generated meshes: the program's SolveSkyline, which
// runs groups of loadings on the pool's threads and, for one loading, the
// back substitution by blocks of rows, against the one-thread loops of the
// plain algorithm in the same process, in alternating rounds. The forward
// reduction and the back substitution of the plain loops are also timed
// apart. Prints seconds, ratios to the plain loops and whether every
// displacement word equals theirs (memcmp).
//
//   bench_subst [--rounds N] [--mesh 2d:NX,NY | 3d:NX,NY,NZ]... [--loads L,L,...]
//
// Threads: the program's own (VOREL_THREADS, or the cores the load leaves
// idle).
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "FactRefs.h"
#include "base/ParaFor.h"
#include "solver/SkylFact.h"
#include "solver/Skyline.h"

namespace {

using tClock = std::chrono::steady_clock;

double Secs(tClock::time_point t0) { return std::chrono::duration<double>(tClock::now() - t0).count(); }

double Median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The plain algorithm on one thread: forward reduction and scaling.
void PlainForward(const double* a, double* V0, const int32_t* D, int32_t n, int32_t nLoads)
{
  for (int32_t j = 0; j < n; ++j) {
    const int32_t kj = D[j], hj = D[j + 1] - kj - 1;
    for (int32_t l = 0; l < nLoads && hj >= 1; ++l) {
      double* V = V0 + int64_t{l} * n;
      double sum = 0.0;
      for (int32_t r = 1; r <= hj; ++r) sum += a[kj + r] * V[j - r];
      V[j] -= sum;
    }
  }
  for (int32_t l = 0; l < nLoads; ++l)
    for (int32_t j = 0; j < n; ++j) V0[int64_t{l} * n + j] /= a[D[j]];
}

// The plain back substitution on one thread.
void PlainBackward(const double* a, double* V0, const int32_t* D, int32_t n, int32_t nLoads)
{
  for (int32_t j = n - 1; j >= 1; --j) {
    const int32_t kj = D[j], hj = D[j + 1] - kj - 1;
    for (int32_t l = 0; l < nLoads; ++l) {
      double* V = V0 + int64_t{l} * n;
      for (int32_t r = 1; r <= hj; ++r) V[j - r] -= a[kj + r] * V[j];
    }
  }
}

}  // namespace

int main(int argc, char** argv)
{
  int rounds = 5;
  std::vector<std::array<int, 4>> meshDims;
  std::vector<int32_t> loadList = {1, 2, 8};
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    int nx = 0, ny = 0, nz = 0;
    if (a == "--rounds" && k + 1 < argc) rounds = std::max(1, std::atoi(argv[++k]));
    else if (a == "--loads" && k + 1 < argc) {
      loadList.clear();
      for (const char* p = argv[++k]; *p;) {
        char* end = nullptr;
        const long t = std::strtol(p, &end, 10);
        if (end == p) break;
        if (t >= 1) loadList.push_back(static_cast<int32_t>(t));
        p = *end == ',' ? end + 1 : end;
      }
    } else if (a == "--mesh" && k + 1 < argc && std::sscanf(argv[k + 1], "3d:%d,%d,%d", &nx, &ny, &nz) == 3) {
      meshDims.push_back({3, nx, ny, nz}), ++k;
    } else if (a == "--mesh" && k + 1 < argc && std::sscanf(argv[k + 1], "2d:%d,%d", &nx, &ny) == 2) {
      meshDims.push_back({2, nx, ny, 1}), ++k;
    } else {
      std::fprintf(stderr, "usage: bench_subst [--rounds N] [--mesh 2d:NX,NY | 3d:NX,NY,NZ]... [--loads L,L,...]\n");
      return 2;
    }
  }
  if (meshDims.empty()) meshDims = {{2, 300, 300, 1}, {2, 301, 301, 1}, {3, 26, 26, 26}};
  std::printf("pool: %d threads\n", ParaThreads());
  for (const auto& md : meshDims) {
    tMesh m = MakeMesh(md[0], md[1], md[2], md[3]);
    FactorSkylineCtrl(m.A.data(), m.D.data(), m.n, false, tFactCtrl{});
    std::printf("\n%s: %d equations, skyline %zu terms (%.2f GB), %d rounds (median), seconds\n", m.Name.c_str(), m.n,
                m.A.size(), m.A.size() * 8e-9, rounds);
    std::printf("  %6s %10s %10s %10s %10s %8s %s\n", "loads", "forward", "backward", "plain", "program", "x plain",
                "displacements");
    for (int32_t L : loadList) {
      std::vector<double> rhs(static_cast<std::size_t>(m.n) * L);
      std::mt19937 gen(11);
      std::uniform_real_distribution<double> u(-1.0, 1.0);
      for (double& v : rhs) v = u(gen);
      std::vector<double> tFwd, tBack, tPlain, tProg, ref, w;
      bool fSame = true;
      for (int r = 0; r < rounds; ++r) {
        w = rhs;
        auto t0 = tClock::now();
        PlainForward(m.A.data(), w.data(), m.D.data(), m.n, L);
        tFwd.push_back(Secs(t0));
        t0 = tClock::now();
        PlainBackward(m.A.data(), w.data(), m.D.data(), m.n, L);
        tBack.push_back(Secs(t0));
        tPlain.push_back(tFwd.back() + tBack.back());
        ref = w;
        w = rhs;
        t0 = tClock::now();
        SolveSkyline(m.A.data(), w.data(), m.D.data(), m.n, L);
        tProg.push_back(Secs(t0));
        if (std::memcmp(ref.data(), w.data(), w.size() * sizeof(double)) != 0) fSame = false;
      }
      std::printf("  %6d %10.4f %10.4f %10.4f %10.4f %8.2f %s\n", L, Median(tFwd), Median(tBack), Median(tPlain),
                  Median(tProg), Median(tPlain) / Median(tProg), fSame ? "identical" : "DIFFERENT");
    }
  }
  return 0;
}
