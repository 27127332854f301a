// The fields of the VTK files end to end, read back by two independent
// readers (VTK's own, python3-vtk9, and meshio, python3-meshio): the
// deflected shape and the internal forces along the bars against beam
// theory, the envelopes along them, the steps of <name>.pvd, the nodal
// stresses of the plate with a hole against Kirsch's solution, and pictures
// rendered off screen by tools/render-vtu and by ParaView's pvpython.
// Without a reader's Python modules its checks are skipped with a message.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/RunVorel.h"
#include "support/VtuRead.h"

namespace fs = std::filesystem;

namespace {

tRun RunVtk(const std::string& dat)
{
  tRunInput in;
  in.Dat = dat;
  in.ArgsBefore = {"--vtk"};
  return RunVorel(in);
}

// The readers whose modules import; the others are named in `skipped`.
std::vector<tVtuReader> Readers(std::string& skipped)
{
  std::vector<tVtuReader> rs;
  for (tVtuReader r : {tVtuReader::Vtk, tVtuReader::Meshio}) {
    if (VtuReaderAvailable(r)) rs.push_back(r);
    else skipped += r == tVtuReader::Vtk ? " python3-vtk9" : " python3-meshio";
  }
  return rs;
}

const char* Name(tVtuReader r) { return r == tVtuReader::Vtk ? "VTK" : "meshio"; }

// Runs the model with --vtk and hands <name>.vtu as every available reader
// read it to check; the test is marked skipped when a reader is missing.
void WithEveryReader(const std::string& dat, const std::function<void(const tVtu&)>& check)
{
  const tRun r = RunVtk(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  std::string skipped;
  for (tVtuReader rd : Readers(skipped)) {
    SCOPED_TRACE(Name(rd));
    check(ReadVtu(r.Dir / "model.vtu", rd));
  }
  if (!skipped.empty()) GTEST_SKIP() << "not read back by the readers of" << skipped << " (not installed)";
}

// E = 1000, nu = 0.25; a general section A1 B2 B3 IT I2 I3 without shear
// areas: EI2 = 10, EI3 = 20.
const std::string MateSect = ":MATE\n1\n1 1 ElasLinrIsot\n1 1000.0 0.25 0.0 0.0 0.0\n"
                             ":SECT\n1 0\n1 1 Genr 0 0\n1 1 0 0.01 0 0 0.01 0.01 0.02 0 0 0 0\n0\n";

// A simply supported plane beam of 4 m in two elements: loading 1 a
// uniform load of 10 downwards, loading 2 one of 4 upwards; an envelope of
// M with factors 1.35/1.0 on loading 1 and 1.5/0 on loading 2.
const std::string Beam = ":PARM\nLinrStat Fram_2D_ 64 0 1 2\nBeam\nkN m s C\n:PLOT\nNone\n:NODE\n3\n::COOR 1\n"
                         "1 0 0\n2 2 0\n3 4 0\n::RSTR\n1 1 1 0\n3 0 1 0\n0\n::END\n" +
                         MateSect +
                         ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n1 1 2 1 0\n2 2 3 1 0\n0\n"
                         "::DSTR\n2 4 1\n1\n1 L UNIF 2 -10.0\n2 L UNIF 2 -10.0\n0\n2\n1 L UNIF 2 4.0\n"
                         "2 L UNIF 2 4.0\n0\n::END\n:ENVL\n1\n3\n1 1.35 1.0\n2 1.5 0.0\n0\n:END\n";

// A space cantilever of 3 m along global y, fixed at node 1, under a
// uniform load of 2 along global -z (local y3, bending with EI2 = 10).
const std::string Cantilever = ":PARM\nLinrStat Fram_3D_ 64 0 1 1\nCantilever\nkN m s C\n:PLOT\nNone\n"
                               ":NODE\n2\n::COOR 1\n1 0 0 0\n2 0 3 0\n::RSTR\n1 1 1 1 1 1 1\n0\n::END\n" +
                               MateSect +
                               ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n1 1 2 1 0\n0\n"
                               "::DSTR\n1 2 1\n1\n1 G UNIF 3 -2.0\n0\n::END\n:END\n";

// The bar point at coordinates (x, y, z) (a node point has Node > 0); -1
// when there is none. With several, the one of the bar that starts there.
int BarPoint(const tVtu& v, double x, double y, double z, bool fLast = false)
{
  int found = -1;
  for (int p = 0; p < v.nPoints; ++p)
    if (v.At(v.Point, "Node", p) == 0.0 && std::fabs(v.Points[p][0] - x) < 1e-9 &&
        std::fabs(v.Points[p][1] - y) < 1e-9 && std::fabs(v.Points[p][2] - z) < 1e-9) {
      found = p;
      if (!fLast) break;
    }
  return found;
}

std::string Quote(const fs::path& p)
{
  std::string q = "'";
  q += p.string();
  q += '\'';
  return q;
}

// Share of pixels of a PNG that are not white (VTK's PNG reader).
double InkShare(const fs::path& png)
{
  const fs::path txt = png.string() + ".ink";
  const std::string py =
      "import sys\nfrom vtkmodules.vtkIOImage import vtkPNGReader\nr = vtkPNGReader(); r.SetFileName(sys.argv[1]); "
      "r.Update()\nimg = r.GetOutput(); d = img.GetDimensions(); s = img.GetPointData().GetScalars(); n = 0\n"
      "for i in range(d[0] * d[1]):\n    n += min(s.GetTuple(i)[:3]) < 200\nprint(n / float(d[0] * d[1]))\n";
  const fs::path script = png.string() + ".py";
  { std::ofstream(script) << py; }
  const int rc = std::system((TestPython() + " " + Quote(script) + " " + Quote(png) + " > " + Quote(txt)).c_str());
  if (rc != 0) return -1.0;
  return std::strtod(ReadFile(txt).c_str(), nullptr);
}

}  // namespace

TEST(VtkFieldsE2E, PlaneBeamCarriesItsDeflectionMomentsAndEnvelope)
{
  WithEveryReader(Beam, [](const tVtu& v) {
    ASSERT_EQ(v.nCells, 2 * 16);  // two bars of 16 lines each
    // Loading 1, q = 10 down, L = 4, EI = 20: at the quarter point (the
    // middle of element 1) M = q x (L - x)/2 = 15, V = -qL/2 + q x = -10,
    // v = -q x (L^3 - 2 L x^2 + x^3)/(24 EI) = -1.1875; at midspan (node 2,
    // the end of bar 1 and the start of bar 2) M = qL^2/8 = 20, V = 0,
    // v = -5 q L^4/(384 EI).
    const int q1 = BarPoint(v, 1, 0, 0);
    ASSERT_GE(q1, 0);
    EXPECT_NEAR(v.At(v.Point, "Internal forces, loading 1", q1, 2), 15.0, 1e-12);
    EXPECT_NEAR(v.At(v.Point, "Internal forces, loading 1", q1, 1), -10.0, 1e-12);
    EXPECT_NEAR(v.At(v.Point, "Displacement, loading 1", q1, 1), -1.1875, 1e-12);
    EXPECT_NEAR(v.At(v.Point, "Displacement, loading 1", q1, 0), 0.0, 1e-12);
    for (bool fLast : {false, true}) {
      const int m = BarPoint(v, 2, 0, 0, fLast);
      ASSERT_GE(m, 0);
      EXPECT_NEAR(v.At(v.Point, "Internal forces, loading 1", m, 2), 20.0, 1e-12);
      EXPECT_NEAR(v.At(v.Point, "Internal forces, loading 1", m, 1), 0.0, 1e-12);
      EXPECT_NEAR(v.At(v.Point, "Displacement, loading 1", m, 1), -5.0 * 10 * 256 / (384 * 20.0), 1e-12);
      // Loading 2: M = -4 * 16/8 = -8. The envelope: max = 1.35*20 +
      // max(1.5*(-8), 0) = 27, min = 20 + min(-12, 0) = 8.
      EXPECT_NEAR(v.At(v.Point, "Internal forces, loading 2", m, 2), -8.0, 1e-12);
      EXPECT_NEAR(v.At(v.Point, "Envelope 1", m, 0), 27.0, 1e-12);
      EXPECT_NEAR(v.At(v.Point, "Envelope 1", m, 1), 8.0, 1e-12);
    }
    // The supports: M = 0, and the envelope too.
    const int s = BarPoint(v, 0, 0, 0);
    EXPECT_NEAR(v.At(v.Point, "Internal forces, loading 1", s, 2), 0.0, 1e-12);
    EXPECT_NEAR(v.At(v.Point, "Envelope 1", s, 0), 0.0, 1e-12);
    // Nodes carry no internal force (two bars meet there), bars no node
    // number; the lines carry their element's number.
    EXPECT_TRUE(std::isnan(v.At(v.Point, "Internal forces, loading 1", 1, 2)));
    EXPECT_EQ(v.At(v.Cell, "Element", 0), 1.0);
    EXPECT_EQ(v.At(v.Cell, "Element", 31), 2.0);
  });
}

TEST(VtkFieldsE2E, SpaceCantileverCurvesDownUnderItsLoad)
{
  WithEveryReader(Cantilever, [](const tVtu& v) {
    // q = 2 along -z, L = 3, EI2 = 10: w(x) = -q x^2 (6L^2 - 4Lx + x^2)/(24 EI),
    // the tip -q L^4/(8 EI) = -2.025; M2 = q (L - x)^2/2, 9 at the root.
    for (int k = 0; k <= 16; ++k) {
      const double x = 3.0 * k / 16;
      const int p = BarPoint(v, 0, x, 0);
      ASSERT_GE(p, 0) << x;
      const double w = -2.0 * x * x * (54.0 - 12.0 * x + x * x) / 240.0;
      EXPECT_NEAR(v.At(v.Point, "Displacement, loading 1", p, 2), w, 1e-12) << x;
      EXPECT_NEAR(v.At(v.Point, "Displacement, loading 1", p, 0), 0.0, 1e-12) << x;
      EXPECT_NEAR(v.At(v.Point, "Internal forces, loading 1", p, 4), (3.0 - x) * (3.0 - x), 1e-12) << x;
      EXPECT_NEAR(v.At(v.Point, "Internal forces, loading 1", p, 2), 2.0 * (x - 3.0), 1e-12) << x;
    }
    // The slope turns about global x: theta_x = dw/dy, q L^3/(6 EI) at the tip.
    const int tip = BarPoint(v, 0, 3, 0);
    EXPECT_NEAR(v.At(v.Point, "Rotation, loading 1", tip, 0), -2.0 * 27 / 60.0, 1e-12);
  });
}

// A hinge: a cantilever of a = 2 (nodes 1-2) carries at its tip the end of
// a bar of b = 4 (nodes 2-3, its rotation at node 2 released, a roller at
// node 3) under q = 10 downwards. The tip sinks by v2 = -(qb/2) a^3/(3EI);
// the hinged bar is simply supported between v2 and 0: at its middle
// v = v2/2 - 5qb^4/(384EI) = -3 and M = qb^2/8 = 20; its own end turns by
// -v2/b - qb^3/(24EI) = -2/3 while node 2 turns by -(qb/2) a^2/(2EI) = -2.
TEST(VtkFieldsE2E, ReleasedEndTurnsOnItsOwn)
{
  const std::string dat = ":PARM\nLinrStat Fram_2D_ 64 0 1 1\nHinge\nkN m s C\n:PLOT\nNone\n:NODE\n3\n::COOR 1\n"
                          "1 0 0\n2 2 0\n3 6 0\n::RSTR\n1 1 1 1\n3 0 1 0\n0\n::END\n" +
                          MateSect +
                          ":RLSE\n1\n1 1 6\n1 0 0 1 0 0 0\n:BARR\n1 BarrMatrAnls\n1 BarrFram 1 1 0\n::CONN\n"
                          "1 1 2 1 0\n2 2 3 1 1\n0\n::DSTR\n1 2 1\n1\n2 L UNIF 2 -10.0\n0\n::END\n:END\n";
  WithEveryReader(dat, [](const tVtu& v) {
    const double v2 = -20.0 * 8 / 60.0;
    EXPECT_NEAR(v.At(v.Point, "Displacement, loading 1", 1, 1), v2, 1e-12);
    const int mid = BarPoint(v, 4, 0, 0);
    ASSERT_GE(mid, 0);
    EXPECT_NEAR(v.At(v.Point, "Displacement, loading 1", mid, 1), -3.0, 1e-12);
    EXPECT_NEAR(v.At(v.Point, "Internal forces, loading 1", mid, 2), 20.0, 1e-12);
    // At node 2 the cantilever's end turns with the node, the hinged bar's
    // on its own.
    EXPECT_NEAR(v.At(v.Point, "Rotation, loading 1", 1, 2), -2.0, 1e-12);
    EXPECT_NEAR(v.At(v.Point, "Rotation, loading 1", BarPoint(v, 2, 0, 0, false), 2), -2.0, 1e-12);
    EXPECT_NEAR(v.At(v.Point, "Rotation, loading 1", BarPoint(v, 2, 0, 0, true), 2), -2.0 / 3, 1e-12);
    EXPECT_NEAR(v.At(v.Point, "Internal forces, loading 1", BarPoint(v, 2, 0, 0, true), 2), 0.0, 1e-12);
  });
}

// Bars and bodies in one file: a wall of two Quad 4 (2 x 1, t = 0.1, held
// at x = 0) with a truss tie from node 3 to a free node 7 pulled by 2 along
// x. The tie is one line of N = 2; node 7, outside the wall, has no nodal
// stress; the wall's cells have no internal force.
TEST(VtkFieldsE2E, BarsAndBodiesInOneFile)
{
  const std::string dat =
      ":PARM\nLinrStat PlanStrs 64 0 1 1\nWall with tie\nkN m s C\n:NODE\n7\n::COOR 1\n1 0 0\n2 1 0\n3 2 0\n"
      "4 0 1\n5 1 1\n6 2 1\n7 3 0\n::RSTR\n1 1 1\n4 1 1\n7 0 1\n0\n::BCNF 1 1\n1\n7 1 2.0\n0\n::END\n"
      ":MATE\n1\n1 1 ElasLinrIsot\n1 1000 0 0 0 0\n:SECT\n1 0\n1 1 Genr 0 0\n1 1 0 0.05 0 0 0 0 0 0 0 0 0\n0\n"
      ":ATTR\n1\n1 1 1 0 Thick\n1 1 0.1\n:BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 3 7 1\n0\n::END\n"
      ":BODY\n1 BodyGenrDisp\n1 Quad 4 1 0\n::CONN\n1 1 2 5 4 1\n2 2 3 6 5 1\n0\n::END\n:END\n";
  WithEveryReader(dat, [](const tVtu& v) {
    ASSERT_EQ(v.nCells, 3);
    EXPECT_EQ(v.Types, (std::vector<int>{3, 9, 9}));
    ASSERT_EQ(v.nPoints, 7 + 2);
    for (int p : {7, 8}) EXPECT_NEAR(v.At(v.Point, "Internal forces, loading 1", p), 2.0, 1e-12);
    // The tie stretches by P L / EA = 2/50 between its ends.
    EXPECT_NEAR(v.At(v.Point, "Displacement, loading 1", 8, 0) - v.At(v.Point, "Displacement, loading 1", 7, 0),
                2.0 / 50, 1e-12);
    EXPECT_TRUE(std::isnan(v.At(v.Point, "Nodal stress, loading 1", 6, 0)));
    EXPECT_FALSE(std::isnan(v.At(v.Point, "Nodal stress, loading 1", 2, 0)));
    EXPECT_TRUE(std::isnan(v.At(v.Point, "Von Mises stress, loading 1", 7)));
    EXPECT_TRUE(std::isnan(v.At(v.Cell, "Stress, loading 1", 0, 0)));
    EXPECT_TRUE(std::isnan(v.At(v.Cell, "Axial force, loading 1", 1)));
    EXPECT_NEAR(v.At(v.Cell, "Axial force, loading 1", 0), 2.0, 1e-12);
  });
}

// The envelope's own extreme lies where no loading has one: on a simply
// supported beam of 4 m, loading 1 a uniform load of 10 (M1 = 5x(4 - x)),
// loading 2 a load growing from 0 to 12 (M2 = 8x - x^3/2); with the
// factors 1.35 and 1.5, Max = 39x - 6.75x^2 - 0.75x^3, largest at
// x = -3 + sqrt(9 + 52/3), between the stations of the loadings. The bar
// has a point there, with that value.
TEST(VtkFieldsE2E, BarsHaveAPointAtTheEnvelopesExtreme)
{
  const std::string dat = ":PARM\nLinrStat Fram_2D_ 64 0 1 2\nBeam\nkN m s C\n:PLOT\nNone\n:NODE\n2\n::COOR 1\n"
                          "1 0 0\n2 4 0\n::RSTR\n1 1 1 0\n2 0 1 0\n0\n::END\n" +
                          MateSect +
                          ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::CONN\n1 1 2 1 0\n0\n"
                          "::DSTR\n2 2 1\n1\n1 L UNIF 2 -10.0\n0\n2\n1 L LINR 2 0.0 -12.0\n0\n::END\n"
                          ":ENVL\n1\n3\n1 1.35 1.0\n2 1.5 0.0\n0\n:END\n";
  const double x = -3.0 + std::sqrt(9.0 + 52.0 / 3.0);
  const double mx = 39 * x - 6.75 * x * x - 0.75 * x * x * x;
  WithEveryReader(dat, [&](const tVtu& v) {
    int p = -1;
    for (int i = 0; i < v.nPoints; ++i)
      if (v.At(v.Point, "Node", i) == 0.0 && std::fabs(v.Points[i][0] - x) < 1e-9) p = i;
    ASSERT_GE(p, 0) << "no point at x = " << x;
    EXPECT_NEAR(v.At(v.Point, "Envelope 1", p, 0), mx, 1e-9 * mx);
    for (int i = 0; i < v.nPoints; ++i)
      if (v.At(v.Point, "Node", i) == 0.0) {
        EXPECT_LE(v.At(v.Point, "Envelope 1", i, 0), mx * (1 + 1e-12));
      }
  });
}

// <name>.pvd lists one step per loading; every step holds the same arrays
// under the same names, with the values of the one-file form's ", loading l"
// arrays.
TEST(VtkFieldsE2E, CollectionHasOneStepPerLoading)
{
  const tRun r = RunVtk(Beam);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string pvd = r.File("model.pvd");
  EXPECT_EQ(pvd.rfind("<?xml version=\"1.0\"?>\n<VTKFile type=\"Collection\"", 0), 0u);
  // <DataSet timestep="l" group="" part="0" file="..."/> per step.
  std::vector<std::pair<int, std::string>> steps;
  const std::string t = "<DataSet timestep=\"", f = "\" group=\"\" part=\"0\" file=\"";
  for (std::size_t p = pvd.find(t); p != std::string::npos; p = pvd.find(t, p + 1)) {
    const std::size_t q = pvd.find(f, p), e = pvd.find("\"/>", q);
    ASSERT_NE(e, std::string::npos);
    steps.push_back({std::stoi(pvd.substr(p + t.size(), q - p - t.size())), pvd.substr(q + f.size(), e - q - f.size())});
  }
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0], (std::pair<int, std::string>{1, "model-load1.vtu"}));
  EXPECT_EQ(steps[1], (std::pair<int, std::string>{2, "model-load2.vtu"}));
  std::string skipped;
  for (tVtuReader rd : Readers(skipped)) {
    SCOPED_TRACE(Name(rd));
    const tVtu all = ReadVtu(r.Dir / "model.vtu", rd);
    std::set<std::string> names[2];
    for (int l = 0; l < 2; ++l) {
      const tVtu s = ReadVtu(r.Dir / steps[l].second, rd);
      EXPECT_EQ(s.nPoints, all.nPoints);
      EXPECT_EQ(s.Ids, all.Ids);
      for (const auto* m : {&s.Point, &s.Cell})
        for (const auto& [name, a] : *m) {
          names[l].insert(name);
          const auto& allOf = m == &s.Point ? all.Point : all.Cell;
          const auto it = allOf.count(name) ? allOf.find(name) : allOf.find(name + ", loading " + std::to_string(l + 1));
          ASSERT_NE(it, allOf.end()) << name;
          ASSERT_EQ(it->second.Vals.size(), a.Vals.size()) << name;
          for (std::size_t k = 0; k < a.Vals.size(); ++k)
            if (!(std::isnan(a.Vals[k]) && std::isnan(it->second.Vals[k]))) {
              EXPECT_EQ(a.Vals[k], it->second.Vals[k]) << name << " " << k;
            }
        }
    }
    EXPECT_EQ(names[0], names[1]);
    for (const char* n : {"Displacement", "Rotation", "Internal forces", "Envelope 1", "End forces I"})
      EXPECT_EQ(names[0].count(n), 1u) << n;
  }
  if (!skipped.empty()) GTEST_SKIP() << "not read back by the readers of" << skipped << " (not installed)";
}

