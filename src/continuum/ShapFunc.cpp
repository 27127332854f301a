/*
 * Evaluates shape functions and their natural derivatives at one point, and supplies the node
 * coordinates that go with them. The coordinate tables serve both jobs: the NodeNatrCoor functions
 * copy rows from them, and the quadrilateral and hexahedron functions read each node's signs and
 * zeros from the same rows, so the row order fixes the order of N and of each dN block. The higher
 * triangles and tetrahedra first form derivatives in area or volume coordinates, which SimplexDeri
 * then reduces to natural ones. Callers must size N and dN for the kind, as nothing here checks
 * them.
 */
#include "continuum/ShapFunc.h"

#include <cstring>

namespace {

constexpr double t1 = 1.0 / 3.0, t2 = 2.0 / 3.0;

// Natural node coordinates of every kind, node-major with stride p.
constexpr double CoorLine[] = {-1, 1, 0};
// The 3-node triangle takes the first 3 rows and the 6-node one adds the side midpoints, so
// reordering rows would change both kinds.
constexpr double CoorTria6[] = {0, 0, 1, 0, 0, 1, 0.5, 0, 0.5, 0.5, 0, 0.5};
constexpr double CoorTria10[] = {0, 0, 1, 0, 0, 1, t1, 0, t2, 0, t2, t1, t1, t2, 0, t2, 0, t1, t1, t1};
// The 5-node kind needs its own table: its fifth node is the centre (0, 0), while the fifth row of
// CoorQuad9 is the side midpoint (0, -1).
constexpr double CoorQuad5[] = {-1, -1, 1, -1, 1, 1, -1, 1, 0, 0};
constexpr double CoorQuad9[] = {-1, -1, 1, -1, 1, 1, -1, 1, 0, -1, 1, 0, 0, 1, -1, 0, 0, 0};
constexpr double CoorTetr10[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0.5, 0, 0,
                                 0.5, 0.5, 0, 0, 0.5, 0, 0, 0, 0.5, 0.5, 0, 0.5, 0, 0.5, 0.5};
// The first 8, 20 or all 27 rows form the three kinds. ShapHexa20 compares entries with exactly 0,
// which works because they are whole numbers.
constexpr double CoorHexa27[] = {
    -1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1, -1, -1, 1, 1, -1, 1, 1, 1, 1, -1, 1, 1,   // corners
    0, -1, -1, 1, 0, -1, 0, 1, -1, -1, 0, -1,                                             // edges z = -1
    -1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0,                                               // vertical edges
    0, -1, 1, 1, 0, 1, 0, 1, 1, -1, 0, 1,                                                 // edges z = 1
    0, 0, -1, 0, -1, 0, 1, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0};                    // faces, centre

// Copies n nodes of p coordinates from a table into out with stride s; the
// coordinates beyond p are left as they are.
void CopyCoor(const double* tabl, int32_t n, int32_t p, int32_t s, double* out)
{
  for (int32_t k = 0; k < n; ++k)
    for (int32_t a = 0; a < p; ++a) out[k * s + a] = tabl[k * p + a];
}

// One-dimensional quadratic Lagrange factor of a node at c = -1, 0 or 1
// and its derivative.
inline double Lagr(double c, double s) { return c < 0 ? s * (s - 1.0) / 2.0 : (c > 0 ? s * (s + 1.0) / 2.0 : 1.0 - s * s); }
// Only the sign of c is tested, so c must be a table entry. For c = 1 the slope is 1.5 at the node
// itself, 0.5 at the middle and -0.5 at the far end.
inline double LagrDeri(double c, double s) { return c < 0 ? s - 0.5 : (c > 0 ? s + 0.5 : -2.0 * s); }

// Simplex kinds are written in the area / volume coordinates
// lam = (L, xi, eta[, zeta]); dNl holds dN/dlam_j of node k at j*n + k. The
// natural derivatives follow from dlam_0/dxi_a = -1, dlam_(a+1)/dxi_a = 1.
void SimplexDeri(const double* dNl, int32_t n, int32_t p, double* dN)
{
  // Moving along xi_a raises lam_(a+1) and lowers lam_0, hence the difference of two rows. For 4
  // lam_0 lam_1 at lam = (0.5, 0.3, 0.2), dN/dxi is 4*0.5 - 4*0.3 = 0.8.
  for (int32_t a = 0; a < p; ++a)
    for (int32_t k = 0; k < n; ++k) dN[a * n + k] = dNl[(a + 1) * n + k] - dNl[k];
}

// Quadratic simplex: vertex functions lam(2 lam - 1), edge functions 4 lam_i lam_j.
// Edge (i, j) pairs of the kind in node order after the vertices.
void QuadrSimplex(const double* lam, int32_t nVrtx, const int32_t (*edge)[2], int32_t nEdge, double* N, double* dNl)
{
  const int32_t n = nVrtx + nEdge;
  // A function depends on one or two lam, and the callers pass dNl uninitialised, so the entries
  // not written below must be cleared first.
  for (int32_t k = 0; k < n * nVrtx; ++k) dNl[k] = 0.0;
  for (int32_t v = 0; v < nVrtx; ++v) {
    // Gives 1 * (2 - 1) = 1 at its own vertex and 0 at the other nodes, where lam is 0.5 or 0.
    N[v] = lam[v] * (2.0 * lam[v] - 1.0);
    dNl[v * n + v] = 4.0 * lam[v] - 1.0;
  }
  for (int32_t e = 0; e < nEdge; ++e) {
    const int32_t i = edge[e][0], j = edge[e][1], k = nVrtx + e;
    N[k] = 4.0 * lam[i] * lam[j];
    dNl[i * n + k] = 4.0 * lam[j];
    dNl[j * n + k] = 4.0 * lam[i];
  }
}

}  // namespace

