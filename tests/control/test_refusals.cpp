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
      {Models::Parm("LinrStat Fram_2D_ 64 0 0 1") + NodeMate + ":ENVL\n1\n", "\nERROR: :ENVL not implemented.\n", 137},
      {Models::Parm("LinrStat Fram_2D_ 64 0 0 1") + ":PLOT\nPS\n" + NodeMate,
       "\nERROR: plot type PS not implemented.\n", 1005 % 256},
      {Models::Parm("LinrStat Fram_2D_ 64 0 0 1") + ":PLOT\nGiD\n" + NodeMate,
       "\nERROR: plot type GiD not implemented.\n", 1005 % 256},
  };
  // Bar models: a plane frame of one element; the element type, an optional
  // ::DSTR line and an elastic support of the section vary.
  auto frame = [&](const std::string& type, const std::string& dstr, bool supp, const std::string& conn) {
    return Models::Parm("LinrStat Fram_2D_ 64 0 0 1") + NodeMate + ":SECT\n1 0\n1 1 Rect 0 " + (supp ? "1" : "0") +
           "\n1 1 0 0.1 0.2" + (supp ? " 1 1 1 0" : "") + "\n0\n:BARR\n1 BarrMatrAnls\n1 " + type +
           " 1 0 0\n::CONN\n" + conn + "\n0\n" + dstr + "::END\n";
  };
  const struct {
    std::string Dat;
    std::string Message;
  } barCases[] = {
      {frame("BarrTapr", "", false, "1 1 2 1 0"), "\nERROR: BarrTapr not implemented.\n"},
      {frame("BarrFlex", "", false, "1 1 2 1 0"), "\nERROR: BarrFlex not implemented.\n"},
      {frame("BarrFram", "::DSTR 0 0 1\n", false, "1 1 2 1 0"), "\nERROR: ::DSTR of a frame group not implemented.\n"},
      {frame("BarrFram", "", true, "1 1 2 1 0"),
       "\nERROR: Winkler foundation (elastic support) of frame bars not implemented.\n"},
      {Models::Parm("LinrStat Fram_2D_ 64 0 0 1") +
           ":NODE\n2\n::COOR 1\n1 0 0\n2 1 0\n::CEQN 1 2\n1 2 1 1 1 1 1.0\n::END\n:MATE\n1\n1 1 ElasLinrIsot\n1 1 0 0 0 0\n",
       "\nERROR: ::CEQN not implemented.\n"},
  };
  for (const auto& c : barCases) {
    tRun r = RunVorel(c.Dat + ":END\n");
    EXPECT_EQ(r.Status, 137) << c.Dat;
    EXPECT_NE(r.Out.find("END.\n" + c.Message + "\n  Error code = 5001\n"), std::string::npos) << r.Out;
  }

  // A truss group's ::DSTR keeps its own outcome: standard error, status 50.
  tRun r = RunVorel(frame("BarrTrus", "::DSTR 0 0 1\n", false, "1 1 2 1") + ":END\n");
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
