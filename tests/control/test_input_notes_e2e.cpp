// Input errors point at the line of the user's file: besides its message on
// standard output, every reader failure puts one line
// "<name>.dat:<line>: :<block> <what was read> [<token>]" on standard
// error, counted in <name>.dat with its comment lines. Warnings of the same
// form name unknown block headers and numbers cut by a '.'.
#include <gtest/gtest.h>

#include <string>

#include "plot/PlotModels.h"
#include "support/Models.h"
#include "support/RunVorel.h"

namespace {

// The plane frame with comment lines in front and inside, so that lines of
// <name>.dat and of <name>.iin differ.
std::string Frame()
{
  std::string dat = "% Portal frame\n% with comment lines\n\n" + Models::PlaneFrame;
  dat.replace(dat.find("::RSTR\n"), 7, "% supports, then loads\n%\n::RSTR\n");
  return dat;
}

// The text with the first `from` replaced by `to`.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
  const std::size_t p = text.find(from);
  EXPECT_NE(p, std::string::npos) << from;
  if (p != std::string::npos) text.replace(p, from.size(), to);
  return text;
}

// Line (from 1) of the first occurrence of `mark` in the text.
int LineOf(const std::string& text, const std::string& mark)
{
  const std::size_t p = text.find(mark);
  EXPECT_NE(p, std::string::npos) << mark;
  int n = 1;
  for (std::size_t k = 0; k < p && k < text.size(); ++k) n += text[k] == '\n';
  return n;
}

}  // namespace

TEST(InputNotes, EveryKindOfReaderFailurePointsAtItsLine)
{
  const std::string frame = Frame();
  const std::string longRemark = "2 1 10.0 %" + std::string(300, 'x');
  struct tCase {
    const char* Name;
    std::string Dat;
    std::string Mark;  // text at the start of the line pointed at
    std::string Note;  // what follows "model.dat:<line>: "
  };
  const tCase cases[] = {
      {"word for a real", Replace(frame, "2 0.0 3.0", "2 0.0 3,0"), "2 0.0 3,0", ":NODE a coordinate [3,0]"},
      {"word for an integer", Replace(frame, "3 1 1 1\n", "3 1 x 1\n"), "3 1 x 1", ":NODE a restraint code [x]"},
      {"real too large", Replace(frame, "2 1 10.0", "2 1 1e999"), "2 1 1e999", ":NODE a nodal force [1e999]"},
      {"integer too large", Replace(frame, "2 2 3 1 0", "2 2 3 4294967296 0"), "2 2 3 4294967296 0",
       ":BARR an element attribute of the connectivity list [4294967296]"},
      {"file ends inside a list", frame.substr(0, frame.find("2 2 3 1 0")), "1 1 2 1 0",
       ":BARR an element number of the connectivity list: the file ends after this line"},
      // A repeated :NODE block may not give more nodes than the first.
      {"count beyond the first reading", Replace(frame, "\n:END\n", "\n:NODE\n5\n::END\n:END\n"), "5\n::END\n:END",
       ":NODE the number of nodes [5]"},
      {"block check", Replace(frame, ":NODE\n3\n", ":NODE\n-3\n"), "-3", ":NODE the number of nodes [-3]"},
      {"unknown sub-command", Replace(frame, "::RSTR", "::RSTX"), "::RSTX", ":NODE the sub-commands [::RSTX]"},
      {"entry of a list", Replace(frame, "3 4.0 3.0", "7 4.0 3.0"), "7 4.0 3.0", ":NODE a node number in '::COOR' [7]"},
      {"line too long", Replace(frame, "2 1 10.0", longRemark), longRemark, "the line is longer than 255 characters"},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const tRun r = RunVorel(c.Dat);
    EXPECT_EQ(r.Status, 136) << r.Out;
    EXPECT_NE(r.Out.find("ERROR"), std::string::npos) << r.Out;
    EXPECT_EQ(r.Err, "model.dat:" + std::to_string(LineOf(c.Dat, c.Mark)) + ": " + c.Note + "\n");
  }
}

