// Degenerate bar geometry ends the run at once, on standard error.
#include <gtest/gtest.h>

#include "support/Models.h"
#include "support/RunVorel.h"

TEST(BarrGeomE2E, DegenerateBarsEndTheRunAtOnce)
{
  const std::string mate = ":MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.3 0 0 0\n";
  auto model = [&](const std::string& medm, const std::string& coor, const std::string& xzpl, const std::string& type,
                   const std::string& conn) {
    return Models::Parm("LinrStat " + medm + " 64 0 0 1") + ":NODE\n2\n::COOR 1\n" + coor + "::END\n" + mate + xzpl +
           ":SECT\n1 0\n1 1 Rect 0 0\n1 1 " + (xzpl.empty() ? "0" : "1") + " 0.1 0.1\n0\n:BARR\n1 BarrMatrAnls\n1 " +
           type + " 1 0 0\n::CONN\n" + conn + "\n0\n::END\n:END\n";
  };
  const struct {
    std::string Dat;
    std::string Err;
    int Status;
  } cases[] = {
      {model("Trus_2D_", "1 1 1\n2 1 1\n", "", "BarrTrus", "1 1 2 1"), "ERROR: Bar length smaller than TOL1.\n", 232},
      {model("Fram_2D_", "1 1 1\n2 1 1\n", "", "BarrFram", "1 1 2 1 0"), "ERROR: Bar length smaller than TOL1.\n",
       232},
      // The plane vector (1, 0, 0) lies along the bar.
      {model("Fram_3D_", "1 0 0 0\n2 2 0 0\n", ":XZPL\n1\n1 1 0 0 0\n", "BarrFram", "1 1 2 1 0"),
       "ERROR: Vector V aligned with bar axis [0].\n", 1001 % 256},
  };
  for (const auto& c : cases) {
    tRun r = RunVorel(c.Dat);
    EXPECT_EQ(r.Status, c.Status) << c.Dat << r.Out;
    EXPECT_EQ(r.Err, c.Err);
    EXPECT_EQ(r.Out.find("Error code"), std::string::npos);
    EXPECT_EQ(r.Out.find("... writing input data"), std::string::npos) << r.Out;
  }
}
