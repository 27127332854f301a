// Equation numbering seen from outside: automatic restraints on the console
// and in the listing, and a spring on a node that no element uses.
#include <gtest/gtest.h>

#include "support/Models.h"
#include "support/RunVorel.h"

namespace {

// A plane truss bar 1-2 with node 1 pinned; node 3 belongs to no element.
std::string Truss(const std::string& extraNode)
{
  return Models::Parm("LinrStat Trus_2D_ 64 0 0 1") +
         ":NODE\n3\n::COOR 1\n1 0 0\n2 1 0\n3 2 0\n::RSTR\n1 1 1\n2 0 1\n0\n" + extraNode +
         "::BCNF 1 1\n1\n2 1 1.0\n0\n::END\n:MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.3 0 0 0\n"
         ":SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.1 0.1\n0\n"
         ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 1 2 1\n0\n::END\n:END\n";
}

}  // namespace

TEST(NumberingE2E, UnusedNodeIsRestrainedAndGetsNoEquation)
{
  tRun r = RunVorel(Truss(""));
  ASSERT_EQ(r.Status, 0) << r.Out;
  EXPECT_NE(r.Out.find(" END.\nNode 3 automatically restrained.\n... matrix profile ...\n"), std::string::npos)
      << r.Out;
  // After numbering the listing shows node 3 restrained and node 2's free DOF
  // as equation 1.
  EXPECT_NE(r.File("model.lis").find(" Node  ID1  EQ1  ID2  EQ2\n"
                                     "    1    1____0    1____0\n"
                                     "    2    0____1    1____0\n"
                                     "    3    1____0    1____0\n"),
            std::string::npos)
      << r.File("model.lis");
}

TEST(NumberingE2E, SpringOnAnUnusedNodeMeetsARestrainedDof)
{
  tRun r = RunVorel(Truss("::SPRN\n3 1 50.0\n0\n"));
  EXPECT_EQ(r.Status, 136);
  EXPECT_NE(r.Out.find("Node 3 automatically restrained.\n"), std::string::npos);
  EXPECT_NE(r.Out.find("\nERROR: node [3] DOF [1] on SPRN list is not free.\n  Error code = 5000\n"),
            std::string::npos)
      << r.Out;
}
