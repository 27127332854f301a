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

// A plane truss of nx x ny nodes (squares with one diagonal), the side
// x = 0 held, the side x = max loaded down in loading 1 and along x in
// loading 2, with reactions; a settlement of node 2 enters as prescribed
// displacement.
std::string PlaneTruss(int nx, int ny)
{
  auto node = [&](int ix, int iy) { return ix * ny + iy + 1; };
  std::string coor, rstr, conn, f1, f2;
  for (int ix = 0; ix < nx; ++ix)
    for (int iy = 0; iy < ny; ++iy) {
      coor += std::to_string(node(ix, iy)) + " " + std::to_string(ix) + " " + std::to_string(iy) + "\n";
      if (ix == 0 && node(ix, iy) != 2) rstr += std::to_string(node(ix, iy)) + " 1 1\n";
      if (ix == nx - 1) f1 += std::to_string(node(ix, iy)) + " 2 -10\n", f2 += std::to_string(node(ix, iy)) + " 1 5\n";
    }
  int e = 0;
  auto bar = [&](int a, int b) { conn += std::to_string(++e) + " " + std::to_string(a) + " " + std::to_string(b) + " 1\n"; };
  for (int ix = 0; ix < nx; ++ix)
    for (int iy = 0; iy < ny; ++iy) {
      if (iy + 1 < ny) bar(node(ix, iy), node(ix, iy + 1));
      if (ix + 1 < nx) bar(node(ix, iy), node(ix + 1, iy));
      if (ix + 1 < nx && iy + 1 < ny) bar(node(ix, iy), node(ix + 1, iy + 1));
    }
  return ":PARM\nLinrStat Trus_2D_ 64 0 1 2\nPlane truss\nkN m s C\n:PLOT\nNone\n:NODE\n" +
         std::to_string(nx * ny) + "\n::COOR 1\n" + coor + "::RSTR\n" + rstr + "0\n::BCED 2\n2 1 0\n2 2 -0.001\n" +
         "::BCNF 2 " + std::to_string(2 * ny) + "\n1\n" + f1 + "0\n2\n" + f2 + "0\n::END\n" +
         ":MATE\n1\n1 1 ElasLinrIsot\n1 2.0e8 0.3 0.0 0.0 0.0\n:SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.1 0.1\n0\n" +
         ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n" + conn + "0\n::END\n:END\n";
}

// A continuous plane beam of n bars of 0.5 m, clamped at node 1 and
// supported every ten bars, in three loadings: a uniform load on every bar,
// a load on every third bar, a force at the free end. Stress option
// iStrs; with fWink the section rests on a Winkler foundation; with fRlse
// bar 5 and every 25th after it has a hinge at its end J, and the bars listed in
// rigid have both axial ends released (a rigid-body mode). Envelopes of
// the moment and the shear over the three loadings.
std::string PlaneBeam(int n, int iStrs, bool fWink, bool fRlse, const std::vector<int>& rigid = {})
{
  std::string coor, rstr = "1 1 1 1\n", conn;
  for (int i = 1; i <= n + 1; ++i) {
    coor += std::to_string(i) + " " + std::to_string(0.5 * (i - 1)) + " 0\n";
    if (i > 1 && (i - 1) % 10 == 0) rstr += std::to_string(i) + " 0 1 0\n";
  }
  for (int e = 1; e <= n; ++e) {
    int r = fRlse && e % 25 == 5 ? 2 : 0;
    for (int k : rigid)
      if (k == e) r = 3;
    conn += std::to_string(e) + " " + std::to_string(e) + " " + std::to_string(e + 1) + " 1 " + std::to_string(r) + "\n";
  }
  const std::string sect = fWink ? "1 1 Rect 0 1\n1 1 0 0.5 0.5 0 5000 0 0\n" : "1 1 Rect 1 0\n1 1 0 0.3 0.6\n";
  return ":PARM\nLinrStat Fram_2D_ 64 0 1 3\nContinuous beam\nkN m s C\n:PLOT\nNone\n:NODE\n" +
         std::to_string(n + 1) + "\n::COOR 1\n" + coor + "::RSTR\n" + rstr + "0\n::BCNF 1 1\n3\n" +
         std::to_string(n + 1) + " 2 -20\n0\n::END\n" +
         ":MATE\n1\n1 1 ElasLinrIsot\n1 3.0e7 0.2 0 1.0e-5 20.0\n:SECT\n1 " + std::to_string(iStrs) + "\n" + sect +
         "0\n:RLSE\n1\n1 3 6\n1 0 0 0 0 0 0\n2 0 0 0 0 0 1\n3 1 0 0 1 0 0\n" +
         ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 1 0\n::CONN\n" + conn + "0\n::DSTR\n2 " + std::to_string(n) + " 2\n1\n1 L UNIF -2 -10.0 " +
         std::to_string(n) + " 1\n0\n2\n1 L UNIF -2 -15.0 " + std::to_string(n) + " 3\n0\n::END\n" +
         ":ENVL\n2\n3\n1 1.35 1.00\n2 1.50 0.00\n3 1.50 0.00\n0\n2\n1 1.35 1.00\n2 1.50 0.00\n3 1.50 0.00\n0\n:END\n";
}

