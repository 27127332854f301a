// Program entry: banner, file names, prompts, final messages and the
// missing-file exit.
#include <gtest/gtest.h>

#include "support/Models.h"
#include "support/RunVorel.h"

namespace {

// Compared as a prefix of standard output, so each space and the two blank lines at its end must
// match exactly.
const std::string Banner =
    "               ==============================================\n"
    "               | Vorel -  Structural Analysis               |\n"
    "               |          Analysis-1 Medium-2               |\n"
    "               |          2019sep10 - Version 64            |\n"
    "               |                                            |\n"
    "               |--------------------------------------------|\n"
    "               |          OOP Finite Element Analysis       |\n"
    "               ==============================================\n\n\n";

// A text shorter than the prefix gives false: compare clamps the count to the length of s and does
// not throw.
bool StartsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }
bool EndsWith(const std::string& s, const std::string& p)
{
  // The size test must come first: the unsigned difference would wrap for a short s, and compare
  // would throw out_of_range.
  return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

}  // namespace

TEST(Entry, RunWithArgumentWritesBannerProgressAndEnd)
{
  tRun r = RunVorel(Models::PlaneFrame);
  EXPECT_EQ(r.Status, 0);
  // The console banner shows the initial codes, not the medium of the file.
  EXPECT_TRUE(StartsWith(r.Out, Banner + "... reading parameters ...\n  Filenames: model.dat  model.iin\n"
                                         "... PARM, PLOT, NODE, MATE, SECT, BARR, END.\n"))
      << r.Out;
  EXPECT_TRUE(EndsWith(r.Out, "Destroying analysis object [Stat]\n END \n")) << r.Out;
  // With the name given as an argument, neither the name prompt nor the closing prompt may appear.
  EXPECT_EQ(r.Out.find("Type a number"), std::string::npos);
  EXPECT_EQ(r.Out.find("Input file name"), std::string::npos);
  EXPECT_EQ(r.Err, "");
}

TEST(Entry, RunWithoutArgumentPromptsForNameAndFinalNumber)
{
  tRunInput s;
  s.Dat = Models::PlaneFrame;
  s.WithArg = false;
  // Answers the closing number prompt; it is not taken as the file name, since the run still
  // reports model.dat.
  s.Stdin = "1\n";
  tRun r = RunVorel(s);
  EXPECT_EQ(r.Status, 0);
  // Piped input is not echoed, so the file names follow the prompt on the same line.
  EXPECT_TRUE(StartsWith(r.Out, Banner + "... reading parameters ...\nInput file name (.dat):   Filenames: model.dat  "
                                         "model.iin\n"))
      << r.Out;
  EXPECT_TRUE(EndsWith(r.Out, "\nType a number and Enter to finish: Destroying analysis object [Stat]\n END \n"))
      << r.Out;
}

TEST(Entry, MissingInputFileExitsWith50WithoutWaiting)
{
  tRunInput s;
  s.Name = "nofile";
  s.NoDat = true;
  tRun r = RunVorel(s);
  EXPECT_EQ(r.Status, 50);
  EXPECT_EQ(r.Err, "File nofile.dat was not found.");
  // A missing file ends with its own status and without the error code line that input errors
  // print.
  EXPECT_EQ(r.Out.find("Error code"), std::string::npos);
  // Output that stops at the file names shows that no closing prompt was written.
  EXPECT_TRUE(EndsWith(r.Out, "  Filenames: nofile.dat  nofile.iin\n"));
}

TEST(Entry, OverlongBaseNameIsAnInputError)
{
  tRunInput s;
  s.Name = std::string(28, 'a');
  s.Dat = Models::PlaneFrame;
  tRun r = RunVorel(s);
  // The exit status keeps only the low byte of the error code: 5000 - 19 * 256 = 136.
  EXPECT_EQ(r.Status, 136);
  EXPECT_NE(r.Out.find("ERROR: file name [" + s.Name + "] is longer than 27 characters."), std::string::npos);
  EXPECT_NE(r.Out.find("\n  Error code = 5000\n"), std::string::npos);

  s.Name = std::string(27, 'a');  // the longest name that is accepted
  EXPECT_EQ(RunVorel(s).Status, 0);
}
