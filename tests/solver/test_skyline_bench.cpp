// Timing of the factorisation and substitution alone on a banded system of
// 100 000 equations, the size of a large plane frame grid. Disabled by
// default; run with
//   vorel_tests --gtest_also_run_disabled_tests --gtest_filter='*SkylineBench*'
// VOREL_BENCH_BAND sets the half bandwidth (default 300).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "solver/Skyline.h"

TEST(SkylineBench, DISABLED_BandedHundredThousandEquations)
{
  const int32_t n = 100000;
  const int32_t nLoads = 2;
  const char* env = std::getenv("VOREL_BENCH_BAND");
  const int32_t band = env ? std::atoi(env) : 300;
  std::vector<int32_t> D(n + 1, 0);
  for (int32_t j = 0; j < n; ++j) D[j] = std::min(j, band);
  const int32_t size = MakeDiagAddr(D.data(), n, nLoads);
  std::vector<double> a(size, 0.0);
  // Diagonally dominant: off-diagonals -1/(1+dist), diagonal above the row sums.
  for (int32_t j = 0; j < n; ++j) {
    const int32_t h = D[j + 1] - D[j] - 1;
    for (int32_t t = 1; t <= h; ++t) a[D[j] + t] = -1.0 / (1.0 + t);
    a[D[j]] = 2.0 * std::log(double(band) + 1.0) + 2.0;
  }
  std::vector<double> V(size_t(n) * nLoads, 1.0);
  const auto t0 = std::chrono::steady_clock::now();
  FactorSkyline(a.data(), D.data(), n, true);
  const auto t1 = std::chrono::steady_clock::now();
  SolveSkyline(a.data(), V.data(), D.data(), n, nLoads);
  const auto t2 = std::chrono::steady_clock::now();
  const double tf = std::chrono::duration<double>(t1 - t0).count();
  const double ts = std::chrono::duration<double>(t2 - t1).count();
  std::cout << "equations " << n << ", half band " << band << ", skyline " << size << " terms, factor " << tf
            << " s, solve (" << nLoads << " loadings) " << ts << " s" << std::endl;
  for (double v : V) ASSERT_TRUE(std::isfinite(v));
}
