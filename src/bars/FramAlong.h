#pragma once
// The deflected shape of one frame element between its ends, from its end
// displacements and the internal forces along it (IntrForc.h).
//
// Stateless. The displacements come from integrating the strains of the
// internal forces: axial strain N/EA, curvatures M/EI (with the section's
// taper), shear strains V/(G As) when the element has shear deformation,
// twist MT/GJ, plus the initial strains of temperature. The integration
// starts at node I; the rigid rotation is fitted so that the deflection
// meets node J's, which also lets a flexible end connection turn on its
// own. For the prismatic bar this is the exact deflected shape under its
// loads; with no load along it, the bar's cubic (Euler-Bernoulli) or its
// Timoshenko shape. On a Winkler foundation the forces, and so the shape,
// follow the foundation's reaction on the element's cubic field. In 3D the
// shear-centre offset of a section is not drawn: the displacements are
// those of the centroid axis as if it had none.
//
// Local DOF order as in FramKern.h: 2D (u, v, th), 3D (u, v, w, thx, thy,
// thz) per end.
#include <cstdint>
#include <vector>

struct tTaprBarr;
struct tIntrForc;

struct tFramAlong {
  int32_t nDimns = 2;
  double L = 0.0;
  const tIntrForc* pForc = nullptr;  // internal forces along the element
  const double* dI = nullptr;        // end displacements at node I (3 or 6, local)
  const double* dJ = nullptr;        // end displacements at node J
  // Stiffness at node I and, for a tapered bar, its taper (A^, I^ along it).
  double EA = 0.0, EI2 = 0.0, EI3 = 0.0, GJ = 0.0;
  const tTaprBarr* pTapr = nullptr;
  double Flex2 = 0.0, Flex3 = 0.0;  // shear flexibilities 1/(G As2), 1/(G As3); 0 = none
  double EpsT = 0.0;                // initial axial strain of temperature
  double KapzT = 0.0, KapyT = 0.0;  // initial curvatures d(thz)/dx, d(thy)/dx of temperature
};

// At every station xi[k] (fractions of L, ascending, 0 first and 1 last):
// the local displacements U[k*3 + c] and rotations Th[k*3 + c] (2D: u, v, 0
// and 0, 0, th).
void FramAlongElem(const tFramAlong& b, const std::vector<double>& xi, double* U, double* Th);
