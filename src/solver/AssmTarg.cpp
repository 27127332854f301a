#include "solver/AssmTarg.h"

#include <cmath>

void cSkylTarg::AddElemMatx(const double* ke, const int32_t* LM, int32_t n)
{
  for (int32_t i = 0; i < n; ++i) {
    const int32_t ei = LM[i];
    if (ei < 1) continue;
    for (int32_t j = i; j < n; ++j) {
      const int32_t ej = LM[j];
      if (ej < 1) continue;
      const int32_t mx = ei > ej ? ei : ej;
      const int32_t mn = ei > ej ? ej : ei;
      K[D[mx - 1] + (mx - mn)] += ke[i * n + j];
    }
  }
}

int32_t cSkylTarg::NonFiniteColm() const
{
  for (int32_t c = 0; c < nEq; ++c)
    for (int32_t a = D[c]; a < D[c + 1]; ++a)
      if (!std::isfinite(K[a])) return c + 1;
  return 0;
}
