// Degenerate bar geometry ends the run at once, on standard error; a truss
// bar of any non-zero length is analysed.
#include <gtest/gtest.h>

#include "support/Models.h"
#include "support/RunVorel.h"
#include "support/Tables.h"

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
      {model("Trus_2D_", "1 1 1\n2 1 1\n", "", "BarrTrus", "7 1 2 1"), "ERROR: Bar length is zero [7].\n", 232},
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

// A bar of length 1e-11 (below the frame's length tolerance) with EA = 10,
// pulled by 1 along its axis: N = 1, Eps = F/EA = 0.1, Sig = E*Eps = 100.
TEST(BarrGeomE2E, ShortTrussBarIsAnalysed)
{
  const std::string dat = Models::Parm("LinrStat Trus_2D_ 64 0 0 1") +
                          ":NODE\n2\n::COOR 1\n1 0 0\n2 1e-11 0\n::RSTR\n1 1 1\n2 0 1\n0\n"
                          "::BCNF 1 1\n1\n2 1 1\n0\n::END\n:MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.3 0 0 0\n"
                          ":SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.1 0.1\n0\n"
                          ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 1 2 1\n0\n::END\n:END\n";
  tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  const auto rows = Tables::Rows(Tables::After(r.File("model.out"), " Elem              N            Sig            Eps\n"), 1);
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].size(), 4u);
  EXPECT_NEAR(rows[0][1], 1.0, 1e-12);
  EXPECT_NEAR(rows[0][2], 100.0, 1e-10);
  EXPECT_NEAR(rows[0][3], 0.1, 1e-14);
}
