// The thread count changes no byte of what a run writes: every example
// (as it stands, with its drawings, and with GiD files) and larger
// generated meshes give the same console text, exit status and files with
// VOREL_THREADS=1 as with 3 and 8 threads, and a mesh with two inverted
// elements is refused at the first of them whatever the thread count, also
// while the analysis behind the hint to the sparse solver is still running
// on a thread of its own.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "solver/SparseSolve.h"
#include "support/BodyMesh.h"
#include "support/RunVorel.h"

namespace {

namespace fs = std::filesystem;

tRun RunThreads(tRunInput inp, int nThreads)
{
  inp.Shell = "export VOREL_THREADS=" + std::to_string(nThreads);
  return RunVorel(inp);
}

std::map<std::string, std::string> Files(const tRun& r)
{
  std::map<std::string, std::string> m;
  for (const auto& e : fs::directory_iterator(r.Dir))
    if (e.is_regular_file()) m[e.path().filename().string()] = ReadFile(e.path());
  return m;
}

// Runs inp with one thread and with 3 and 8, and expects every byte the
// same; returns the one-thread run.
tRun ExpectSameRuns(const tRunInput& inp, const std::string& what)
{
  SCOPED_TRACE(what);
  tRun one = RunThreads(inp, 1);
  const auto files = Files(one);
  for (int n : {3, 8}) {
    SCOPED_TRACE(std::to_string(n) + " threads");
    const tRun r = RunThreads(inp, n);
    EXPECT_EQ(r.Status, one.Status);
    EXPECT_TRUE(r.Out == one.Out) << "standard output differs";
    EXPECT_TRUE(r.Err == one.Err) << "standard error differs";
    const auto other = Files(r);
    EXPECT_EQ(other.size(), files.size());
    for (const auto& [name, text] : files) {
      const auto it = other.find(name);
      EXPECT_TRUE(it != other.end() && it->second == text) << name << " differs or is missing";
    }
  }
  return one;
}

// The model with the keyword of its :PLOT block replaced.
std::string WithPlot(std::string dat, const std::string& plot)
{
  const auto p = dat.find(":PLOT\n");
  if (p == std::string::npos) return dat;
  const auto b = p + 6, e = dat.find('\n', b);
  return dat.replace(b, e - b, plot);
}

// A block of nc^3 8-node hexahedra on a clamped base, under self-weight in
// two loadings and a prescribed settlement of one top corner, with
// reactions; inverted lists the elements (1-based) whose node order is
// turned inside out.
std::string Cube(int nc, const std::vector<int>& inverted = {})
{
  BodyMesh::tMesh m = BodyMesh::Build({"Hexa", 8}, nc, nc, nc, BodyMesh::Box(3.0, 2.0, 1.0));
  for (int e : inverted) {
    auto& c = m.Elems[static_cast<std::size_t>(e - 1)];
    for (int k = 0; k < 4; ++k) std::swap(c[k], c[k + 4]);
  }
  std::string rstr = "::RSTR\n";
  for (std::size_t i = 0; i < m.X.size(); ++i)
    if (m.OnFace(static_cast<int>(i), 2, -1)) rstr += std::to_string(i + 1) + " 1 1 1\n";
  rstr += "0\n";
  int corner = 0;
  for (std::size_t i = 0; i < m.X.size(); ++i)
    if (m.OnFace(static_cast<int>(i), 0, 1) && m.OnFace(static_cast<int>(i), 1, 1) && m.OnFace(static_cast<int>(i), 2, 1))
      corner = static_cast<int>(i) + 1;
  BodyMesh::tModel d;
  d.Medm = "Tridimns";
  d.E = 2.1e5, d.Nu = 0.3, d.Rho = 7.8;
  d.fDens = 1;
  d.nLoads = 2;
  d.NodeCmnds = rstr + "::BCED 1\n" + std::to_string(corner) + " 3 -0.001\n";
  d.Blocks = ":GRAV\n1 0 0 -9.81\n2 1.0 0 -4.0\n0\n";
  return BodyMesh::Dat(m, d);
}

// A plane-stress plate of nx x ny 4-node quadrilaterals, clamped at x = 0
// and pulled by a side load at x = max.
std::string Plate(int nx, int ny)
{
  const BodyMesh::tMesh m = BodyMesh::Build({"Quad", 4}, nx, ny, 1, BodyMesh::Box(6.0, 2.0, 0.0));
  std::string rstr = "::RSTR\n";
  std::vector<int> end(static_cast<std::size_t>(m.LatMax[1] + 1), 0);
  for (std::size_t i = 0; i < m.X.size(); ++i) {
    if (m.OnFace(static_cast<int>(i), 0, -1)) rstr += std::to_string(i + 1) + " 1 1\n";
    if (m.OnFace(static_cast<int>(i), 0, 1)) end[static_cast<std::size_t>(m.Lat[i][1])] = static_cast<int>(i) + 1;
  }
  rstr += "0\n";
  std::string sides;
  for (int b = 0; b < m.LatMax[1]; ++b)
    sides += std::to_string(b + 1) + " G UNIF 1 0 2.5 " + std::to_string(end[b]) + " " + std::to_string(end[b + 1]) + "\n";
  BodyMesh::tModel d;
  d.Medm = "PlanStrs";
  d.E = 7.0e4, d.Nu = 0.25, d.Thck = 0.2;
  d.NodeCmnds = rstr;
  d.Blocks = ":DSTR\n1\n1 1 Line 2 0 1\n" + sides + "0\n";
  return BodyMesh::Dat(m, d);
}

// A plane-stress plate of nx x ny 4-node quadrilaterals, clamped at x = 0,
// in which each node of spots is moved by 1e308 along x with its eight
// neighbours held: the strains of the four elements around it are not
// finite, while every displacement is. first gets the lowest element number
// (1-based) around the spots, last the highest; with gid the results also
// go to the GiD files.
std::string PlateWithSpots(int nx, int ny, const std::vector<std::array<int, 2>>& spots, int& first, int& last,
                           bool gid)
{
  const BodyMesh::tMesh m = BodyMesh::Build({"Quad", 4}, nx, ny, 1, BodyMesh::Box(6.0, 2.0, 0.0));
  std::set<int> held, moved;
  first = 0, last = 0;
  for (const auto& sp : spots)
    for (std::size_t i = 0; i < m.X.size(); ++i) {
      const int dx = m.Lat[i][0] - sp[0], dy = m.Lat[i][1] - sp[1];
      if (dx == 0 && dy == 0) moved.insert(static_cast<int>(i) + 1);
      else if (std::abs(dx) <= 1 && std::abs(dy) <= 1) held.insert(static_cast<int>(i) + 1);
    }
  for (std::size_t e = 0; e < m.Elems.size(); ++e)
    for (int n : m.Elems[e])
      if (moved.count(n)) {
        const int num = static_cast<int>(e) + 1;
        if (first == 0 || num < first) first = num;
        last = std::max(last, num);
      }
  std::string rstr = "::RSTR\n";
  for (std::size_t i = 0; i < m.X.size(); ++i)
    if (m.OnFace(static_cast<int>(i), 0, -1) || held.count(static_cast<int>(i) + 1))
      rstr += std::to_string(i + 1) + " 1 1\n";
  rstr += "0\n::BCED " + std::to_string(2 * moved.size()) + "\n";
  for (int n : moved) rstr += std::to_string(n) + " 1 1e308\n" + std::to_string(n) + " 2 0\n";
  BodyMesh::tModel d;
  d.Medm = "PlanStrs";
  d.E = 1.0, d.Nu = 0.25, d.Thck = 1.0;
  d.NodeCmnds = rstr;
  std::string dat = BodyMesh::Dat(m, d);
  if (gid) dat = WithPlot(dat, "GiD");
  return dat;
}

}  // namespace

