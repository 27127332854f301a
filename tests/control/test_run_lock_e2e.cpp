// Two runs of one name in one directory: a run owns <name>.iin, .lis and
// .out for its duration, so that the second waits for the first (with a
// line on standard error) instead of reading the first one's half-written
// converted input as a model with an input error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/Models.h"
#include "support/RunVorel.h"

namespace fs = std::filesystem;

namespace {

// A cantilever of n frame bars along x (long enough that reading its
// converted input takes a while), a force at the tip.
std::string Chain(int n)
{
  std::string s = Models::Parm("LinrStat Fram_2D_ 64 0 1 1") + ":NODE\n" + std::to_string(n + 1) + "\n::COOR 1\n";
  for (int i = 0; i <= n; ++i) s += std::to_string(i + 1) + " " + std::to_string(i) + " 0\n";
  s += "::RSTR\n1 1 1 1\n0\n::BCNF 1 1\n1\n" + std::to_string(n + 1) + " 2 -1\n0\n::END\n"
       ":MATE\n1\n1 1 ElasLinrIsot\n1 2.1e8 0.3 0 0 0\n:SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.3 0.5\n0\n"
       ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n";
  return s + Models::ChainConn(n) + "0\n::END\n:END\n";
}

}  // namespace

// The lock held by another process (flock(1), as a run holds it): the run
// says that it waits, waits until the holder lets go (the holder does when
// it sees that line), and then analyses its own model completely.
TEST(RunLock, ASecondRunWaitsForTheFirst)
{
  tRun alone = RunVorel(Models::PlaneFrame);
  ASSERT_EQ(alone.Status, 0) << alone.Out;
  tRunInput in;
  in.Dat = Models::PlaneFrame;
  in.Shell =
      "(flock model.iin sh -c 'touch held; i=0; while ! grep -q waiting stderr.txt 2>/dev/null && [ $i -lt 300 ]; "
      "do sleep 0.1; i=$((i+1)); done' >/dev/null 2>&1 &) && while [ ! -e held ]; do sleep 0.02; done";
  tRun r = RunVorel(in);
  EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
  EXPECT_EQ(r.Err, "waiting: another run of model in this directory is writing its files; this run starts when it "
                   "ends.\n");
  EXPECT_EQ(r.File("model.out"), alone.File("model.out"));
  EXPECT_EQ(r.Out, alone.Out);
}

// Two runs of a valid model started together, 25 times over: both end
// with status 0 and the complete results of the model.
TEST(RunLock, TwoRunsStartedTogetherBothSucceed)
{
  tRunInput in;
  in.Dat = Chain(4000);
  const tRun alone = RunVorel(in);
  ASSERT_EQ(alone.Status, 0) << alone.Out;
  const fs::path script = alone.Dir / "both.sh";
  {
    std::ofstream f(script);
    f << "cd '" << alone.Dir.string() << "'\nrm -f s1 s2\n"
      << "('" << VOREL_EXE << "' model </dev/null >o1 2>e1; echo $? >s1) &\n"
      << "('" << VOREL_EXE << "' model </dev/null >o2 2>e2; echo $? >s2) &\nwait\n";
  }
  for (int k = 0; k < 25; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(std::system(("bash '" + script.string() + "'").c_str()), 0);
    EXPECT_EQ(ReadFile(alone.Dir / "s1"), "0\n") << ReadFile(alone.Dir / "o1");
    EXPECT_EQ(ReadFile(alone.Dir / "s2"), "0\n") << ReadFile(alone.Dir / "o2");
    EXPECT_EQ(ReadFile(alone.Dir / "model.out"), alone.File("model.out"));
  }
}
