#include "solver/Skyline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "base/ErrorExit.h"
#include "solver/SkylFact.h"

namespace {

constexpr int64_t nMaxmAddr = int64_t{1} << 31;  // addresses and lengths stay below

}  // namespace

void PivotMessage(int32_t iEqun, double value)
{
  std::cout << "ERROR, matrix is not positive definite."
            << "\nEquation " << iEqun << ", Diagonal term = " << value << '\n';
}

void PivotError(int32_t iEqun, double value, int32_t code)
{
  PivotMessage(iEqun, value);
  ErrorExit(code);
}

int32_t FirstZeroDiag(const double* SkylMatx, const int32_t* DiagAddr, int32_t nEquations)
{
  // The test is exact, so -0.0 matches too, while a tiny or NaN diagonal passes.
  for (int32_t j = 0; j < nEquations; ++j)
    if (SkylMatx[DiagAddr[j]] == 0.0) return j;
  return -1;
}

int64_t SkylineSize(const int32_t* ColmHght, int32_t nEquations)
{
  int64_t size = 0;
  for (int32_t c = 0; c < nEquations; ++c) size += int64_t{ColmHght[c]} + 1;
  return size;
}

bool SkylineAddressable(const int32_t* ColmHght, int32_t nEquations, int32_t nLoads)
{
  return SkylineSize(ColmHght, nEquations) < nMaxmAddr && int64_t{nEquations} * nLoads < nMaxmAddr;
}

int32_t CheckSkylineSize(const int32_t* ColmHght, int32_t nEquations, int32_t nLoads)
{
  const int64_t size = SkylineSize(ColmHght, nEquations);
  const int64_t nLoadVals = int64_t{nEquations} * nLoads;
  if (!SkylineAddressable(ColmHght, nEquations, nLoads)) {
    std::cout << "\nERROR: equation system too large: skyline size [" << size << "], load vectors ["
              << nEquations << " x " << nLoads << " = " << nLoadVals << "], both must stay below ["
              << nMaxmAddr << "]." << std::endl;
    ErrorExit(ExitCode::InputData);
  }
  return static_cast<int32_t>(size);
}

void ColmHghtToDiagAddr(int32_t* DiagAddr, int32_t nEquations)
{
  // h carries the height of the column before c, whose own slot already holds an address. Heights
  // 0, 1, 2 become addresses 0, 1, 3 and the size 6.
  int32_t h = DiagAddr[0];
  DiagAddr[0] = 0;
  for (int32_t c = 1; c <= nEquations; ++c) {
    const int32_t old = DiagAddr[c];
    DiagAddr[c] = DiagAddr[c - 1] + h + 1;
    h = old;
  }
}

int32_t MakeDiagAddr(int32_t* DiagAddr, int32_t nEquations, int32_t nLoads)
{
  // The check must come first, because it reads the heights that the conversion overwrites.
  const int32_t size = CheckSkylineSize(DiagAddr, nEquations, nLoads);
  ColmHghtToDiagAddr(DiagAddr, nEquations);
  return size;
}

namespace {

// Marks the reserved storage of v for transparent huge pages (a hint;
// failure is harmless).
template <class tVect>
void ReserveHuge(tVect& v, std::size_t n)
{
  tVect().swap(v);
  v.reserve(n);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t nHuge = std::uintptr_t{2} << 20;
  const auto p0 = reinterpret_cast<std::uintptr_t>(v.data());
  const std::uintptr_t lo = (p0 + nHuge - 1) & ~(nHuge - 1);
  const std::uintptr_t hi = (p0 + n * sizeof(double)) & ~(nHuge - 1);
  if (hi > lo) madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_HUGEPAGE);
#endif
}

}  // namespace

void AllocZeroed(std::vector<double>& v, std::size_t n)
{
  ReserveHuge(v, n);
  v.assign(n, 0.0);
}

void AllocZeroed(tBigVect& v, std::size_t n)
{
  ReserveHuge(v, n);
  v.resize(n);  // no value written (tNoInitAlloc)
  ParaZero(v.data(), n);
}

void FactorSkyline(double* SkylMatx, const int32_t* DiagAddr, int32_t nEquations, bool fChckPstv)
{
  const tFactRslt r = FactorSkylineCtrl(SkylMatx, DiagAddr, nEquations, fChckPstv, tFactCtrl{});
  if (r.iCode != 0) PivotError(r.iEqun, r.Diag, r.iCode);
}

