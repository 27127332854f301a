/*
 * Draws the bar groups as PostScript pages or writes their results for GiD. Before the solution,
 * the model pages get their scales from the geometry, the nodal loads and the distributed loads.
 * After it, the menu picks an element kind and a table row, and the row decides between the
 * deformed shape and a diagram. Both result writers work on a document that PlotKind opens and
 * closes, and set the scale uv before the prologue prints it.
 */
#include "plot/PlotFram.h"

#include <cmath>
#include <iostream>

#include "bars/BarrBase.h"
#include "bars/BarrDraw.h"
#include "bars/BarrFramElas.h"
#include "bars/BarrGrup.h"
#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/MenuInput.h"
#include "nodes/NodeSet.h"
#include "post/GidRslt.h"

namespace {

// Result documents of the menu: file suffix and diagram code (-1 the
// deformed shape), by the number of the full table (1 to 12).
struct tPlotDesc {
  const char* Sufx;
  // Codes from 0 up are handed on as the result component of the bar groups.
  int32_t iCode;
};
constexpr tPlotDesc TrusDescs[] = {{"-D", -1}, {"-N", 0}, {"-Sig", 1}, {"-Eps", 2}};
// Rows 9 to 12 repeat the codes 3 to 6 under other suffixes: the same components are named as
// fibre stresses when stress option 3 is set.
constexpr tPlotDesc FramDescs[] = {{"-D", -1},       {"-N", 0},          {"-V", 1},      {"-M", 2},
                                   {"-SigMax", 3},   {"-SigMin", 4},     {"-TauExt", 5}, {"-SigTauExt", 6},
                                   {"-Sig_t", 3},    {"-Sig_b", 4},      {"-Tau_G", 5},  {"-Sig_G", 6}};

// The kind comes from the global group parameters, by group number. It is one less than the number
// in the element menu: 0 is a truss, 1 to 3 are the frame kinds.
int32_t Kind(const cBarrBase& g) { return BarrGrupParm[g.Grup()].iBarrType; }

}  // namespace

cPlotFram::cPlotFram(const cNodeSet& nodes, int32_t nGrups) : nGrups(nGrups), Nodes(nodes), Docu(nodes) {}

// Resets the global plot type, so code that reads it after this object has gone finds 0.
cPlotFram::~cPlotFram() { AnlsParm.iPlotType = 0; }

void cPlotFram::DrawGroups(int32_t iLoad, int32_t /*nGrups*/)
{
  // The loading matters here, unlike for body groups, because the distributed loads are drawn with
  // the bars.
  for (const cBarrBase* g : pGrup) DrawBarrModl(*g, Docu.Strm(), iLoad);
}

void cPlotFram::WriteModelPages()
{
  Docu.CalcGeomScale();
  Docu.uv = 0.0;
  Docu.CalcLoadScales();
  // m becomes the largest distributed load component of all groups and load sets, so that one
  // scale uq fits every page. Elements for which Mech returns null carry no such record and are
  // passed over.
  double m = 0.0;
  for (const cBarrBase* g : pGrup)
    if (const auto* f = dynamic_cast<const cBarrFramElas*>(g))
      for (const cDstrSet& s : f->DstrSets())
        for (int32_t e = 0; e < g->ElemCount(); ++e)
          if (const tDstrElem* r = s.Mech(e))
            for (int32_t k = 0; k < Nodes.nDimns(); ++k) m = std::fmax(m, std::fabs(r->p[k]));
  Docu.uq = 0.0;
  // A largest load of 5 gives 31.25 / 5 = 6.25, rounded down to 5, so its arrow is 25 points long.
  // Without loads uq stays 0, and the prologue puts 2 in its place.
  if (m != 0.0) Docu.uq = LoadScale(m);

  WriteModelDocu(*this, Docu, Nodes, nGrups);
}

