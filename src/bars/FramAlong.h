#pragma once
// Internal forces and displacements along one frame element, from its end
// forces, its end displacements and the loads along it.
//
// Stateless. The internal forces of a section at x (from node I) are those
// the part beyond x exerts on the part before it, in local axes: at node I
// the end forces negated, at node J the end forces as they are (tension
// positive). They follow from the equilibrium of the part 0..x under the
// end forces at I and the distributed loads, so they are exact polynomials
// for the prismatic bar (linear loads: N and V linear or quadratic, M up to
// cubic) and for the tapered and flexible ones; on a Winkler foundation the
// foundation pushes back on the element's own cubic deflection (the field
// its consistent matrices assume). A linear share of what is left over at
// node J (rounding only) is spread along the bar, so that both ends equal
// the listed end forces.
//
// Displacements come from integrating the strains of these forces: axial
// strain N/EA, curvatures M/EI (with the section's taper), shear strains
// V/(G As) when the element has shear deformation, twist MT/GJ, plus the
// initial strains of temperature. The integration starts at node I; the
// rigid rotation is fitted so that the deflection meets node J's, which
// lets a released or flexible end turn on its own. The result is the exact
// deflected shape of the element under its loads (for the prismatic bar);
// with no loads along it, it is the bar's cubic (Euler-Bernoulli) or its
// Timoshenko shape. In 3D the section's shear-centre offset is not drawn:
// the displacements are those of the centroid axis as if it had none.
//
// Local DOF order as in FramKern.h: 2D (u, v, th), 3D (u, v, w, thx, thy,
// thz) per end; forces in the same order (N, V, M; N, Vy, Vz, MT, My, Mz).
#include <cstdint>
#include <vector>

struct tTaprBarr;

struct tFramAlong {
  int32_t nDimns = 2;
  double L = 0.0;
  const double* SI = nullptr;  // end forces at node I (3 or 6, local)
  const double* SJ = nullptr;  // end forces at node J
  const double* dI = nullptr;  // end displacements at node I (3 or 6, local)
  const double* dJ = nullptr;  // end displacements at node J
  double p[3] = {0.0, 0.0, 0.0};   // load intensity at node I along x, y2, y3
  double dp[3] = {0.0, 0.0, 0.0};  // its increment to node J
  // Stiffness at node I and, for a tapered bar, its taper (A^, I^ along it).
  double EA = 0.0, EI2 = 0.0, EI3 = 0.0, GJ = 0.0;
  const tTaprBarr* pTapr = nullptr;
  double Flex2 = 0.0, Flex3 = 0.0;  // shear flexibilities 1/(G As2), 1/(G As3); 0 = none
  double EpsT = 0.0;                // initial axial strain of temperature
  double KapzT = 0.0, KapyT = 0.0;  // initial curvatures d(thz)/dx, d(thy)/dx of temperature
  const double* Wink = nullptr;     // 2D foundation k1, k2, k33, e, or nullptr
};

// Positions x/L in (0, 1) where a shear force of the element crosses zero
// (its moment has an extreme there) or a transverse load does (its shear
// has one), appended to out.
void FramExtremes(const tFramAlong& b, std::vector<double>& out);

// At every station xi[k] (fractions of L, ascending, 0 first and 1 last):
// the internal forces F[k*nd + c], the local displacements U[k*3 + c] and
// rotations Th[k*3 + c] (2D: u, v, 0 and 0, 0, th). nd = 3 or 6.
void FramAlongElem(const tFramAlong& b, const std::vector<double>& xi, double* F, double* U, double* Th);