TEST(ThreadsE2E, ExamplesAreTheSameOnAnyThreadCount)
{
  const fs::path ex = fs::path(VOREL_SOURCE_DIR) / "examples";
  const std::string lib = ReadFile(fs::path(VOREL_SOURCE_DIR) / "resources" / "VorelBsic.eps");
  int n = 0;
  for (const auto& e : fs::directory_iterator(ex)) {
    if (e.path().extension() != ".dat") continue;
    const std::string name = e.path().stem().string();
    const fs::path menu = ex / (name + ".menu");
    tRunInput inp;
    inp.Name = name;
    inp.Dat = ReadFile(e.path());
    inp.Files["VorelBsic.eps"] = lib;
    inp.ArgsBefore = {"--vtk"};
    if (fs::exists(menu)) inp.Stdin = ReadFile(menu);
    const tRun r = ExpectSameRuns(inp, name);
    EXPECT_EQ(r.Status, 0) << name << "\n" << r.Out;
    inp.Dat = WithPlot(inp.Dat, "GiD");
    inp.Stdin.clear();
    ExpectSameRuns(inp, name + " with GiD files");
    ++n;
  }
  EXPECT_GE(n, 10);
}

TEST(ThreadsE2E, LargeMeshesAreTheSameOnAnyThreadCount)
{
  // More elements than one batch of the parallel loops holds.
  tRunInput cube;
  cube.Dat = Cube(13);
  cube.ArgsBefore = {"--vtk"};
  const tRun r = ExpectSameRuns(cube, "hexahedra 13^3");
  EXPECT_EQ(r.Status, 0) << r.Out;
  EXPECT_NE(r.File("model.out").find("Group total volume = 6\n"), std::string::npos);

  tRunInput plate;
  plate.Dat = Plate(80, 40);
  EXPECT_EQ(ExpectSameRuns(plate, "plate 80 x 40").Status, 0);
}

