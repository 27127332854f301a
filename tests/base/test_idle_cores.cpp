// The idle cores stay within the bounds the caller gives, whatever the
// machine's load at the moment of the test.
#include <gtest/gtest.h>

#include "base/IdleCores.h"

TEST(IdleCores, StaysWithinItsBounds)
{
  const struct {
    int32_t nCores, nMin, nMax, lo, hi;
  } cases[] = {
      {15, 3, 7, 3, 7},    // the sparse solver's bounds on 15 cores
      {15, 1, 15, 1, 15},  // the skyline's
      {1, 0, 1, 1, 1},     // one core: one thread
      {4, 0, 0, 1, 1},     // never below one
      {8, 8, 8, 8, 8},
  };
  for (const auto& c : cases) {
    const int32_t n = IdleCores(c.nCores, c.nMin, c.nMax);
    EXPECT_GE(n, c.lo) << c.nCores << " " << c.nMin << " " << c.nMax;
    EXPECT_LE(n, c.hi) << c.nCores << " " << c.nMin << " " << c.nMax;
  }
}