void cPlotFram::PlotResults()
{
  for (;;) {
    int32_t k = 0;
    if (!ReadMenuNumber("\nChoose element group type:\n  0. END\n  1. BarrTrus\n"
                        "  2. BarrFram\n  3. BarrTapr\n  4. BarrFlex\n  Enter number: ",
                        k))
      return;
    if (k == 0) return;
    // A number outside the list ends the run; it is not asked for again.
    if (k < 1 || k > 4) PlotNotImpl("ERROR: element type not implemented.");
    if (!PlotKind(k - 1)) return;
  }
}

bool cPlotFram::PlotKind(int32_t iKind)
{
  std::string base = AnlsParm.FileName;
  const int32_t iStrs = AnlsParm.iStrsCalc;
  if (iKind == 0) {
    base += "-BTrus";
    std::cout << "\n\nChoose plot:\n  0. END\n  1. Deformed configuration\n"
              << "  2. Normal forces\n  3. Stresses\n  4. Strains";
  } else {
    base += "-BFram";
    // The check stands before any document is opened, so a space frame leaves no file behind.
    if (Nodes.nDimns() != 2) PlotNotImpl("ERROR: 3D plot not implemented.");
    std::cout << "\n\nChoose plot:\n  0. END\n  1. Deformed configuration\n"
              << "  2. Normal forces\n  3. Shear forces\n  4. Bending moments";
    if (iStrs == 1)
      std::cout << "\n\nExtreme Stresses:\n    5. Max. Sigma\n    6. Min. Sigma\n"
                << "    7. Extreme Tau\n    8. Sigma (Extr. Tau)\n";
    else if (iStrs == 3)
      std::cout << "\n\nStress:\n    5. Sig'\n    6. Sig''\n    7.  Tau_G\n    8.  Sig_G";
  }
  for (;;) {
    int32_t n = 0;
    if (!ReadMenuNumber("\n  Enter number: ", n)) return false;
    if (n == 0) return true;
    // Entries 5 to 8 name the extreme stresses (option 1) or the fibre
    // stresses (option 3) of frames; nothing else exists.
    int32_t iDesc = -1;
    // Menu numbers become table rows. Entry 6 is row 5, "-SigMin", with option 1, but row 9,
    // "-Sig_b", with option 3. Any other combination leaves -1 and ends the run.
    if (n >= 1 && n <= 4) iDesc = n - 1;
    else if (iKind != 0 && n >= 5 && n <= 8 && iStrs == 1) iDesc = n - 1;
    else if (iKind != 0 && n >= 5 && n <= 8 && iStrs == 3) iDesc = n + 3;
    if (iDesc < 0) PlotNotImpl("ERROR: plot description not implemented.");
    // Truss numbers above 4 were refused above, so iDesc stays within the four rows of TrusDescs.
    const tPlotDesc& d = iKind == 0 ? TrusDescs[iDesc] : FramDescs[iDesc];
    const std::string name = base + d.Sufx;
    // The document is open before its scale is computed; if the scaling fails, ScaleFailed can
    // then remove the file.
    Docu.OpenEps(name + ".eps", tOpenFail::Direct);
    // Row 9, "-Sig_b", is the one diagram drawn with fNegt set.
    if (d.iCode < 0) WriteDfrmDocu(name);
    else WriteDiagDocu(name, iKind, d.iCode, iDesc == 9 ? 1 : 0);
    Docu.Strm() << "%%EOF\n";
    Docu.Close();
    std::cout << "  (written)";
  }
}

void cPlotFram::PageHead(const std::string& name, int32_t l, const char* lineWidth)
{
  // lineWidth is a whole PostScript command with its line end, as deformed shapes and diagrams use
  // different widths. Pages count from 1, loadings from 0.
  Docu.Strm() << "%%Page: " << name << "-" << l + 1 << " " << l + 1 << "\n" << "% " << name << "\n" << lineWidth
              << "/Helvetica findfont\n" << "10 scalefont setfont\n";
}

