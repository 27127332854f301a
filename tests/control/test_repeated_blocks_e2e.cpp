// Repeated blocks in the reading pass: every occurrence is read with the
// counts it gives; only a count above what the first pass built the tables
// for is refused.
#include <gtest/gtest.h>

#include <string>

#include "support/RunVorel.h"

namespace {

// The portal frame of the other end-to-end tests, with two materials, two
// planes and a release group of two releases, followed by `repeat`.
std::string Frame(const std::string& repeat)
{
  return ":PARM\nLinrStat Fram_2D_ 64 0 1 1\nPortal frame\nkN m s C\n"
         ":NODE\n3\n::COOR 1\n1 0 0\n2 0 3\n3 4 3\n::RSTR\n1 1 1 1\n3 1 1 1\n0\n::BCNF 1 1\n1\n2 1 10\n0\n::END\n"
         ":MATE\n1\n1 2 ElasLinrIsot\n1 2e8 0.3 0 0 0\n2 2e8 0.3 0 0 0\n"
         ":XZPL\n2\n1 1 0 0 0\n2 0 1 0 0\n"
         ":RLSE\n1\n1 2 6\n1 0 0 0 0 0 1\n2 0 0 1 0 0 0\n"
         ":SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.3 0.5\n0\n"
         ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n1 1 2 1 0\n2 2 3 1 0\n0\n::END\n" +
         repeat + ":END\n";
}

}  // namespace

TEST(RepeatedBlocksE2E, RepeatWithSmallerCountsIsRead)
{
  struct tCase {
    const char* Name;
    std::string Repeat;
    std::string Listed;  // a line of the listing that shows the repeat was read
  };
  const tCase cases[] = {
      {"nodes", ":NODE\n1\n::COOR 1\n3 5 3\n::END\n", "\n    3              5              3\n"},
      {"materials", ":MATE\n1\n1 1 ElasLinrIsot\n2 3e8 0.25 0 0 0\n",
       "\n         2          3e+08           0.25              0              0              0\n"},
      {"planes", ":XZPL\n1\n2 0 0 1 30\n", "\n      2           0         0         1        30\n"},
      {"releases", ":RLSE\n1\n1 1 6\n2 0 0 0 0 0 1\n", "\n    2     0   0   1   0   0   1\n"},
      {"section groups", ":SECT\n0 0\n", "Cross-sections [ 1 ]"},
      {"bar groups", ":BARR\n0 BarrMatrAnls\n", "\n    2    2    3      1      0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tRun r = RunVorel(Frame(c.Repeat));
    EXPECT_EQ(r.Status, 0) << r.Out;
    EXPECT_NE(r.File("model.lis").find(c.Listed), std::string::npos) << r.File("model.lis");
  }
}

// Materials, planes and releases have their own cases with their blocks.
TEST(RepeatedBlocksE2E, RepeatWithALargerCountIsRefused)
{
  struct tCase {
    const char* Name;
    std::string Repeat;
    std::string Message;
  };
  const tCase cases[] = {
      {"nodes", ":NODE\n4\n::END\n", "ERROR: in ':NODE', number of nodes [4] greater than in the first reading (3)."},
      {"section groups", ":SECT\n2 0\n",
       "ERROR: in ':SECT', number of section groups [2] greater than in the first reading (1)."},
      {"bar groups", ":BARR\n2 BarrMatrAnls\n",
       "ERROR: in ':BARR', number of bar groups [2] greater than in the first reading (1)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tRun r = RunVorel(Frame(c.Repeat));
    EXPECT_EQ(r.Status, 136);
    EXPECT_NE(r.Out.find(c.Message + "\n\n  Error code = 5000\n"), std::string::npos) << r.Out;
  }
}
