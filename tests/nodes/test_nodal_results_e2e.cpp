// The nodal part of the results file, run end to end on small models.
#include <gtest/gtest.h>

#include "support/RunVorel.h"

namespace {

// A plane truss bar 1-2 on two pinned supports, with nLoads loadings and no
// nodal forces.
std::string Truss(int nLoads, int fReac)
{
  return ":PARM\nLinrStat Trus_2D_ 64 0 " + std::to_string(fReac) + " " + std::to_string(nLoads) +
         "\nTitle\nkN m s C\n:NODE\n2\n::COOR 1\n1 0 0\n2 2 0\n::RSTR\n1 1 1\n2 1 1\n0\n::END\n"
         ":MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.3 0 0 0\n:SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.1 0.1\n0\n"
         ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 1 2 1\n0\n::END\n:END\n";
}

const std::string MinrRulr = ">------------------------------------- ";
const std::string D = "          ";

}  // namespace

// The reaction sections follow the reactions flag, whatever the number of
// loadings: with none they keep their titles and the resultant's header.
TEST(NodalResultsE2E, ReactionSectionsFollowTheFlagAlsoWithoutLoadings)
{
  const std::string tail = MinrRulr + "Displacements\n" + MinrRulr + "Reactions\n" + MinrRulr +
                           "Reaction-Force Resultant\n Load" + D + "   R1" + D + "   R2\n\n";
  tRun r = RunVorel(Truss(0, 1));
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string out = r.File("model.out");
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << out;

  tRun n = RunVorel(Truss(0, 0));
  ASSERT_EQ(n.Status, 0) << n.Out;
  const std::string none = n.File("model.out");
  EXPECT_EQ(none.substr(none.size() - MinrRulr.size() - 15), MinrRulr + "Displacements\n\n");
}
