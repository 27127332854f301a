/*
 * Draws the body groups as PostScript pages or writes their results for GiD. The model pages need
 * the geometry and load scales first, because the prologue prints them. After the solution a
 * console menu leads either to the deformed outlines or, through a second menu, to a shaded
 * drawing of one result row. These writers share the one stream of Docu, so each opens its file,
 * writes it and closes it before another can begin.
 */
#include "plot/PlotElem.h"

#include <cmath>
#include <iostream>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/MenuInput.h"
#include "continuum/BodyElas.h"
#include "continuum/ElemDraw.h"
#include "nodes/NodeSet.h"
#include "post/GidRslt.h"

// pGrup starts empty and is filled through Grups(). The node set is held by reference, so it must
// outlive this object.
cPlotElem::cPlotElem(const cNodeSet& nodes, int32_t nGrups) : nGrups(nGrups), Nodes(nodes), Docu(nodes) {}

cPlotElem::~cPlotElem() { AnlsParm.iPlotType = 0; }

void cPlotElem::DrawGroups(int32_t /*iLoad*/, int32_t /*nGrups*/)
{
  // Both arguments stay unused: the groups look the same under every loading.
  for (cElemBase* g : pGrup) g->DrawElemNumbers(Docu.Strm());
}

void cPlotElem::WriteModelPages()
{
  // These calls set uu, the bounding box, uf and ud, which the prologue prints, so they come
  // before WriteModelDocu. No result is drawn here, hence uv is 0.
  Docu.CalcGeomScale();
  Docu.uv = 0.0;
  Docu.CalcLoadScales();
  WriteModelDocu(*this, Docu, Nodes, nGrups);
}

void cPlotElem::PlotResults()
{
  // The outer loop shows the menu again after a written document; the inner one only repeats the
  // question after a warning.
  for (;;) {
    std::cout << "\n\nChoose plot:\n  0. END\n  1. Deformed configuration\n" << "  2. Nodal displacements\n"
              << "  3. (FE) stresses and strains\n" << "  4. (FE) Integration point's values\n";
    for (;;) {
      int32_t n = 0;
      if (!ReadMenuNumber("\n  Enter number: ", n)) return;
      if (n == 0) return;
      if (n == 1) {
        WriteDfrmDocu();
        std::cout << "  (written)";
        break;
      }
      if (n == 3) {
        // False means that input has ended, so this menu ends too; a plain 0 in the submenu comes
        // back here.
        if (!PlotStrnStrs()) return;
        break;
      }
      std::cout << "WARNING: plot description not implemented.";
    }
  }
}

void cPlotElem::OpenRslt(const std::string& fileName) { Docu.OpenEps(fileName, tOpenFail::ErrorExit); }

void cPlotElem::WriteDfrmDocu()
{
  const std::string name = AnlsParm.FileName + "-Dfrm";
  OpenRslt(name + ".eps");
  std::ostream& os = Docu.Strm();
  // One magnification serves all loadings and must be set before the prologue prints it. A largest
  // displacement of 0.004 gives 31.25 / 0.004 = 7812.5, rounded down to 5000, thus 20 points on
  // the page.
  Docu.uv = MagnScale(Nodes.MaxAbsDisp());
  Docu.WritePrologue(AnlsParm.nLoads);
  for (int32_t l = 0; l < AnlsParm.nLoads; ++l) {
    os << "%%Page: " << name << "-" << l + 1 << " " << l + 1 << "\n" << "% " << name << "\n" << "0.7 setlinewidth\n"
       << "/Helvetica findfont\n" << "10 scalefont setfont\n";
    // The ratio expresses magnified displacements in model length units, since the page multiplies
    // coordinates by uu: with uv 5000 and uu 50 it is 100.
    for (cElemBase* g : pGrup) g->DrawDeformed(os, l, Docu.uv / Docu.uu);
    os << "20" << " " << "15" << " moveto\n" << "(Loading " << l + 1 << ") show\n" << "showpage\n";
  }
  os << "%%EOF\n";
  Docu.Close();
}