int32_t GeomCode(const char* kywd)
{
  if (std::strcmp(kywd, "Line") == 0) return iGeomLine;
  if (std::strcmp(kywd, "Tria") == 0) return iGeomTria;
  if (std::strcmp(kywd, "Quad") == 0) return iGeomQuad;
  if (std::strcmp(kywd, "Tetr") == 0) return iGeomTetr;
  if (std::strcmp(kywd, "Hexa") == 0) return iGeomHexa;
  return -1;
}

int32_t GeomDimn(int32_t iGeom)
{
  switch (iGeom) {
    case iGeomLine: return 1;
    case iGeomTria:
    case iGeomQuad: return 2;
    case iGeomTetr:
    case iGeomHexa: return 3;
    default: return 0;
  }
}

// --- natural node coordinates (unsupported node counts write nothing)

void NodeNatrCoorLine(int32_t n, int32_t s, double* out)
{
  if (n == 2 || n == 3) CopyCoor(CoorLine, n, 1, s, out);
}

void NodeNatrCoorTria(int32_t n, int32_t s, double* out)
{
  if (n == 3 || n == 6) CopyCoor(CoorTria6, n, 2, s, out);
  if (n == 10) CopyCoor(CoorTria10, n, 2, s, out);
}

void NodeNatrCoorQuad(int32_t n, int32_t s, double* out)
{
  if (n == 5) CopyCoor(CoorQuad5, n, 2, s, out);
  if (n == 4 || n == 8 || n == 9) CopyCoor(CoorQuad9, n, 2, s, out);
}

void NodeNatrCoorTetr(int32_t n, int32_t s, double* out)
{
  if (n == 4 || n == 10) CopyCoor(CoorTetr10, n, 3, s, out);
}

void NodeNatrCoorHexa(int32_t n, int32_t s, double* out)
{
  if (n == 8 || n == 20 || n == 27) CopyCoor(CoorHexa27, n, 3, s, out);
}

// --- lines