// The plate with a hole (examples/platehole.dat, 10 MPa along x): at the
// top of the hole, node 33, Kirsch's solution gives 3 x 10 MPa = 30000
// kPa. The nodal value (the element values at the nodes, averaged) comes
// within 5 % of it; the element means stay well below. Von Mises and the
// principal stresses agree with the stresses at every node and cell.
TEST(VtkFieldsE2E, PlateWithHoleShowsThePeakAtTheHoleAsPointData)
{
  WithEveryReader(ReadFile(fs::path(VOREL_SOURCE_DIR) / "examples" / "platehole.dat"), [](const tVtu& v) {
    const double s33 = v.At(v.Point, "Nodal stress, loading 1", 32, 0);
    EXPECT_NEAR(s33, 30000.0, 0.05 * 30000.0);
    double cellMax = 0.0;
    for (int c = 0; c < v.nCells; ++c) cellMax = std::max(cellMax, v.At(v.Cell, "Stress, loading 1", c, 0));
    EXPECT_LT(cellMax, 0.8 * s33);
    for (const auto* m : {&v.Point, &v.Cell}) {
      const std::string strs = m == &v.Point ? "Nodal stress, loading 1" : "Stress, loading 1";
      const int n = m == &v.Point ? v.nPoints : v.nCells;
      for (int i = 0; i < n; ++i) {
        const double sx = v.At(*m, strs, i, 0), sy = v.At(*m, strs, i, 1), t = v.At(*m, strs, i, 2);
        // Plane stress: S3 = 0 and the in-plane pair from Mohr's circle.
        const double c = (sx + sy) / 2, rr = std::sqrt((sx - sy) * (sx - sy) / 4 + t * t);
        const double s1 = v.At(*m, "Principal stresses, loading 1", i, 0);
        const double s2 = v.At(*m, "Principal stresses, loading 1", i, 1);
        const double s3 = v.At(*m, "Principal stresses, loading 1", i, 2);
        const double big = std::max(c + rr, 0.0), low = std::min(c - rr, 0.0);
        const double mid = c + rr + c - rr - big - low;
        EXPECT_NEAR(s1, big, 1e-9 * 30000.0) << i;
        EXPECT_NEAR(s2, mid, 1e-9 * 30000.0) << i;
        EXPECT_NEAR(s3, low, 1e-9 * 30000.0) << i;
        EXPECT_NEAR(v.At(*m, "Von Mises stress, loading 1", i), std::sqrt(sx * sx - sx * sy + sy * sy + 3 * t * t),
                    1e-9 * 30000.0)
            << i;
      }
    }
  });
}

