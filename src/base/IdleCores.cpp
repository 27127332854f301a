#include "base/IdleCores.h"

#include <algorithm>
#include <cstdio>

int32_t IdleCores(int32_t nCores, int32_t nMin, int32_t nMax)
{
  double load = 0.0;
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1 || !(load >= 0.0 && load < 1e6)) load = 0.0;
    std::fclose(f);
  }
  const int64_t n = std::min<int64_t>(std::max<int64_t>(int64_t{nCores} - static_cast<int64_t>(load + 0.5), nMin), nMax);
  return n < 1 ? 1 : static_cast<int32_t>(n);
}
