#pragma once
// Equivalent nodal loads of the prismatic frame element ("BarrFram") under
// distributed forces and temperature changes, in local axes.
//
// Stateless; f holds the element's local load vector (6 values in 2D: u, v,
// th per node; 12 in 3D: u, v, w, thx, thy, thz per node; node I first) and
// the loads are added to it. Intensities are per unit bar length: p[k] at
// node I along local axis k (x, y2, y3) and dp[k] its increment to node J.
// Only the first nDimns values of p and dp are used.
#include <cstdint>

// Linearly varying forces p + dp*x/L on a bar of length L (fixed-end forces
// of the cubic beam and the linear bar).
void FramLoadPrsm(int32_t nDimns, double L, const double* p, const double* dp, double* f);

// Section and material data of a temperature load.
struct tFramThrm {
  double Alpha = 0.0;  // thermal expansion coefficient
  double T0 = 0.0;     // reference (stress-free) temperature
  double EA = 0.0, EI2 = 0.0, EI3 = 0.0;
  double bb = 0.0, hh = 0.0, y2r = 0.0, y3p = 0.0;  // section width, height, fibre distances
};

// Temperatures of one element: a pair across the height (y3 pair: Ta at the
// fibre y3p from the centroid, Tb at the opposite one) and, in 3D, a pair
// across the width (y2 pair: Ta at bb - y2r, Tb at y2r); a flag per pair.
struct tFramTemp {
  uint8_t fY3 = 0;
  uint8_t fY2 = 0;
  double Y3[2] = {0.0, 0.0};
  double Y2[2] = {0.0, 0.0};
};

// Fixed-end forces of the temperatures: a gradient Tb - Ta over the depth
// h gives the end moments EI*Alpha*(Tb - Ta)/h, the temperature at the
// centroid the axial force EA*Alpha*(Tc - T0). The y2 pair acts in 3D only.
void FramLoadTemp(int32_t nDimns, const tFramThrm& s, const tFramTemp& t, double* f);