void ShapLine2(const double* xi, double* N, double* dN)
{
  const double x = xi[0];
  N[0] = (1.0 - x) / 2.0;
  N[1] = (1.0 + x) / 2.0;
  if (!dN) return;
  dN[0] = -0.5;
  dN[1] = 0.5;
}

void ShapLine3(const double* xi, double* N, double* dN)
{
  const double x = xi[0];
  N[0] = x * x / 2.0 - x / 2.0;
  N[1] = x / 2.0 + x * x / 2.0;
  N[2] = 1.0 - x * x;
  if (!dN) return;
  dN[0] = x - 0.5;
  dN[1] = x + 0.5;
  dN[2] = -2.0 * x;
}

// --- triangles

void ShapTria3(const double* xi, double* N, double* dN)
{
  N[0] = 1.0 - xi[0] - xi[1];
  N[1] = xi[0];
  N[2] = xi[1];
  if (!dN) return;
  dN[0] = -1.0, dN[1] = 1.0, dN[2] = 0.0;
  dN[3] = -1.0, dN[4] = 0.0, dN[5] = 1.0;
}

void ShapTria6(const double* xi, double* N, double* dN)
{
  static constexpr int32_t Edge[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  const double lam[3] = {1.0 - xi[0] - xi[1], xi[0], xi[1]};
  double dNl[18];
  QuadrSimplex(lam, 3, Edge, 3, N, dNl);
  if (dN) SimplexDeri(dNl, 6, 2, dN);
}

void ShapTria10(const double* xi, double* N, double* dN)
{
  const double lam[3] = {1.0 - xi[0] - xi[1], xi[0], xi[1]};
  double dNl[30] = {};
  // Vertices: a(3a - 1)(3a - 2)/2.
  for (int32_t v = 0; v < 3; ++v) {
    const double a = lam[v];
    // The zeros at a = 0, 1/3 and 2/3 cover the other nine nodes; at a = 1 the value is 1 * 2 * 1
    // / 2 = 1.
    N[v] = a * (3.0 * a - 1.0) * (3.0 * a - 2.0) / 2.0;
    dNl[v * 10 + v] = (27.0 * a * a - 18.0 * a + 2.0) / 2.0;
  }
  // Side nodes: 9/2 a b (3a - 1), a the vertex the node lies nearer to.
  static constexpr int32_t Side[6][2] = {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {2, 0}, {0, 2}};
  // The pairs follow nodes 3 to 8 of CoorTria10. Node 3 lies at (1/3, 0), so a = 2/3, b = 1/3 and
  // N = 4.5 * 2/3 * 1/3 * (2 - 1) = 1. The mirrored pair (1, 0) is zero there because its 3a - 1
  // vanishes.
  for (int32_t s = 0; s < 6; ++s) {
    const int32_t i = Side[s][0], j = Side[s][1], k = 3 + s;
    const double a = lam[i], b = lam[j];
    N[k] = 4.5 * a * b * (3.0 * a - 1.0);
    dNl[i * 10 + k] = 4.5 * b * (6.0 * a - 1.0);
    dNl[j * 10 + k] = 4.5 * a * (3.0 * a - 1.0);
  }
  N[9] = 27.0 * lam[0] * lam[1] * lam[2];
  dNl[9] = 27.0 * lam[1] * lam[2];
  dNl[19] = 27.0 * lam[0] * lam[2];
  dNl[29] = 27.0 * lam[0] * lam[1];
  if (dN) SimplexDeri(dNl, 10, 2, dN);
}

// --- quadrilaterals

void ShapQuad4(const double* xi, double* N, double* dN)
{
  for (int32_t k = 0; k < 4; ++k) {
    const double a = CoorQuad9[2 * k], b = CoorQuad9[2 * k + 1];
    N[k] = (1.0 + xi[0] * a) * (1.0 + xi[1] * b) / 4.0;
    if (!dN) continue;
    dN[k] = a * (1.0 + xi[1] * b) / 4.0;
    dN[4 + k] = (1.0 + xi[0] * a) * b / 4.0;
  }
}

void ShapQuad5(const double* xi, double* N, double* dN)
{
  const double x = xi[0], y = xi[1];
  ShapQuad4(xi, N, dN);
  // The loop runs downwards because source and target overlap: ascending, it would overwrite dN[5]
  // before reading it. dN[4] keeps a stale value until the centre node's derivatives are set at
  // the end.
  if (dN) {
    // Quad 4 wrote its derivatives with stride 4; spread them to stride 5.
    for (int32_t k = 3; k >= 0; --k) dN[5 + k] = dN[4 + k];
  }
  const double B = (1.0 - x * x) * (1.0 - y * y);
  // Each bilinear function is 0.25 at the centre, where B = 1, so taking off B / 4 makes it 0
  // there. B vanishes on the boundary, so the corner values stay, and the five functions still sum
  // to 1.
  for (int32_t k = 0; k < 4; ++k) N[k] -= B / 4.0;
  N[4] = B;
  if (!dN) return;
  const double Bx = -2.0 * x * (1.0 - y * y), By = -2.0 * y * (1.0 - x * x);
  for (int32_t k = 0; k < 4; ++k) {
    dN[k] -= Bx / 4.0;
    dN[5 + k] -= By / 4.0;
  }
  dN[4] = Bx;
  dN[9] = By;
}

void ShapQuad8(const double* xi, double* N, double* dN)
{
  const double x = xi[0], y = xi[1];
  for (int32_t k = 0; k < 8; ++k) {
    const double a = CoorQuad9[2 * k], b = CoorQuad9[2 * k + 1];
    double dx, dy;
    if (k < 4) {
      // The last factor removes the adjacent midpoints: for corner (-1, -1) at the point (0, -1)
      // it is 0 + 1 - 1 = 0.
      N[k] = (1.0 + x * a) * (1.0 + y * b) * (x * a + y * b - 1.0) / 4.0;
      dx = a * (1.0 + y * b) * (2.0 * x * a + y * b) / 4.0;
      dy = b * (1.0 + x * a) * (x * a + 2.0 * y * b) / 4.0;
    } else if (a == 0.0) {
      // A zero in a marks a midpoint between two corners along xi: quadratic in that direction,
      // linear across it.
      N[k] = (1.0 - x * x) * (1.0 + y * b) / 2.0;
      dx = -x * (1.0 + y * b);
      dy = (1.0 - x * x) * b / 2.0;
    } else {
      N[k] = (1.0 + x * a) * (1.0 - y * y) / 2.0;
      dx = a * (1.0 - y * y) / 2.0;
      dy = -(1.0 + x * a) * y;
    }
    if (dN) dN[k] = dx, dN[8 + k] = dy;
  }
}

void ShapQuad9(const double* xi, double* N, double* dN)
{
  for (int32_t k = 0; k < 9; ++k) {
    const double a = CoorQuad9[2 * k], b = CoorQuad9[2 * k + 1];
    // The product is 1 at the node's own table row and 0 at the other eight, since at least one
    // factor vanishes there.
    const double lx = Lagr(a, xi[0]), ly = Lagr(b, xi[1]);
    N[k] = lx * ly;
    if (!dN) continue;
    dN[k] = LagrDeri(a, xi[0]) * ly;
    dN[9 + k] = lx * LagrDeri(b, xi[1]);
  }
}

// --- tetrahedra

void ShapTetr4(const double* xi, double* N, double* dN)
{
  N[0] = 1.0 - xi[0] - xi[1] - xi[2];
  N[1] = xi[0];
  N[2] = xi[1];
  N[3] = xi[2];
  if (!dN) return;
  for (int32_t a = 0; a < 3; ++a)
    for (int32_t k = 0; k < 4; ++k) dN[a * 4 + k] = k == 0 ? -1.0 : (k == a + 1 ? 1.0 : 0.0);
}

void ShapTetr10(const double* xi, double* N, double* dN)
{
  // The pairs must match rows 4 to 9 of CoorTetr10; (2, 0), for example, is the midpoint (0, 0.5,
  // 0).
  static constexpr int32_t Edge[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
  const double lam[4] = {1.0 - xi[0] - xi[1] - xi[2], xi[0], xi[1], xi[2]};
  double dNl[40];
  QuadrSimplex(lam, 4, Edge, 6, N, dNl);
  if (dN) SimplexDeri(dNl, 10, 3, dN);
}

// --- hexahedra

void ShapHexa8(const double* xi, double* N, double* dN)
{
  for (int32_t k = 0; k < 8; ++k) {
    const double* c = CoorHexa27 + 3 * k;
    const double fx = 1.0 + xi[0] * c[0], fy = 1.0 + xi[1] * c[1], fz = 1.0 + xi[2] * c[2];
    N[k] = fx * fy * fz / 8.0;
    if (!dN) continue;
    dN[k] = c[0] * fy * fz / 8.0;
    dN[8 + k] = fx * c[1] * fz / 8.0;
    dN[16 + k] = fx * fy * c[2] / 8.0;
  }
}

void ShapHexa20(const double* xi, double* N, double* dN)
{
  for (int32_t k = 0; k < 20; ++k) {
    const double* c = CoorHexa27 + 3 * k;
    double f[3], df[3];  // the three one-dimensional factors and their derivatives
    for (int32_t a = 0; a < 3; ++a) {
      // A zero marks the direction in which a mid-edge node lies between its corners: quadratic
      // factor there, linear ones in the other two. Corners have no zero and take the linear
      // branch throughout.
      if (c[a] == 0.0) {
        f[a] = 1.0 - xi[a] * xi[a];
        df[a] = -2.0 * xi[a];
      } else {
        f[a] = 1.0 + xi[a] * c[a];
        df[a] = c[a];
      }
    }
    if (k < 8) {
      // At the corner itself s = 3 - 2 = 1 and N = 2 * 2 * 2 * 1 / 8 = 1; at an adjacent mid-edge
      // node s = 2 - 2 = 0.
      const double s = xi[0] * c[0] + xi[1] * c[1] + xi[2] * c[2] - 2.0;
      N[k] = f[0] * f[1] * f[2] * s / 8.0;
      if (!dN) continue;
      // By the product rule, s and f[0] both have slope c[0] in xi, so s + f[0] collects the two
      // terms.
      dN[k] = c[0] * f[1] * f[2] * (s + f[0]) / 8.0;
      dN[20 + k] = c[1] * f[0] * f[2] * (s + f[1]) / 8.0;
      dN[40 + k] = c[2] * f[0] * f[1] * (s + f[2]) / 8.0;
    } else {
      N[k] = f[0] * f[1] * f[2] / 4.0;
      if (!dN) continue;
      dN[k] = df[0] * f[1] * f[2] / 4.0;
      dN[20 + k] = f[0] * df[1] * f[2] / 4.0;
      dN[40 + k] = f[0] * f[1] * df[2] / 4.0;
    }
  }
}

void ShapHexa27(const double* xi, double* N, double* dN)
{
  for (int32_t k = 0; k < 27; ++k) {
    const double* c = CoorHexa27 + 3 * k;
    const double lx = Lagr(c[0], xi[0]), ly = Lagr(c[1], xi[1]), lz = Lagr(c[2], xi[2]);
    N[k] = lx * ly * lz;
    if (!dN) continue;
    dN[k] = LagrDeri(c[0], xi[0]) * ly * lz;
    dN[27 + k] = lx * LagrDeri(c[1], xi[1]) * lz;
    dN[54 + k] = lx * ly * LagrDeri(c[2], xi[2]);
  }
}
