// The option --vtk end to end: <name>.vtu is read back with VTK's own reader
// (tests/support/vtu_dump.py, python3-vtk9) and checked against the model
// and the results file: counts, cell types, the VTK node order of every
// element kind, displacements, reactions, bar end forces and body
// stresses. Without VTK's Python modules these tests are skipped; the
// option never changes what the run writes without it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "continuum/ShapFunc.h"
#include "support/Models.h"
#include "support/RunVorel.h"
#include "support/Tables.h"
#include "support/VtuRead.h"

namespace fs = std::filesystem;

namespace {

bool VtkImportable()
{
  static const bool f = VtuReaderAvailable(tVtuReader::Vtk);
  return f;
}

#define SKIP_WITHOUT_VTK()                                                                                   \
  if (!VtkImportable())                                                                                      \
  GTEST_SKIP() << "VTK's Python modules (Debian package python3-vtk9, installed by tools/deps) are not "     \
                  "importable: the .vtu files are not read back"

using tArray = tVtuArray;

tRun RunVtk(const std::string& dat)
{
  tRunInput in;
  in.Dat = dat;
  in.ArgsBefore = {"--vtk"};
  return RunVorel(in);
}

// --- the element kinds, one element each, in plane stress and in space

struct tKind {
  const char* Geom;
  int nNodes;
  int VtkType;
};
const tKind PlaneKinds[] = {{"Tria", 3, 5}, {"Tria", 6, 22}, {"Tria", 10, 69}, {"Quad", 4, 9},
                            {"Quad", 5, 9}, {"Quad", 8, 23}, {"Quad", 9, 28}};
const tKind SolidKinds[] = {{"Tetr", 4, 10}, {"Tetr", 10, 24}, {"Hexa", 8, 12}, {"Hexa", 20, 25}, {"Hexa", 27, 29}};

// One element of every kind, each in its own group with nodes of its own
// at an affine image of their natural coordinates (all sides straight, side
// nodes evenly spaced), corners held.
std::string KindsModel(const tKind* kinds, int nKinds, int nDims)
{
  std::string coor, rstr, body = ":BODY\n" + std::to_string(nKinds) + " BodyGenrDisp\n";
  int node = 0;
  for (int g = 0; g < nKinds; ++g) {
    const tKind& k = kinds[g];
    const int iGeom = GeomCode(k.Geom);
    std::vector<double> nat(3 * static_cast<std::size_t>(k.nNodes), 0.0);
    (iGeom == iGeomTria ? NodeNatrCoorTria : iGeom == iGeomQuad ? NodeNatrCoorQuad
     : iGeom == iGeomTetr ? NodeNatrCoorTetr : NodeNatrCoorHexa)(k.nNodes, 3, nat.data());
    const int nCorners = iGeom == iGeomTria ? 3 : iGeom == iGeomHexa ? 8 : 4;
    body += std::to_string(g + 1) + " " + k.Geom + " " + std::to_string(k.nNodes) + " 1 0\n::CONN\n" +
            std::to_string(g + 1);
    for (int n = 0; n < k.nNodes; ++n) {
      const double* q = &nat[3 * n];
      const double x = 5.0 * g + 1.0 * q[0] + 0.25 * q[1] + 0.125 * q[2];
      const double y = 0.125 * q[0] + 0.75 * q[1] - 0.25 * q[2];
      const double z = 0.25 * q[0] + 0.5 * q[2];
      const double xyz[3] = {x, y, z};
      coor += std::to_string(++node);
      for (int c = 0; c < nDims; ++c) coor.append(1, ' ').append(Models::Num(xyz[c]));
      coor += '\n';
      if (n < nCorners) rstr += std::to_string(node) + (nDims == 3 ? " 1 1 1\n" : " 1 1\n");
      body.append(1, ' ').append(std::to_string(node));
    }
    body += " 1\n0\n::END\n";
  }
  return std::string(":PARM\nLinrStat ") + (nDims == 3 ? "Tridimns" : "PlanStrs") +
         " 64 0 1 1\nKinds\nkN m s C\n:NODE\n" + std::to_string(node) + "\n::COOR 1\n" + coor + "::RSTR\n" + rstr +
         "0\n::END\n:MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.25 0 0 0\n:ATTR\n1\n1 1 1 0 Thick\n1 1 1\n" + body +
         ":END\n";
}

// --- the results file

// Lines of numbers only, from `from` on: a row per line, empty lines
// skipped, up to the first line that holds anything else (or, with
// fStopAtBlank, up to the first empty line).
std::vector<std::vector<double>> NumRows(const std::string& text, std::size_t from, bool fStopAtBlank)
{
  std::vector<std::vector<double>> rows;
  std::istringstream in(text.substr(std::min(from, text.size())));
  for (std::string line; std::getline(in, line);) {
    std::istringstream ls(line);
    std::vector<double> row;
    std::string w;
    bool fNum = true;
    while (ls >> w) {
      char* end = nullptr;
      const double x = std::strtod(w.c_str(), &end);
      if (*end != '\0') fNum = false;
      row.push_back(x);
    }
    if (row.empty()) {
      if (fStopAtBlank && !rows.empty()) break;
      continue;
    }
    if (!fNum) break;
    rows.push_back(row);
  }
  return rows;
}

std::size_t LineAfter(const std::string& text, const std::string& mark, std::size_t from = 0)
{
  const std::size_t p = text.find(mark, from);
  if (p == std::string::npos) return std::string::npos;
  const std::size_t e = text.find('\n', p + mark.size());
  return e == std::string::npos ? text.size() : e + 1;
}

// Per element of the results file, in the order the groups list them: its
// number and, per loading, its values (bars: the listed end forces, I then
// J, or N, Sig and Eps; bodies: the listed stresses, the mean of its points).
struct tElemRslt {
  int Numb = 0;
  bool fBody = false;
  std::vector<std::vector<double>> Vals;  // [loading][values]
  double Scale = 0.0;                     // largest magnitude listed for it
};

std::vector<tElemRslt> ElemResults(const std::string& out, int nLoads, int nDims, int nStrs, int nStrn)
{
  std::vector<tElemRslt> elems;
  for (std::size_t p = out.find("\nGroup "); p != std::string::npos; p = out.find("\nGroup ", p + 1)) {
    const bool fFram = out.compare(out.find(" - ", p) + 3, 4, "Beam") == 0;
    const auto rows = NumRows(out, LineAfter(out, "\n Elem", p), fFram);
    for (std::size_t r = 0; r < rows.size();) {
      tElemRslt e;
      if (!fFram && nLoads == 1) {  // one row per element: number, N, Sig, Eps
        e.Numb = static_cast<int>(rows[r][0]);
        e.Vals.push_back({rows[r].begin() + 1, rows[r].end()});
        ++r;
      } else {
        e.Numb = static_cast<int>(rows[r++][0]);
        for (int l = 0; l < nLoads && r < rows.size(); ++l) {
          if (fFram) {
            std::vector<double> v(rows[r].begin() + 2, rows[r].end());
            v.insert(v.end(), rows[r + 1].begin() + 1, rows[r + 1].end());
            e.Vals.push_back(v);
            r += 2;
          } else {
            e.Vals.push_back({rows[r].begin() + 1, rows[r].end()});
            ++r;
          }
        }
      }
      for (const auto& v : e.Vals)
        for (double x : v) e.Scale = std::max(e.Scale, std::fabs(x));
      elems.push_back(e);
    }
  }
  for (std::size_t p = out.find("Group - "); p != std::string::npos; p = out.find("Group - ", p + 1)) {
    const auto rows = NumRows(out, LineAfter(out, "  Elem Point", p), false);
    const std::size_t nFrst = 1 + nDims + 1 + nStrs + nStrn, nNext = 1 + nStrs + nStrn;
    for (std::size_t r = 0; r < rows.size();) {
      tElemRslt e;
      e.fBody = true;
      e.Numb = static_cast<int>(rows[r++][0]);
      e.Vals.assign(nLoads, std::vector<double>(nStrs, 0.0));
      int nPnts = 0;
      while (r < rows.size() && rows[r].size() == nFrst) {
        ++nPnts;
        for (int l = 0; l < nLoads; ++l, ++r) {
          const std::size_t s0 = rows[r].size() == nFrst ? 2 + nDims : 1;
          EXPECT_TRUE(rows[r].size() == nFrst || rows[r].size() == nNext);
          for (int c = 0; c < nStrs; ++c) {
            e.Vals[l][c] += rows[r][s0 + c];
            e.Scale = std::max(e.Scale, std::fabs(rows[r][s0 + c]));
          }
        }
      }
      for (auto& v : e.Vals)
        for (double& x : v) x /= std::max(nPnts, 1);
      elems.push_back(e);
    }
  }
  return elems;
}

// x and y agree to the `digits` significant digits the results file
// prints, or within that share of `scale`, the largest magnitude of what
// they were formed from (rounded values that nearly cancel).
void ExpectClose(double x, double y, double scale, int digits, const std::string& what)
{
  EXPECT_LE(std::fabs(x - y), std::pow(10.0, 1 - digits) * (std::fabs(y) + scale)) << what << ": " << x << " vs " << y;
}

}  // namespace

