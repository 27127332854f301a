// The progress indicator on a stream of its own with a clock the test sets:
// what it draws, how often, and that it leaves nothing behind.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/Progress.h"

namespace {

const std::string Save = "\0337\033[K", Restore = "\0338";

std::string Drawn(const std::string& text) { return Save + text + Restore; }

}  // namespace

TEST(Progress, DrawsAtMostTenTimesASecondAndClearsAtTheEnd)
{
  std::ostringstream os;
  double t = 64.0;  // binary fractions below: exact sums
  cProgress p(&os, [&] { return t; });
  ASSERT_TRUE(p.Enabled());
  p.Begin("factorising");
  std::string want = Drawn("factorising   0 %  0.0 s");
  EXPECT_EQ(os.str(), want);
  t += 0.0625;
  p.Update(0.5);  // too soon: nothing
  EXPECT_EQ(os.str(), want);
  t += 0.0625;
  p.Update(419, 1000);  // the fraction by work done, rounded down
  want += Drawn("factorising  41 %  0.1 s");
  EXPECT_EQ(os.str(), want);
  t += 2.0;
  p.Update(1.0);
  want += Drawn("factorising 100 %  2.1 s");
  EXPECT_EQ(os.str(), want);
  p.End();
  want += Save + Restore;
  EXPECT_EQ(os.str(), want);
  p.Update(1.0);  // after the end: nothing
  p.End();
  EXPECT_EQ(os.str(), want);

  // Elapsed time only; a cleared line stays cleared until it is redrawn.
  p.Begin("factorising (sparse)", false);
  p.Clear();
  p.Clear();
  p.End();
  EXPECT_EQ(os.str(), want + Drawn("factorising (sparse)  0.0 s") + Save + Restore);
}

TEST(Progress, WithoutAStreamNothingHappens)
{
  double t = 0.0;
  cProgress p(nullptr, [&] { return t; });
  EXPECT_FALSE(p.Enabled());
  p.Begin("reading");
  t = 5.0;
  p.Update(0.5);
  p.End();  // nothing to check but that it does not fail
}