bool cPlotElem::PlotStrnStrs()
{
  // The first group alone supplies the row counts; with no group, or one that is no cBodyElas,
  // both are 0.
  const auto* b = dynamic_cast<const cBodyElas*>(pGrup.empty() ? nullptr : pGrup.front());
  const int32_t nStrnOut = b ? b->StrnOut() : 0, nStrsOut = b ? b->StrsOut() : 0;
  for (;;) {
    int32_t t = 0;
    if (!ReadMenuNumber("\n\nChoose type:\n  0. END\n"
                        "  1. Strain components\n  2. Stress components\n  3. Principal stresses"
                        "\n  Enter number: ",
                        t))
      return false;
    if (t == 0) return true;
    std::string name = AnlsParm.FileName;
    int32_t iRow = 0;
    if (t == 1 || t == 2) {
      name += t == 1 ? "-E" : "-S";
      // Result rows hold the strains first, then the stresses, then the principal stresses.
      iRow = t == 1 ? 0 : nStrnOut;
      if (!AskStrnStrsCmpn(Nodes.nDimns(), name, iRow)) return false;
    } else if (t == 3) {
      int32_t c = 0;
      if (!ReadMenuNumber("\n Enter component [1,2,3]: ", c)) return false;
      if (c > Nodes.nDimns()) PlotNotImpl("ERROR: plot description not implemented.");
      if (c < 1 || c > 3) PlotNotImpl("ERROR: inexistent component.");
      name += "-SP" + std::to_string(c);
      // With 4 strain and 4 stress rows, principal stress 2 is row 4 + 4 + 2 - 1 = 9.
      iRow = nStrnOut + nStrsOut + c - 1;
    } else {
      std::cout << "WARNING: plot description not implemented.";
      continue;
    }
    // The title is the name without the file name and its hyphen: "beam-SP2" gives "SP2".
    WriteShadDocu(name, iRow, name.substr(AnlsParm.FileName.size() + 1));
    std::cout << "  (written)";
  }
}

void cPlotElem::WriteShadDocu(const std::string& name, int32_t iRow, const std::string& title)
{
  OpenRslt(name + ".eps");
  std::ostream& os = Docu.Strm();
  Docu.WritePrologue(AnlsParm.nLoads);
  const std::size_t nNodes = static_cast<std::size_t>(Nodes.nNodes());
  for (int32_t l = 0; l < AnlsParm.nLoads; ++l) {
    // Values averaged over the elements that meet at a node.
    std::vector<double> v(nNodes, 0.0);
    // cnt holds the number of contributions per node: 10 and 14 from two elements average to 24 /
    // 2 = 12.
    std::vector<int32_t> cnt(nNodes, 0);
    for (cElemBase* g : pGrup)
      if (auto* b = dynamic_cast<cBodyElas*>(g)) b->AddNodalPlotVals(l, iRow, v, cnt);
    double vmin = 0.0, vmax = 0.0;
    bool fFrst = true;
    for (std::size_t n = 0; n < nNodes; ++n) {
      // A node without contributions would divide by zero, and its 0 would distort the range.
      if (cnt[n] == 0) continue;
      v[n] /= cnt[n];
      if (fFrst || v[n] < vmin) vmin = v[n];
      if (fFrst || v[n] > vmax) vmax = v[n];
      fFrst = false;
    }
    // Shading parameter 0 (smallest) to 1 (largest); a uniform field is
    // drawn in the middle colour.
    const double range = vmax - vmin;
    if (!std::isfinite(range)) ScaleFailed(std::isfinite(vmax) ? vmin : vmax);  // a sum of huge values
    // The tolerance is relative, so that round-off in a uniform field is not stretched over all
    // the shades: around 100, a range up to 1e-10 counts as flat.
    const bool fFlat = !(range > 1e-12 * std::fmax(std::fabs(vmax), std::fabs(vmin)));
    std::vector<double> t(nNodes, 0.5);
    // With vmin 2 and vmax 10, a value of 4 gets (4 - 2) / 8 = 0.25.
    if (!fFlat)
      for (std::size_t n = 0; n < nNodes; ++n) t[n] = cnt[n] == 0 ? 0.0 : (v[n] - vmin) / range;

    os << "%%Page: " << name << "-" << l + 1 << " " << l + 1 << "\n" << "% " << name << "\n" << "0.7 setlinewidth\n"
       << "/Helvetica findfont\n" << "10 scalefont setfont\n";
    os << "txElem tyElem translate\n" << "%\n% Shaded values\n";
    // Outlines follow the shading because later PostScript paint covers earlier paint.
    for (cElemBase* g : pGrup) g->DrawShaded(os, t);
    for (cElemBase* g : pGrup) g->DrawElemTrace(os);
    os << "txElem -1 mul tyElem -1 mul translate\n";
    os << "(" << title << ") (" << vmin << ") (" << vmax << ") drawShadeScale\n";
    os << "20" << " " << "15" << " moveto\n" << "(" << name << " " << l + 1 << ") show\n" << "showpage\n";
  }
  os << "%%EOF\n";
  Docu.Close();
}

void cPlotElem::WriteGidResults(int32_t /*nGrups*/)
{
  Docu.OpenText(AnlsParm.FileName + ".post.res");
  std::ostream& os = Docu.Strm();
  os << "GiD Post Results File 1.0\n\n";
  // The integration point sets are declared before the results that refer to them.
  for (const cElemBase* g : pGrup) g->WriteGidGaussPnts(os);
  WriteGidNodalDisp(os, Nodes);
  WriteGidNodalReac(os, Nodes);
  WriteGidNodalStrs(os, Nodes);
  for (cElemBase* g : pGrup) g->WriteGidGaussRslt(os);
  Docu.Close();
  std::cout << "  (written)";
}
