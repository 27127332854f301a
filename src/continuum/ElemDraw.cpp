// Body drawings: outlines, element labels, deformed outlines, value
// shading; the component prompt; the Gauss-point declaration of the GiD
// file.
#include "continuum/ElemDraw.h"

#include <iostream>
#include <vector>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/MenuInput.h"
#include "continuum/BodyGrup.h"
#include "continuum/ElemBase.h"
#include "nodes/NodeSet.h"

namespace {

// Local nodes of the outline with nPerSide nodes per side, in writing order.
void WriteOutline(std::ostream& os, int32_t nPerSide, int32_t n, int32_t nVrtxs, const double* coor, const double* vals)
{
  const auto point = [&](int32_t k) {
    os << coor[k] << " uu " << coor[n + k] << " uu ";
    if (vals) os << vals[k] << " ";
  };
  // Side nodes are numbered after the corners, so side i owns node nVrtxs + i, or two nodes from
  // nVrtxs + 2 * i on. An 8-node quadrilateral is written as 7 3 6 2 5 1 4 0 and a 10-node
  // triangle as 8 7 2 6 5 1 4 3 0; the triangle's interior node 9 is left out.
  for (int32_t i = nVrtxs - 1; i >= 0; --i) {
    if (nPerSide == 3) point(nVrtxs + i);
    if (nPerSide == 4) point(nVrtxs + 2 * i + 1), point(nVrtxs + 2 * i);
    point(i);
  }
}

}  // namespace

void DrawEdge2(std::ostream& os, int32_t nNodesPerElem, int32_t nVrtxs, const double* coor, const double* vals)
{
  WriteOutline(os, 2, nNodesPerElem, nVrtxs, coor, vals);
}

void DrawEdge3(std::ostream& os, int32_t nNodesPerElem, int32_t nVrtxs, const double* coor, const double* vals)
{
  WriteOutline(os, 3, nNodesPerElem, nVrtxs, coor, vals);
}

void DrawEdge4(std::ostream& os, int32_t nNodesPerElem, int32_t nVrtxs, const double* coor, const double* vals)
{
  WriteOutline(os, 4, nNodesPerElem, nVrtxs, coor, vals);
}

bool AskStrnStrsCmpn(int32_t /*nDimns*/, std::string& fileName, int32_t& iRow)
{
  for (;;) {
    int32_t c = 0;
    if (!ReadMenuNumber("\n Enter component [11,22,33,12]: ", c)) return false;
    switch (c) {
      case 11: fileName += "11"; return true;
      case 22: fileName += "22"; iRow += 1; return true;
      case 12: fileName += "12"; iRow += 2; return true;
      // The break leaves only the switch, so the prompt comes back with fileName and iRow
      // unchanged.
      case 33:
        std::cout << "WARNING: plane-strain confinement stress (S33) "
                  << "and plane-stress lateral strain (E33) not implemented.";
        break;
      default: std::cerr << "ERROR: component not implemented."; ExitDirect(ExitCode::PlotNotImpl);
    }
  }
}

void cElemBase::DrawOutline(std::ostream& os, const double* vals)
{
  // Only plane kinds have an outline; solids are never drawn.
  if (nDimns != 2) return;
  // The default serves four nodes per side, the one remaining count among the plane kinds, which
  // the 10-node triangle has.
  switch (nNodesPerSide) {
    case 2: DrawEdge2(os, nNodesPerElem, nVrtxs, ElemCoor.data(), vals); break;
    case 3: DrawEdge3(os, nNodesPerElem, nVrtxs, ElemCoor.data(), vals); break;
    default: DrawEdge4(os, nNodesPerElem, nVrtxs, ElemCoor.data(), vals); break;
  }
  // The number written is one less than the number of points: 3 for a 4-node quadrilateral, 7 for
  // an 8-node one and 8 for a 10-node triangle.
  os << (nNodesPerSide - 1) * nVrtxs - 1 << (vals ? " drawFinEleShade\n" : " drawFinEle\n");
}

void cElemBase::DrawElemTrace(std::ostream& os)
{
  // gsave and the closing grestore confine the grey colour to the outlines, so the caller's
  // drawing state is back afterwards.
  os << "%\n% Element trace - list of coordinates\n" << "gsave\n" << "%0.5 setlinewidth\n"
     << " 0.5 0.5 0.5 setrgbcolor\n";
  for (int32_t e = 0; e < nElems; ++e) {
    Nodes.GetElemCoor(nNodesPerElem, ElemConn(e), ElemCoor.data(), 0);
    DrawOutline(os, nullptr);
  }
  os << "grestore\n";
}

