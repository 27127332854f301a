// Preprocessing of <name>.dat into <name>.iin.
#include <gtest/gtest.h>

#include "support/Models.h"
#include "support/RunVorel.h"

namespace {

// Runs the program on a model whose mandatory blocks come first and whose
// tail is the text under test; returns the .iin lines after the mandatory part.
std::string IinTail(const std::string& head, const std::string& tail)
{
  tRun r = RunVorel(head + tail);
  const std::string iin = r.File("model.iin");
  std::size_t p = 0;
  for (char c : head)
    if (c == '\n') p = iin.find('\n', p) + 1;
  return iin.substr(std::min(iin.size(), p));
}

const std::string Head = Models::Parm("LinrStat Trus_2D_ 64 0 0 1") + Models::TrussNodeMate;

}  // namespace

TEST(Preprocess, CommentsCutsAndEmptyLines)
{
  const std::string tail =
      "% a comment line\n"
      "1 2 % remark\n"
      "\n"
      ":XYZW. text after a point %x\n"
      ":ABCD %remark\n"
      "   \n"
      "::END.5\n"
      "  :END\n"
      "a%b%c\n"
      ":END. model ends here\n"
      "this is not copied\n";
  const std::string expected =
      "1 2 \n"
      "\n"
      ":XYZW\n"
      ":ABCD \n"
      "   \n"
      "::END\n"
      "  :END\n"
      "a\n"
      ":END\n";
  EXPECT_EQ(IinTail(Head, tail), expected);
}

TEST(Preprocess, FileWithoutEndIsCopiedToItsEnd)
{
  // The last read meets the end of the file and still writes its (empty) line.
  EXPECT_EQ(IinTail(Head, "1 2\n3"), "1 2\n3\n");
  EXPECT_EQ(IinTail(Head, "1 2\n"), "1 2\n\n");
}

TEST(Preprocess, HeaderNameIsTheScanAfterTheColon)
{
  // ":%4s" skips blanks after the colon, so ": ENDING" stops the copy too,
  // while the block name of a sub-command line "::END" is ":END".
  EXPECT_EQ(IinTail(Head, "::END\n: ENDING\nx\n"), "::END\n: ENDING\n");
}

TEST(Preprocess, OverlongLineIsAnInputError)
{
  tRun r = RunVorel(Head + std::string(255, 'x') + "\n" + std::string(256, 'y') + "\n:END\n");
  EXPECT_EQ(r.Status, 136);
  EXPECT_NE(r.Out.find("ERROR: line 16 of model.dat is longer than 255 characters.\n\n  Error code = 5000\n"),
            std::string::npos)
      << r.Out;
}
