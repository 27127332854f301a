// The solver option end to end: where it may stand on the command line,
// how the argument count of the run ignores it, what a wrong one does, and
// the sparse solver's results on the example models against the skyline's
// (every number of the results file to its printed digits, every number of
// the VTK file, which holds them in binary, to 1e-10 of the largest of its
// array), what it writes when the memory is too small, and the hint.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "solver/SparseSolve.h"
#include "plot/PlotModels.h"
#include "support/Models.h"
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

// Largest number of a text.
double LargestNumber(const std::string& text)
{
  std::istringstream is(text);
  double big = 0.0;
  for (std::string w; is >> w;) {
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    if (*end == '\0' && std::isfinite(v)) big = std::max(big, std::fabs(v));
  }
  return big;
}

// Every array to 1e-10 of its largest value; an array whose largest value
// is below 1e-10 of the largest number of the results file (outText) is
// rounding noise around zero and agrees to that level.
void ExpectSameArrays(const std::string& a, const std::string& b, const std::string& outText, const std::string& what)
{
  const double noise = 1e-10 * LargestNumber(outText);
  const auto va = VtuFloatArrays(a), vb = VtuFloatArrays(b);
  ASSERT_EQ(va.size(), vb.size()) << what;
  ASSERT_FALSE(vb.empty()) << what;
  for (const auto& [name, y] : vb) {
    const std::vector<double>& x = va.at(name);
    ASSERT_EQ(x.size(), y.size()) << what << ": " << name;
    double big = 0.0, diff = 0.0;
    for (std::size_t k = 0; k < y.size(); ++k) {
      big = std::max(big, std::fabs(y[k]));
      diff = std::max(diff, std::fabs(x[k] - y[k]));
    }
    // Principal stresses come from the roots of the characteristic cubic
    // (an arc cosine), whose condition near equal roots loses up to half the
    // digits of the stresses they are computed from: those agree to 1e-10,
    // the roots to 1e-7.
    const double rel = name.rfind("Principal stresses", 0) == 0 ? 1e-7 : 1e-10;
    EXPECT_LE(diff, std::max(rel * big, noise)) << what << ": " << name;
  }
}

// A plate of two quadrilaterals (nodes 1 2 5 4 and 2 3 6 5) with a nodal
// spring, a distributed spring on the edge between the given nodes and two
// loadings.
std::string Springs(const std::string& edge)
{
  return ":PARM\nLinrStat PlanStrs 64 0 1 2\nSprings\nkN m s C\n:PLOT\nNone\n:NODE\n6\n::COOR 1\n"
         "1 0 0\n2 2 0\n3 4 0\n4 0 2\n5 2 2\n6 4 2\n::RSTR\n1 1 1\n4 1 0\n0\n::SPRN\n3 2 50.0\n0\n"
         "::BCNF 2 2\n1\n6 2 -10\n0\n2\n3 1 5\n0\n::END\n:MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.25 0 0 0\n"
         ":ATTR\n1\n1 1 1 0 Thick\n1 1 1.0\n:BODY\n1 BodyGenrDisp\n1 Quad 4 1 0\n::CONN\n1 1 2 5 4 1\n"
         "2 2 3 6 5 1\n0\n::END\n:SPRN\n1\n1 Line 2 1\n5 UNIF 100 600 " + edge + "\n0\n:END\n";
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
    const tRun sky = RunWith(dat, {"--vtk"});
    const tRun spa = RunWith(dat, {"--solver=sparse", "--vtk"});
    ASSERT_EQ(sky.Status, 0) << sky.Out;
    ASSERT_EQ(spa.Status, 0) << spa.Out;
    EXPECT_EQ(spa.Out, sky.Out) << name;
    EXPECT_EQ(spa.Err, sky.Err) << name;
    EXPECT_EQ(spa.File("model.lis"), sky.File("model.lis")) << name;
    ExpectSameResults(spa.File("model.out"), sky.File("model.out"), name);
    ExpectSameArrays(spa.File("model.vtu"), sky.File("model.vtu"), sky.File("model.out"), name);
  }
}

TEST(SolverOption, TestModelsGiveTheSkylineResults)
{
  if (!SparseSolverAvailable()) GTEST_SKIP() << "built without CHOLMOD";
  // The small models of the plot tests, and the plate with springs.
  const std::vector<std::pair<std::string, std::string>> models = {
      {"frame", PlotModels::Frame("None")},
      {"beam", PlotModels::Beam("None")},
      {"space frame", PlotModels::SpaceFrame("None")},
      {"space column", PlotModels::SpaceColumn("None")},
      {"plane truss", PlotModels::Truss("None")},
      {"plate", PlotModels::Plate("None")},
      {"plane strain plate", PlotModels::Plate("None", "PlanStrn")},
      {"quad 8", PlotModels::Quad8("None")},
      {"cube", PlotModels::Cube("None")},
      {"springs", Springs("2 3")},
  };
  for (const auto& [name, dat] : models) {
    const tRun sky = RunWith(dat, {"--vtk"});
    const tRun spa = RunWith(dat, {"--solver=sparse", "--vtk"});
    ASSERT_EQ(sky.Status, 0) << name << "\n" << sky.Out;
    ASSERT_EQ(spa.Status, 0) << name << "\n" << spa.Out;
    EXPECT_EQ(spa.Out, sky.Out) << name;
    ExpectSameResults(spa.File("model.out"), sky.File("model.out"), name);
    ExpectSameArrays(spa.File("model.vtu"), sky.File("model.vtu"), sky.File("model.out"), name);
  }
}

TEST(SolverOption, BothSolversRefuseASpringSideNoElementCouples)
{
  if (!SparseSolverAvailable()) GTEST_SKIP() << "built without CHOLMOD";
  // Nodes 4 and 3 belong to no common element. The skyline's profile would
  // hold their coupling (node 4's column reaches up to node 2's rows), the
  // sparse pattern would not; both refuse the side before assembling, so
  // that the two solvers accept the same models.
  for (const std::vector<std::string>& opts : {std::vector<std::string>{}, std::vector<std::string>{"--solver=sparse"}}) {
    const tRun r = RunWith(Springs("4 3"), opts, {}, true, "0\n");
    EXPECT_EQ(r.Status, 5000 % 256) << r.Out;
    EXPECT_NE(r.Out.find("ERROR: side [5] of distributed spring group [1] with nodes [4 3] is not an edge or face of "
                         "a body element.\n"),
              std::string::npos)
        << r.Out;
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

TEST(SolverOption, SparseDumpShowsTheSkylineColumns)
{
  if (!SparseSolverAvailable()) GTEST_SKIP() << "built without CHOLMOD";
  // The debug dump of the assembled system: the sparse matrix is written
  // column by column from the diagonal up to the skyline's top row, so
  // both solvers show the same system.
  std::string dat = Models::PlaneFrame;
  dat.replace(dat.find("64 0 1 1"), 8, "64 1 1 1");
  const tRun sky = RunWith(dat, {});
  const tRun spa = RunWith(dat, {"--solver=sparse"});
  ASSERT_EQ(sky.Status, 0) << sky.Out;
  ASSERT_EQ(spa.Status, 0) << spa.Out;
  const std::size_t a = sky.Out.find("\nStiffness Matrix:"), b = sky.Out.find("\nDispl. Vector:");
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  EXPECT_EQ(spa.Out.substr(a, b - a), sky.Out.substr(a, b - a));
  // Columns 1 to 6 (nodes 2's three DOFs, then the ends' free DOFs).
  EXPECT_NE(sky.Out.find("\nColuna: 1\n"), std::string::npos);
}