TEST(InputNotes, RefusedKeywordsPointAtTheirLine)
{
  // Keywords that the program refuses: their message stays on standard
  // output (or standard error), the line of the word follows.
  const std::string frame = Frame();
  const std::string plate = "% a plate\n" + PlotModels::Plate("None");
  struct tCase {
    const char* Name;
    std::string Dat;
    std::string Mark;  // text at the start of the line pointed at
    std::string Note;  // what follows "model.dat:<line>: "
    int Status;
    std::string Err;  // standard error before the note
  };
  const tCase cases[] = {
      {"analysis type", Replace(frame, "LinrStat", "LinrDyna"), "LinrDyna", ":PARM the analysis type [LinrDyna]",
       5010 % 256, ""},
      {"medium", Replace(frame, "Fram_2D_", "Fram_2X_"), "LinrStat Fram_2X_", ":PARM the medium type [Fram_2X_]",
       136, ""},
      {"plot type", Replace(frame, "None", "Nome"), "Nome", ":PLOT the plot type [Nome]", 136,
       "ERROR: plot type not implemented.\n"},
      {"material type", Replace(frame, "ElasLinrIsot", "ElasLinrIsox"), "1 1 ElasLinrIsox",
       ":MATE the material type [ElasLinrIsox]", 136, ""},
      {"element type", Replace(plate, "1 BodyGenrDisp", "1 BodyGenrDisx"), "1 BodyGenrDisx",
       ":BODY the element type [BodyGenrDisx]", 136, ""},
      {"element geometry", Replace(plate, "1 Quad 4 1 0", "1 Quax 4 1 0"), "1 Quax 4",
       ":BODY the element geometry [Quax]", 136, ""},
      {"no shape functions", Replace(plate, "1 Quad 4 1 0", "1 Quad 7 1 0"), "1 Quad 7",
       ":BODY the element geometry and node count of element group 1 [Quad 7]", 136, ""},
      {"geometry of another dimension", Replace(plate, "1 Quad 4 1 0", "1 Tetr 4 1 0"), "1 Tetr 4",
       ":BODY the element geometry and node count of element group 1 [Tetr 4]", 5001 % 256, ""},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const tRun r = RunVorel(c.Dat);
    EXPECT_EQ(r.Status, c.Status) << r.Out;
    EXPECT_EQ(r.Err, c.Err + "model.dat:" + std::to_string(LineOf(c.Dat, c.Mark)) + ": " + c.Note + "\n") << r.Out;
  }
  // The medium's message stands on a line of its own, after the block names
  // read so far.
  const tRun r = RunVorel(Replace(frame, "Fram_2D_", "Fram_2X_"));
  EXPECT_NE(r.Out.find("\n... PARM, \nERROR: trying to read Medium type Fram_2X_ not implemented.\nPLOT, NODE, "),
            std::string::npos)
      << r.Out;
}

