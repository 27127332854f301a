// The parameter pass: :PARM, :PLOT, :XZPL, :RLSE, :GRAV, repeated and missing
// blocks, and its end-of-pass checks. A collected error may end the run at
// the end of :NODE or at the end of the pass, so these tests check the
// messages and the final status, not the place where the run stops.
#include <gtest/gtest.h>

#include "support/Models.h"
#include "support/RunVorel.h"

namespace {

const std::string NodeMate = Models::TrussNodeMate;
// The leading newline matters: appended to a message that ends with its own newline, this demands
// a blank line between message and code. Messages printed without that blank line can't use it and
// spell the code out in their own text.
const std::string Code5000 = "\n  Error code = 5000\n";

bool Has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

std::string Model(const std::string& parmLine, const std::string& tail = "")
{
  return Models::Parm(parmLine) + NodeMate + tail + ":END\n";
}

}  // namespace

// Tries the nearest version on each side of the readable range, 62 and 65, because the two
// refusals share their first line and differ in the second. The table holds only that second line.
TEST(Parameters, VersionOutsideTheReadableRange)
{
  struct {
    const char* Line;
    const char* Message;
  } cases[] = {
      {"LinrStat Trus_2D_ 62 0 0 1", " Input file version: 62 (Earlier version still readable: 63 )\n"},
      {"LinrStat Trus_2D_ 65 0 0 1", " Input file version: 65 (Program's version: 64 )\n"},
  };
  for (const auto& c : cases) {
    tRun r = RunVorel(Model(c.Line));
    EXPECT_EQ(r.Status, 136) << c.Line;
    EXPECT_TRUE(Has(r.Out, std::string("ERROR: trying to read ':PARM', incorrect version.\n") + c.Message)) << r.Out;
    EXPECT_TRUE(Has(r.Out, Code5000));
  }
  // Versions 63 and 64 are readable.
  EXPECT_EQ(RunVorel(Model("LinrStat Trus_2D_ 63 0 0 1")).Status, 0);
}

TEST(Parameters, AnalysisTypeAndMedium)
{
  tRun r = RunVorel(Model("LinrDyna Trus_2D_ 64 0 0 1"));
  // A process status keeps only the low 8 bits of the code: 5010 - 19 * 256 = 146, just as 5000
  // becomes the 136 expected elsewhere.
  EXPECT_EQ(r.Status, 5010 % 256);
  EXPECT_TRUE(Has(r.Out, "... PARM, ERROR: trying to read Analysis type not implemented.\n\n  Error code = 5010\n"))
      << r.Out;

  r = RunVorel(Model("LinrStat Trus_4D_ 64 0 0 1"));
  EXPECT_EQ(r.Status, 136);
  EXPECT_TRUE(Has(r.Out, "ERROR: trying to read Medium type Trus_4D_ not implemented.\n")) << r.Out;
  EXPECT_TRUE(Has(r.Out, Code5000));
}

TEST(Parameters, PlotTypes)
{
  // An unknown plot keyword ends the run at once, on standard error.
  tRun r = RunVorel(Model("LinrStat Trus_2D_ 64 0 0 1", ":PLOT\nPDF\n"));
  EXPECT_EQ(r.Status, 136);
  EXPECT_EQ(r.Err, "ERROR: plot type not implemented.\nmodel.dat:16: :PLOT the plot type [PDF]\n");
  EXPECT_FALSE(Has(r.Out, "Error code"));

  // A second :PLOT block is reported and not read: its bad keyword is never seen.
  r = RunVorel(Models::Parm("LinrStat Trus_2D_ 64 0 0 1") + ":PLOT\nNone\n:PLOT\nPDF\n" + NodeMate + ":END\n");
  EXPECT_EQ(r.Status, 0) << r.Out;
  // The list of block names resumes with NODE after the message, so the pass goes on to the blocks
  // behind the repeated one.
  EXPECT_TRUE(Has(r.Out, "... PARM, PLOT, ERROR: trying to read ':PLOT', block appears twice.\nNODE, MATE, END.\n"))
      << r.Out;
  EXPECT_EQ(r.Err, "");
}

