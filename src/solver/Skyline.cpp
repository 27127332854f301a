#include "solver/Skyline.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "control/ErrorExit.h"

namespace {

constexpr int64_t nMaxmAddr = int64_t{1} << 31;  // addresses and lengths stay below
constexpr double PivtTolr = 1e-50;               // smallest usable divisor magnitude

[[noreturn]] void PivotError(int32_t iEqun, double value, int32_t code)
{
  std::cout << "ERROR, matrix is not positive definite."
            << "\nEquation " << iEqun << ", Diagonal term = " << value << '\n';
  ErrorExit(code);
}

}  // namespace

int64_t SkylineSize(const int32_t* ColmHght, int32_t nEquations)
{
  int64_t size = 0;
  for (int32_t c = 0; c < nEquations; ++c) size += int64_t{ColmHght[c]} + 1;
  return size;
}

int32_t CheckSkylineSize(const int32_t* ColmHght, int32_t nEquations, int32_t nLoads)
{
  const int64_t size = SkylineSize(ColmHght, nEquations);
  const int64_t nLoadVals = int64_t{nEquations} * nLoads;
  if (size >= nMaxmAddr || nLoadVals >= nMaxmAddr) {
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

void FactorSkyline(double* SkylMatx, const int32_t* DiagAddr, int32_t nEquations, bool fChckPstv)
{
  double* a = SkylMatx;
  for (int32_t j = 0; j < nEquations; ++j) {
    const int32_t kj = DiagAddr[j];
    const int32_t hj = DiagAddr[j + 1] - kj - 1;
    if (hj == 0) continue;
    double* colj = a + kj;  // colj[t]: term of row j - t
    const int32_t mj = j - hj;
    // Reduce the off-diagonal terms from the top of the column downwards.
    if (hj >= 2) {
      for (int32_t i = mj + 1; i < j; ++i) {
        const int32_t ki = DiagAddr[i];
        const int32_t hi = DiagAddr[i + 1] - ki - 1;
        const int32_t n = std::min(i - mj, hi);
        if (n < 1) continue;
        const double* ci = a + ki + 1;            // ci[r-1]: r-th term above the diagonal of i
        const double* cj = colj + (j - i) + 1;    // cj[r-1]: r-th term above (i, j)
        double sum = 0.0;
        for (int32_t r = 0; r < n; ++r) sum += ci[r] * cj[r];
        colj[j - i] -= sum;
      }
    }
    // Divide by the diagonals, nearest row first, and form the new diagonal.
    double b = 0.0;
    for (int32_t t = 1; t <= hj; ++t) {
      const int32_t i = j - t;
      const double di = a[DiagAddr[i]];
      if (std::fabs(di) < PivtTolr) PivotError(i, di, ExitCode::ZeroPivot);
      const double g = colj[t];
      const double c = g / di;
      b += c * g;
      colj[t] = c;
    }
    const double dj = colj[0] - b;
    colj[0] = dj;
    if (fChckPstv && dj <= 0.0) PivotError(j, dj, ExitCode::NotPositive);
  }
}

void SolveSkyline(const double* SkylMatx, double* LoadVecs, const int32_t* DiagAddr, int32_t nEquations,
                  int32_t nLoads)
{
  const double* a = SkylMatx;
  const int64_t nEq = nEquations;
  // A zero diagonal that no later column used as a divisor would give
  // non-finite displacements: report it as the factorisation does.
  for (int32_t j = 0; j < nEquations; ++j) {
    const double dj = a[DiagAddr[j]];
    if (std::fabs(dj) < PivtTolr) PivotError(j, dj, ExitCode::ZeroPivot);
  }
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