namespace {

// Rows per block of the parallel back substitution, and the columns a
// block handles between two reports of its progress.
constexpr int32_t nBackRows = 512;
constexpr int32_t nBackStep = 16;
// Below this many stored terms the substitution stays on one thread.
constexpr int64_t nParaTerms = int64_t{1} << 22;

// Forward reduction and scaling of nLoads vectors (the first at V, the
// next nEq values further on), in the order of the plain algorithm: column
// j's sum is formed from the row next to the diagonal upwards.
void ForwardAndScale(const double* a, double* V0, const int32_t* DiagAddr, int32_t nEquations, int32_t nLoads)
{
  const int64_t nEq = nEquations;
  for (int32_t j = 0; j < nEquations; ++j) {
    const int32_t kj = DiagAddr[j];
    const int32_t hj = DiagAddr[j + 1] - kj - 1;
    if (hj < 1) continue;
    const double* cj = a + kj + 1;  // cj[r-1]: term of row j - r
    for (int32_t l = 0; l < nLoads; ++l) {
      double* V = V0 + l * nEq;
      const double* x = V + j - 1;  // x[-(r-1)]: value of row j - r
      double sum = 0.0;
      for (int32_t r = 0; r < hj; ++r) sum += cj[r] * x[-r];
      V[j] -= sum;
    }
  }
  for (int32_t l = 0; l < nLoads; ++l) {
    double* V = V0 + l * nEq;
    for (int32_t j = 0; j < nEquations; ++j) V[j] /= a[DiagAddr[j]];
  }
}

// Back substitution of nLoads vectors, column by column from the last.
void Backward(const double* a, double* V0, const int32_t* DiagAddr, int32_t nEquations, int32_t nLoads)
{
  const int64_t nEq = nEquations;
  for (int32_t j = nEquations - 1; j >= 1; --j) {
    const int32_t kj = DiagAddr[j];
    const int32_t hj = DiagAddr[j + 1] - kj - 1;
    if (hj < 1) continue;
    const double* __restrict cj = a + kj + 1;
    for (int32_t l = 0; l < nLoads; ++l) {
      double* V = V0 + l * nEq;
      const double vj = V[j];
      // The rows above j, lowest first: the same terms, each row on its
      // own, in a loop the compiler can run in SIMD lanes.
      double* __restrict x = V + j - hj;
      const double* __restrict c = cj + hj - 1;  // c[-i]: term of row j - hj + i
      for (int32_t i = 0; i < hj; ++i) x[i] -= c[-i] * vj;
    }
  }
}

}  // namespace

void SolveSkyline(const double* SkylMatx, double* LoadVecs, const int32_t* DiagAddr, int32_t nEquations,
                  int32_t nLoads)
{
  const double* a = SkylMatx;
  const int64_t nEq = nEquations;
  // A zero diagonal that no later column used as a divisor would give
  // non-finite displacements: report it as the factorisation does. A tiny
  // one is a valid stiffness and is divided by.
  if (const int32_t j = FirstZeroDiag(a, DiagAddr, nEquations); j >= 0) PivotError(j, a[DiagAddr[j]], ExitCode::ZeroPivot);
  const bool fPara = nEquations > 0 && DiagAddr[nEquations] >= nParaTerms && ParaThreads() > 1;
  // Every loading is independent of the others: groups of loadings run on
  // the pool's threads, each group as on one thread.
  if (fPara && nLoads > 1) {
    const int32_t nGrups = std::min(nLoads, ParaThreads());
    ParaTasks(nGrups, [&](int64_t g, int32_t) {
      const int32_t l0 = static_cast<int32_t>(g * nLoads / nGrups), l1 = static_cast<int32_t>((g + 1) * nLoads / nGrups);
      ForwardAndScale(a, LoadVecs + l0 * nEq, DiagAddr, nEquations, l1 - l0);
      Backward(a, LoadVecs + l0 * nEq, DiagAddr, nEquations, l1 - l0);
    });
    return;
  }
  // Each column's sum begins with the value of the row just above: the
  // forward reduction of one loading is one chain of additions.
  ForwardAndScale(a, LoadVecs, DiagAddr, nEquations, nLoads);
  Backward(a, LoadVecs, DiagAddr, nEquations, nLoads);
}
