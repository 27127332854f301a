#include "base/IdleCores.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

int32_t IdleCores(int32_t nCores, int32_t nMin, int32_t nMax)
{
  // "load1 load5 load15 running/total last-pid": the one-minute average
  // and the tasks runnable at this moment, the caller among them.
  double load = 0.0;
  int nRunning = 0, nTotal = 0;
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf %*f %*f %d/%d", &load, &nRunning, &nTotal) < 1 || !(load >= 0.0 && load < 1e6)) load = 0.0;
    std::fclose(f);
  }
  const int64_t nBusy = std::max<int64_t>(static_cast<int64_t>(load + 0.5), std::clamp(nRunning - 1, 0, 1 << 20));
  const int64_t n = std::min<int64_t>(std::max<int64_t>(int64_t{nCores} - nBusy, nMin), nMax);
  return n < 1 ? 1 : static_cast<int32_t>(n);
}
