// The :XZPL and :RLSE blocks end to end: console listings, bad plane and
// release numbers, counts refused in the first pass and repeated blocks.
#include <gtest/gtest.h>

#include <string>

#include "support/Models.h"
#include "support/RunVorel.h"

namespace {

// The least input these blocks are read after: two nodes and one material, with no elements. It
// has no closing :END, which Model adds.
const std::string Head = Models::Parm("LinrStat Fram_2D_ 64 0 1 1") +
                         ":NODE\n2\n::COOR 1.0\n1 0.0 0.0\n2 1.0 0.0\n::END\n"
                         ":MATE\n1\n1 1 ElasLinrIsot\n1 1 0.3 0 0 0\n";

std::string Model(const std::string& blocks) { return Head + blocks + ":END\n"; }

// Right-aligns s in a column of w characters. s must not be longer than w: the difference is
// unsigned and would wrap to a huge length.
std::string R(int w, const std::string& s) { return std::string(w - s.size(), ' ') + s; }

bool Has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

const std::string PlanHead = "\n\n>=============================================== Central-principal planes Oxz\n\n"
                             "  iPlan          Vx        Vy        Vz  Theta(o)\n";

}  // namespace

TEST(XZplBlock, PlanesAreListedInNumberOrder)
{
  // Plane 2 is entered first and must still be listed second. The word after the count is skipped.
  tRun r = RunVorel(Model(":XZPL\n2 planes\n2 0 0 1 90\n1 0.5 -1 0 -12.5\n"));
  EXPECT_EQ(r.Status, 0) << r.Out;
  const std::string expected = " XZPL," + PlanHead + R(7, "1") + "  " + R(10, "0.5") + R(10, "-1") + R(10, "0") +
                               R(10, "-12.5") + "\n" + R(7, "2") + "  " + R(10, "0") + R(10, "0") + R(10, "1") +
                               R(10, "90") + "\n\n\n END.\n";
  EXPECT_TRUE(Has(r.Out, expected)) << r.Out;
}

TEST(XZplBlock, BadPlaneNumbersAreAllReported)
{
  // With two planes the valid numbers are 1 and 2. Both bad lines have to be reported before the
  // run stops, so the reader may not give up at the first one.
  tRun r = RunVorel(Model(":XZPL\n2\n0 1 0 0 0\n3 1 0 0 0\n"));
  // The error code 5000 reaches the shell as its low eight bits: 5000 - 19 * 256 = 136.
  EXPECT_EQ(r.Status, 136);
  EXPECT_TRUE(Has(r.Out, " XZPL,ERROR, plane number [0] outside range.\nERROR, plane number [3] outside range.\n"
                         "\n  Error code = 5000\n"))
      << r.Out;
}

TEST(XZplBlock, CountsAreChecked)
{
  // No planes: refused by the first pass.
  tRun r = RunVorel(Model(":XZPL\n0\n"));
  EXPECT_EQ(r.Status, 136);
  // Messages of the first pass have a space after the comma and no blank line before the error
  // code, unlike those of the second pass.
  EXPECT_TRUE(Has(r.Out, "XZPL, ERROR, number of planes smaller than one.\n  Error code = 5000\n")) << r.Out;
  // A repeated block with more planes than the table holds.
  r = RunVorel(Model(":XZPL\n1\n1 1 0 0 0\n:XZPL\n2\n1 1 0 0 0\n2 0 1 0 0\n"));
  EXPECT_EQ(r.Status, 136);
  // The table is sized by the first block, for one plane; the second block may reuse it but not
  // ask for more.
  EXPECT_TRUE(Has(r.Out, "\nERROR: in ':XZPL', number of planes [2] greater than in the first reading (1).\n"
                         "\n  Error code = 5000\n"))
      << r.Out;
}

TEST(RlseBlock, CodesAreStoredAsZeroOrOneAndAccumulate)
{
  // Code 2 is stored as 1; release 1 given twice adds the codes of the
  // second line; twelve codes keep four-character columns.
  tRun r = RunVorel(Model(":RLSE\n2\n"
                          "2 1 3\n1 0 0 1\n"
                          "1 2 12\n1 2 0 0 0 0 0 0 0 0 0 0 0\n1 0 0 0 0 0 1 0 0 0 0 0 -1\n"));
  EXPECT_EQ(r.Status, 0) << r.Out;
  // Groups appear in the order of the input, 2 before 1, whereas the releases inside a group go by
  // number. Release 1 of group 1 collects r1 from its first line and r6 and r12 from its second,
  // where -1 also becomes 1. Release 2 is never given and is listed with zeros.
  const std::string expected =
      " RLSE,>------------------------------------- Group 2 [ 1 ]\n"
      " Rlse    r1  r2  r3\n" +
      R(5, "1") + "  " + "   0   0   1\n\n" +
      ">------------------------------------- Group 1 [ 2 ]\n"
      " Rlse    r1  r2  r3  r4  r5  r6  r7  r8  r9 r10 r11 r12\n" +
      R(5, "1") + "  " + "   1   0   0   0   0   1   0   0   0   0   0   1\n" + R(5, "2") + "  " +
      "   0   0   0   0   0   0   0   0   0   0   0   0\n\n END.\n";
  EXPECT_TRUE(Has(r.Out, expected)) << r.Out;
}