TEST(VtkE2E, EveryElementKindHasItsVtkCellAndNodeOrder)
{
  for (const int nDims : {2, 3}) {
    const tKind* kinds = nDims == 2 ? PlaneKinds : SolidKinds;
    const int nKinds = nDims == 2 ? 7 : 5;
    const std::string dat = KindsModel(kinds, nKinds, nDims);
    const tRun r = RunVtk(dat);
    ASSERT_EQ(r.Status, 0) << r.Out;
    ASSERT_TRUE(r.Has("model.vtu"));
    EXPECT_EQ(r.File("model.vtu").rfind("<?xml version=\"1.0\"?>\n<VTKFile type=\"UnstructuredGrid\"", 0), 0u);
    if (!VtkImportable()) continue;
    const tVtu v = ReadVtu(r.Dir / "model.vtu");
    ASSERT_EQ(v.nCells, nKinds);
    int nNodes = 0;
    for (int g = 0; g < nKinds; ++g) {
      SCOPED_TRACE(std::string(kinds[g].Geom) + " " + std::to_string(kinds[g].nNodes));
      EXPECT_EQ(v.Types[g], kinds[g].VtkType);
      // The 5-node quadrilateral is drawn by its corners.
      const int nUsed = kinds[g].nNodes == 5 ? 4 : kinds[g].nNodes;
      ASSERT_EQ(static_cast<int>(v.Ids[g].size()), nUsed);
      for (int k = 0; k < nUsed; ++k) EXPECT_GE(v.Ids[g][k], nNodes);
      nNodes += kinds[g].nNodes;
    }
    EXPECT_EQ(v.nPoints, nNodes);
    // Every point where VTK's node order puts it.
    EXPECT_LT(v.Geometry, 1e-12);
    std::vector<double> grups;
    for (int g = 1; g <= nKinds; ++g) grups.push_back(g);
    EXPECT_EQ(v.Cell.at("Group").Vals, grups);
  }
  SKIP_WITHOUT_VTK();
}

