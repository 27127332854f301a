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

// The columns in slices on the pool's threads (the scan reads the whole
// skyline); each slice finds its first column with a term that is not
// finite, and the lowest of them is the answer, as a scan in column order
// would give.
int32_t cSkylTarg::NonFiniteColm() const
{
  constexpr int32_t nSlicColms = 2048;
  const int64_t nSlics = (int64_t{nEq} + nSlicColms - 1) / nSlicColms;
  std::atomic<int32_t> iFrst{INT32_MAX};
  ParaTasks(nSlics, [&](int64_t t, int32_t) {
    const int32_t c0 = static_cast<int32_t>(t * nSlicColms);
    const int32_t c1 = std::min(nEq, c0 + nSlicColms);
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