TEST(RlseBlock, BadReleaseNumbersAreAllReported)
{
  // A group line holds the group number, the number of releases and the number of codes. Releases
  // 0 and 5 lie outside 1 to 2, and both must be named.
  tRun r = RunVorel(Model(":RLSE\n1\n1 2 2\n0 1 0\n5 0 1\n"));
  EXPECT_EQ(r.Status, 136);
  EXPECT_TRUE(Has(r.Out, " RLSE,ERROR, release number [0] outside range.\nERROR, release number [5] outside range.\n"
                         "\n  Error code = 5000\n"))
      << r.Out;
}

TEST(RlseBlock, FirstPassRefusesBadGroupsAndCounts)
{
  // Each group has 0 releases and thus needs no release lines, so the only thing wrong is the
  // number of groups, one above the limit of 8.
  std::string nine = "9\n";
  for (int g = 1; g <= 9; ++g) nine += std::to_string(g) + " 0 6\n";
  struct tCase {
    const char* Name;
    std::string Block;
    std::string Message;
  };
  // One wrong number per case. In the last one the counts pass their own checks, but a million
  // release lines are announced and one follows, so the reader has to stop at the end of the file.
  const tCase cases[] = {
      {"nine groups", nine, "RLSE, ERROR: number of release groups 9 greater than 'nMaxmElemGrups' (8).\n"},
      {"group number 0", "1\n0 1 6\n1 0 0 0 0 0 0\n", "RLSE, ERROR, release group number [0] outside range.\n"},
      {"negative groups", "-1\n", "RLSE, \nERROR: in ':RLSE', number of release groups [-1] is negative.\n\n"},
      {"negative releases", "1\n1 -3 6\n",
       "RLSE, \nERROR: in ':RLSE', number of releases [-3] of release group 1 is negative.\n\n"},
      {"negative codes", "1\n1 1 -6\n1\n",
       "RLSE, \nERROR: in ':RLSE', number of release codes [-6] of release group 1 outside range 0 to 127.\n\n"},
      {"absurd codes", "1\n1 1 2000000000\n1 0\n",
       "RLSE, \nERROR: in ':RLSE', number of release codes [2000000000] of release group 1 outside range 0 to "
       "127.\n\n"},
      {"release lines missing", "1\n1 1000000 12\n1 0 0 0 0 0 0 0 0 0 0 0 0\n",
       "RLSE, \nERROR: in ':RLSE', the file ends while reading the release lines.\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Built from Head without the closing :END, so that the text really ends after the block.
    tRun r = RunVorel(Head + ":RLSE\n" + c.Block);
    EXPECT_EQ(r.Status, 136);
    EXPECT_TRUE(Has(r.Out, c.Message + "  Error code = 5000\n")) << r.Out;
    // The refusal has to come before this text is printed.
    EXPECT_FALSE(Has(r.Out, "reading input file")) << r.Out;
  }
}

TEST(RlseBlock, RepeatedBlockWithLargerCountsIsRefused)
{
  // Fixes the sizes at one group with one release of six codes.
  const std::string first = ":RLSE\n1\n1 1 6\n1 0 0 0 0 0 1\n";
  struct tCase {
    const char* Name;
    std::string Second;
    std::string Message;
  };
  // Each case raises one of those sizes and leaves its lines otherwise well formed. Group number 2
  // would be valid in a larger model; it is refused because the first block had a single group.
  const tCase cases[] = {
      {"more groups", "2\n1 1 6\n1 0 0 0 0 0 1\n2 1 6\n1 0 0 0 0 0 1\n",
       "ERROR: in ':RLSE', number of release groups [2] greater than in the first reading (1)."},
      {"group number", "1\n2 1 6\n1 0 0 0 0 0 1\n", "ERROR: in ':RLSE', release group number [2] outside range."},
      {"more releases", "1\n1 2 6\n1 0 0 0 0 0 1\n2 0 0 0 0 0 1\n",
       "ERROR: in ':RLSE', number of releases [2] of release group [1] greater than in the first reading (1)."},
      {"more codes", "1\n1 1 12\n1 0 0 0 0 0 1 0 0 0 0 0 1\n",
       "ERROR: in ':RLSE', number of release codes [12] of release group [1] greater than in the first reading (6)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The first block stays valid, so the refusal comes from the second one alone.
    tRun r = RunVorel(Model(first + ":RLSE\n" + c.Second));
    EXPECT_EQ(r.Status, 136);
    EXPECT_TRUE(Has(r.Out, c.Message + "\n\n  Error code = 5000\n")) << r.Out;
  }
}
