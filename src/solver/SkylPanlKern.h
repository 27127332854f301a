// Body of the column-block kernel of the skyline factorisation, included by
// one translation unit per instruction set (SkylPanlBase.cpp: the baseline;
// SkylPanlAvx2.cpp: built with AVX2, never with FMA). Everything here has
// internal linkage, so the two builds of it never mix; it uses nothing
// from the standard library that could be instantiated out of line.
//
// Exactness: lane g of the panel holds column j0+g, rows above its top are
// zero. The sum of a row i for lane g runs over r = 1 .. min(h_i, i - mMin)
// instead of min(h_i, i - m_g); the extra terms multiply zeros by finite
// factors and add +-0 to a sum that started at +0 (and so is never -0),
// which leaves every bit as it was. Rows whose column has a non-finite
// factor are applied lane by lane over each lane's own overlap. Lanes
// already finished go on being reduced with the others; their results are
// never read.
#ifndef VOREL_PANL_KERN_NAME
#error "define VOREL_PANL_KERN_NAME before including SkylPanlKern.h"
#endif

#include "base/ErrorExit.h"
#include "solver/SkylPanl.h"

namespace {

#ifndef VOREL_PANL_VEC_WIDTH
#define VOREL_PANL_VEC_WIDTH 2
#endif
constexpr int32_t nVecWdth = VOREL_PANL_VEC_WIDTH;  // doubles per vector
typedef double tVec __attribute__((vector_size(8 * nVecWdth), __may_alias__));
constexpr int32_t nVecs = nPanlColm / nVecWdth;
static_assert(nPanlColm % nVecWdth == 0, "blocks are whole vectors");

// Every lane x (a plain broadcast: no arithmetic, so -0 stays -0).
inline tVec Splat(double x)
{
#if VOREL_PANL_VEC_WIDTH == 4
  return tVec{x, x, x, x};
#elif VOREL_PANL_VEC_WIDTH == 2
  return tVec{x, x};
#else
#error "vector width 2 or 4"
#endif
}

inline int32_t Min(int32_t x, int32_t y) { return x < y ? x : y; }
inline int32_t Max(int32_t x, int32_t y) { return x > y ? x : y; }

// Row i reduces every lane of the panel. P points at row i of the panel
// (rows are nPanlColm doubles), x[r-1] is the factor of row i - r in
// column i, r = 1 .. nTerms. One sum per lane, in increasing r.
inline void ApplyRow(double* P, const double* x, int32_t nTerms)
{
  tVec* row = reinterpret_cast<tVec*>(P);
  tVec s[nVecs];
#pragma GCC unroll 12
  for (int32_t v = 0; v < nVecs; ++v) s[v] = tVec{};
  const tVec* q = row;
  for (int32_t r = 0; r < nTerms; ++r) {
    q -= nVecs;
    const tVec xv = Splat(x[r]);
#pragma GCC unroll 12
    for (int32_t v = 0; v < nVecs; ++v) s[v] += xv * q[v];
  }
#pragma GCC unroll 12
  for (int32_t v = 0; v < nVecs; ++v) row[v] -= s[v];
}

}  // namespace

bool VOREL_PANL_KERN_NAME(const tPanlArgs& args, int32_t p, double* P)
{
  double* const a = args.a;
  const int32_t* const D = args.DiagAddr;
  const int32_t j0 = p * nPanlColm;
  const int32_t nG = Min(nPanlColm, args.nEquations - j0);

  // Tops of the lanes; unused lanes of the last block count as full.
  int32_t m[nPanlColm];
  int32_t mMin = j0;
  for (int32_t g = 0; g < nG; ++g) {
    m[g] = j0 + g - (D[j0 + g + 1] - D[j0 + g] - 1);
    mMin = Min(mMin, m[g]);
  }
  for (int32_t g = nG; g < nPanlColm; ++g) m[g] = mMin;

  // Panel rows mMin .. j0+nPanlColm-1, aligned to the vector width.
  const int64_t nRows = int64_t{j0} + nPanlColm - mMin;
  const int64_t nWord = nRows * nPanlColm;
  while (reinterpret_cast<uintptr_t>(P) % 32 != 0) ++P;
  for (int64_t k = 0; k < nWord; ++k) P[k] = 0.0;
  auto At = [&](int32_t row, int32_t g) -> double& { return P[int64_t{row - mMin} * nPanlColm + g]; };
  for (int32_t g = 0; g < nG; ++g) {
    const int32_t j = j0 + g;
    const double* cj = a + D[j];
    for (int32_t row = m[g]; row <= j; ++row) At(row, g) = cj[j - row];
  }

  const int32_t iEnd = j0 + nG;
  int32_t iReady = 0;  // columns below this one are known finished
  // From the top row of the block on: that row reduces nothing, but its
  // diagonal is a divisor of the division step.
  for (int32_t i = mMin; i < iEnd; ++i) {
    if (i < j0) {
      if (i >= iReady) {
        if ((iReady = FactWaitColumn(*args.pJob, i)) < 0) return false;
        // Columns just finished by another thread: fetch them at once
        // rather than line by line as the sums reach them.
        const char* c0 = reinterpret_cast<const char*>(a + D[i]);
        const char* c1 = reinterpret_cast<const char*>(a + D[Min(iReady, j0)]);
        if (c1 - c0 < 65536)
          for (const char* c = c0; c < c1; c += 64) __builtin_prefetch(c);
      }
    } else {
      // Every row above lane i - j0 has been applied: finish its column.
      const int32_t g = i - j0;
      const int32_t hj = i - m[g];
      double* cj = a + D[i];
      if (hj > 0) {
        double b = 0.0;
        for (int32_t t = 1; t <= hj; ++t) {
          const int32_t row = i - t;
          const double di = args.Diag[row];
          if (__builtin_fabs(di) < PivtTolr) {
            FactFail(*args.pJob, i, row, di, ExitCode::ZeroPivot);
            return false;
          }
          const double gv = At(row, g);
          const double c = gv / di;
          b += c * gv;
          cj[t] = c;
        }
        const double dj = At(i, g) - b;
        cj[0] = dj;
        args.Diag[i] = dj;
        args.fNonFinite[i] = !__builtin_isfinite(b);
        if (args.fChckPstv && dj <= 0.0) {
          FactFail(*args.pJob, i, i, dj, ExitCode::NotPositive);
          return false;
        }
      } else {
        args.Diag[i] = cj[0];
      }
      // The lane's words in the panel are left as they are: later rows
      // reduce them further, but nothing reads them any more.
      FactPublish(*args.pJob, p, g + 1);
      if (i == iEnd - 1) break;
    }
    const int32_t ki = D[i];
    const int32_t hi = D[i + 1] - ki - 1;
    const int32_t nTerms = Min(hi, i - mMin);
    if (nTerms < 1) continue;
    const double* x = a + ki + 1;
    if (!args.fNonFinite[i]) {
      ApplyRow(&At(i, 0), x, nTerms);
    } else {
      for (int32_t g = Max(0, i + 1 - j0); g < nG; ++g) {
        const int32_t n = Min(i - m[g], hi);
        double s = 0.0;
        for (int32_t r = 1; r <= n; ++r) s += x[r - 1] * At(i - r, g);
        if (n >= 1) At(i, g) -= s;
      }
    }
  }
  return true;
}