// A space frame of nx x ny x nz nodes, rigid box grid, the side x = 0
// clamped, the side x = max loaded down and along x in two loadings,
// extreme stresses listed.
std::string SpaceFrame(int nx, int ny, int nz)
{
  auto node = [&](int ix, int iy, int iz) { return (ix * ny + iy) * nz + iz + 1; };
  std::string coor, rstr, conn, f1, f2;
  int e = 0, nLoaded = 0;
  auto bar = [&](int a, int b) { conn += std::to_string(++e) + " " + std::to_string(a) + " " + std::to_string(b) + " 1 0\n"; };
  for (int ix = 0; ix < nx; ++ix)
    for (int iy = 0; iy < ny; ++iy)
      for (int iz = 0; iz < nz; ++iz) {
        const std::string k = std::to_string(node(ix, iy, iz));
        coor += k + " " + std::to_string(ix) + " " + std::to_string(iy) + " " + std::to_string(iz) + "\n";
        if (ix == 0) rstr += k + " 1 1 1 1 1 1\n";
        if (ix == nx - 1) f1 += k + " 3 -10\n", f2 += k + " 1 5\n", ++nLoaded;
        if (ix + 1 < nx) bar(node(ix, iy, iz), node(ix + 1, iy, iz));
        if (iy + 1 < ny) bar(node(ix, iy, iz), node(ix, iy + 1, iz));
        if (iz + 1 < nz) bar(node(ix, iy, iz), node(ix, iy, iz + 1));
      }
  return ":PARM\nLinrStat Fram_3D_ 64 0 1 2\nSpace frame\nkN m s C\n:PLOT\nNone\n:NODE\n" +
         std::to_string(nx * ny * nz) + "\n::COOR 1\n" + coor + "::RSTR\n" + rstr + "0\n::BCNF 2 " +
         std::to_string(2 * nLoaded) + "\n1\n" + f1 + "0\n2\n" + f2 + "0\n::END\n" +
         ":MATE\n1\n1 1 ElasLinrIsot\n1 2.0e8 0.3 0.0 0.0 0.0\n:SECT\n1 1\n1 1 Rect 0 0\n1 1 0 0.3 0.5\n0\n" +
         ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n" + conn + "0\n::END\n:END\n";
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

// Bar models of more elements than one batch of the parallel loops holds
// (on 3 threads; the beams also on 8): a plane truss with a prescribed
// displacement, continuous beams with loads along the bars, hinges, a
// Winkler foundation, every stress table and envelopes, and a space frame;
// with the VTK files too. One test per model, each a few runs long.
struct tBarrCase {
  const char* Name;
  std::string (*Dat)();
};

void PrintTo(const tBarrCase& c, std::ostream* os) { *os << c.Name; }

class LargeBarModels : public testing::TestWithParam<tBarrCase> {};

TEST_P(LargeBarModels, AreTheSameOnAnyThreadCount)
{
  const tBarrCase& c = GetParam();
  tRunInput inp;
  inp.Dat = c.Dat();
  inp.ArgsBefore = {"--vtk"};
  const tRun r = ExpectSameRuns(inp, c.Name);
  EXPECT_EQ(r.Status, 0) << c.Name << "\n" << r.Out.substr(r.Out.size() > 1500 ? r.Out.size() - 1500 : 0);
  const bool fTruss = std::string(c.Name) == "PlaneTruss";
  EXPECT_NE(r.File("model.out").find(fTruss ? "Axial force, Stress and Strain" : "Internal Forces and Moments"),
            std::string::npos)
      << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    ThreadsE2E, LargeBarModels,
    testing::Values(tBarrCase{"PlaneTruss", [] { return PlaneTruss(120, 40); }},
                    // loads along the bars, hinges, stresses at the fibres
                    tBarrCase{"BeamWithHinges", [] { return PlaneBeam(17000, 3, false, true); }},
                    // a Winkler foundation, stresses at the section's points
                    tBarrCase{"BeamOnWinkler", [] { return PlaneBeam(17000, 2, true, false); }},
                    // extreme stresses
                    tBarrCase{"BeamExtremeStresses", [] { return PlaneBeam(17000, 1, false, false); }},
                    tBarrCase{"SpaceFrame", [] { return SpaceFrame(30, 12, 6); }}),
    [](const testing::TestParamInfo<tBarrCase>& i) { return std::string(i.param.Name); });

// Bars 9000 and 17000 of a beam have both axial ends released: every
// thread count ends at the first of them in order, after the same text,
// with the code of a rigid-body mode.
TEST(ThreadsE2E, FirstRigidBarInOrderEndsTheRun)
{
  tRunInput inp;
  inp.Dat = PlaneBeam(20000, 0, false, false, {9000, 17000});
  inp.Stdin = "0\n";
  const tRun r = ExpectSameRuns(inp, "rigid-body bars");
  EXPECT_EQ(r.Status, 1000 % 256) << r.Out.substr(0, 2000);
  EXPECT_NE(r.Out.find("ERROR: element has rigid body mode(s)."), std::string::npos);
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
