/*
 * Turns natural-coordinate data into global quantities at one point, and maps a geometry code and
 * node count to the routines that serve it. The selectors search fixed tables and hand back
 * nullptr on success or a message on refusal, in which case the output argument keeps its old
 * content and must not be relied on. FillRule expands a selected rule into its points and weights.
 */
#include "continuum/ElemGeom.h"

#include <cmath>

#include <iostream>

#include "base/ErrorExit.h"
#include "nodes/DenseKernels.h"

void CalcJacobian(const double* dN, const double* x, int32_t n, int32_t nDimns, double* J, double& detJ,
                  double* Jinv, double* dNx)
{
  for (int32_t a = 0; a < nDimns; ++a)
    for (int32_t b = 0; b < nDimns; ++b) {
      double sum = 0.0;
      for (int32_t k = 0; k < n; ++k) sum += dN[a * n + k] * x[b * n + k];
      J[a * nDimns + b] = sum;
    }
  if (nDimns == 2) {
    detJ = J[3] * J[0] - J[2] * J[1];
    // A near-zero determinant leaves before the division with dNx untouched, so detJ has to be
    // tested before dNx is used. A negative detJ of larger magnitude still gets its inverse.
    if (std::fabs(detJ) < 1e-200) return;
    // With J rows (2, 0) and (0, 0.5), detJ is 1 and the inverse has rows (0.5, 0) and (0, 2).
    Jinv[0] = J[3] / detJ;
    Jinv[1] = -J[1] / detJ;
    Jinv[2] = -J[2] / detJ;
    Jinv[3] = J[0] / detJ;
  } else {
    MatxInv3(J, Jinv, detJ);
    if (std::fabs(detJ) < 1e-200) return;
  }
  // Chain rule: row c of the inverse holds the derivatives of the natural coordinates with respect
  // to x_c.
  for (int32_t c = 0; c < nDimns; ++c)
    for (int32_t k = 0; k < n; ++k) {
      double sum = 0.0;
      for (int32_t a = 0; a < nDimns; ++a) sum += Jinv[c * nDimns + a] * dN[a * n + k];
      dNx[c * n + k] = sum;
    }
}

void InterpNodal(const double* N, const double* x, int32_t n, int32_t m, double* v)
{
  for (int32_t c = 0; c < m; ++c) {
    double sum = 0.0;
    for (int32_t k = 0; k < n; ++k) sum += N[k] * x[c * n + k];
    v[c] = sum;
  }
}

namespace {

struct tKindRow {
  int32_t iGeom, nNodes;
  tShapFunc Shap;
  int32_t nVrtxs, nNodesPerSide;
  tRule Rule;
};

// For solids nNodesPerSide counts the nodes of a face, such as 4 for the 8-node hexahedron. The
// 5-node quadrilateral keeps 2 per side, as its fifth node lies on no side.
constexpr tKindRow BodyKinds[] = {
    {iGeomTria, 3, ShapTria3, 3, 2, RuleTria1},   {iGeomTria, 6, ShapTria6, 3, 3, RuleTria3},
    {iGeomTria, 10, ShapTria10, 3, 4, RuleTria6}, {iGeomQuad, 4, ShapQuad4, 4, 2, RuleQuad4},
    {iGeomQuad, 5, ShapQuad5, 4, 2, RuleQuad9},   {iGeomQuad, 8, ShapQuad8, 4, 3, RuleQuad9},
    {iGeomQuad, 9, ShapQuad9, 4, 3, RuleQuad9},   {iGeomTetr, 4, ShapTetr4, 4, 3, RuleTetr1},
    {iGeomTetr, 10, ShapTetr10, 4, 6, RuleTetr4}, {iGeomHexa, 8, ShapHexa8, 8, 4, RuleHexa8},
    {iGeomHexa, 20, ShapHexa20, 8, 8, RuleHexa27}, {iGeomHexa, 27, ShapHexa27, 8, 9, RuleHexa27},
};

// SelectBodyKind gets here when the geometry is known but its node count has no row;
// SelectSideShap also sends unsupported geometries here.
const char* GeomRefusal(int32_t iGeom)
{
  switch (iGeom) {
    case iGeomLine: return "ERROR: axial shape function not implemented.";
    case iGeomTria: return "ERROR: triangular shape function not implemented.";
    case iGeomQuad: return "ERROR: quadrilateral shape function not implemented.";
    case iGeomTetr: return "ERROR: tetrahedron shape function not implemented.";
    case iGeomHexa: return "ERROR: hexahedron shape function not implemented.";
    default: return "ERROR: element geometry not implemented.";
  }
}

}  // namespace

const char* SelectBodyKind(int32_t iGeom, int32_t nNodes, tBodyKind& kind)
{
  if (iGeom != iGeomTria && iGeom != iGeomQuad && iGeom != iGeomTetr && iGeom != iGeomHexa)
    return "ERROR: element geometry not implemented.";
  for (const tKindRow& r : BodyKinds)
    if (r.iGeom == iGeom && r.nNodes == nNodes) {
      // Indexed directly by the geometry code, so the order must match the iGeom constants; the
      // test at the top lets only the four body geometries through.
      static constexpr tNodeNatrCoor Coor[] = {NodeNatrCoorLine, NodeNatrCoorTria, NodeNatrCoorQuad,
                                               NodeNatrCoorTetr, nullptr,          NodeNatrCoorHexa};
      kind.NodeCoor = Coor[iGeom];
      kind.Shap = r.Shap;
      kind.nVrtxs = r.nVrtxs;
      kind.nNodesPerSide = r.nNodesPerSide;
      kind.Rule = r.Rule;
      return nullptr;
    }
  return GeomRefusal(iGeom);
}

const char* SelectSideShap(int32_t iGeom, int32_t nNodes, tShapFunc& shap)
{
  struct tSide {
    int32_t iGeom, nNodes;
    tShapFunc Shap;
  };
  static constexpr tSide Sides[] = {{iGeomLine, 2, ShapLine2}, {iGeomLine, 3, ShapLine3}, {iGeomTria, 3, ShapTria3},
                                    {iGeomTria, 6, ShapTria6}, {iGeomQuad, 4, ShapQuad4}, {iGeomQuad, 8, ShapQuad8},
                                    {iGeomQuad, 9, ShapQuad9}};
  for (const tSide& s : Sides)
    if (s.iGeom == iGeom && s.nNodes == nNodes) {
      shap = s.Shap;
      return nullptr;
    }
  return GeomRefusal(iGeom);
}

tShapFunc SideShapOrExit(int32_t iGeom, int32_t nNodes)
{
  tShapFunc shap = nullptr;
  if (const char* msg = SelectSideShap(iGeom, nNodes, shap)) {
    std::cout << msg;
    ErrorExit(ExitCode::InputData);
  }
  return shap;
}

int32_t SideGeomCode(const std::string& kywd)
{
  const int32_t g = GeomCode(kywd.c_str());
  return g == iGeomLine || g == iGeomTria || g == iGeomQuad ? g : -1;
}

void FillRule(const tRule& rule, std::vector<double>& pnts, std::vector<double>& wgts)
{
  // Sized before Fill runs, because Fill writes through plain pointers; 9 points in two dimensions
  // take 18 coordinates and 9 weights.
  pnts.assign(static_cast<std::size_t>(rule.nPnts) * rule.nDimn, 0.0);
  wgts.assign(static_cast<std::size_t>(rule.nPnts), 0.0);
  rule.Fill(pnts.data(), wgts.data());
}
