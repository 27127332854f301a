// Features of later versions are turned away once, right after the first
// pass, with one message.
#include <gtest/gtest.h>

#include "support/Models.h"
#include "support/RunVorel.h"

TEST(Refusals, FeaturesNotYetAvailable)
{
  const std::string NodeMate = Models::TrussNodeMate;
  struct {
    std::string Dat;
    std::string Message;
    int Status;
  } cases[] = {
      {Models::Parm("LinrStat AxisShel 64 0 0 1") + NodeMate, "\nERROR: medium AxisShel not implemented.\n", 137},
      {Models::Parm("LinrStat PlanStrs 64 0 0 1") + NodeMate + ":ATTR\n0\n:SHEL\n0 ShelKL01Flat\n",
       "\nERROR: :SHEL not implemented.\n", 137},
  };
  // A truss group's ::DSTR keeps its own outcome: standard error, status 50.
  tRun r = RunVorel(Models::Parm("LinrStat Fram_2D_ 64 0 0 1") + NodeMate +
                    ":SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.1 0.2\n0\n:BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n"
                    "::CONN\n1 1 2 1\n0\n::DSTR 0 0 1\n::END\n:END\n");
  EXPECT_EQ(r.Status, 50) << r.Out;
  EXPECT_EQ(r.Err, "ERROR: trying to read ':BARR::'");
  EXPECT_EQ(r.Out.find("Error code"), std::string::npos);

  for (const auto& c : cases) {
    tRun r = RunVorel(c.Dat + ":END\n");
    EXPECT_EQ(r.Status, c.Status) << c.Dat;
    EXPECT_NE(r.Out.find("END.\n" + c.Message + "\n  Error code = "), std::string::npos) << r.Out;
    EXPECT_EQ(r.Out.find("... reading input file"), std::string::npos);
  }
}