// The nodal strains and stresses are those of the GiD file's nodal block
// (the element values at each node, averaged over the elements there):
// the plate with a hole run with :PLOT GiD and --vtk at once.
TEST(VtkFieldsE2E, NodalValuesAreThoseOfTheGidFile)
{
  std::string dat = ReadFile(fs::path(VOREL_SOURCE_DIR) / "examples" / "platehole.dat");
  const std::size_t p = dat.find(":PLOT\nNone\n");
  ASSERT_NE(p, std::string::npos);
  dat.replace(p, 11, ":PLOT\nGiD\n");
  tRunInput in;
  in.Dat = dat;
  in.ArgsBefore = {"--vtk"};
  const tRun r = RunVorel(in);
  ASSERT_EQ(r.Status, 0) << r.Out;
  // The block after "OnNodes": node, E11 E22 E12 E33, S11 S22 S12, 0.
  const std::string res = r.File("model.post.res");
  const std::size_t b = res.find("\nValues\n", res.find("OnNodes\n"));
  ASSERT_NE(b, std::string::npos);
  std::istringstream in2(res.substr(b + 8));
  std::vector<std::vector<double>> rows;
  for (std::string line; std::getline(in2, line) && line != "End Values";) {
    std::istringstream ls(line);
    std::vector<double> row;
    for (double x; ls >> x;) row.push_back(x);
    rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 433u);
  WithEveryReader(dat, [&](const tVtu& v) {
    for (int i = 0; i < 433; ++i) {
      ASSERT_EQ(rows[i].size(), 9u);
      EXPECT_EQ(rows[i][0], i + 1);
      for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(v.At(v.Point, "Nodal strain, loading 1", i, c), rows[i][1 + c], 1e-5 * std::fabs(rows[i][1 + c]) + 1e-12)
            << i;
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(v.At(v.Point, "Nodal stress, loading 1", i, c), rows[i][5 + c], 1e-5 * std::fabs(rows[i][5 + c]) + 1e-6)
            << i;
    }
  });
}

