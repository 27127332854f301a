// The distributed solver end to end under mpirun: the results of 1, 2 and
// 4 ranks against the skyline's on the example and test models, the
// console and files that only rank 0 writes, and error exits that end all
// ranks with the code of the error. Skipped in a build without MPI and
// MUMPS (where the option says that it is not available).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "solver/MumpsSolve.h"
#include "support/BodyMesh.h"
#include "support/Models.h"
#include "support/RunVorel.h"
#include "support/SameResults.h"

namespace fs = std::filesystem;

namespace {

std::string Example(const std::string& name)
{
  return ReadFile(std::string(VOREL_SOURCE_DIR) + "/examples/" + name + ".dat");
}

bool MpiBuilt()
{
#ifdef VOREL_MPIRUN
  return MumpsSolverAvailable();
#else
  return false;
#endif
}

// mpirun with np ranks on this machine (as root too, more ranks than cores
// if need be); what MPI itself leaves to the leak checker is suppressed by
// the library's frames, which need the slow unwinder and components that
// stay loaded to be seen. Shared memory between the ranks goes without
// reading another process's memory directly (which a container may
// forbid).
std::vector<std::string> MpiRun(int np)
{
#ifdef VOREL_MPIRUN
  return {VOREL_MPIRUN, "--allow-run-as-root", "--oversubscribe", "-np", std::to_string(np)};
#else
  (void)np;
  return {};
#endif
}

std::string MpiEnv()
{
  return std::string("export OMPI_MCA_btl_vader_single_copy_mechanism=none "
                     "OMPI_MCA_mca_base_component_disable_dlclose=1 LSAN_OPTIONS=suppressions=") +
         VOREL_SOURCE_DIR + "/tests/solver/mpi-leaks.supp:print_suppressions=0 ASAN_OPTIONS=\"${ASAN_OPTIONS:-}" +
         ":fast_unwind_on_malloc=0\"";
}

// np 0: the program alone (one rank without mpirun).
tRun RunMumps(const std::string& dat, int np, std::vector<std::string> more = {}, bool fNoDat = false)
{
  tRunInput in;
  in.Dat = dat;
  in.NoDat = fNoDat;
  if (np > 0) in.Launcher = MpiRun(np);
  in.Shell = MpiEnv();
  in.ArgsBefore = {"--solver=mumps"};
  for (std::string& m : more) in.ArgsBefore.push_back(std::move(m));
  return RunVorel(in);
}

tRun RunSkyline(const std::string& dat, std::vector<std::string> args = {}, bool fNoDat = false)
{
  tRunInput in;
  in.Dat = dat;
  in.NoDat = fNoDat;
  in.ArgsBefore = std::move(args);
  return RunVorel(in);
}

// Everything the run writes but the results themselves is the skyline
// run's; the displacements, rotations and stresses agree with the
// skyline's to 1e-10 of the largest of their kind (the .vtu arrays, in
// full precision), and every number of <name>.out (and of the envelope
// file <name>.env) to its printed digits.
void ExpectSkylineResults(const std::string& dat, int np, const std::string& what)
{
  const tRun sky = RunSkyline(dat, {"--vtk"});
  const tRun mu = RunMumps(dat, np, {"--vtk"});
  ASSERT_EQ(sky.Status, 0) << what << "\n" << sky.Out;
  ASSERT_EQ(mu.Status, 0) << what << " -np " << np << "\n" << mu.Out << mu.Err;
  EXPECT_EQ(mu.Out, sky.Out) << what << " -np " << np;
  EXPECT_EQ(mu.File("model.lis"), sky.File("model.lis")) << what << " -np " << np;
  ExpectSameResults(mu.File("model.out"), sky.File("model.out"), what + " -np " + std::to_string(np));
  EXPECT_EQ(mu.Has("model.env"), sky.Has("model.env")) << what;
  if (sky.Has("model.env"))
    ExpectSameResults(mu.File("model.env"), sky.File("model.env"), what + " -np " + std::to_string(np) + ", .env");
  ExpectSameVtuArrays(mu.File("model.vtu"), sky.File("model.vtu"), 1e-10, {"Displacement", "Rotation", "Stress"},
                      what + " -np " + std::to_string(np));
}

// A plate of 6 x 4 Quad 4 elements with what belongs to no element:
// held at x = 0 with one prescribed displacement there, its own weight
// with reactions, a nodal force, nodal springs and a spring group along
// the top edge, two loadings.
std::string PlateWithSprings()
{
  const auto mesh = BodyMesh::Build({"Quad", 4}, 6, 4, 1, BodyMesh::Box(3.0, 2.0, 0.0));
  BodyMesh::tModel d;
  d.nLoads = 2;
  d.Rho = 25.0;
  d.fDens = 1;
  // Node (ix, iy) is ix * 5 + iy + 1.
  d.NodeCmnds = "::RSTR\n2 1 1\n3 1 1\n4 1 1\n5 1 1\n0\n::BCED 2\n1 1 0\n1 2 -0.001\n"
                "::BCNF 2 2\n1\n33 1 40\n0\n2\n35 2 -15\n0\n::SPRN\n31 2 500\n32 1 800\n0\n";
  d.Blocks = ":GRAV\n1 0 -10\n0\n:SPRN\n1\n1 Line 2 1\n";
  for (int ix = 0; ix < 6; ++ix)
    d.Blocks += std::to_string(ix + 1) + " UNIF 200 900 " + std::to_string(ix * 5 + 5) + " " +
                std::to_string(ix * 5 + 10) + "\n";
  d.Blocks += "0\n";
  return BodyMesh::Dat(mesh, d);
}

struct tFileState {
  std::string Text;
  int64_t MTime;
};

std::map<std::string, tFileState> DirState(const fs::path& dir)
{
  std::map<std::string, tFileState> m;
  for (const auto& e : fs::directory_iterator(dir)) {
    struct stat st {};
    stat(e.path().c_str(), &st);
    m[e.path().filename().string()] = {ReadFile(e.path()), int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
  }
  return m;
}

// Every example model of the repository on np ranks.
void ExpectExamplesAsSkyline(int np)
{
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(std::string(VOREL_SOURCE_DIR) + "/examples"))
    if (e.path().extension() == ".dat") names.push_back(e.path().stem().string());
  ASSERT_GE(names.size(), 3u);
  for (const std::string& name : names) ExpectSkylineResults(Example(name), np, name);
}

}  // namespace

