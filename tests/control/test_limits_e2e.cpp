// Limits of the tables that protect memory: element and section numbers are
// bounded only by the 32-bit integers they are read as (and by the memory of
// one table entry per number); the node count has its own case with the
// :NODE block.
#include <gtest/gtest.h>

#include <string>

#include "support/Models.h"
#include "support/RunVorel.h"

namespace {

// One truss bar with the given element and section numbers.
std::string Bar(const std::string& elem, const std::string& sect)
{
  return Models::Parm("LinrStat Trus_2D_ 64 0 0 1") +
         ":NODE\n2\n::COOR 1\n1 0 0\n2 2 0\n::RSTR\n1 1 1\n2 0 1\n0\n::BCNF 1 1\n1\n2 1 1\n0\n::END\n"
         ":MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.3 0 0 0\n"
         ":SECT\n1 0\n1 1 Rect 0 0\n" + sect + " 1 0 0.1 0.1\n0\n"
         ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n" + elem + " 1 2 " + sect + "\n0\n::END\n:END\n";
}

}  // namespace

TEST(LimitsE2E, LargeElementAndSectionNumbersAreAccepted)
{
  tRun r = RunVorel(Bar("12000000", "1500000"));
  EXPECT_EQ(r.Status, 0) << r.Out;
  // N = 1 over L = 2 with EA = 10: Eps = 0.1, Sig = 100.
  EXPECT_NE(r.File("model.out").find("\n12000000              1            100            0.1\n"), std::string::npos)
      << r.File("model.out");
}

TEST(LimitsE2E, NumbersBeyond32BitsAreRefused)
{
  const struct {
    std::string Elem, Sect, Message;
  } cases[] = {
      {"2147483648", "1", "ERROR: in ':BARR', an element number of the connectivity list [2147483648] is outside the "
                          "32-bit integer range."},
      {"1", "2147483648", "ERROR: in ':SECT', a section number (a list ends with 0) [2147483648] is outside the 32-bit "
                          "integer range."},
  };
  for (const auto& c : cases) {
    tRun r = RunVorel(Bar(c.Elem, c.Sect));
    EXPECT_EQ(r.Status, 136);
    EXPECT_NE(r.Out.find(c.Message + "\n\n  Error code = 5000\n"), std::string::npos) << r.Out;
  }
}

// Within the 32-bit limits the memory is the limit: a bar numbered 2e8 asks
// for 1 GB of numbering tables, which a process limited to 400 MB cannot
// have. (Not under the address sanitizer, which needs its own address
// space.)
TEST(LimitsE2E, TablesBeyondMemoryEndTheRunWithAMessage)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more than the limit";
#endif
  tRunInput s;
  s.Dat = Bar("200000000", "1");
  s.Shell = "ulimit -v 400000";
  tRun r = RunVorel(s);
  EXPECT_EQ(r.Status, 136) << r.Out << r.Err;
  // The bar number table: 4 bytes for each number 0 to 2e8.
  EXPECT_NE(r.Out.find("\nERROR: not enough memory for the bar number table (800000004 bytes).\n\n  Error code = 5000\n"),
            std::string::npos)
      << r.Out;
}
