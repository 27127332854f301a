#include "solver/Skyline.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "base/ErrorExit.h"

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

namespace {

// Columns factorised together: their reductions by rows above the group
// are independent of each other and are interleaved, which keeps several
// sums in flight instead of waiting on one chain of additions.
constexpr int32_t nGrupColm = 6;

// Sum from zero of x[r]*y[r] for r = 0 .. n-1, in increasing r.
inline double DotUp(const double* x, const double* y, int32_t n)
{
  double sum = 0.0;
  for (int32_t r = 0; r < n; ++r) sum += x[r] * y[r];
  return sum;
}

// Reduces the term (i, j) of column j (colj[t] is the term of row j - t,
// mj the top row) by the overlap of columns i and j above row i.
inline void ReduceTerm(const double* a, const int32_t* DiagAddr, double* colj, int32_t j, int32_t mj, int32_t i)
{
  const int32_t ki = DiagAddr[i];
  const int32_t hi = DiagAddr[i + 1] - ki - 1;
  const int32_t n = std::min(i - mj, hi);
  if (n >= 1) colj[j - i] -= DotUp(a + ki + 1, colj + (j - i) + 1, n);
}

// Divides the reduced terms of column j (height hj >= 1) by the diagonals
// of their rows, nearest row first, and forms the diagonal of j.
inline void DivideColumn(const double* a, const int32_t* DiagAddr, double* colj, int32_t j, int32_t hj,
                         bool fChckPstv)
{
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

}  // namespace

void FactorSkyline(double* SkylMatx, const int32_t* DiagAddr, int32_t nEquations, bool fChckPstv)
{
  double* a = SkylMatx;
  for (int32_t j0 = 0; j0 < nEquations; j0 += nGrupColm) {
    const int32_t nG = std::min(nGrupColm, nEquations - j0);
    double* col[nGrupColm];
    int32_t hg[nGrupColm], mg[nGrupColm];
    int32_t iFrst = j0, mMaxm = 0;
    for (int32_t g = 0; g < nG; ++g) {
      const int32_t j = j0 + g;
      col[g] = a + DiagAddr[j];
      hg[g] = DiagAddr[j + 1] - DiagAddr[j] - 1;
      mg[g] = j - hg[g];
      iFrst = std::min(iFrst, mg[g] + 1);
      mMaxm = std::max(mMaxm, mg[g]);
    }
    // Rows above the group: they need only finished columns, so the columns
    // of the group are reduced side by side, each term by its own sum.
    for (int32_t i = iFrst; i < j0; ++i) {
      if (nG == nGrupColm && mMaxm < i) {
        const int32_t ki = DiagAddr[i];
        const int32_t hi = DiagAddr[i + 1] - ki - 1;
        if (hi < 1) continue;
        const double* ci = a + ki + 1;
        int32_t n[nGrupColm];
        const double* cj[nGrupColm];
        for (int32_t g = 0; g < nGrupColm; ++g) {
          n[g] = std::min(i - mg[g], hi);
          cj[g] = col[g] + (j0 + g - i) + 1;
        }
        int32_t nMinm = n[0];
        for (int32_t g = 1; g < nGrupColm; ++g) nMinm = std::min(nMinm, n[g]);
        double s[nGrupColm] = {};
        for (int32_t r = 0; r < nMinm; ++r) {
          const double x = ci[r];
          for (int32_t g = 0; g < nGrupColm; ++g) s[g] += x * cj[g][r];
        }
        for (int32_t g = 0; g < nGrupColm; ++g) {
          for (int32_t r = nMinm; r < n[g]; ++r) s[g] += ci[r] * cj[g][r];
          col[g][j0 + g - i] -= s[g];
        }
      } else {
        for (int32_t g = 0; g < nG; ++g)
          if (mg[g] < i) ReduceTerm(a, DiagAddr, col[g], j0 + g, mg[g], i);
      }
    }
    // Rows inside the group need the group's earlier columns finished: one
    // column after the other, then its division step.
    for (int32_t g = 0; g < nG; ++g) {
      if (hg[g] == 0) continue;
      const int32_t j = j0 + g;
      for (int32_t i = std::max(mg[g] + 1, j0); i < j; ++i) ReduceTerm(a, DiagAddr, col[g], j, mg[g], i);
      DivideColumn(a, DiagAddr, col[g], j, hg[g], fChckPstv);
    }
  }
}

void SolveSkyline(const double* SkylMatx, double* LoadVecs, const int32_t* DiagAddr, int32_t nEquations,
                  int32_t nLoads)
{
  const double* a = SkylMatx;
  const int64_t nEq = nEquations;
  // A zero diagonal that no later column used as a divisor would give
  // non-finite displacements: report it as the factorisation does. A tiny
  // one is a valid stiffness and is divided by.
  for (int32_t j = 0; j < nEquations; ++j) {
    const double dj = a[DiagAddr[j]];
    if (dj == 0.0) PivotError(j, dj, ExitCode::ZeroPivot);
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