TEST(VtkE2E, EveryExampleReadsBackAsItsResultsFile)
{
  SKIP_WITHOUT_VTK();
  const fs::path dir = fs::path(VOREL_SOURCE_DIR) / "examples";
  int nExamples = 0;
  for (const auto& f : fs::directory_iterator(dir)) {
    if (f.path().extension() != ".dat") continue;
    ++nExamples;
    const std::string name = f.path().stem().string();
    SCOPED_TRACE(name);
    const std::string dat = ReadFile(f.path());
    const tRun plain = RunVorel(dat);
    const tRun r = RunVtk(dat);
    ASSERT_EQ(r.Status, 0) << r.Out;
    // The option adds the file and changes nothing else.
    EXPECT_EQ(r.Out, plain.Out);
    EXPECT_EQ(r.Err, plain.Err);
    EXPECT_EQ(r.File("model.out"), plain.File("model.out"));
    EXPECT_EQ(r.File("model.lis"), plain.File("model.lis"));
    const tVtu v = ReadVtu(r.Dir / "model.vtu");
    const std::string out = r.File("model.out");

    // The medium fixes the DOFs and the listed stress components.
    const std::string parm = Tables::After(r.File("model.iin"), "LinrStat ");
    const std::string medm = parm.substr(0, 8);
    std::istringstream pl(parm.substr(0, parm.find('\n')));
    std::vector<std::string> words;
    for (std::string w; pl >> w;) words.push_back(w);
    const int nLoads = std::stoi(words.back());
    const bool fFram = medm.rfind("Fram", 0) == 0;
    const int nDims = medm.find("3D") != std::string::npos || medm == "Tridimns" ? 3 : 2;
    const int nUnkns = fFram ? (nDims == 2 ? 3 : 6) : nDims;
    const int nStrs = medm == "PlanStrs" ? 3 : medm == "Tridimns" ? 6 : 4;
    const int nStrn = medm == "PlanStrn" ? 3 : medm == "Tridimns" ? 6 : 4;

    // The nodes are the first points, the bars' own stations follow.
    int nNodes = 0;
    while (nNodes < v.nPoints && v.At(v.Point, "Node", nNodes) == nNodes + 1) ++nNodes;
    for (int i = nNodes; i < v.nPoints; ++i) EXPECT_EQ(v.At(v.Point, "Node", i), 0.0);

    // Points and nodal results: the displacement (and reaction) tables.
    for (int l = 1; l <= nLoads; ++l) {
      for (const char* table : {"Displacements", "Reactions"}) {
        const bool fDisp = std::string(table) == "Displacements";
        if (!fDisp && out.find(table) == std::string::npos) continue;
        const auto rows = Tables::NodalRows(out, table, l, nNodes);
        ASSERT_EQ(static_cast<int>(rows.size()), nNodes) << table;
        const std::string suffix = ", loading " + std::to_string(l);
        const tArray& t = v.Point.at((fDisp ? "Displacement" : "Reaction") + suffix);
        const tArray* rot = fFram ? &v.Point.at((fDisp ? "Rotation" : "Reaction moment") + suffix) : nullptr;
        double scale = 0.0;
        for (const auto& row : rows)
          for (std::size_t c = 1; c < row.size(); ++c) scale = std::max(scale, std::fabs(row[c]));
        for (int i = 0; i < nNodes; ++i) {
          ASSERT_EQ(static_cast<int>(rows[i].size()), 1 + nUnkns);
          for (int j = 0; j < nDims; ++j) ExpectClose(t.Vals[3 * i + j], rows[i][1 + j], 1e-6 * scale, 8, table);
          if (nDims == 2) {
            EXPECT_EQ(t.Vals[3 * i + 2], 0.0);
          }
          for (int j = nDims; j < nUnkns; ++j)
            ExpectClose(rot->Vals[3 * i + (nDims == 2 ? 2 : j - nDims)], rows[i][1 + j], 1e-6 * scale, 8, table);
        }
      }
    }

    // Cells: a chain of lines per bar, one cell per body element, in the
    // order of the results file. cells[e]: the first and last cell of
    // element e.
    std::vector<std::pair<int, int>> cells;
    for (int c = 0; c < v.nCells; ++c) {
      const bool fNext = c > 0 && v.Types[c] == 3 && v.Types[c - 1] == 3 && v.Ids[c][0] == v.Ids[c - 1].back();
      if (fNext) cells.back().second = c;
      else cells.push_back({c, c});
    }
    const auto elems = ElemResults(out, nLoads, nDims, nStrs, nStrn);
    ASSERT_EQ(cells.size(), elems.size());
    // Rounding is measured against the model's largest displacement and
    // largest listed force (at least 1e-6: the free thermal expansion of the
    // example lists forces of rounding noise only).
    double dScale = 1e-300, fScale = 1e-6;
    for (int l = 1; l <= nLoads; ++l)
      for (int i = 0; i < 3 * nNodes; ++i)
        dScale = std::max(dScale, std::fabs(v.Point.at("Displacement, loading " + std::to_string(l)).Vals[i]));
    for (const auto& el : elems)
      if (!el.fBody) fScale = std::max(fScale, el.Scale);
    // The node at the coordinates of point p.
    const auto nodeAt = [&](int p) {
      for (int i = 0; i < nNodes; ++i)
        if (v.Points[i] == v.Points[p]) return i;
      return -1;
    };
    for (std::size_t e = 0; e < elems.size(); ++e) {
      const int c0 = cells[e].first, c1 = cells[e].second;
      const std::string what = "element " + std::to_string(elems[e].Numb);
      for (int c = c0; c <= c1; ++c) EXPECT_EQ(v.At(v.Cell, "Element", c), elems[e].Numb) << what;
      if (!elems[e].fBody) {
        EXPECT_EQ(v.Types[c0], 3);
      }
      for (int l = 0; l < nLoads; ++l) {
        const std::string suffix = ", loading " + std::to_string(l + 1);
        std::vector<double> got;
        int digits = 5;
        bool fFramBarr = false;
        if (elems[e].fBody) {
          const tArray& s = v.Cell.at("Stress" + suffix);
          got.assign(s.Vals.begin() + c0 * s.nCmpns, s.Vals.begin() + (c0 + 1) * s.nCmpns);
        } else if (fFram && v.Cell.count("End forces I" + suffix) &&
                   !std::isnan(v.Cell.at("End forces I" + suffix).Vals[c0 * nUnkns])) {
          fFramBarr = true;
          EXPECT_GE(c1 - c0 + 1, 16) << what;  // segments enough for a smooth curve
          for (const char* end : {"End forces I", "End forces J"}) {
            const tArray& s = v.Cell.at(end + suffix);
            got.insert(got.end(), s.Vals.begin() + c0 * nUnkns, s.Vals.begin() + (c0 + 1) * nUnkns);
          }
        } else {
          digits = 8;
          for (const char* f : {"Axial force", "Axial stress", "Axial strain"}) got.push_back(v.Cell.at(f + suffix).Vals[c0]);
        }
        const auto& want = elems[e].Vals[l];
        ASSERT_EQ(got.size(), want.size()) << what;
        for (std::size_t c = 0; c < want.size(); ++c)
          ExpectClose(got[c], want[c], elems[e].fBody ? elems[e].Scale : 1e-6 * elems[e].Scale, digits, what);
        if (elems[e].fBody) continue;
        // The ends of a bar: the nodes' displacements, and the sections'
        // internal forces (the end forces negated at node I, as listed at
        // node J; a truss bar's N).
        const int pI = v.Ids[c0][0], pJ = v.Ids[c1].back();
        const int nI = nodeAt(pI), nJ = nodeAt(pJ);
        ASSERT_GE(nI, 0) << what;
        ASSERT_GE(nJ, 0) << what;
        for (int j = 0; j < 3; ++j) {
          ExpectClose(v.At(v.Point, "Displacement" + suffix, pI, j), v.At(v.Point, "Displacement" + suffix, nI, j),
                      dScale, 12, what + " at node I");
          ExpectClose(v.At(v.Point, "Displacement" + suffix, pJ, j), v.At(v.Point, "Displacement" + suffix, nJ, j),
                      dScale, 12, what + " at node J");
        }
        // A frame bar's rotation, integrated from node I along its
        // curvatures, meets node J's: its deflected shape agrees with its
        // own end rotations (no example releases a bar end).
        if (fFramBarr) {
          const std::string rot = "Rotation" + suffix;
          double rScale = 1e-300;
          for (int i = 0; i < 3 * nNodes; ++i) rScale = std::max(rScale, std::fabs(v.Point.at(rot).Vals[i]));
          for (int j = 0; j < 3; ++j) {
            ExpectClose(v.At(v.Point, rot, pI, j), v.At(v.Point, rot, nI, j), rScale, 10, what + " rotation at I");
            ExpectClose(v.At(v.Point, rot, pJ, j), v.At(v.Point, rot, nJ, j), rScale, 10, what + " rotation at J");
          }
        }
        const int nF = fFramBarr ? nUnkns : 1;
        for (int c = 0; c < nF; ++c) {
          const double fI = fFramBarr ? -want[c] : want[0], fJ = fFramBarr ? want[nUnkns + c] : want[0];
          ExpectClose(v.At(v.Point, "Internal forces" + suffix, pI, c), fI, fScale, 5, what + " I");
          ExpectClose(v.At(v.Point, "Internal forces" + suffix, pJ, c), fJ, fScale, 5, what + " J");
        }
      }
    }
  }
  EXPECT_GE(nExamples, 10);
}

// --vtk is an option like the others: not counted as an argument, so the
// run without a name still asks for it and, at the end, for a number; an
// unknown option lists it on standard error.
TEST(VtkE2E, OptionKeepsTheArgumentCountRules)
{
  tRunInput in;
  in.Dat = ReadFile(std::string(VOREL_SOURCE_DIR) + "/examples/truss.dat");
  in.ArgsBefore = {"--vtk"};
  in.WithArg = false;
  in.Stdin = "1\n";
  const tRun r = RunVorel(in);
  EXPECT_EQ(r.Status, 0);
  EXPECT_NE(r.Out.find("Input file name (.dat): "), std::string::npos);
  EXPECT_NE(r.Out.find("\nType a number and Enter to finish: "), std::string::npos);
  EXPECT_TRUE(r.Has("model.vtu"));

  in.ArgsBefore = {"--vtu"};
  in.WithArg = true;
  const tRun bad = RunVorel(in);
  EXPECT_EQ(bad.Status, 5000 % 256);
  EXPECT_EQ(bad.Err, "hint: the options are --solver=skyline, --solver=sparse, --solver=mumps and --vtk.\n");
  EXPECT_FALSE(bad.Has("model.vtu"));
}