TEST(MumpsSolver, ExamplesOnTwoRanksGiveTheSkylineResults)
{
  if (!MpiBuilt()) GTEST_SKIP() << "built without MPI and MUMPS";
  ExpectExamplesAsSkyline(2);
}

TEST(MumpsSolver, ExamplesOnFourRanksGiveTheSkylineResults)
{
  if (!MpiBuilt()) GTEST_SKIP() << "built without MPI and MUMPS";
  ExpectExamplesAsSkyline(4);
}

// Body elements are computed on the threads in batches; each rank must
// still take its own consecutive share, asked in element order: a plate of
// 1200 elements on 3 ranks with 2 threads each (batches of 512 elements,
// shares of 400 that end inside a batch), with its own weight and
// reactions, gives the skyline's results.
TEST(MumpsSolver, SharesCutAcrossTheThreadsBatches)
{
  if (!MpiBuilt()) GTEST_SKIP() << "built without MPI and MUMPS";
  const auto mesh = BodyMesh::Build({"Quad", 4}, 40, 30, 1, BodyMesh::Box(4.0, 3.0, 0.0));
  BodyMesh::tModel d;
  d.Rho = 25.0;
  d.fDens = 1;
  d.NodeCmnds = "::RSTR\n";
  for (std::size_t i = 0; i < mesh.X.size(); ++i)
    if (mesh.OnFace(static_cast<int>(i), 0, -1)) d.NodeCmnds += std::to_string(i + 1) + " 1 1\n";
  d.NodeCmnds += "0\n";
  d.Blocks = ":GRAV\n1 0 -10\n0\n";
  const std::string dat = BodyMesh::Dat(mesh, d);
  tRunInput sky;
  sky.Dat = dat;
  sky.ArgsBefore = {"--vtk"};
  sky.Shell = "export VOREL_THREADS=2";
  const tRun s = RunVorel(sky);
  tRunInput mu = sky;
  mu.Launcher = MpiRun(3);
  mu.Shell = MpiEnv() + " VOREL_THREADS=2";
  mu.ArgsBefore = {"--solver=mumps", "--vtk"};
  const tRun m = RunVorel(mu);
  ASSERT_EQ(s.Status, 0) << s.Out;
  ASSERT_EQ(m.Status, 0) << m.Out << m.Err;
  EXPECT_EQ(m.Out, s.Out);
  EXPECT_EQ(m.File("model.lis"), s.File("model.lis"));
  ExpectSameResults(m.File("model.out"), s.File("model.out"), "plate on 3 ranks");
  ExpectSameVtuArrays(m.File("model.vtu"), s.File("model.vtu"), 1e-10, {"Displacement", "Stress"}, "plate on 3 ranks");
}