// The second :PARM carries version 99, which would be refused if it were read. The missing version
// message and status 0 together show that a repeat is skipped and doesn't fail the run.
TEST(Parameters, RepeatedBlocksAreReportedOnly)
{
  tRun r = RunVorel(Models::Parm("LinrStat Trus_2D_ 64 0 0 1") + NodeMate +
                    Models::Parm("LinrStat Trus_2D_ 99 0 0 1") + ":GRAV\n0\n:GRAV\n0\n:END\n");
  EXPECT_TRUE(Has(r.Out, "ERROR: trying to read ':PARM', block appears twice.\n")) << r.Out;
  EXPECT_TRUE(Has(r.Out, "ERROR: trying to read ':GRAV', block appears twice.\n")) << r.Out;
  EXPECT_FALSE(Has(r.Out, "incorrect version"));
  EXPECT_EQ(r.Status, 0);
}

// Each count or number sits just past its limit: 0 planes where one is the least, 9 release groups
// where 8 is the most, and group number 0. The code follows these messages without a blank line,
// so it is part of each expected text.
TEST(Parameters, PlanesAndReleaseGroups)
{
  struct {
    const char* Tail;
    const char* Message;
  } cases[] = {
      {":XZPL\n0\n", "ERROR, number of planes smaller than one.\n  Error code = 5000\n"},
      {":RLSE\n9\n", "ERROR: number of release groups 9 greater than 'nMaxmElemGrups' (8).\n  Error code = 5000\n"},
      {":RLSE\n1\n0 1 6\n1 0 0 0 0 0 1\n", "ERROR, release group number [0] outside range.\n  Error code = 5000\n"},
  };
  for (const auto& c : cases) {
    tRun r = RunVorel(Model("LinrStat Fram_2D_ 64 0 0 1", c.Tail));
    EXPECT_EQ(r.Status, 136) << c.Tail;
    EXPECT_TRUE(Has(r.Out, c.Message)) << r.Out;
  }
}

TEST(Parameters, GravityLoadingOutOfRangeIsCollected)
{
  tRun r = RunVorel(Model("LinrStat Trus_2D_ 64 0 0 2", ":GRAV\n1 0.0 -9.81\n3 0.0 -9.81\n-1 0 0\n2 0 1\n0\n"));
  EXPECT_EQ(r.Status, 136);
  EXPECT_TRUE(Has(r.Out,
                  "GRAV, \nERROR: loading number [3] outside allowed range in :GRAV.\n"
                  "\nERROR: loading number [-1] outside allowed range in :GRAV.\n\n  Error code = 5000\n"))
      << r.Out;
}

// Blocks are reported by number: 0 is :PARM, 1 is :NODE and 2 is :MATE, as the three inputs show
// by leaving out different ones. The name before the comma is empty in these messages.
TEST(Parameters, MissingBlocks)
{
  tRun r = RunVorel(":NODE\n2\n::END\n:END\n");
  EXPECT_EQ(r.Status, 136);
  EXPECT_TRUE(Has(r.Out, "ERROR: trying to read , block 0 is missing.\nERROR: trying to read , block 2 is missing.\n"))
      << r.Out;

  r = RunVorel(Models::Parm("LinrStat Trus_2D_ 64 0 0 1") + ":NODE\n2\n::END\n:END\n");
  EXPECT_EQ(r.Status, 136);
  EXPECT_TRUE(Has(r.Out, "END.\nERROR: trying to read , block 2 is missing.\n" + Code5000)) << r.Out;

  // Without :END the pass stops at the end of the file and reports what is missing.
  r = RunVorel(Models::Parm("LinrStat Trus_2D_ 64 0 0 1"));
  EXPECT_TRUE(Has(r.Out, "ERROR: trying to read , block 1 is missing.\nERROR: trying to read , block 2 is missing.\n"))
      << r.Out;
  EXPECT_EQ(r.Status, 136);
}