// tools/render-vtu draws the warped cantilever from an oblique view and the
// plate's nodal stresses from above; the pictures are not blank. (The
// pictures are looked at by eye when the drawing changes.)
TEST(VtkFieldsE2E, RenderVtuDrawsAWarpedFrameAndAStressField)
{
  if (!VtuReaderAvailable(tVtuReader::Vtk) || std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "rendering needs VTK's Python modules (python3-vtk9) and xvfb-run (xvfb), not installed";
  // tools/render-vtu on file to png with the options; its exit status.
  const auto render = [](const fs::path& file, const fs::path& png, const std::string& opts) {
    const std::string tool = std::string(VOREL_SOURCE_DIR) + "/tools/render-vtu";
    return std::system((TestPython() + " " + tool + " " + Quote(file) + " " + Quote(png) + " " + opts).c_str());
  };
  const tRun frame = RunVtk(Cantilever);
  ASSERT_EQ(frame.Status, 0);
  const fs::path a = frame.Dir / "frame.png";
  ASSERT_EQ(render(frame.Dir / "model.pvd", a,
                   "--color 'Internal forces' --component M2 --warp --scale 0.3 --view oblique >/dev/null"),
            0);
  EXPECT_GT(InkShare(a), 0.005);
  const tRun plate = RunVtk(ReadFile(fs::path(VOREL_SOURCE_DIR) / "examples" / "platehole.dat"));
  ASSERT_EQ(plate.Status, 0);
  const fs::path b = plate.Dir / "plate.png";
  ASSERT_EQ(render(plate.Dir / "model.vtu", b, "--color 'Nodal stress' --component S11 --loading 1 >/dev/null"), 0);
  EXPECT_GT(InkShare(b), 0.2);
  // Started by the PATH's python3, which need not have VTK: the tool finds
  // one that has.
  const fs::path d = plate.Dir / "path.png";
  const std::string tool = std::string(VOREL_SOURCE_DIR) + "/tools/render-vtu";
  EXPECT_EQ(std::system(("python3 " + tool + " " + Quote(plate.Dir / "model.vtu") + " " + Quote(d) +
                         " --color 'Von Mises stress' >/dev/null")
                            .c_str()),
            0);
  EXPECT_GT(InkShare(d), 0.2);
  // An array that is not there is named.
  const fs::path err = plate.Dir / "err.txt";
  EXPECT_NE(render(plate.Dir / "model.vtu", plate.Dir / "none.png", "--color Nothing 2> " + Quote(err)), 0);
  EXPECT_NE(ReadFile(err).find("render-vtu: no array [Nothing]"), std::string::npos);
}

// ParaView itself (pvpython) opens the collection, steps to loading 2,
// warps the beam by its displacements, colours it by M and saves a picture.
TEST(VtkFieldsE2E, ParaViewOpensTheCollection)
{
  if (std::system("command -v pvpython >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "ParaView's pvpython (Debian package paraview) is not installed";
  const tRun r = RunVtk(Beam);
  ASSERT_EQ(r.Status, 0);
  const fs::path script = r.Dir / "pv.py", png = r.Dir / "pv.png";
  std::ofstream(script) << "from paraview.simple import *\n"
                           "src = PVDReader(FileName='"
                        << (r.Dir / "model.pvd").string()
                        << "')\n"
                           "src.UpdatePipeline(2)\n"
                           "assert 'Internal forces' in src.PointData.keys(), src.PointData.keys()\n"
                           "rng = src.PointData['Internal forces'].GetRange(2)\n"
                           "assert abs(rng[0] + 8.0) < 1e-9, rng\n"
                           "w = WarpByVector(Input=src, Vectors=['POINTS', 'Displacement'], ScaleFactor=0.1)\n"
                           "view = GetActiveViewOrCreate('RenderView')\n"
                           "view.ViewTime = 2\n"
                           "d = Show(w, view)\n"
                           "ColorBy(d, ('POINTS', 'Internal forces', 'M'))\n"
                           "d.LineWidth = 4\n"
                           "view.ViewSize = [400, 300]\n"
                           "view.ResetCamera()\n"
                           "SaveScreenshot('"
                        << png.string() << "', view)\n";
  // A server number of its own (xvfb-run -a searches from -n on), so that
  // tests run at the same time do not race for one.
  const bool fXvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  const auto run = [&](int n) {
    const std::string pv = "pvpython --force-offscreen-rendering " + Quote(script) + " > " + Quote(r.Dir / "pv.txt") +
                           " 2>&1";
    return std::system((fXvfb ? "xvfb-run -a -n " + std::to_string(n) + " " + pv : pv).c_str());
  };
  int rc = run(200 + ::getpid() % 20000);
  // A server that another test's xvfb-run took at the same moment is the
  // machine's race, not the file's: one more try on another number.
  if (rc != 0 && fXvfb && ReadFile(r.Dir / "pv.txt").find("X server") != std::string::npos)
    rc = run(20300 + ::getpid() % 20000);
  ASSERT_EQ(rc, 0) << ReadFile(r.Dir / "pv.txt");
  ASSERT_TRUE(fs::exists(png));
  if (VtuReaderAvailable(tVtuReader::Vtk)) {
    EXPECT_GT(InkShare(png), 0.002);
  }
}
