// Checks of a frame group's connectivity list, run end to end: every
// element is checked in list order, its section first, then its release,
// and the run ends after the last element.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/RunVorel.h"

TEST(BarrConnE2E, SectionAndReleaseChecksRunPerElementInListOrder)
{
  // One release group with one release; element 1 names section 9 and
  // release 3, element 2 release 2, element 3 is sound.
  const std::string dat = ":PARM\nLinrStat Fram_2D_ 64 0 0 1\nTitle\nkN m s C\n"
                          ":NODE\n3\n::COOR 1\n1 0 0\n2 0 3\n3 4 3\n::RSTR\n1 1 1 1\n3 1 1 1\n0\n::END\n"
                          ":MATE\n1\n1 1 ElasLinrIsot\n1 2e8 0.3 0 0 0\n"
                          ":SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.3 0.5\n0\n"
                          ":RLSE\n1\n1 1 6\n1 0 0 0 0 0 1\n"
                          ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 1 0\n::CONN\n"
                          "1 1 2 9 3\n2 2 3 1 2\n3 1 3 1 1\n0\n::END\n:END\n";
  tRun r = RunVorel(dat);
  EXPECT_EQ(r.Status, 136);
  EXPECT_NE(r.Out.find("ERROR: element 1 with cross section number [9] outside allowed range.\n"
                       "ERROR: element 1 with release number [3] outside allowed range.\n"
                       "ERROR: element 2 with release number [2] outside allowed range.\n"
                       "\n  Error code = 5000\n"),
            std::string::npos)
      << r.Out;
}

TEST(BarrConnE2E, ARecordThatLeavesItsLineIsExplainedOnce)
{
  // The first record lacks its release number and takes the next line's
  // element number: every later record is out of step. Standard output keeps
  // its messages; standard error explains the short record once and counts
  // the errors that follow instead of pointing at each.
  const std::string dat = ":PARM\nLinrStat Fram_2D_ 64 0 0 1\nTitle\nkN m s C\n"
                          ":NODE\n3\n::COOR 1\n1 0 0\n2 0 3\n3 4 3\n::RSTR\n1 1 1 1\n3 1 1 1\n0\n::END\n"
                          ":MATE\n1\n1 1 ElasLinrIsot\n1 2e8 0.3 0 0 0\n"
                          ":SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.3 0.5\n0\n"
                          ":RLSE\n1\n1 1 6\n1 0 0 0 0 0 1\n"
                          ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 1 0\n::CONN\n"
                          "1 1 2 1\n2 2 3 1 1\n3 1 3 1 1\n0\n::END\n:END\n";
  const auto lineOf = [&](const std::string& mark) {
    return std::to_string(1 + std::count(dat.begin(), dat.begin() + static_cast<long>(dat.find(mark)), '\n'));
  };
  tRun r = RunVorel(dat);
  EXPECT_EQ(r.Status, 136);
  EXPECT_NE(r.Out.find("ERROR: repeated element [1] in connectivity list.\n\nERROR: in ':BARR', the closing 0 of the "
                       "connectivity list [::END] is not an integer number.\n"),
            std::string::npos)
      << r.Out;
  const std::string end = "model.dat:" + lineOf("::END\n:END") + ": ";
  EXPECT_EQ(r.Err, "model.dat:" + lineOf("1 1 2 1\n") +
                       ": element 1 of bar group 1 has 4 numbers on its line, 5 expected (element number, 2 nodes, "
                       "section, release group); the record continues on line " +
                       lineOf("2 2 3 1 1") + "\n" + end +
                       "1 further error in this list is not pointed at: it is likely to follow from the record of "
                       "element 1\n" +
                       end + ":BARR the closing 0 of the connectivity list [::END]\n");
}
