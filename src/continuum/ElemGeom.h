#pragma once
// Point operations shared by every continuum routine (the Jacobian with its
// inverse and the global derivatives, the interpolation of nodal values) and
// the selection of the kind-dependent routines.
//
// Element nodal arrays are direction-major: x_c of node k at c*n + k. J and
// its inverse are nDimns x nDimns by rows, J[a][b] = dx_b/dxi_a; global
// derivatives are direction-major like the natural ones.
#include <cstdint>
#include <string>
#include <vector>

#include "continuum/GausRule.h"
#include "continuum/ShapFunc.h"

// J, det J, J^-1 and dN/dx at one point (nDimns 2 or 3). When |det J| is
// below 1e-200 the inverse and the global derivatives are not formed; det J
// is returned in every case, with its sign.
void CalcJacobian(const double* dN, const double* x, int32_t n, int32_t nDimns, double* J, double& detJ,
                  double* Jinv, double* dNx);

// v_c = sum_k N[k] x[c*n + k] for c = 0 .. m-1.
void InterpNodal(const double* N, const double* x, int32_t n, int32_t m, double* v);

// What a body group keeps of its element kind.
struct tBodyKind {
  tNodeNatrCoor NodeCoor = nullptr;
  tShapFunc Shap = nullptr;
  int32_t nVrtxs = 0;
  int32_t nNodesPerSide = 0;
  tRule Rule;  // integration rule of the element body
};

// Selects the body kind of a geometry and node count. Returns nullptr, or
// the message that refuses the combination.
const char* SelectBodyKind(int32_t iGeom, int32_t nNodes, tBodyKind& kind);

// Selects the shape routine of a loaded or supported side: Line 2, 3;
// Tria 3, 6; Quad 4, 8, 9. Returns nullptr, or the refusing message.
const char* SelectSideShap(int32_t iGeom, int32_t nNodes, tShapFunc& shap);
// The same for a side group being built: a kind without a shape routine
// ends the run with its message (code 5000).
tShapFunc SideShapOrExit(int32_t iGeom, int32_t nNodes);

// Geometry code of a side keyword ("Line", "Tria", "Quad"); -1 otherwise.
int32_t SideGeomCode(const std::string& kywd);

// Sizes the point and weight arrays for the rule and fills them.
void FillRule(const tRule& rule, std::vector<double>& pnts, std::vector<double>& wgts);
