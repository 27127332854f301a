// The solver option end to end: where it may stand on the command line,
// how the argument count of the run ignores it, what a wrong one does, and
// the sparse solver's results on the example models against the skyline's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "solver/SparseSolve.h"
#include "support/RunVorel.h"
#include "support/SameResults.h"

namespace {

std::string Example(const std::string& name)
{
  return ReadFile(std::string(VOREL_SOURCE_DIR) + "/examples/" + name + ".dat");
}

tRun RunWith(const std::string& dat, std::vector<std::string> before, std::vector<std::string> after = {},
         bool fWithArg = true, const std::string& stdinText = "")
{
  tRunInput in;
  in.Dat = dat;
  in.ArgsBefore = std::move(before);
  in.ArgsAfter = std::move(after);
  in.WithArg = fWithArg;
  in.Stdin = stdinText;
  return RunVorel(in);
}

}  // namespace

TEST(SolverOption, ExamplesGiveTheSkylineResults)
{
  if (!SparseSolverAvailable()) GTEST_SKIP() << "built without CHOLMOD";
  // Every example model of the repository.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(std::string(VOREL_SOURCE_DIR) + "/examples"))
    if (e.path().extension() == ".dat") names.push_back(e.path().stem().string());
  ASSERT_GE(names.size(), 3u);
  for (const std::string& name : names) {
    const std::string dat = Example(name);
    ASSERT_FALSE(dat.empty()) << name;
    const tRun sky = RunWith(dat, {});
    const tRun spa = RunWith(dat, {"--solver=sparse"});
    ASSERT_EQ(sky.Status, 0) << sky.Out;
    ASSERT_EQ(spa.Status, 0) << spa.Out;
    EXPECT_EQ(spa.Out, sky.Out) << name;
    EXPECT_EQ(spa.File("model.lis"), sky.File("model.lis")) << name;
    ExpectSameResults(spa.File("model.out"), sky.File("model.out"), name);
  }
}

TEST(SolverOption, OptionsDoNotCountAsArguments)
{
  const std::string dat = Example("truss");
  // Before or after the name, and the explicit default: the run is the
  // one started with the name alone (no prompts).
  const tRun plain = RunWith(dat, {});
  ASSERT_EQ(plain.Status, 0) << plain.Out;
  for (const auto& [before, after] : std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>{
           {{"--solver=skyline"}, {}}, {{}, {"--solver=skyline"}}}) {
    const tRun r = RunWith(dat, before, after);
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, plain.Out);
    EXPECT_EQ(r.File("model.out"), plain.File("model.out"));
  }
  // An option and no name: the name is typed at the prompt, and the run
  // ends with the final prompt, as a run started without arguments.
  const tRun typed = RunWith(dat, {"--solver=skyline"}, {}, false, "7\n");
  EXPECT_EQ(typed.Status, 0) << typed.Out;
  EXPECT_NE(typed.Out.find("Input file name (.dat): "), std::string::npos);
  EXPECT_NE(typed.Out.find("\nType a number and Enter to finish: "), std::string::npos);
  EXPECT_EQ(plain.Out.find("Type a number"), std::string::npos);
  // "--" ends the options: a later word that looks like one is an
  // argument (here a second one, which the run does not use).
  const tRun rest = RunWith(dat, {"--"}, {"--solver=dense"});
  EXPECT_EQ(rest.Status, 0) << rest.Out;
  EXPECT_EQ(rest.File("model.out"), plain.File("model.out"));
}

TEST(SolverOption, WrongOptionsEndTheRunAtOnce)
{
  const std::string dat = Example("truss");
  for (const std::string opt : {"--solver=dense", "--fast", "--solver"}) {
    const tRun r = RunWith(dat, {opt});
    EXPECT_EQ(r.Status, 5000 % 256) << opt;
    EXPECT_EQ(r.Out, "ERROR: unknown option [" + opt +
                         "]; the options are --solver=skyline and --solver=sparse.\n");
    EXPECT_FALSE(r.Has("model.iin"));
  }
  if (!SparseSolverAvailable()) {
    const tRun r = RunWith(dat, {"--solver=sparse"});
    EXPECT_EQ(r.Status, 1000 % 256);
    EXPECT_NE(r.Out.find("ERROR: the sparse solver is not available in this build"), std::string::npos);
  }
}

TEST(SolverOption, SparseSolverStopsAtAMechanism)
{
  if (!SparseSolverAvailable()) GTEST_SKIP() << "built without CHOLMOD";
  // Two bars in line along x, the middle node free across them: nothing
  // stiffens its y direction (equation 1 from 0, after its x).
  const std::string dat =
      ":PARM\nLinrStat Trus_2D_ 64 0 1 1\nChain\nkN m s C\n:PLOT\nNone\n"
      ":NODE\n3\n::COOR 1\n1 0 0\n2 4 0\n3 8 0\n::RSTR\n1 1 1\n3 1 1\n0\n::BCNF 1 1\n1\n2 1 5\n0\n::END\n"
      ":MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.25 0 0 0\n"
      ":SECT\n1 0\n1 1 Genr 0 0\n1 1 0 0.01 0 0 0 0 0 0 0 0 0\n0\n"
      ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 1 2 1\n2 2 3 1\n0\n::END\n:END\n";
  const tRun sky = RunWith(dat, {}, {}, true, "0\n");
  const tRun spa = RunWith(dat, {"--solver=sparse"}, {}, true, "0\n");
  ASSERT_EQ(sky.Status, 1002 % 256) << sky.Out;
  EXPECT_EQ(spa.Status, 1002 % 256) << spa.Out;
  EXPECT_NE(spa.Out.find("ERROR, matrix is not positive definite.\nEquation 1, Diagonal term = 0\n"),
            std::string::npos)
      << spa.Out;
  EXPECT_NE(spa.Out.find("\n  Error code = 1002\n"), std::string::npos);
}