TEST(MumpsSolver, WhatBelongsToNoElementIsAddedOnce)
{
  if (!MpiBuilt()) GTEST_SKIP() << "built without MPI and MUMPS";
  // Nodal loads and springs, spring groups and the elements' own weight in
  // the reactions: each counted once whatever the number of ranks (and
  // with 3 ranks for 24 elements every rank has a share).
  const std::string dat = PlateWithSprings();
  for (int np : {0, 1, 3}) ExpectSkylineResults(dat, np, "plate with springs");
  ExpectSkylineResults(Models::PlaneFrame, 4, "plane frame");
}

TEST(MumpsSolver, OnlyRankZeroWritesFiles)
{
  if (!MpiBuilt()) GTEST_SKIP() << "built without MPI and MUMPS";
  // Rank 1 starts in a directory of its own that holds the model and its
  // converted input: it must read them and change nothing there.
  const std::string dat = Example("frame");
  const tRun other = RunSkyline(dat);
  ASSERT_EQ(other.Status, 0);
  const auto before = DirState(other.Dir);
  tRunInput in;
  in.Dat = dat;
  in.Shell = MpiEnv();
  in.Launcher = MpiRun(1);
  for (const char* w : {VOREL_EXE, "--solver=mumps", "model", ":", "--wdir"}) in.Launcher.push_back(w);
  in.Launcher.push_back(other.Dir.string());
  in.Launcher.push_back("-np");
  in.Launcher.push_back("1");
  in.ArgsBefore = {"--solver=mumps"};
  sleep(1);  // a file rewritten now would show another time
  const tRun r = RunVorel(in);
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  EXPECT_EQ(r.Out, other.Out);  // one console, rank 0's
  ExpectSameResults(r.File("model.out"), other.File("model.out"), "frame");
  const auto after = DirState(other.Dir);
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [name, st] : before) {
    ASSERT_TRUE(after.count(name)) << name;
    EXPECT_EQ(after.at(name).Text, st.Text) << name;
    EXPECT_EQ(after.at(name).MTime, st.MTime) << name;
  }
}