// Elements 700 and 1900 are turned inside out: every thread count names
// element 700, the first in order, and ends with the input-data code.
TEST(ThreadsE2E, FirstInvertedElementInOrderIsNamed)
{
  tRunInput inp;
  inp.Dat = Cube(13, {700, 1900});
  inp.Stdin = "0\n";
  const tRun r = ExpectSameRuns(inp, "inverted elements");
  EXPECT_EQ(r.Status, 5000 % 256);
  EXPECT_NE(r.Out.find("ERROR: element [700] of element group [1] has a zero or negative Jacobian determinant"),
            std::string::npos)
      << r.Out;
  EXPECT_EQ(r.Out.find("element [1900]"), std::string::npos);
}

// Strains that are not finite around three spots of a plate of 3200
// elements (elements 772, 1190 and 2431 around them: in one batch of the
// parallel loops and in later ones): every thread count names the first
// element around the first spot, the one the loop in element order meets
// first, and ends with code 1004; with GiD files too.
TEST(ThreadsE2E, FirstNonFiniteElementInOrderIsNamed)
{
  for (bool gid : {false, true}) {
    int first = 0, last = 0;
    tRunInput inp;
    inp.Dat = PlateWithSpots(80, 40, {{{20, 12}}, {{30, 30}}, {{60, 30}}}, first, last, gid);
    inp.Stdin = "0\n";
    const tRun r = ExpectSameRuns(inp, gid ? "not finite, GiD" : "not finite");
    EXPECT_EQ(r.Status, 1004 % 256) << r.Out;
    EXPECT_NE(r.Out.find("\nERROR: the strains or stresses of loading [1] in element [" + std::to_string(first) +
                         "] of element group [1] are not finite"),
              std::string::npos)
        << first << "\n" << r.Out;
    EXPECT_EQ(r.Out.find("element [" + std::to_string(last) + "]"), std::string::npos) << r.Out;
  }
}

// A skyline of more than 1 GiB: the hint's analysis runs beside the zeroing and the
// assembly, and the run, ended by the fifth element, still writes the hint
// before it ends.
TEST(ThreadsE2E, HintIsWrittenWhenTheAssemblyEndsTheRun)
{
  if (!SparseSolverAvailable()) GTEST_SKIP() << "built without CHOLMOD";
  tRunInput inp;
  inp.Dat = Cube(27, {5});
  inp.Stdin = "0\n";
  const tRun r = ExpectSameRuns(inp, "large skyline, inverted element");
  EXPECT_NE(r.Err.find("hint: the skyline solver needs about "), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("; --solver=sparse would need at most "), std::string::npos) << r.Err;
  // On a machine without the memory for the skyline the run is refused
  // before the assembly, after the hint.
  if (r.Out.find("not enough memory") == std::string::npos && r.Out.find("available") == std::string::npos) {
    EXPECT_EQ(r.Status, 5000 % 256);
    EXPECT_NE(r.Out.find("ERROR: element [5] of element group [1] has a zero or negative Jacobian determinant"),
              std::string::npos)
        << r.Out;
  }
}

// Under an address-space limit that leaves no room for the stacks of 64
// threads the run takes the threads it can start and still writes what one
// thread writes.
TEST(ThreadsE2E, ThreadsThatCannotStartAreDoneWithout)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more than the limit";
#endif
  tRunInput inp;
  inp.Dat = Plate(40, 20);
  const tRun one = RunThreads(inp, 1);
  ASSERT_EQ(one.Status, 0) << one.Out << one.Err;
  inp.Shell = "ulimit -v 300000 && export VOREL_THREADS=64";
  const tRun r = RunVorel(inp);
  EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
  EXPECT_EQ(r.Err, one.Err);
  EXPECT_TRUE(r.Out == one.Out) << "standard output differs";
  EXPECT_TRUE(r.File("model.out") == one.File("model.out")) << "model.out differs";
}