// The bar refers to section 1, but the model has no :SECT block. The fault lies between blocks, so
// it is reported once the bars themselves have been given in full.
TEST(Parameters, BarsNeedSections)
{
  tRun r = RunVorel(Model("LinrStat Trus_2D_ 64 0 0 1",
                          ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 1 2 1\n0\n::END\n"));
  EXPECT_EQ(r.Status, 136);
  EXPECT_TRUE(Has(r.Out, "ERROR: trying to read , missing ATTR or SECT block.\n" + Code5000)) << r.Out;
}

TEST(Parameters, UnknownHeadersAndStrayTextAreSkipped)
{
  tRun r = RunVorel(Models::Parm("LinrStat Trus_2D_ 64 0 0 1") + "stray words 1 2\n:FOO\n:PAR\n:XYZW 1 2 3\n" +
                    NodeMate + ":END\n");
  EXPECT_EQ(r.Status, 0) << r.Out;
  // Only recognised blocks enter the progress list, so its exact text shows that the stray words,
  // the short header :PAR and the numbers after :XYZW left no trace.
  EXPECT_TRUE(Has(r.Out, "... PARM, NODE, MATE, END.\n")) << r.Out;
}

// Covers input that ends early, a word in place of a number, and values out of range. 4294967297
// is 2^32 + 1, which would pass as 1 if cut to 32 bits; -1 fits the integer type and so needs its
// own message. The last three inputs lack a closing 0 or give fewer lines than announced, such as
// one plane of three.
TEST(Parameters, MalformedInputEndsWithAMessage)
{
  struct {
    std::string Dat;
    const char* Message;
  } cases[] = {
      {":PARM\nLinrStat Trus_2D_ 64 0 0\n", "ERROR: in ':PARM', the file ends while reading the number of loadings.\n"},
      {":PARM\nLinrStat Trus_2D_ 64 0 0 1", "ERROR: in ':PARM', the file ends while reading the title line.\n"},
      {":PARM\nLinrStat Trus_2D_ 64", "ERROR: in ':PARM', the file ends while reading the debug option.\n"},
      {":PARM\nLinrStat Trus_2D_ 64 x 0 1\nT\nU\n", "ERROR: in ':PARM', the debug option [x] is not an integer number.\n"},
      {":PARM\nLinrStat Trus_2D_ 64 0 0 4294967297\nT\nU\n",
       "ERROR: in ':PARM', the number of loadings [4294967297] is outside the 32-bit integer range.\n"},
      {":PARM\nLinrStat Trus_2D_ 64 0 0 -1\nT\nU\n", "ERROR: in ':PARM', number of loadings [-1] is negative.\n"},
      {":PARM\nLinrStat Trus_2D_ 64 0 0 1\nT\nNewton m s C\n",
       "ERROR: in ':PARM', unit name [Newton] is longer than 4 characters.\n"},
      {Models::Parm("LinrStat Trus_2D_ 64 0 0 1") + ":GRAV\n1 0 0\n",
       "ERROR: in ':GRAV', the file ends while reading the loading number of a gravity line.\n"},
      {Models::Parm("LinrStat Fram_2D_ 64 0 0 1") + ":XZPL\n3\n1 0 0 1 0\n",
       "ERROR: in ':XZPL', the file ends while reading the plane lines.\n"},
      {Models::Parm("LinrStat Fram_2D_ 64 0 0 1") + ":RLSE\n1\n1 3 6\n1 0 0 1 0 0 1\n",
       "ERROR: in ':RLSE', the file ends while reading the release lines.\n"},
  };
  for (const auto& c : cases) {
    tRun r = RunVorel(c.Dat);
    EXPECT_EQ(r.Status, 136) << c.Dat;
    EXPECT_TRUE(Has(r.Out, std::string("\n") + c.Message + "\n  Error code = 5000\n")) << r.Out;
  }
}

// The medium message repeats all 200 characters, while the plot message keeps the first 40 and
// adds three dots.
TEST(Parameters, OverlongKeywordsGetTheOutcomeOfAnyBadKeyword)
{
  const std::string longWord(200, 'Q');
  tRun r = RunVorel(Model("LinrStat " + longWord + " 64 0 0 1"));
  EXPECT_EQ(r.Status, 136);
  EXPECT_TRUE(Has(r.Out, "Medium type " + longWord + " not implemented.\n"));

  r = RunVorel(Model("LinrStat Trus_2D_ 64 0 0 1", ":PLOT\n" + longWord + "\n"));
  EXPECT_EQ(r.Status, 136);
  EXPECT_EQ(r.Err, "ERROR: plot type not implemented.\nmodel.dat:16: :PLOT the plot type [" + longWord.substr(0, 40) +
                       "...]\n");
}

TEST(Parameters, ErrorExitGoesOnAtAWordThatIsNotANumber)
{
  // The same version error as in the first test, now with a word as the second argument of
  // RunVorel; the status must still be 136.
  tRun r = RunVorel(Model("LinrStat Trus_2D_ 62 0 0 1"), "ok\n");
  EXPECT_EQ(r.Status, 136);
}