void cPlotFram::PageFoot(const std::string& name, int32_t l)
{
  Docu.Strm() << "20 15 moveto\n" << "(" << name << " " << l + 1 << ") show\n" << "showpage\n";
}

void cPlotFram::WriteDfrmDocu(const std::string& name)
{
  std::ostream& os = Docu.Strm();
  Docu.uv = MagnScale(Nodes.MaxAbsDisp());
  double ratio = Docu.uv / Docu.uu;
  Docu.WritePrologue(AnlsParm.nLoads);
  // Length of one loading's block of displacements: 3 unknowns at 10 nodes make 30 values, so
  // loading 2, counted from 0, starts at value 60.
  const std::size_t nBlck = static_cast<std::size_t>(Nodes.nUnknsPerNode()) * Nodes.nNodes();
  for (int32_t l = 0; l < AnlsParm.nLoads; ++l) {
    PageHead(name, l, "0.7 setlinewidth\n");
    for (const cBarrBase* g : pGrup) {
      // Displacements read from results.dat are scaled loading by loading.
      if (AnlsParm.iDbug == 44) {
        // The prologue is already written at this point, so the new scale reaches the page through
        // ratio alone.
        double m = 0.0;
        for (std::size_t k = 0; k < nBlck; ++k) m = std::fmax(m, std::fabs(Nodes.DispData()[l * nBlck + k]));
        Docu.uv = MagnScale(m);
        ratio = Docu.uv / Docu.uu;
      }
      // The shift is made before gsave, so grestore does not undo it. The reverse translation
      // after it does, and the next group starts from the page origin again.
      os << "txElem tyElem translate\n";
      DrawBarrTrace(*g, os);
      // The thinner line and the red colour last until grestore, so the next group's trace is not
      // drawn with them.
      os << " gsave\n" << " 0.5 setlinewidth\n" << " 1.0 0.0 0.0 setrgbcolor\n";
      // Frame bars bend with the rotations of their nodes; truss bars, and
      // every bar of a space model, are drawn straight.
      if (Kind(*g) != 0 && Nodes.nDimns() == 2) DrawBarrDfrmFram(*g, os, l, ratio);
      else DrawBarrDfrmTrus(*g, os, l, ratio);
      os << " grestore\n" << "txElem -1 mul tyElem -1 mul translate\n";
    }
    PageFoot(name, l);
  }
}

void cPlotFram::WriteDiagDocu(const std::string& name, int32_t iKind, int32_t iCmpn, int32_t fNegt)
{
  std::ostream& os = Docu.Strm();
  double m = 0.0;
  // The scale covers every loading and all groups of this kind, which keeps the pages comparable.
  // Groups without this component are skipped, as Rslt would be asked for one they do not have. If
  // none has it, m stays 0, the scale is 1 and the pages hold no diagram.
  for (const cBarrBase* g : pGrup)
    if (Kind(*g) == iKind && iCmpn < g->RsltCmpns())
      for (const double v : g->Rslt(iCmpn)) m = std::fmax(m, std::fabs(v));
  Docu.uv = MagnScale(m);
  Docu.WritePrologue(AnlsParm.nLoads);
  const int32_t nLoads = AnlsParm.nLoads;
  for (int32_t l = 0; l < nLoads; ++l) {
    PageHead(name, l, "0.3 setlinewidth\n");
    // Trusses have one column per loading, frames two. With 3 loadings, a frame is given 6 columns
    // and loading 2, counted from 0, starts at column 4.
    for (const cBarrBase* g : pGrup)
      if (Kind(*g) == iKind && iCmpn < g->RsltCmpns())
        DrawBarrDiag(*g, os, l, iCmpn, fNegt, iKind == 0 ? nLoads : 2 * nLoads, iKind == 0 ? l : 2 * l);
    PageFoot(name, l);
  }
}