TEST(MumpsSolver, AnErrorEndsEveryRankWithItsCode)
{
  if (!MpiBuilt()) GTEST_SKIP() << "built without MPI and MUMPS";
  const std::string frame = Example("frame");
  const std::string chain =
      ":PARM\nLinrStat Trus_2D_ 64 0 1 1\nChain\nkN m s C\n:PLOT\nNone\n"
      ":NODE\n3\n::COOR 1\n1 0 0\n2 4 0\n3 8 0\n::RSTR\n1 1 1\n3 1 1\n0\n::BCNF 1 1\n1\n2 1 5\n0\n::END\n"
      ":MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.25 0 0 0\n"
      ":SECT\n1 0\n1 1 Genr 0 0\n1 1 0 0.01 0 0 0 0 0 0 0 0 0\n0\n"
      ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 1 2 1\n2 2 3 1\n0\n::END\n:END\n";
  struct {
    const char* What;
    std::string Dat;
    bool fNoDat;
    int Status;
  } cases[] = {
      {"no input file", "", true, 50},
      {"an unknown material type", [&] {
         std::string s = frame;
         s.replace(s.find("ElasLinrIsot"), 12, "ElasLinrFoo_");
         return s;
       }(), false, -1},
      {"the file ends inside the node list", frame.substr(0, frame.find("::RSTR") - 12), false, 5000 % 256},
  };
  for (const auto& c : cases)
    for (int np : {2, 4}) {
      const tRun sky = RunSkyline(c.Dat, {}, c.fNoDat);
      const tRun mu = RunMumps(c.Dat, np, {}, c.fNoDat);
      ASSERT_NE(sky.Status, 0) << c.What;
      if (c.Status >= 0) {
        EXPECT_EQ(sky.Status, c.Status) << c.What;
      }
      EXPECT_EQ(mu.Status, sky.Status) << c.What << " -np " << np << "\n" << mu.Err;
      EXPECT_EQ(mu.Out, sky.Out) << c.What << " -np " << np;
      EXPECT_FALSE(mu.Has("model.out")) << c.What;
    }
  // A mechanism: the zero pivot's message and code, the equation being
  // the one MUMPS found singular (the middle node's y, 1 from 0).
  const tRun mu = RunMumps(chain, 2);
  EXPECT_EQ(mu.Status, 1002 % 256) << mu.Out;
  EXPECT_NE(mu.Out.find("ERROR, matrix is not positive definite.\nEquation 1, Diagonal term = 0\n"), std::string::npos)
      << mu.Out;
  EXPECT_NE(mu.Out.find("\n  Error code = 1002\n"), std::string::npos);
  EXPECT_FALSE(mu.Has("model.out"));
}

TEST(MumpsSolver, AFactorPastTheMemoryIsRefusedBeforeItIsMade)
{
  if (!MpiBuilt()) GTEST_SKIP() << "built without MPI and MUMPS";
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit of this test";
#else
  // A cube of 24^3 hexahedra: MUMPS estimates about 280 MB for each of the
  // two ranks, and a rank needs 256 MB more for the work space of the
  // dense kernels, more than a limit of 700 MB leaves besides the program.
  const auto mesh = BodyMesh::Build({"Hexa", 8}, 24, 24, 24, BodyMesh::Box(1.0, 1.0, 1.0));
  BodyMesh::tModel d;
  d.Medm = "Tridimns";
  d.NodeCmnds = "::RSTR\n";
  std::string load;
  int nLoad = 0;
  for (std::size_t i = 0; i < mesh.X.size(); ++i) {
    if (mesh.OnFace(static_cast<int>(i), 0, -1)) d.NodeCmnds += std::to_string(i + 1) + " 1 1 1\n";
    if (mesh.OnFace(static_cast<int>(i), 0, 1)) load += std::to_string(i + 1) + " 3 -1\n", ++nLoad;
  }
  d.NodeCmnds += "0\n::BCNF 1 " + std::to_string(nLoad) + "\n1\n" + load + "0\n";
  tRunInput in;
  in.Dat = BodyMesh::Dat(mesh, d);
  in.Shell = MpiEnv() + " && ulimit -v 700000";
  in.Launcher = MpiRun(2);
  in.ArgsBefore = {"--solver=mumps"};
  const tRun r = RunVorel(in);
  EXPECT_EQ(r.Status, 1000 % 256) << r.Out << r.Err;
  EXPECT_NE(r.Out.find("\nERROR: not enough memory for the distributed factorisation: rank "), std::string::npos)
      << r.Out;
  EXPECT_NE(r.Out.find(" bytes, and its address-space limit leaves "), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("\n  Error code = 1000\n"), std::string::npos);
  EXPECT_FALSE(r.Has("model.out"));
#endif
}

TEST(MumpsSolver, NotAvailableWithoutMpi)
{
  if (MpiBuilt()) GTEST_SKIP() << "built with MPI and MUMPS";
  const tRun r = RunSkyline(Example("truss"), {"--solver=mumps"});
  EXPECT_EQ(r.Status, 1000 % 256);
  EXPECT_NE(r.Out.find("ERROR: the distributed solver is not available in this build"), std::string::npos);
  EXPECT_FALSE(r.Has("model.iin"));
}
