#pragma once
// Shape functions of the continuum element kinds and the natural coordinates
// of their nodes.
//
// A kind is a geometry (Line, Tria, Quad, Tetr, Hexa) with a node count.
// Nodes are numbered corners first, then the nodes on the sides (following
// the boundary in corner order), then interior nodes. Triangles and
// tetrahedra use area / volume coordinates (xi, eta[, zeta]) with
// L = 1 - xi - eta [- zeta]; the other geometries run from -1 to 1.
//
// Layouts: natural node coordinates node-major with a stride s >= p (node k
// at k*s ...); shape values N[k]; natural derivatives direction-major,
// dN/dxi_a of node k at a*n + k. The derivatives are the exact analytic
// derivatives. All routines are pure functions without state.
#include <cstdint>

// Geometry codes (iGeom); code 4 is not used.
enum : int32_t { iGeomLine = 0, iGeomTria = 1, iGeomQuad = 2, iGeomTetr = 3, iGeomHexa = 5 };

// Geometry code of a four-letter keyword; -1 for any other word.
int32_t GeomCode(const char* kywd);
// Parametric dimension p of a geometry code (0 for an unknown code).
int32_t GeomDimn(int32_t iGeom);

// Natural coordinates of the n nodes of a kind, stride s.
using tNodeNatrCoor = void (*)(int32_t n, int32_t s, double* out);
// N (n values) and, when dN is not null, dN (p*n values) at the point xi.
using tShapFunc = void (*)(const double* xi, double* N, double* dN);

void NodeNatrCoorLine(int32_t n, int32_t s, double* out);
void NodeNatrCoorTria(int32_t n, int32_t s, double* out);
void NodeNatrCoorQuad(int32_t n, int32_t s, double* out);
void NodeNatrCoorTetr(int32_t n, int32_t s, double* out);
void NodeNatrCoorHexa(int32_t n, int32_t s, double* out);

void ShapLine2(const double* xi, double* N, double* dN);
void ShapLine3(const double* xi, double* N, double* dN);
void ShapTria3(const double* xi, double* N, double* dN);
void ShapTria6(const double* xi, double* N, double* dN);
void ShapTria10(const double* xi, double* N, double* dN);
void ShapQuad4(const double* xi, double* N, double* dN);
void ShapQuad5(const double* xi, double* N, double* dN);
void ShapQuad8(const double* xi, double* N, double* dN);
void ShapQuad9(const double* xi, double* N, double* dN);
void ShapTetr4(const double* xi, double* N, double* dN);
void ShapTetr10(const double* xi, double* N, double* dN);
void ShapHexa8(const double* xi, double* N, double* dN);
void ShapHexa20(const double* xi, double* N, double* dN);
void ShapHexa27(const double* xi, double* N, double* dN);
