#include "solver/AssmTarg.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "base/ParaFor.h"

void cSkylTarg::AddElemMatx(const double* ke, const int32_t* LM, int32_t n)
{
  ForElemTerms(ke, LM, n, [this](int32_t mn, int32_t mx, double v) { K[D[mx - 1] + (mx - mn)] += v; });
}

// A skyline that the caches could largely hold is scanned on the calling
// thread: scanned by other cores, its lines would wait in their caches for
// the factorisation (a frame of 300,000 equations and 40 MB of skyline
// then factorised on one thread in 0.036 s instead of 0.018 s).
int32_t SkylNonFiniteColm(const double* K, const int32_t* D, int32_t nEq, int64_t nParaTerms)
{
  constexpr int32_t nSlicColms = 2048;
  const bool fPara = nEq > 0 && D[nEq] >= nParaTerms;
  const int64_t nSlics = fPara ? (int64_t{nEq} + nSlicColms - 1) / nSlicColms : 1;
  const int32_t nColms = fPara ? nSlicColms : nEq;
  std::atomic<int32_t> iFrst{INT32_MAX};
  ParaTasks(nSlics, [&](int64_t t, int32_t) {
    const int32_t c0 = static_cast<int32_t>(t * nColms);
    const int32_t c1 = static_cast<int32_t>(std::min<int64_t>(nEq, int64_t{c0} + nColms));
    for (int32_t c = c0; c < c1 && c < iFrst.load(std::memory_order_relaxed); ++c)
      for (int32_t a = D[c]; a < D[c + 1]; ++a)
        if (!std::isfinite(K[a])) {
          int32_t v = iFrst.load();
          while (c < v && !iFrst.compare_exchange_weak(v, c)) {
          }
          return;
        }
  });
  return iFrst.load() == INT32_MAX ? 0 : iFrst.load() + 1;
}

int32_t cSkylTarg::NonFiniteColm() const { return SkylNonFiniteColm(K, D, nEq); }
