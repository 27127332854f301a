// The skyline target's check for terms that are not finite names the
// first such column in column order, also when the columns are scanned in
// slices on several threads (as a large skyline is) and later slices hold
// such terms too.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "solver/AssmTarg.h"
#include "solver/Skyline.h"
#include "solver/SkylTestUtil.h"

TEST(SkylineTarget, FirstNonFiniteColumnInColumnOrder)
{
  // 20,000 equations of a band 30 high: about ten slices when scanned in
  // slices.
  const int32_t n = 20000;
  std::vector<int32_t> D = BandHeights(n, 30);
  D.push_back(0);
  const int32_t size = MakeDiagAddr(D.data(), n, 1);
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::vector<int32_t> Colms;  // columns (from 0) given a bad term at their top
    int32_t Expected;            // the column named, from 1; 0 for none
  } cases[] = {
      {{}, 0},
      {{0}, 1},
      {{n - 1}, n},
      {{17000, 4100, 12000}, 4101},  // three slices, the first in order named
      {{2047, 2048}, 2048},          // on both sides of a slice's end
  };
  for (const auto& c : cases) {
    std::vector<double> K(static_cast<std::size_t>(size), 1.0), F(static_cast<std::size_t>(n), 0.0);
    bool fNan = false;
    for (int32_t j : c.Colms) K[static_cast<std::size_t>(D[j + 1] - 1)] = (fNan = !fNan) ? nan : inf;
    const cSkylTarg t(K.data(), D.data(), n, F.data());
    EXPECT_EQ(t.NonFiniteColm(), c.Expected) << c.Colms.size();  // a small skyline: one scan
    EXPECT_EQ(SkylNonFiniteColm(K.data(), D.data(), n, 0), c.Expected) << c.Colms.size();  // in slices
  }
}
