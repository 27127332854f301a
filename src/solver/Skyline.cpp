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

void SolveSkyline(const double* SkylMatx, double* LoadVecs, const int32_t* DiagAddr, int32_t nEquations,
                  int32_t nLoads)
{
  const double* a = SkylMatx;
  const int64_t nEq = nEquations;
  // A zero diagonal that no later column used as a divisor would give
  // non-finite displacements: report it as the factorisation does. A tiny
  // one is a valid stiffness and is divided by.
  if (const int32_t j = FirstZeroDiag(a, DiagAddr, nEquations); j >= 0) PivotError(j, a[DiagAddr[j]], ExitCode::ZeroPivot);
  // Forward reduction.
  for (int32_t j = 0; j < nEquations; ++j) {
    const int32_t kj = DiagAddr[j];
    const int32_t hj = DiagAddr[j + 1] - kj - 1;
    if (hj < 1) continue;
    const double* cj = a + kj + 1;  // cj[r-1]: term of row j - r
    for (int32_t l = 0; l < nLoads; ++l) {
      double* V = LoadVecs + l * nEq;
      const double* x = V + j - 1;  // x[-(r-1)]: value of row j - r
      double sum = 0.0;
      for (int32_t r = 0; r < hj; ++r) sum += cj[r] * x[-r];
      V[j] -= sum;
    }
  }
  // Scaling.
  for (int32_t l = 0; l < nLoads; ++l) {
    double* V = LoadVecs + l * nEq;
    for (int32_t j = 0; j < nEquations; ++j) V[j] /= a[DiagAddr[j]];
  }
  // Back substitution.
  for (int32_t j = nEquations - 1; j >= 1; --j) {
    const int32_t kj = DiagAddr[j];
    const int32_t hj = DiagAddr[j + 1] - kj - 1;
    if (hj < 1) continue;
    const double* cj = a + kj + 1;
    for (int32_t l = 0; l < nLoads; ++l) {
      double* V = LoadVecs + l * nEq;
      const double vj = V[j];
      double* x = V + j - 1;
      for (int32_t r = 0; r < hj; ++r) x[-r] -= cj[r] * vj;
    }
  }
}