void cPlotFram::WriteGidResults(int32_t /*nGrups*/)
{
  const int32_t iMedm = AnlsParm.iMedm;
  const bool fFram = iMedm == iMedmFram2D || iMedm == iMedmFram3D;
  Docu.OpenText(AnlsParm.FileName + ".post.res");
  std::ostream& os = Docu.Strm();
  os << "GiD Post Results File 1.0\n\n";
  for (const cBarrBase* g : pGrup) {
    const int32_t k = Kind(*g);
    // In a frame medium, truss groups declare no point set of their own.
    if (k == 0 && fFram) continue;
    if (k < 0 || k > 3) {
      std::cout << "ERROR: element type not implemented.";
      ErrorExit(ExitCode::NotAvailable);
    }
    // Both layouts carry the name that the result groups below refer to; trusses declare two
    // points and the frame kinds five.
    os << "GaussPoints \"Linear_GP\"  ElemType Linear\n" << "  Number of Gauss Points: " << (k == 0 ? "2\n" : "5\n")
       << "  Nodes included\n" << "  Natural Coordinates: Internal\n" << "  End Gausspoints\n\n";
  }
  WriteGidNodalDisp(os, Nodes);
  WriteGidNodalReac(os, Nodes);
  for (int32_t l = 0; l < AnlsParm.nLoads; ++l) {
    os << "ResultGroup \"Load\" " << l + 1 << " OnGaussPoints \"Linear_GP\"\n";
    // The medium, not the group, selects the columns, because one header serves the values of all
    // groups. The descriptions must keep the order in which WriteBarrGidVals writes the numbers.
    switch (iMedm) {
      case iMedmFram2D:
        os << "ResultDescription \"CS_Normal_Force_GP\" Scalar\n" << "  ComponentNames \"N1\"\n"
           << "ResultDescription \"CS_Shear_Force_GP\" Scalar\n" << "  ComponentNames \"V2\"\n"
           << "ResultDescription \"CS_Bending_Moment_GP\" Scalar\n" << "  ComponentNames \"M3\"\n"
           << "# iElem  N1 V2 M3\n";
        break;
      // A line holds 14 values here: N1 and the torsional moment are scalars, while V2, V3, M2 and
      // M3 have three components each.
      case iMedmFram3D:
        os << "ResultDescription \"CS_N1_GP\" Scalar\n" << "ResultDescription \"CS_V2_GP\" Vector\n"
           << "  ComponentNames \"V2X\", \"V2Y\", \"V2Z\"\n" << "ResultDescription \"CS_V3_GP\" Vector\n"
           << "  ComponentNames \"V3X\", \"V3Y\", \"V3Z\"\n" << "ResultDescription \"CS_MT_GP\" Scalar\n"
           << "ResultDescription \"CS_M2_GP\" Vector\n" << "  ComponentNames \"M2X\", \"M2Y\", \"M2Z\"\n"
           << "ResultDescription \"CS_M3_GP\" Vector\n" << "  ComponentNames \"M3X\", \"M3Y\", \"M3Z\"\n"
           << "# iElem  N1  V2X V2Y V2Z  V3X V3Y V3Z  M1  M2X M2Y M2Z M3X M3Y M3Z\n";
        break;
      case iMedmTrus2D:
      case iMedmTrus3D: os << "ResultDescription \"CS_N1_GP\" Scalar\n" << "# iElem  N1\n"; break;
      default:
        // Truss bars in a continuum medium have the axial force alone where
        // body groups stand beside them (their file replaces this one); a
        // continuum medium holding only bars has no layout.
        if (ModlSize.nBodyGrups < 1) {
          std::cout << "ERROR: continuum model description not implemented.";
          ErrorExit(ExitCode::NotAvailable);
        }
        os << "ResultDescription \"CS_N1_GP\" Scalar\n" << "# iElem  N1\n";
        break;
    }
    os << "Values\n";
    for (const cBarrBase* g : pGrup) WriteBarrGidVals(*g, os, l);
    os << "End Values\n\n";
  }
  Docu.Close();
  std::cout << "  (written)";
}
