#include "solver/AssmTarg.h"

#include <cmath>

void cSkylTarg::AddElemMatx(const double* ke, const int32_t* LM, int32_t n)
{
  ForElemTerms(ke, LM, n, [this](int32_t mn, int32_t mx, double v) { K[D[mx - 1] + (mx - mn)] += v; });
}

int32_t cSkylTarg::NonFiniteColm() const
{
  for (int32_t c = 0; c < nEq; ++c)
    for (int32_t a = D[c]; a < D[c + 1]; ++a)
      if (!std::isfinite(K[a])) return c + 1;
  return 0;
}