void cElemBase::DrawElemNumbers(std::ostream& os)
{
  // This shift is not enclosed in a gsave, so it also holds for the labels written after the trace
  // and has to be undone by the opposite shift at the end.
  os << "%\n% Finite Elements\n" << "txElem tyElem translate\n";
  DrawElemTrace(os);
  os << "%\n% Element numbers\n" << "/Helvetica findfont\n" << "8 scalefont setfont\n";
  const int32_t n = nNodesPerElem;
  for (int32_t e = 0; e < nElems; ++e) {
    Nodes.GetElemCoor(n, ElemConn(e), ElemCoor.data(), 0);
    double cx = 0.0, cy = 0.0;
    // The label sits at the mean of the corners only; corners (0,0), (2,0), (2,1) and (0,1) put it
    // at (1, 0.5).
    for (int32_t k = 0; k < nVrtxs; ++k) cx += ElemCoor[k], cy += ElemCoor[n + k];
    cx /= nVrtxs, cy /= nVrtxs;
    // Shows the 1-based position in the group, not the element number read from the input.
    os << "(e." << e + 1 << ") " << "(a." << ElemAttr[e] + 1 << ") " << cx << " uu " << cy << " uu drawElemNumber\n";
  }
  os << "txElem -1 mul tyElem -1 mul translate\n";
}

void cElemBase::DrawDeformed(std::ostream& os, int32_t iLoad, double scale)
{
  os << "txElem tyElem translate\n";
  DrawElemTrace(os);
  os << " gsave\n" << " 0.5 setlinewidth\n" << " 1.0 0.0 0.0 setrgbcolor\n" << "%\n% Deformed configuration\n";
  const int32_t n = nNodesPerElem;
  for (int32_t e = 0; e < nElems; ++e) {
    const int32_t* c = ElemConn(e);
    Nodes.GetElemCoor(n, c, ElemCoor.data(), 0);
    // Only displacement components that are also coordinate directions move the outline. The sum
    // is formed in ElemCoor itself, so the coordinates must be gathered afresh for each element;
    // with scale 100 a displacement of 0.002 moves a node by 0.2.
    for (int32_t d = 0; d < nDofsPerNode && d < nDimns; ++d)
      for (int32_t k = 0; k < n; ++k) ElemCoor[static_cast<std::size_t>(d) * n + k] += scale * Nodes.Disp(iLoad, d, c[k]);
    DrawOutline(os, nullptr);
  }
  os << " grestore\n" << "txElem -1 mul tyElem -1 mul translate\n";
}

void cElemBase::DrawShaded(std::ostream& os, const std::vector<double>& tNode)
{
  const int32_t n = nNodesPerElem;
  std::vector<double> t(static_cast<std::size_t>(n));
  for (int32_t e = 0; e < nElems; ++e) {
    const int32_t* c = ElemConn(e);
    Nodes.GetElemCoor(n, c, ElemCoor.data(), 0);
    // Goes from model node to local node through the connectivity, so tNode must reach up to the
    // largest node index of the group.
    for (int32_t k = 0; k < n; ++k) t[k] = tNode[c[k]];
    DrawOutline(os, t.data());
  }
}

void cElemBase::WriteGidGaussPnts(std::ostream& os) const
{
  const int32_t iGeom = BodyGrupParm[iGrup].iGeom;
  const int32_t nPnts = Kind.Rule.nPnts;
  // fIntr is set for the point counts declared with GiD's internal positions; for others, such as
  // 8 points in a hexahedron, the coordinates are written out.
  bool fIntr = false;
  switch (iGeom) {
    case iGeomTria:
      os << "GaussPoints \"Triangle_GP\"  ElemType Triangle\n";
      fIntr = nPnts == 1 || nPnts == 2 || nPnts == 4 || nPnts == 5 || nPnts == 6;
      break;
    case iGeomQuad:
      os << "GaussPoints \"Quadrilateral_GP\"  ElemType Quadrilateral\n";
      fIntr = nPnts == 1 || nPnts == 4 || nPnts == 8;
      break;
    case iGeomTetr:
      os << "GaussPoints \"Tetrahedron_GP\"  ElemType Tetrahedra\n";
      fIntr = nPnts == 1 || nPnts == 4;
      break;
    case iGeomHexa:
      os << "GaussPoints \"Hexahedron_GP\"  ElemType Hexahedra\n";
      fIntr = nPnts == 1;
      break;
    default: std::cout << "ERROR: element geometry not implemented."; ErrorExit(ExitCode::NotAvailable);
  }
  os << "  Number of Gauss Points: " << nPnts << "\n";
  if (fIntr) {
    os << "  Natural Coordinates: Internal\n";
  } else {
    os << "  Natural Coordinates: Given\n";
    std::vector<double> pnts, wgts;
    FillRule(Kind.Rule, pnts, wgts);
    const int32_t p = Kind.Rule.nDimn;
    for (int32_t g = 0; g < nPnts; ++g) {
      // pnts holds the coordinates point by point; with three per point, point 2 starts at entry
      // 6.
      for (int32_t a = 0; a < p; ++a) os << (a > 0 ? " " : "") << pnts[static_cast<std::size_t>(g) * p + a];
      os << "\n";
    }
  }
  os << "End GaussPoints\n\n";
}
