// The scale rules of the PostScript pages: NiceScale with its power of ten
// in double precision, the load-arrow and magnification scales, also for
// values at the ends of the range of doubles.
#include <gtest/gtest.h>

#include "plot/PsDocu.h"

TEST(PsScales, NiceScale)
{
  // x, expected: 1, 2 or 5 times the power of ten below x; below 1 the
  // power is one lower (0.01 gives 0.005).
  const struct {
    double x, Nice;
  } cases[] = {{25.0, 20.0}, {250.0 / 120.0, 2.0}, {250.0, 200.0}, {7.0, 5.0}, {1.0, 1.0},
               {4.17, 2.0},  {0.01, 0.005},      {0.05, 0.05}};
  for (const auto& c : cases) EXPECT_NEAR(NiceScale(c.x), c.Nice, 1e-15 * c.Nice) << c.x;
  EXPECT_EQ(NiceScale(0.5), 0.5);
  EXPECT_EQ(NiceScale(500.0), 500.0);  // 10^2 is exactly 100
}

TEST(PsScales, LoadAndMagnificationScales)
{
  EXPECT_EQ(LoadScale(0.0), 0.0);   // no loads: the factor 0
  EXPECT_EQ(LoadScale(1e-13), 1.0);
  EXPECT_EQ(LoadScale(15.0), 2.0);  // 250 / 120
  EXPECT_EQ(MagnScale(0.0), 1.0);
  EXPECT_EQ(MagnScale(1e-12), 1.0);
  EXPECT_NEAR(MagnScale(0.01), 2000.0, 1e-9);  // 250 / 0.08 = 3125
  // The ends of the range a page holds: powers of ten down to 1e-36, each
  // the double nearest to it (in single precision 1e-36 would be
  // 1.0000000180025095e-36).
  const struct {
    double m, Scale;
  } edges[] = {{1e37, 2e-36}, {3e36, 1e-35}, {1e-11, 2e12}};
  for (const auto& c : edges) {
    EXPECT_NEAR(LoadScale(c.m), c.Scale, 1e-15 * c.Scale) << c.m;
    EXPECT_NEAR(MagnScale(c.m), c.Scale, 1e-15 * c.Scale) << c.m;
    EXPECT_LE(LoadScale(c.m) * c.m, 31.25) << c.m;
  }
}