TEST(InputNotes, MessagesThatNameInternalCountsAreExplained)
{
  // Lists that overrun the room a count gave them: the count's line, in a
  // user's words.
  const std::string frame = Frame();
  const std::string twoLoads = Replace(frame, "Fram_2D_ 64 0 1 1", "Fram_2D_ 64 0 1 2");
  struct tCase {
    const char* Name;
    std::string Dat;
    std::string Out;   // the message on standard output
    std::string Mark;  // text at the start of the line pointed at
    std::string Note;  // what follows "model.dat:<line>: "
  };
  const tCase cases[] = {
      {"nodal forces", Replace(frame, "2 1 10.0\n0\n", "2 1 10.0\n2 2 -5.0\n0\n"),
       "number of nodal forces greater than nMaxmLoadCmpns.", "::BCNF 1 1",
       "the ::BCNF line announces 1 nodal force in all loadings together (its second number); the list of loading 1 "
       "holds the 2nd"},
      {"loadings with nodal forces", Replace(twoLoads, "2 1 10.0\n0\n", "2 1 10.0\n0\n::BCNF 1 1 % again\n2\n2 2 5.0\n0\n"),
       "number of loadings with nodal forces greater than nNatrLoads.", "::BCNF 1 1 % again",
       "the ::BCNF line announces 1 loading with nodal forces (its first number: with several ::BCNF lists, that of "
       "the last one); the lists hold a 2nd (give the forces of all loadings in one ::BCNF list)"},
      {"prescribed displacements",
       Replace(frame, "::BCNF", "::BCED 2\n2 1 0.01\n2 2 0.0\n::BCED 1 % again\n2 3 0.0\n::BCNF"),
       "number of prescribed displacements greater than nEsstBCs.", "::BCED 1 % again",
       "the ::BCED line announces 1 prescribed displacement (its number: with several ::BCED lists, the number of "
       "the last one); the lists hold a 2nd (give all prescribed displacements in one ::BCED list)"},
      {"room for terms of a rigid link", Replace(frame, "0\n::END\n:MATE", "0\n::CEQN 1 2\n1 2 1 0 1\n::END\n:MATE"),
       "nMaxmBetas must be at least 3 for constraint generation.", "::CEQN 1 2",
       "the ::CEQN line gives room for 2 coefficients per constraint equation (its second number); a rigid link "
       "needs 3"},
      {"envelope loading", Replace(frame, "::END\n:END\n", "::END\n:ENVL\n1\n3\n1 1.35 1.0\n2 1.5 0\n0\n:END\n"),
       "load number exceeds total number of loads, AnlsParm.nLoads [2].", "2 1.5 0",
       ":ENVL envelope 1 names a loading beyond the 1 loading of :PARM [2]"},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const tRun r = RunVorel(c.Dat);
    EXPECT_EQ(r.Status, 136) << r.Out;
    EXPECT_NE(r.Out.find(c.Out), std::string::npos) << r.Out;
    EXPECT_EQ(r.Err, "model.dat:" + std::to_string(LineOf(c.Dat, c.Mark)) + ": " + c.Note + "\n");
  }
}

// The warnings change nothing else: standard output and the files are those
// of the same model without the cause of the warning.
TEST(InputNotes, WarningsNameUnknownHeadersAndCutNumbers)
{
  const std::string frame = Frame();
  const tRun plain = RunVorel(frame);
  ASSERT_EQ(plain.Status, 0) << plain.Out;
  // "::COOR 1.0", ":END" and a '.' after a name cut nothing that counts.
  EXPECT_EQ(plain.Err, "");
  const tRun remark = RunVorel(Replace(Replace(frame, ":PARM", ":PARM. parameters"), ":END\n", ":END. the end\n"));
  EXPECT_EQ(remark.Err, "");

  const std::string typo = Replace(frame, ":MATE", ":NODS\n4\n:MATE");
  tRun r = RunVorel(typo);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Err, "model.dat:" + std::to_string(LineOf(typo, ":NODS")) +
                       ": warning: ':NODS' is not a block name; it is skipped with what follows it up to the next "
                       "block\n");
  EXPECT_EQ(r.Out, plain.Out);
  EXPECT_EQ(r.File("model.out"), plain.File("model.out"));

  const std::string cut = Replace(frame, "::COOR 1.0", "::COOR 2.5");
  r = RunVorel(cut);
  const tRun two = RunVorel(Replace(frame, "::COOR 1.0", "::COOR 2"));
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Err, "model.dat:" + std::to_string(LineOf(cut, "::COOR")) +
                       ": warning: a '.' ends the text of a line that begins with ':', so \"::COOR 2.5\" is read as "
                       "\"::COOR 2\"\n");
  EXPECT_EQ(r.Out, two.Out);
  EXPECT_EQ(r.File("model.lis"), two.File("model.lis"));
}

TEST(InputNotes, NameGivenWithItsExtensionGetsAHint)
{
  // model.dat exists, model.dat.dat does not.
  tRunInput s;
  s.Dat = Models::PlaneFrame;
  s.ArgsBefore = {"model.dat"};
  s.WithArg = false;
  tRun r = RunVorel(s);
  EXPECT_EQ(r.Status, 50);
  EXPECT_EQ(r.Err, "File model.dat.dat was not found.\nhint: the name goes without its extension: vorel model\n");
}
